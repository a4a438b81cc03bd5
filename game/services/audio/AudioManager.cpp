/*
 * Turns requests for sounds and music into calls on the engine's audio and keeps its own record of
 * each source beside them. Interface sounds start as soon as they are asked for, while music
 * requests set a target that Step moves the volume towards, frame by frame, before sending it to
 * the music channel. Sounds asked for before Init are dropped. The player's switches, the music
 * fade and the master volume are kept apart, so a mute changes neither the fade nor the sources.
 */
#include "game/services/audio/AudioManager.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/Core.h"
#include "game/core/LocalSettings.h"

std::vector<std::string> AudioManager::ClipsFor(const AudioSettings& s, UISoundType type) {
  switch (type) {
    case UISoundType::Click:
      return s.Clicks;
    case UISoundType::PopupShow:
      return s.PopupShow;
    case UISoundType::PopupHide:
      return s.PopupHide;
    case UISoundType::BubbleOpen:
      // A single clip is wrapped in a list even when its name is empty; Clip then returns null and
      // the sound takes its turn unheard.
      return {s.BubbleOpen};
    case UISoundType::CreatureClick:
      return {s.CreatureClick};
    case UISoundType::CreatureMerge:
      return {s.Merge};
    case UISoundType::NewEpoch:
      return {s.NewEpoch};
    case UISoundType::NewCreature:
      return {s.NewCreature};
    case UISoundType::Upgrade:
      return {s.Upgrade};
    case UISoundType::UIToMap:
      return {s.UIToMap};
    case UISoundType::CreaturePassiveClick:
      return {s.PassiveCoin};
    case UISoundType::CrystalOpen:
      return {s.CrystalOpen};
    case UISoundType::CreaturePurchase:
      return {s.CreaturePurchase};
    case UISoundType::KillableCreatureDeath:
      return {s.KillableCreatureDeath};
    case UISoundType::DropPodLand:
      break;
  }
  return {};
}

// A name with a slash counts as a full resource path and an empty one stays empty; "SlotTick"
// becomes "Sounds/SlotTick".
std::string AudioManager::ResourcePath(const std::string& clip) {
  if (clip.empty() || clip.find('/') != std::string::npos) return clip;
  return "Sounds/" + clip;
}

void AudioManager::Init(Wiring wiring) {
  wiring_ = std::move(wiring);
  // Only the first call subscribes, so a repeated Init does not add a second handler.
  if (!initialized_ && wiring_.settings) {
    wiring_.settings->onSettingsChanged.Subscribe(this, [this] { ApplySettings(); });
  }
  initialized_ = true;
  // Taking the scene's name now keeps the first Update from seeing a scene change that did not
  // happen.
  lastScene_ = wiring_.sceneName ? wiring_.sceneName()
               : engine::SceneManager::Current()
                   ? engine::SceneManager::Current()->ActiveSceneName()
                   : std::string();
  ApplySettings();
}

void AudioManager::OnDestroy() {
  // Core may have let go of the settings first when the whole game closes.
  if (initialized_ && wiring_.settings && wiring_.settings == Core::LocalSettings)
    wiring_.settings->onSettingsChanged.Unsubscribe(this);
}

engine::Audio& AudioManager::Out() const {
  return wiring_.audio ? *wiring_.audio : engine::Audio::Default();
}

engine::AudioClipPtr AudioManager::Clip(const std::string& clip) {
  if (clip.empty()) return nullptr;
  return Out().LoadClip(ResourcePath(clip));
}

int AudioManager::Pick(int count, engine::Random& random) {
  // A list of one clip returns without drawing, so it does not advance the random sequence.
  if (count <= 1) return 0;
  int i = wiring_.pick ? wiring_.pick(count) : random.Range(0, count);
  // Guards the index against a wired pick that strays: 3 out of a count of 3 becomes 2.
  return std::clamp(i, 0, count - 1);
}

// Without wired settings both switches count as on. Music that is switched off is not stopped but
// held at volume 0, which is why only the interface voices are stopped here.
void AudioManager::ApplySettings() {
  bool music = !wiring_.settings || wiring_.settings->Music();
  bool sound = !wiring_.settings || wiring_.settings->Sound();
  music_.enabled = music;
  for (UiSource& s : uiSources_) {
    s.enabled = sound;
    // A disabled source falls silent at once, as a switched-off speaker does.
    if (!sound && s.voice != 0) {
      Out().Stop(s.voice);
      s.voice = 0;
    }
  }
  SendMusicVolume();
}

void AudioManager::PlayUI(UISoundType type) {
  const AudioSettings* settings = wiring_.clips;
  std::vector<std::string> clips =
      settings ? ClipsFor(*settings, type) : std::vector<std::string>{};
  // The running count modulo four names the source: plays 0 to 3 fill all four, and play 4 comes
  // back to source 0 and stops what it still holds.
  UiSource& source = uiSources_[static_cast<size_t>(lastUiSource_ % kUiSources)];
  if (!initialized_ || !source.enabled) return;
  ++lastUiSource_;
  // A kind without a clip (the drop pod's landing) takes its turn and is not heard. The variant
  // comes from the manager's own random numbers: every tap of a button clicks, and the taps must
  // not change what the game draws next (a replayed game stays the same).
  std::string clip =
      clips.empty() ? std::string()
                    : clips[static_cast<size_t>(Pick(static_cast<int>(clips.size()), variety_))];
  if (source.voice != 0) Out().Stop(source.voice);
  source.clip = clip;
  source.pitch = 1.0f;
  // Cleared before the load, so a clip that cannot be loaded leaves no old voice for a later Stop
  // to hit.
  source.voice = 0;
  ++source.plays;
  if (engine::AudioClipPtr c = Clip(clip)) source.voice = Out().Play(c);
}

