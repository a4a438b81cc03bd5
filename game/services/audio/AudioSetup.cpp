/*
 * Fills Core's start-up slots with the steps that build and wire the sound services, and gives
 * scripts commands and checks to drive and observe them. One static holder owns the vibrator and
 * the epoch music, while Core gets a plain pointer to the vibrator. The order of the slots
 * matters: the manager must exist before initAudio, and initAudio must have run before lobbyMusic
 * for the epoch music to be replayed. From then on, changes of the UI state switch between lobby
 * and epoch music.
 */
#include "game/services/audio/AudioSetup.h"

#include <memory>
#include <optional>
#include <string>

#include <cstdlib>

#include "engine/automation/ScriptDriver.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/Vibrator.h"
#include "game/ui/UICore.h"
#include "game/ui/UIState.h"

namespace {

struct AudioLayer {
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<EpochsMusic> music;
};

// The holder is built on first use, so it does not depend on the order in which other globals are
// initialized.
AudioLayer& Layer() {
  static AudioLayer layer;
  return layer;
}

std::vector<EpochMusicContainer> ReadEpochsMusic() {
  std::optional<std::string> text =
      engine::Resources::Default().LoadText(EpochsMusic::ResourcePath);
  if (!text) {
    engine::Log::Info("EpochsMusic: no scene data; the lobby music plays on every epoch");
    return {};
  }
  std::vector<std::string> problems;
  std::vector<EpochMusicContainer> tracks = EpochsMusic::Parse(*text, &problems);
  // Problems in the data do not stop the start-up: they are logged, and the tracks that Parse
  // returned are still used.
  for (const std::string& p : problems)
    engine::Log::Warning(std::string("EpochsMusic: ") + EpochsMusic::ResourcePath + " " + p);
  return tracks;
}

// The empty result lets callers tell a mistyped word from "off".
std::optional<bool> OnOff(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

int SoundsPlayed() {
  int n = 0;
  for (int i = 0; i < AudioManager::kUiSources; ++i) n += Core::Audio->UiSourceAt(i).plays;
  return n;
}

// The sources' play counts are not reset; the mark is subtracted instead, so a mark of 7 and a
// total of 10 mean 3 sounds since.
int& SoundsMark() {
  static int mark = 0;
  return mark;
}

void RegisterScriptCommands() {
  using engine::ScriptDriver;
  using Result = std::optional<std::string>;
  // The settings window's switches, for scripts.
  ScriptDriver::RegisterCommand("setting", [](const ScriptDriver::Args& a) -> Result {
    std::optional<bool> value = a.size() == 2 ? OnOff(a[1]) : std::nullopt;
    if (!value) return "setting sound|music|vibro on|off";
    if (!Core::LocalSettings) return "there are no local settings yet";
    if (a[0] == "sound") {
      Core::LocalSettings->SetSound(*value);
    } else if (a[0] == "music") {
      Core::LocalSettings->SetMusic(*value);
    } else if (a[0] == "vibro") {
      Core::LocalSettings->SetVibro(*value);
    } else {
      return "setting sound|music|vibro on|off";
    }
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("music", [](const ScriptDriver::Args& a) -> Result {
    if (a.empty()) return "music CLIP...|off";
    if (!Core::Audio) return "there is no audio manager";
    const AudioManager::MusicSource& m = Core::Audio->Music();
    // Judged by the playing flag and the switch, not by the volume: music still fading in, or
    // silenced by Mute, counts as heard.
    const bool heard = Core::Audio->IsMusicPlaying() && m.enabled;
    if (a[0] == "off") {
      if (heard) return "the music " + m.clip + " is on";
      return std::nullopt;
    }
    if (!heard) return "no music is heard (switch " + std::string(m.enabled ? "on" : "off") + ")";
    // One match among the listed clips is enough, which suits music drawn at random from several;
    // the failure text names just the first.
    for (const std::string& clip : a)
      if (m.clip == clip) return std::nullopt;
    return "the music is " + m.clip + ", not " + a[0];
  });
  // The interface sounds played since the last "sounds-mark": "sounds-played N" or
  // "sounds-played > N".
  ScriptDriver::RegisterCommand("sounds-mark", [](const ScriptDriver::Args&) -> Result {
    if (!Core::Audio) return "there is no audio manager";
    SoundsMark() = SoundsPlayed();
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("sounds-played", [](const ScriptDriver::Args& a) -> Result {
    if (!Core::Audio) return "there is no audio manager";
    // Two words are accepted only when the first is ">", so "sounds-played > 2" passes from 3
    // sounds on and "sounds-played 2" needs exactly 2.
    const bool more = a.size() == 2 && a[0] == ">";
    if (a.size() != (more ? 2u : 1u)) return "sounds-played [>] N";
    int n = SoundsPlayed() - SoundsMark(), want = std::atoi(a.back().c_str());
    if (more ? n > want : n == want) return std::nullopt;
    return std::to_string(n) + " interface sounds were played since the mark";
  });
  ScriptDriver::RegisterCheck("muted", [](const ScriptDriver::Args& a) -> Result {
    std::optional<bool> value = a.size() == 1 ? OnOff(a[0]) : std::nullopt;
    if (!value || !Core::Audio) return "muted on|off";
    bool muted = Core::Audio->ListenerVolume() < 1.0f;
    if (muted == *value) return std::nullopt;
    return std::string("the game is ") + (muted ? "muted" : "not muted");
  });
}

}  // namespace

void InstallAudioIntoCore() {
  RegisterScriptCommands();
  Core::Slots.createAudio = [] { Core::Audio = Core::CreateInstance<AudioManager>(); };
  Core::Slots.createVibro = [] {
    Layer().vibrator = std::make_unique<Vibrator>(Core::LocalSettings);
    Core::Vibro = Layer().vibrator.get();
  };
  Core::Slots.initAudio = [] {
    if (!Core::Audio) return;
    AudioManager::Wiring wiring;
    // The manager keeps this pointer, not a copy of the clips, so Core::GameSettings has to stay
    // alive while sounds are played.
    wiring.clips = Core::GameSettings ? &Core::GameSettings->Audio : nullptr;
    wiring.settings = Core::LocalSettings;
    Core::Audio->Init(std::move(wiring));
    Layer().music = std::make_unique<EpochsMusic>(ReadEpochsMusic(), Core::Audio);
  };
  Core::Slots.lobbyMusic = [] {
    if (!Core::Audio) return;
    Core::Audio->PlayLobbyTheme();
    EpochsMusic* music = Layer().music.get();
    // The board selected its epoch while the scene was built, before the lobby music started.
    if (music) music->Replay();
    // The flag is raised only once there is a UI, so a call made before that leaves the
    // subscription to a later one. After it, repeated calls restart the music without adding
    // handlers.
    static bool subscribed = false;
    if (subscribed || !Core::UI) return;
    subscribed = true;
    Core::UI->onStateChanged.Subscribe([](UIState state) {
      // Remembers whether the map was the last state acted on, so only entering or leaving it
      // changes the music. Going from one window to another off the map does not restart the
      // track.
      static bool onMap = false;
      if (!Core::Audio) return;
      if (state == UIState::Map && !onMap) {
        onMap = true;
        Core::Audio->PlayLobbyTheme();
      } else if (state != UIState::Map && onMap) {
        onMap = false;
        if (Layer().music) Layer().music->Replay();
      }
    });
  };
}

namespace AudioServices {

// Null until the initAudio slot has run with a manager present, and again after Reset.
EpochsMusic* Music() {
  return Layer().music.get();
}

void Reset() {
  AudioLayer& l = Layer();
  // Core's pointer is cleared before the vibrator is destroyed, and only if it is the one owned
  // here; another vibrator put in its place is left alone.
  if (Core::Vibro == l.vibrator.get()) Core::Vibro = nullptr;
  l.vibrator.reset();
  l.music.reset();
}

}  // namespace AudioServices
