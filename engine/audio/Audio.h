#pragma once
// The game's sound: short clips played as voices (up to 16 at once; a 17th cuts off the one
// started first)
// with a volume, a pitch and looping, one music track on a channel of its own, and a master
// volume with a mute over both (the listener volume that silences the game during an ad).
//
// Clips are loaded by resource path ("Sounds/Click" finds Sounds/Click.wav or .ogg) and kept;
// loading the same path again gives the same clip. A pitch other than 1 plays a resampled copy
// of the clip, made once per clip and pitch step of 0.01.
//
// Without a sound device (offscreen runs, tests, a machine with no sound card) everything works
// the same and nothing is heard: the output is a silent one that still plays voices for their
// length, so "is it still playing" answers as it would with speakers. Open() writes one info line
// saying which output it got. Before Open() the service is inert: clips load as names without
// sound and Play() plays nothing.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Resources.h"

namespace engine {

class Audio;

// A loaded sound. Shared: the audio service and every caller may hold it.
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  // False for a clip loaded while no output was open (a name without sound).
  bool HasSound() const;
  // Length at pitch 1; 0 without sound.
  double DurationSeconds() const;

 private:
  friend class Audio;
  struct Impl;
  explicit AudioClip(std::string name);

  std::string name_;
  std::unique_ptr<Impl> impl_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

struct PlayOptions {
  float volume = 1.0f;  // 0 to 1
  float pitch = 1.0f;   // clamped to 0.25 .. 4
  bool loop = false;
};

// Names one playing of a clip; 0 names none. A voice that has ended (or was cut off) is gone:
// its id answers "not playing" and controls nothing, even when its channel plays something new.
using VoiceId = uint64_t;

enum class AudioOutput {
  Device,  // the system's sound device; silent when there is none
  Silent,  // never touches a sound card
};

class Audio {
 public:
  static constexpr int kVoices = 16;

  explicit Audio(Resources& resources = Resources::Default());
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The game's instance. It is never destroyed, so that no sound is freed after the platform has
  // shut SDL down; the platform calls Close() before it does.
  static Audio& Default();

  // Opens the output (closing one already open). Returns true when something is heard.
  bool Open(AudioOutput output);
  // Stops everything and frees every clip's sound; clips held elsewhere become silent names.
  void Close();
  bool IsOpen() const { return open_; }
  // True when a real device plays.
  bool IsAudible() const { return audible_; }
  // The output in use: an SDL driver name ("pulseaudio", "alsa", ...), "silent" or "none".
  const std::string& OutputName() const { return outputName_; }

  // Nothing when the resource does not exist or cannot be decoded (logged).
  AudioClipPtr LoadClip(std::string_view resourcePath);
  // A clip from the bytes of a .wav or .ogg file; `name` is for the log.
  AudioClipPtr LoadClipFromMemory(std::string name, std::span<const uint8_t> bytes);

  VoiceId Play(const AudioClipPtr& clip, PlayOptions options = {});
  void Stop(VoiceId voice);
  void StopAll();  // every voice; the music goes on
  bool IsPlaying(VoiceId voice) const;
  void SetVolume(VoiceId voice, float volume);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);

  // The music track: one clip, looping unless told otherwise; a new one replaces the old.
  void PlayMusic(const AudioClipPtr& clip, float volume = 1.0f, bool loop = true);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  void SetMusicVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  // Playing and not paused.
  bool IsMusicPlaying() const;
  bool IsMusicPaused() const;

  // The listener's volume over voices and music, 0 to 1.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  // Silences everything without forgetting the master volume.
  void SetMuted(bool muted);
  bool IsMuted() const { return muted_; }

  // The resampled copies a clip holds (pitches other than 1); for tests and the curious.
  static size_t PitchedCopies(const AudioClip& clip);

 private:
  bool OpenMixer(const char* driver);
  void ApplyMaster();
  // The mixer channel a live voice plays on, or -1.
  int ChannelOf(VoiceId voice) const;
  VoiceId NextVoice(int channel);
  // The sound to play for the clip at the pitch (the clip's own at 1, else a cached copy).
  void* ChunkFor(AudioClip& clip, float pitch);

  Resources& resources_;
  bool open_ = false;
  bool audible_ = false;
  bool sdlAudioStarted_ = false;
  std::string outputName_ = "none";
  int mixFrequency_ = 0;
  int mixChannels_ = 0;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::vector<AudioClip*> liveClips_;
  // Per channel: the id generation of its latest voice and when (in plays) that voice started.
  std::vector<uint32_t> generations_;
  std::vector<uint64_t> startOrder_;
  uint64_t started_ = 0;
  float musicVolume_ = 1.0f;
  bool musicPaused_ = false;
  float masterVolume_ = 1.0f;
  bool muted_ = false;

  friend class AudioClip;
};

}  // namespace engine