// Source 0 stands for the sound switch, since ApplySettings gives all four sources the same value.
void AudioManager::PlayClip(const std::string& clip, float pitch) {
  // The slot machine's reels and lamps have sources of their own: they follow the sound switch
  // and the mute but take no turn from the interface sounds.
  if (!initialized_ || !uiSources_[0].enabled) return;
  ++clipPlays_;
  engine::PlayOptions options;
  options.pitch = pitch;
  if (engine::AudioClipPtr c = Clip(clip)) Out().Play(c, options);
}

void AudioManager::PlayLobbyTheme() {
  const AudioSettings* settings = wiring_.clips;
  if (!settings || settings->LobbyClips.empty()) {
    engine::Log::Warning("AudioManager: the settings name no lobby music");
    return;
  }
  PlayTheme(settings->LobbyClips[static_cast<size_t>(
      Pick(static_cast<int>(settings->LobbyClips.size()), engine::Random::Shared()))]);
}

// The current volume is kept: a track that replaces one at full level goes on at that level, while
// one started after a finished pause fades up from 0.
void AudioManager::PlayTheme(const std::string& clip) {
  music_.clip = clip;
  volumeFactor_ = 1.0f;
  adjustingVolume_ = true;
  musicPlaying_ = true;
  music_.started = true;
  if (engine::AudioClipPtr c = Clip(clip)) {
    Out().PlayMusic(c, 0.0f, true);
  } else {
    // Without this the previous track would play on under the new clip's name.
    Out().StopMusic();
  }
  music_.enabled = !wiring_.settings || wiring_.settings->Music();
  SendMusicVolume();
}

// Sets only the target, as a share of the maximum volume; Step makes the change while the music is
// playing.
void AudioManager::SetThemeVolume(float vol) {
  volumeFactor_ = vol;
  adjustingVolume_ = true;
}

// Only drops the flag. Step then lowers the volume by 0.5 a second, so from 1.0 the channel is
// paused after about two seconds.
void AudioManager::PauseLobbyTheme() {
  musicPlaying_ = false;
}

void AudioManager::Mute() {
  muteTime_ = engine::Time::TimeSinceStart();
  Out().SetMasterVolume(0.0f);
}

void AudioManager::Unmute() {
  Out().SetMasterVolume(1.0f);
}

float AudioManager::ListenerVolume() const {
  return Out().MasterVolume();
}

void AudioManager::SendMusicVolume() {
  // The engine has one music channel; a disabled music source is that channel at volume 0.
  if (music_.started) Out().SetMusicVolume(music_.enabled ? music_.volume : 0.0f);
}

void AudioManager::Update() {
  std::string scene = wiring_.sceneName ? wiring_.sceneName()
                      : engine::SceneManager::Current()
                          ? engine::SceneManager::Current()->ActiveSceneName()
                          : std::string();
  if (initialized_ && scene != lastScene_) {
    lastScene_ = scene;
    ApplySettings();
  }
  Step(engine::Time::DeltaTime());
}

void AudioManager::Step(float dt) {
  int touches = wiring_.touchCount ? wiring_.touchCount() : engine::Input::TouchCount();
  // A finger that is still down from before the mute does not undo it during the first second.
  if (touches > 0 && engine::Time::TimeSinceStart() - muteTime_ > kUnmuteAfterTouch &&
      Out().MasterVolume() < 1.0f) {
    Out().SetMasterVolume(1.0f);
  }
  if (musicPlaying_) {
    if (adjustingVolume_) {
      float target = maxVolume_ * volumeFactor_;
      // The rise may overshoot and the fall corrects it: with a target of 0.5 and frames of 0.016
      // s, 0.49 becomes 0.506, then 0.474, which is below the target and is set to exactly 0.5.
      if (music_.volume < target) {
        music_.volume += dt * kFadeIn;
      } else if (music_.volume > target) {
        music_.volume -= dt * kFadeDown;
        if (music_.volume < target) {
          music_.volume = target;
          adjustingVolume_ = false;
        }
      } else {
        adjustingVolume_ = false;
      }
    }
    // Cuts off a rise past the maximum, so with a target of 1.0 the next frame finds the two equal
    // and ends the adjustment.
    music_.volume = std::clamp(music_.volume, 0.0f, maxVolume_);
  } else if (music_.started) {
    if (music_.volume > 0) music_.volume = std::max(0.0f, music_.volume - kFadeOut * dt);
    if (music_.volume <= 0) {
      // With the flag down this branch does not run again, and SendMusicVolume leaves the paused
      // channel alone until the next PlayTheme.
      music_.started = false;
      Out().PauseMusic();
    }
  }
  SendMusicVolume();
}
