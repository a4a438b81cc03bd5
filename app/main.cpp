// merge-epochs: picks a backend, sets up the services from the command line and runs the loop.
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "DemoScene.h"
#include "GalleryScene.h"
#include "SaveCommands.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/LogFile.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/Random.h"
#include "engine/io/Resources.h"
#include "engine/platform/Engine.h"
#include "engine/render/TextureCache.h"
#include "engine/time/DeviceClock.h"
#include "game/GameWiring.h"
#include "game/config/ContentChecker.h"
#include "game/core/GameScenes.h"
#include "game/services/ads/AdsContentCheck.h"
#include "game/services/audio/AudioContentCheck.h"
#include "sim/PacingGoals.h"
#include "sim/SimBot.h"
#include "sim/Simulation.h"

int main(int argc, char** argv) {
  AppOptions o;
  if (auto exit = ParseCommandLine(argc, argv, o)) return *exit;

  engine::LogLevel level;
  engine::Log::ParseLevel(o.logLevel, level);
  engine::Log::SetLevel(level);
  if (o.seed) engine::Random::Shared().Seed(*o.seed);
  if (o.clockOffset != 0) engine::DeviceClock::Advance(o.clockOffset);
  if (!o.contentDir.empty()) engine::Resources::Default().SetRoot(o.contentDir);
  RegisterAdsContentCheck();
  RegisterAudioContentCheck();
  RegisterPacingGoalsCheck();
  if (o.checkContent) return RunContentCheck(*o.checkContent, std::cout);
  // The simulator's first process only plays the profiles in children and reports.
  if (!o.simulate.empty())
    if (auto exit = sim::Start(o, std::cout, std::cerr)) return *exit;
  const bool simulating = !o.simProfile.empty();
  if (simulating) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    if (o.seed) engine::Random::Shared().Seed(*o.seed);
  }

  // One copy of the game per data folder: a second one would write over the first one's save.
  engine::DataFolder& data = engine::DataFolder::Default();
  if (!o.dataDir.empty()) data.SetRoot(o.dataDir);
  switch (data.TryLockExclusive()) {
    case engine::DataFolder::LockResult::Acquired:
      break;
    case engine::DataFolder::LockResult::HeldByOther:
      std::cerr << "Merge Epochs is already running on the data folder " << data.Root().string()
                << "; close that copy first.\n";
      return 3;
    case engine::DataFolder::LockResult::Failed:
      // A read-only or full folder still plays: the save tells the player that progress cannot
      // be saved and tries again at every change.
      engine::Log::Warning("the data folder " + data.Root().string() +
                           " cannot be locked: " + data.LastLockError());
      break;
  }
  if (o.SaveCommand())
    return RunSaveCommand(o, data, std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0);

  if (!o.offscreen && !engine::DisplayAvailable()) {
    std::cerr << "There is no display here to open the game window on; to run offscreen use: "
                 "merge-epochs --offscreen --screenshot shot.png\n";
    return 2;
  }

  // The terminal shows warnings and this one line; the file keeps the whole story of the run.
  engine::LogFile logFile;
  std::string logError;
  bool logged = logFile.Open(data.Root() / "logs", logError);
  if (level != engine::LogLevel::Off && !simulating) {
    std::cerr << "merge-epochs " << ME_VERSION << ": playing "
              << (o.offscreen ? "offscreen" : "in a window") << "; save and full log in "
              << data.Root().string()
              << (logged ? "" : " (" + logError + "; the log goes to the terminal only)") << "\n";
  }

  // Runs without a window never start a browser; the address is only logged.
  if (o.offscreen) engine::SetUrlOpenerCommand({});

  engine::EngineOptions eo;
  eo.offscreen = o.offscreen;
  eo.backend.width = o.width;
  eo.backend.height = o.height;
  engine::Engine engine(eo);
  std::string error;
  if (!engine.Start(error)) {
    std::cerr << "merge-epochs: " << error << "\n";
    return 1;
  }
  // The offscreen backend froze the device clock at the real time; a fixed start replaces it.
  if (o.clockStartTicks) {
    engine::DeviceClock::Freeze(*o.clockStartTicks);
    engine::DeviceClock::SetFixedZoneOffset(0);
  }

  WireGame({.forcedLanguage = o.lang,
            .analyticsUrl = o.analyticsUrl,
            .analyticsCaBundle = o.analyticsCa,
            .ads = AdsBackendNamed(o.ads).value_or(AdsBackend::Sim),
            .remoteSettingsUrl = o.remoteSettingsUrl,
            .remoteSettingsCaBundle = o.remoteSettingsCa,
            .offscreen = o.offscreen,
            .consentSettings = o.consent,
            .developerKeys = o.developer});
  RegisterDemoScene(engine.Scenes());
  RegisterGalleryScene(engine.Scenes());
  RegisterGameScenes(engine.Scenes());
  // The game starts in the "First" scene, where Core runs the start-up.
  std::string scene = o.scene.empty() ? "First" : o.scene;
  if (!engine.Scenes().IsRegistered(scene)) {
    std::cerr << "merge-epochs: there is no scene named '" << scene << "'\n";
    return 2;
  }
  engine.Scenes().LoadScene(scene);

  std::unique_ptr<engine::ScriptDriver> driver;
  std::unique_ptr<SimBot> bot;
  if (simulating) {
    bot = sim::AttachBot(o, engine);
  } else if (!o.script.empty()) {
    driver = std::make_unique<engine::ScriptDriver>(engine);
    if (!driver->LoadFile(o.script, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    engine.AddFrameHook([&] { driver->Tick(); });
  } else if (o.offscreen && o.frames == 0) {
    o.frames = 90;  // an offscreen run without a script shows a second and a half of the game
  }
  if (o.frames > 0) {
    engine.AddFrameHook([&] {
      if (engine.FrameIndex() >= o.frames) engine.RequestQuit(0);
    });
  }

  int code = engine.Run();
  if (bot) return sim::FinishChild(o, *bot, code);
  if (!o.screenshot.empty() && !engine.Screenshot(o.screenshot)) code = code ? code : 1;
  if (driver && driver->Failed()) {
    // The logger has printed the failure already unless its lines are switched off.
    if (engine::Log::Level() > engine::LogLevel::Error) std::cerr << driver->Failure() << "\n";
    code = code ? code : 1;
  }
  return code;
}
