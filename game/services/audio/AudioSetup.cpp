#include "game/services/audio/AudioSetup.h"

#include <memory>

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
  for (const std::string& p : problems)
    engine::Log::Warning(std::string("EpochsMusic: ") + EpochsMusic::ResourcePath + " " + p);
  return tracks;
}

}  // namespace

void InstallAudioIntoCore() {
  Core::Slots.createAudio = [] { Core::Audio = Core::CreateInstance<AudioManager>(); };
  Core::Slots.createVibro = [] {
    Layer().vibrator = std::make_unique<Vibrator>(Core::LocalSettings);
    Core::Vibro = Layer().vibrator.get();
  };
  Core::Slots.initAudio = [] {
    if (!Core::Audio) return;
    AudioManager::Wiring wiring;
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
    static bool subscribed = false;
    if (subscribed || !Core::UI) return;
    subscribed = true;
    Core::UI->onStateChanged.Subscribe([](UIState state) {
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

EpochsMusic* Music() {
  return Layer().music.get();
}

void Reset() {
  AudioLayer& l = Layer();
  if (Core::Vibro == l.vibrator.get()) Core::Vibro = nullptr;
  l.vibrator.reset();
  l.music.reset();
}

}  // namespace AudioServices
