/*
 * Plays sound effects and one music track through SDL_mixer, and carries on with a silent driver
 * where no real device opens. Open picks a driver and lays out the channels, LoadClip decodes and
 * caches clips, and Play puts a clip on a voice channel and returns an id that goes stale once the
 * channel is reused. Clips carry sound only if loaded while the service is open, and Close takes
 * the sound out of all clips still alive. The mixer is shared by the whole process, so one
 * instance at a time may hold it.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <glob.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Resampler.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

// Channel 0 carries the music; 1..kVoices the voices, grouped under this tag.
constexpr int kMusicChannel = 0;
constexpr int kVoiceGroup = 1;
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
// A clip keeps at most this many pitched copies; the slot machine's random tick pitches would
// otherwise grow the cache without end.
constexpr size_t kMaxPitchedCopies = 24;

// The instance that has the mixer open, or null. Open refuses while another one is recorded here,
// and Close clears it.
Audio* g_openInstance = nullptr;

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64. Values outside are clamped, and NaN or
// infinity counts as silence.
int MixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int PitchStep(float pitch) {
  double p = std::isfinite(pitch) ? std::clamp<double>(pitch, kMinPitch, kMaxPitch) : 1.0;
  return static_cast<int>(std::lround(p * 100.0));
}

bool AnyPath(const char* pattern) {
  glob_t found{};
  // A pattern without a match makes glob return non-zero. The struct starts zeroed, so globfree is
  // valid after a failure too.
  bool any = ::glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0;
  ::globfree(&found);
  return any;
}

// A driver worth trying for a real device. ALSA (and sndio, which falls back to ALSA's devices)
// and OSS print a screenful to stderr when there is no sound card, so they are only tried when
// the machine has one; the sound-server drivers fail quietly when there is no server.
bool WorthTrying(const std::string& driver) {
  // These two open without any sound card, so Open would take them for an audible device.
  if (driver == "dummy" || driver == "disk") return false;
  if (driver == "alsa" || driver == "sndio") return AnyPath("/dev/snd/pcmC*");
  if (driver == "dsp") return AnyPath("/dev/dsp*");
  return true;
}

}  // namespace

struct AudioClip::Impl {
  // The chunk only points into samples and does not own them, so the two must live and die
  // together.
  struct Pitched {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };

  // The service whose mixer decoded this clip. Null for a clip loaded while closed and for one
  // that outlived Close; Play refuses both.
  Audio* owner = nullptr;
  Mix_Chunk* chunk = nullptr;
  int channels = 0;
  double duration = 0;
  std::map<int, Pitched> pitched;

  // The chunks go before the samples they point into, since Mix_FreeChunk also stops a channel
  // still playing the chunk.
  void FreeSound() {
    for (auto& [step, copy] : pitched) Mix_FreeChunk(copy.chunk);
    pitched.clear();
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
    duration = 0;
  }
};

AudioClip::AudioClip(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {}

AudioClip::~AudioClip() {
  // liveClips_ holds raw pointers, so a dying clip must take itself out or Close would touch freed
  // memory. Voices keep no reference to their clip: dropping the last one while it plays cuts the
  // sound off.
  if (impl_->owner) std::erase(impl_->owner->liveClips_, this);
  impl_->FreeSound();
}

bool AudioClip::HasSound() const {
  return impl_->chunk != nullptr;
}
double AudioClip::DurationSeconds() const {
  return impl_->duration;
}

Audio::Audio(Resources& resources) : resources_(resources) {}

Audio::~Audio() {
  Close();
}

Audio& Audio::Default() {
  // Never deleted, so clips held by other statics can still reach their owner while the process
  // exits.
  static Audio* audio = new Audio();
  return *audio;
}

// Tries one driver and undoes the SDL start if the mixer will not open, so that the next driver
// begins afresh. The override priority is needed because SDL_AUDIODRIVER in the environment would
// otherwise win over the hint.
bool Audio::OpenMixer(const char* driver) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts to the device, and every chunk is then 16-bit
  // stereo at 44.1 kHz, which the resampler relies on.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSize, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sdlAudioStarted_ = true;
  return true;
}

// Returns true only for output that can be heard. After false the mixer may still be open on the
// silent driver, where clips load and voices run as usual. Calling it again starts over, which
// strips the sound from clips loaded before.
bool Audio::Open(AudioOutput output) {
  Close();
  if (g_openInstance != nullptr) {
    Log::Error("Audio: another audio service already has the mixer; this one stays silent");
    return false;
  }
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Merge Epochs");
  Mix_Init(MIX_INIT_OGG);

  // The reason given in the log when nothing audible opens. Each failed driver overwrites it, so
  // the last failure is the one reported.
  std::string why;
  if (output == AudioOutput::Device) {
    std::vector<std::string> drivers;
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen) {
      // The player's own choice is tried even without a device file, but the silent drivers
      // are not a device.
      std::string name = chosen;
      if (name != "dummy" && name != "disk") drivers.push_back(name);
      why = "SDL_AUDIODRIVER is " + name;
    } else {
      // SDL's own order decides: the first driver that opens is kept.
      for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        std::string name = SDL_GetAudioDriver(i);
        if (WorthTrying(name)) drivers.push_back(name);
      }
    }
    for (const std::string& driver : drivers) {
      if (OpenMixer(driver.c_str())) {
        audible_ = true;
        outputName_ = driver;
        break;
      }
      why = "no sound device; " + driver + ": " + SDL_GetError();
    }
    if (!audible_ && why.empty()) why = "no sound device";
  } else {
    why = "silent output asked for";
  }
  // Also reached when the environment names a silent driver, since the list of drivers is then
  // empty.
  if (!audible_) {
    if (OpenMixer("dummy")) {
      outputName_ = "silent";
    } else {
      Log::Info(std::string("Audio: no sound output at all (") + SDL_GetError() +
                "); the game is silent");
      outputName_ = "none";
      // open_ is still false here, so Play returns 0 and clips load without sound.
      return false;
    }
  }

  open_ = true;
  g_openInstance = this;
  int frequency = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &mixChannels_);
  mixFrequency_ = frequency;
  Mix_AllocateChannels(kVoices + 1);
  // Keeps the music channel out of the mixer's automatic choice; Play looks for a free channel
  // within the voice group only.
  Mix_ReserveChannels(1);
  Mix_GroupChannels(1, kVoices, kVoiceGroup);
  // Indexed directly by channel number, so slot 0, the music's, goes unused.
  generations_.assign(kVoices + 1, 0);
  startOrder_.assign(kVoices + 1, 0);
  // Volumes and muting set while closed were only remembered; here they reach the mixer.
  ApplyMaster();
  Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
  if (audible_) {
    Log::Info("Audio: playing through " + outputName_);
  } else {
    Log::Info("Audio: silent (" + why + "); sounds play without being heard");
  }
  return audible_;
}

void Audio::Close() {
  if (!open_) return;
  // The order matters: playback stops, then the chunks are freed, and only then does the mixer
  // close.
  Mix_HaltChannel(-1);
  // Callers may still hold these clips. Without sound and owner they stay valid objects that Play
  // refuses, and their destructors no longer reach into this service.
  for (AudioClip* clip : liveClips_) {
    clip->impl_->FreeSound();
    clip->impl_->owner = nullptr;
  }
  liveClips_.clear();
  clips_.clear();
  Mix_CloseAudio();
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudioStarted_ = false;
  open_ = false;
  audible_ = false;
  outputName_ = "none";
  generations_.clear();
  startOrder_.clear();
  if (g_openInstance == this) g_openInstance = nullptr;
}

AudioClipPtr Audio::LoadClip(std::string_view resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
  std::optional<std::vector<uint8_t>> bytes =
      resources_.LoadBytes(resourcePath, ResourceKind::Sound);
  if (!bytes) {
    if (Resources::IsValidPath(resourcePath)) {
      Log::Warning("Audio: there is no sound \"" + std::string(resourcePath) + "\"");
    }
    return nullptr;
  }
  AudioClipPtr clip = LoadClipFromMemory(std::string(resourcePath), *bytes);
  // A clip loaded while closed has no sound. Caching it would keep the path silent even after a
  // later Open.
  if (clip && open_) clips_.emplace(std::string(resourcePath), clip);
  return clip;
}

// Gives a clip without sound while closed, and null when the bytes cannot be decoded. The bytes
// need to last only for the call, as the mixer decodes into a buffer of its own.
AudioClipPtr Audio::LoadClipFromMemory(std::string name, std::span<const uint8_t> bytes) {
  AudioClipPtr clip(new AudioClip(std::move(name)));
  if (!open_) return clip;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the mixer close rw, whether or not decoding succeeds.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("Audio: could not decode \"" + clip->Name() + "\": " + Mix_GetError());
    return nullptr;
  }
  AudioClip::Impl& impl = *clip->impl_;
  impl.chunk = chunk;
  impl.channels = mixChannels_;
  impl.owner = this;
  // Two bytes per sample and channel: 176400 bytes of stereo are 44100 frames, one second at 44.1
  // kHz.
  size_t frames = chunk->alen / (2 * static_cast<size_t>(std::max(mixChannels_, 1)));
  impl.duration = mixFrequency_ > 0 ? static_cast<double>(frames) / mixFrequency_ : 0.0;
  liveClips_.push_back(clip.get());
  return clip;
}

// Returns the original chunk for normal pitch, otherwise a resampled copy made on first use. If
// resampling yields nothing the original is returned, so the sound still plays, only unpitched.
void* Audio::ChunkFor(AudioClip& clip, float pitch) {
  AudioClip::Impl& impl = *clip.impl_;
  int step = PitchStep(pitch);
  if (step == 100 || !impl.chunk) return impl.chunk;
  if (auto it = impl.pitched.find(step); it != impl.pitched.end()) return it->second.chunk;

  // A full cache drops every copy that no voice holds. Copies in use stay, because freeing them
  // would cut their sound, so the limit gives way if all of them are playing. Mix_Playing counts
  // paused channels too, which protects a paused voice's copy.
  if (impl.pitched.size() >= kMaxPitchedCopies) {
    for (auto it = impl.pitched.begin(); it != impl.pitched.end();) {
      bool inUse = false;
      for (int ch = 1; ch <= kVoices && !inUse; ++ch) {
        inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
      }
      if (inUse) {
        ++it;
      } else {
        Mix_FreeChunk(it->second.chunk);
        it = impl.pitched.erase(it);
      }
    }
  }

  std::span<const int16_t> source(reinterpret_cast<const int16_t*>(impl.chunk->abuf),
                                  impl.chunk->alen / sizeof(int16_t));
  AudioClip::Impl::Pitched copy;
  // Uses the rounded step and not the pitch asked for, so the copy is right for every pitch
  // sharing its key: 1.256 and 1.262 both use 1.26.
  copy.samples = ResampleForPitch(source, impl.channels, step / 100.0);
  if (copy.samples.empty()) return impl.chunk;
  copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                 static_cast<Uint32>(copy.samples.size() * sizeof(int16_t)));
  if (!copy.chunk) return impl.chunk;
  Mix_Chunk* chunk = copy.chunk;
  // Moving the vector hands over its buffer without copying, so the chunk's pointer into it stays
  // good.
  impl.pitched.emplace(step, std::move(copy));
  return chunk;
}

size_t Audio::PitchedCopies(const AudioClip& clip) {
  return clip.impl_->pitched.size();
}

// Packs the channel into the low 8 bits and the channel's generation above them: generation 3 on
// channel 5 gives 3 * 256 + 5 = 773. The rising start number is what Play compares to find the
// oldest voice.
VoiceId Audio::NextVoice(int channel) {
  startOrder_[static_cast<size_t>(channel)] = ++started_;
  uint32_t generation = ++generations_[static_cast<size_t>(channel)];
  return (static_cast<VoiceId>(generation) << 8) | static_cast<VoiceId>(channel);
}

// Turns an id back into its channel, or -1 if that voice has ended. Id 773 means channel 5,
// generation 3; once another sound has started there the generation is 4 and the id no longer
// matches. This makes the voice calls below harmless no-ops for old ids.
int Audio::ChannelOf(VoiceId voice) const {
  if (!open_ || voice == 0) return -1;
  int channel = static_cast<int>(voice & 0xFF);
  auto generation = static_cast<uint32_t>(voice >> 8);
  if (channel < 1 || channel > kVoices) return -1;
  if (generations_[static_cast<size_t>(channel)] != generation) return -1;
  return Mix_Playing(channel) ? channel : -1;
}

// Returns 0, which is never a voice's id, when nothing was started: service closed, no clip, a
// clip without sound or one of another service.
VoiceId Audio::Play(const AudioClipPtr& clip, PlayOptions options) {
  if (!open_ || !clip || !clip->HasSound() || clip->impl_->owner != this) return 0;
  auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(*clip, options.pitch));
  int channel = Mix_GroupAvailable(kVoiceGroup);
  if (channel < 0) {
    // Every voice is busy: the one started first gives way. (The mixer's own "oldest" goes by
    // millisecond ticks, which cannot tell apart voices started in the same frame.)
    channel = 1;
    for (int ch = 2; ch <= kVoices; ++ch) {
      if (startOrder_[static_cast<size_t>(ch)] < startOrder_[static_cast<size_t>(channel)]) {
        channel = ch;
      }
    }
    Mix_HaltChannel(channel);
  }
  // The volume goes first so that not even one buffer is mixed at the channel's old volume.
  Mix_Volume(channel, MixVolume(options.volume));
  if (Mix_PlayChannel(channel, chunk, options.loop ? -1 : 0) < 0) return 0;
  // The generation moves on only after the new sound has started, and from then on ids of the
  // channel's earlier voices are stale.
  return NextVoice(channel);
}

void Audio::Stop(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void Audio::StopAll() {
  // Halts the voice group only, so the music plays on.
  if (open_) Mix_HaltGroup(kVoiceGroup);
}

// A paused voice still counts as playing, unlike paused music in IsMusicPlaying.
bool Audio::IsPlaying(VoiceId voice) const {
  return ChannelOf(voice) >= 0;
}

void Audio::SetVolume(VoiceId voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void Audio::Pause(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Pause(channel);
}

void Audio::Resume(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Resume(channel);
}

// Replaces whatever music is running, even if it is the same clip, which then starts from the
// beginning. A null or soundless clip just stops the music. The volume is remembered even while
// closed, and Open applies it.
void Audio::PlayMusic(const AudioClipPtr& clip, float volume, bool loop) {
  musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  musicPaused_ = false;
  if (!clip || !clip->HasSound() || clip->impl_->owner != this) return;
  Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
  Mix_PlayChannel(kMusicChannel, clip->impl_->chunk, loop ? -1 : 0);
}

void Audio::StopMusic() {
  musicPaused_ = false;
  if (open_) Mix_HaltChannel(kMusicChannel);
}

// The mixer marks a paused channel with the tick count of the pause, so a pause in the very first
// millisecond after start-up reads as "not paused"; the pause state is therefore kept here.
void Audio::PauseMusic() {
  if (!open_ || !Mix_Playing(kMusicChannel)) return;
  Mix_Pause(kMusicChannel);
  musicPaused_ = true;
}

void Audio::ResumeMusic() {
  musicPaused_ = false;
  if (open_) Mix_Resume(kMusicChannel);
}

void Audio::SetMusicVolume(float volume) {
  musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (open_) Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
}

// False for paused music; IsMusicPaused answers for that. Both are false once a track that does
// not loop has run out.
bool Audio::IsMusicPlaying() const {
  return open_ && Mix_Playing(kMusicChannel) && !musicPaused_;
}

bool Audio::IsMusicPaused() const {
  return open_ && Mix_Playing(kMusicChannel) && musicPaused_;
}

void Audio::SetMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyMaster();
}

// Leaves masterVolume_ alone, so unmuting returns to the earlier level. Sounds keep running while
// muted.
void Audio::SetMuted(bool muted) {
  muted_ = muted;
  ApplyMaster();
}

void Audio::ApplyMaster() {
  // The music is a channel like the voices, so the master volume covers it too.
  if (open_) Mix_MasterVolume(muted_ ? 0 : MixVolume(masterVolume_));
}

}  // namespace engine
