#pragma once
// AudioManager (Core::Audio): the game's music and its short interface sounds.
//
// One music source (looping, with a volume that fades towards its target) and four interface
// sources used in turn, so that up to four sounds overlap and a fifth cuts off the oldest. The
// player's switches come from the local settings: the music source is enabled exactly while
// "music" is on and the interface sources exactly while "sound" is on; they are applied at Init,
// at every settings change and at every scene load. A disabled source plays nothing and the
// turn does not move on. The music keeps its place while switched off, so switching it on again
// goes on where it would have been.
//
// While an ad is on screen the game is silent: Mute sets the listener's volume to 0 and Unmute
// back to 1. Should the unmute never come, the first touch more than a second after the mute
// brings the sound back.
//
// Sound is heard through engine::Audio; where it has no device (offscreen, tests) every source
// keeps the same state and nothing is heard. Main thread only.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/io/Random.h"
#include "engine/scene/Component.h"
#include "game/config/GameSettings.h"
#include "game/config/UISoundType.h"
#include "game/services/ads/IMutable.h"

class LocalSettings;

class AudioManager : public engine::Component, public IMutable {
 public:
  static constexpr int kUiSources = 4;
  // The fade speeds of the music: up by 1 a second, down by 2, and out (after a pause) by 0.5.
  static constexpr float kFadeIn = 1.0f;
  static constexpr float kFadeDown = 2.0f;
  static constexpr float kFadeOut = 0.5f;
  static constexpr float kUnmuteAfterTouch = 1.0f;

  struct UiSource {
    bool enabled = true;
    std::string clip;  // the clip last given to it (empty for none)
    float pitch = 1.0f;
    engine::VoiceId voice = 0;
    int plays = 0;
  };
  struct MusicSource {
    bool enabled = true;
    std::string clip;
    bool started = false;  // played and not paused
    float volume = 0.0f;
  };

  // What the manager plays through and reads from; Core's start-up gives the game's own.
  struct Wiring {
    engine::Audio* audio = nullptr;
    const AudioSettings* clips = nullptr;
    LocalSettings* settings = nullptr;
    // Draws an index in [0, count) for the clip lists; when empty, the interface sounds draw
    // from the manager's own random source and the lobby music from the game's shared one.
    std::function<int(int count)> pick;
    // The number of fingers on the screen; engine::Input's when empty.
    std::function<int()> touchCount;
    // The name of the active scene; the engine's scene manager's when empty.
    std::function<std::string()> sceneName;
  };

  // Subscribes to the settings and applies them once. Called once by the start-up.
  void Init(Wiring wiring);

  void PlayUI(UISoundType type);
  // A window's own clip by resource path or by its name under Sounds/ ("SlotTick") at the given
  // pitch, on a source of its own that follows the sound switch.
  void PlayClip(const std::string& clip, float pitch = 1.0f);

  // Starts the music with one of the settings' lobby clips.
  void PlayLobbyTheme();
  // Starts the music with the given clip from its beginning (the epoch's track).
  void PlayTheme(const std::string& clip);
  void SetThemeVolume(float vol);
  // Fades the music out and pauses it.
  void PauseLobbyTheme();

  void Mute() override;
  void Unmute() override;

  // Applies the switches of the local settings to the sources.
  void ApplySettings();

  // The clips a kind plays from (one of them is drawn); none for DropPodLand.
  static std::vector<std::string> ClipsFor(const AudioSettings& settings, UISoundType type);
  static std::string ResourcePath(const std::string& clip);

  const UiSource& UiSourceAt(int index) const { return uiSources_[static_cast<size_t>(index)]; }
  int LastUiSource() const { return lastUiSource_; }
  int ClipPlays() const { return clipPlays_; }
  const MusicSource& Music() const { return music_; }
  bool IsMusicPlaying() const { return musicPlaying_; }
  float ListenerVolume() const;
  float MaxVolume() const { return maxVolume_; }

  // One frame of the fades and of the touch that unmutes (Update calls it with the frame time).
  void Step(float deltaTime);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Audio& Out() const;
  engine::AudioClipPtr Clip(const std::string& clip);
  void SendMusicVolume();
  int Pick(int count, engine::Random& random);

  Wiring wiring_;
  bool initialized_ = false;
  std::array<UiSource, kUiSources> uiSources_{};
  int lastUiSource_ = 0;
  int clipPlays_ = 0;
  MusicSource music_;
  bool musicPlaying_ = false;
  float volumeFactor_ = 1.0f;
  float maxVolume_ = 1.0f;
  bool adjustingVolume_ = true;
  double muteTime_ = 0;
  std::string lastScene_;
  engine::Random variety_{0x5eedc11c};
};
