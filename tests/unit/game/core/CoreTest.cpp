// Core: the start-up sequence through its scenes on an offscreen engine, the recovery of a failed
// identifier or service, saving on pause, resume and quit, the local keys and the full reset.
#include "game/core/Core.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/io/Resources.h"
#include "engine/platform/Engine.h"
#include "game/config/GameData.h"
#include "game/core/ApplicationIdentity.h"
#include "game/core/DesktopIdentity.h"
#include "game/core/GameScenes.h"
#include "game/core/GlobalEvents.h"
#include "game/core/InstallationIdProvider.h"
#include "game/core/RegularIdentity.h"
#include "tests/unit/game/core/CoreTestSupport.h"
#include "tests/unit/engine/io/TempFolder.h"

using core_test::LinesStartingWith;
using Lines = std::vector<std::string>;

namespace {

// Answers through onError before GetAppId returns and never reports an identifier, so a lookup
// built on it has to turn to ApplicationIdentity::Default.
class FailingProvider : public AppIdProvider {
 public:
  void GetAppId(engine::DataFolder&, std::shared_ptr<AppIdProviderCallback> cb) override {
    cb->onError("no identity here");
  }
};

// Stands in as the Default identity when the lookup should fail by exception and not by an error
// result. Its message turns up in the log line that the test looks for.
class ThrowingIdentity : public IApplicationIdentity {
 public:
  engine::Task<OperationResult<std::string>> RequestAsync(CancellationToken,
                                                          std::chrono::milliseconds) override {
    throw std::runtime_error("identity exploded");
    // Never reached, but the co_return makes this function a coroutine. The exception is therefore
    // raised inside the coroutine body and handed to its promise, instead of leaving a plain
    // function call.
    co_return OperationResult<std::string>{};
  }
};

// Empty on purpose: the CreateInstance tests need only a component type whose name, "Probe", can
// be compared with the node name and the error text.
class Probe : public engine::Component {};

// Gives each test its own temporary data folder, preferences, machine id file and offscreen
// engine, since Core and ApplicationIdentity keep their state in statics. Tests fill Core::Slots
// to observe or replace a step, load a scene by name and then drive the engine frame by frame.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<engine::DataFolder>(tmp.Path() / "data");
    prefs = std::make_unique<engine::Preferences>(*folder);
    // Core receives raw pointers while the fixture keeps ownership, so folder and prefs have to
    // stay alive for as long as the engine may still use them.
    Core::SetStorage(folder.get(), prefs.get());
    machineId = tmp.Path() / "machine-id";
    // The fallback identity reads this file instead of the real machine's id, which keeps the
    // tests independent of the computer they run on.
    std::ofstream(machineId) << "0123456789abcdef0123456789abcdef\n";
    // Both statics are kept before they are replaced, and before the assertion on Start below. A
    // fatal failure there ends SetUp, but TearDown still runs and needs the saved values.
    savedIdentity = ApplicationIdentity::Identity;
    savedDefault = ApplicationIdentity::Default;
    UseProvider(std::make_shared<InstallationIdProvider>());
    ApplicationIdentity::Default =
        std::make_shared<RegularIdentity>(std::vector<std::filesystem::path>{machineId});

    game = std::make_unique<engine::Engine>(engine::EngineOptions{.offscreen = true});
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    RegisterGameScenes(game->Scenes());
  }
  // The engine goes first, while folder, prefs and the recording fields still exist: a save on
  // quit calls the saveLocal slot, which writes to this fixture.
  void TearDown() override {
    game.reset();  // quit hooks, then every node is destroyed
    ApplicationIdentity::Identity = savedIdentity;
    ApplicationIdentity::Default = savedDefault;
    // Empty unless a test pointed the shared Resources at another folder, so the root is put back
    // only after such a test.
    if (!contentRoot.empty()) engine::Resources::Default().SetRoot(contentRoot);
  }

  // Call it only once folder exists, because the raw pointer is taken here and not when the
  // factory runs. The provider is captured by value, so the factory shares its ownership and a
  // test may pass a temporary.
  void UseProvider(std::shared_ptr<AppIdProvider> provider) {
    engine::DataFolder* f = folder.get();
    ApplicationIdentity::Identity = std::make_shared<PlatformIdentity>(
        [f, provider] { return std::make_shared<DesktopIdentity>(f, provider); });
  }
  // Checks the condition before each frame and once more after the last. A condition that already
  // holds costs no frame, and one first met by the final frame still counts. With maxFrames 0 it
  // only evaluates the condition.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      game->Frame();
    }
    return done();
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) game->Frame();
  }
  // Returns false if start-up has not finished within the default 600 frames. Callers compare
  // complete step lists straight afterwards, so they also rely on the steps after "Initialized"
  // running in that same frame.
  bool StartGame() {
    game->Scenes().LoadScene("First");
    return RunUntil([] { return Core::Initialized(); });
  }
  // The reference follows the active scene. The slots below copy it into a string to keep the name
  // as it was at that moment.
  const std::string& Scene() { return game->Scenes().ActiveSceneName(); }
  Lines CoreLines() const { return LinesStartingWith(log, "[Core] "); }
  // Every slot records its own name in `calls` when it runs.
  void RecordEverySlot() {
    // Two levels of lambda: the outer one takes the name, the inner one is the slot. Only the
    // pointer is captured, so names must be string literals or otherwise outlive the slot.
    auto rec = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    // Same as rec, for the slots that are handed the user identifier. Each call also adds that
    // identifier to ids, so one start-up leaves three entries there.
    auto recId = [this](const char* name) {
      return [this, name](const std::string& id) {
        calls.push_back(name);
        ids.push_back(id);
      };
    };
    CoreSlots& s = Core::Slots;
    s.createLocalizator = rec("createLocalizator");
    // Calls done at once, so start-up does not wait here. A test that wants it held or failing
    // assigns its own consentFlow after RecordEverySlot, as a later assignment replaces this one.
    s.consentFlow = [this](std::function<void()> done) {
      calls.push_back("consentFlow");
      done();
    };
    s.initAds = recId("initAds");
    s.initAttribution = recId("initAttribution");
    s.initAnalytics = recId("initAnalytics");
    s.preloadUI = [this] {
      calls.push_back("preloadUI");
      sceneAtPreloadUI = Scene();
      // Marks the beginning of the half-second wait of step 4. The save handler slot takes the
      // matching time after it.
      timeAtPreloadUI = engine::Time::TimeSinceStart();
    };
    s.subscribeSaveHandler = [this] {
      calls.push_back("subscribeSaveHandler");
      timeAtSubscribeSaveHandler = engine::Time::TimeSinceStart();
      configAtSubscribeSaveHandler = Core::GameData && Core::GameSettings && Core::LocalSettings;
      // Step 5.4 comes before GameData.Init in step 5.5, so the object exists here while its
      // planet list is expected to be empty. createAuth, in step 5.6, looks at the same list
      // again.
      tablesLoadedAtSubscribeSaveHandler = !Core::GameData->Planets.planets.empty();
    };
    s.createAuth = [this] {
      calls.push_back("createAuth");
      tablesLoadedAtCreateAuth = Core::GameData && !Core::GameData->Planets.planets.empty();
    };
    s.createTime = rec("createTime");
    s.createTimers = rec("createTimers");
    s.createBoosters = rec("createBoosters");
    s.createAudio = rec("createAudio");
    s.createAnalytics = rec("createAnalytics");
    s.createPeriodicAds = rec("createPeriodicAds");
    s.createBanner = rec("createBanner");
    s.createNotifications = rec("createNotifications");
    s.createVibro = rec("createVibro");
    s.initUI = rec("initUI");
    s.initTimers = rec("initTimers");
    s.initBoosters = rec("initBoosters");
    s.initPeriodicAds = rec("initPeriodicAds");
    s.initAudio = rec("initAudio");
    // Plays the part of loading the player record: from here on isPlayerInitialized answers true,
    // and Core may write saves on pause, resume and quit.
    s.loadPlayer = [this] {
      calls.push_back("loadPlayer");
      playerInitialized = true;
    };
    s.createAdAdapters = rec("createAdAdapters");
    s.loadingComplete = rec("loadingComplete");
    s.uiStateGame = [this] {
      calls.push_back("uiStateGame");
      sceneAtUiStateGame = Scene();
      initializedAtUiStateGame = Core::Initialized();
    };
    s.lobbyMusic = rec("lobbyMusic");
    s.welcomeBackCheck = rec("welcomeBackCheck");
    s.moneyBoxCheck = rec("moneyBoxCheck");
    s.vipDailyCheck = rec("vipDailyCheck");
    s.bannerActive = rec("bannerActive");
    s.periodicAdsGameStarted = rec("periodicAdsGameStarted");
    // Only counts the request and writes no file, so any "save" file in the data folder comes from
    // the test itself.
    s.saveLocal = [this] {
      calls.push_back("saveLocal");
      ++saves;
    };
    s.isPlayerInitialized = [this] { return playerInitialized; };
  }

  // Declared first and therefore destroyed last, after the folder and preferences objects that
  // work inside it.
  engine::testing::TempFolder tmp;
  engine::testing::LogCapture log;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  std::filesystem::path machineId;
  std::shared_ptr<PlatformIdentity> savedIdentity;
  std::shared_ptr<IApplicationIdentity> savedDefault;
  std::unique_ptr<engine::Engine> game;
  std::filesystem::path contentRoot;

  Lines calls, ids;
  int saves = 0;
  bool playerInitialized = false;
  std::string sceneAtPreloadUI, sceneAtUiStateGame;
  // With both times left at -1 the difference is 0, which fails the 0.5 s check, so slots that
  // never ran cannot pass for a correct wait.
  double timeAtPreloadUI = -1, timeAtSubscribeSaveHandler = -1;
  // The flags here and on the next line start at the opposite of what the test expects. A slot
  // that never runs then makes its check fail instead of passing by default.
  bool configAtSubscribeSaveHandler = false, tablesLoadedAtSubscribeSaveHandler = true;
  bool tablesLoadedAtCreateAuth = false, initializedAtUiStateGame = true;
};

// No slot is filled, so steps that depend on one log "(pass-through)" and carry on. The whole list
// is compared, which means an added, missing or moved step fails the test.
TEST_F(CoreTest, StartUpRunsEveryStepInOrderThroughItsScenesUpToGame) {
  ASSERT_TRUE(StartGame());

  EXPECT_EQ(CoreLines(),
            (Lines{"[Core] step 1 Core created, kept across scenes, scenes loader ready",
                   "[Core] step 1 Localizator (pass-through)",
                   "[Core] step 2 consent flow (pass-through)",
                   "[Core] step 2 consent flow finished",
                   "[Core] step 3.1 user identifier requested",
                   "[Core] step 3.1 user identifier received",
                   "[Core] step 3.2 Ads (pass-through)",
                   "[Core] step 3.3 Attribution (pass-through)",
                   "[Core] step 3.4 Analytics (pass-through)",
                   "[Core] step 3.5 load Preload",
                   "[Core] step 4 Preload loaded: window manager, state Loading (pass-through)",
                   "[Core] step 4 waiting 0.5 s",
                   "[Core] step 5.1 GameData",
                   "[Core] step 5.2 GameSettings",
                   "[Core] step 5.3 LocalSettings",
                   "[Core] step 5.3 GameSettings.Init",
                   "[Core] step 5.4 save handler on Player.OnChanged (pass-through)",
                   "[Core] step 5.5 GameData.Init",
                   "[Core] step 5.6 Auth (pass-through)",
                   "[Core] step 5.6 GlobalEvents",
                   "[Core] step 5.6 Time (pass-through)",
                   "[Core] step 5.6 Timers (pass-through)",
                   "[Core] step 5.6 Boosters (pass-through)",
                   "[Core] step 5.6 Audio (pass-through)",
                   "[Core] step 5.6 Analytics (pass-through)",
                   "[Core] step 5.6 PeriodicAds (pass-through)",
                   "[Core] step 5.6 Banner (pass-through)",
                   "[Core] step 5.6 Notifications (pass-through)",
                   "[Core] step 5.6 Vibro (pass-through)",
                   "[Core] step 5.7 UI.Init (pass-through)",
                   "[Core] step 5.7 Timers.Init (pass-through)",
                   "[Core] step 5.7 Boosters.Init (pass-through)",
                   "[Core] step 5.7 PeriodicAds.Init (pass-through)",
                   "[Core] step 5.7 Audio.Init (pass-through)",
                   "[Core] step 5.8 Auth.LoadLocal (pass-through)",
                   "[Core] step 5.9 AdAnalyticsAdapter, AdSoundsAdapter (pass-through)",
                   "[Core] step 6 loading complete (pass-through)",
                   "[Core] step 6 load Game",
                   "[Core] step 7 UI state Game (pass-through)",
                   "[Core] step 7 Initialized",
                   "[Core] step 7 lobby music (pass-through)",
                   "[Core] step 7 welcome back check (pass-through)",
                   "[Core] step 7 money box check (pass-through)",
                   "[Core] step 7 VIP daily reward check (pass-through)",
                   "[Core] step 7 banner active (pass-through)",
                   "[Core] step 7 periodic ads game started (pass-through)",
                   "[Core] step 7 save (pass-through)"}));
  EXPECT_EQ(Scene(), "Game");
  EXPECT_TRUE(Core::Loader->IsGameScene());
  EXPECT_TRUE(Core::ConnectionCompleted());
  // The identifier handed out has to be exactly the content of the stored file, so it is the
  // persisted installation id and not the machine id fallback.
  EXPECT_EQ(Core::UserId(), folder->Read(InstallationIdProvider::kFileName).content);
  EXPECT_TRUE(InstallationIdProvider::IsUuid(Core::UserId()));
  // The user identifier must stay out of Core's own log lines. Lines with another prefix are not
  // examined here.
  for (const auto& [level, line] : log.Lines()) {
    if (line.rfind("[Core]", 0) == 0) {
      EXPECT_EQ(line.find(Core::UserId()), std::string::npos) << "the identifier is logged";
    }
  }
  ASSERT_NE(Core::LocalSettings, nullptr);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  // Core and what it made outlive the scenes it went through.
  engine::Node* core = game->Scenes().Find("Core");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core, &Core::Instance->GetNode());
  EXPECT_NE(core->Find("GlobalEvents"), nullptr);
}

TEST_F(CoreTest, FilledSlotsRunInTheirPlaceAndTheSaveIsWrittenOnceTheGameHasStarted) {
  RecordEverySlot();
  ASSERT_TRUE(StartGame());

  EXPECT_EQ(calls, (Lines{"createLocalizator",
                          "consentFlow",
                          "initAds",
                          "initAttribution",
                          "initAnalytics",
                          "preloadUI",
                          "subscribeSaveHandler",
                          "createAuth",
                          "createTime",
                          "createTimers",
                          "createBoosters",
                          "createAudio",
                          "createAnalytics",
                          "createPeriodicAds",
                          "createBanner",
                          "createNotifications",
                          "createVibro",
                          "initUI",
                          "initTimers",
                          "initBoosters",
                          "initPeriodicAds",
                          "initAudio",
                          "loadPlayer",
                          "createAdAdapters",
                          "loadingComplete",
                          "uiStateGame",
                          "lobbyMusic",
                          "welcomeBackCheck",
                          "moneyBoxCheck",
                          "vipDailyCheck",
                          "bannerActive",
                          "periodicAdsGameStarted",
                          "saveLocal"}));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(sceneAtPreloadUI, "Preload");
  EXPECT_EQ(sceneAtUiStateGame, "Game");
  // The UI switches to its game state before Core declares itself initialized, so code run from
  // uiStateGame cannot count on Initialized().
  EXPECT_FALSE(initializedAtUiStateGame);
  // The configuration exists before the save handler is subscribed, and the tables are loaded
  // between that and the managers.
  EXPECT_TRUE(configAtSubscribeSaveHandler);
  EXPECT_FALSE(tablesLoadedAtSubscribeSaveHandler);
  EXPECT_TRUE(tablesLoadedAtCreateAuth);
  // The tiny margin absorbs rounding in the summed frame times. With the upper bound the accepted
  // gap runs from 0.5 s to just under 0.55 s: 0.517 passes, 0.56 means extra frames were spent
  // between the steps.
  EXPECT_GE(timeAtSubscribeSaveHandler - timeAtPreloadUI, 0.5 - 1e-6);
  EXPECT_LT(timeAtSubscribeSaveHandler - timeAtPreloadUI, 0.5 + 3.0 / 60);
  ASSERT_EQ(ids.size(), 3u);
  for (auto& id : ids) EXPECT_EQ(id, Core::UserId());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // The game keeps running in its scene: nothing loads again.
  RunFrames(120);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "uiStateGame"), 1);
}

TEST_F(CoreTest, NothingProceedsUntilTheConsentFlowCallsBack) {
  std::function<void()> finish;
  // Keeps the callback instead of calling it, which leaves start-up waiting at step 2 until the
  // test calls finish itself.
  Core::Slots.consentFlow = [&](std::function<void()> done) { finish = std::move(done); };
  game->Scenes().LoadScene("First");
  RunFrames(300);

  ASSERT_TRUE(finish);
  EXPECT_EQ(Scene(), "First");
  EXPECT_EQ(CoreLines().back(), "[Core] step 2 consent flow started");
  // No identity work may happen before consent, not even a log line from the lookup.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[ApplicationIdentity]"), 0);

  finish();
  ASSERT_TRUE(RunUntil([] { return Core::Initialized(); }));
  // The repeated call must end in a single warning. If it were acted on, step 3.1 would be logged
  // twice and the services would start again.
  finish();  // a second call back changes nothing
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "consent flow finished a second time"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "step 3.1 user identifier requested"), 1);
}

TEST_F(CoreTest, WithoutAProviderOrAMachineIdTheServicesStillStartWithOneIdentifier) {
  RecordEverySlot();
  UseProvider(std::make_shared<FailingProvider>());
  // This path is never created, so the fallback finds no machine id either and both usual sources
  // of an identifier are gone.
  ApplicationIdentity::Default =
      std::make_shared<RegularIdentity>(std::vector<std::filesystem::path>{tmp.Path() / "none"});

  ASSERT_TRUE(StartGame());

  EXPECT_EQ(sceneAtPreloadUI, "Preload");
  // A UUID in its usual text form has 36 characters, so a length of 64 shows that the identifier
  // did not come from the installation id.
  EXPECT_EQ(Core::UserId().size(), 64u);
  // All three services must get the same value; an identifier made anew for each of them would
  // fail here.
  EXPECT_EQ(ids, (Lines{Core::UserId(), Core::UserId(), Core::UserId()}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "no user identifier could be obtained"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no readable machine id"), 1);
}

TEST_F(CoreTest, AnIdentityThatThrowsIsLoggedAndStartUpStillReachesPreload) {
  RecordEverySlot();
  UseProvider(std::make_shared<FailingProvider>());
  // The provider fails first, which brings the lookup to this Default, and the exception thrown
  // there must not stop the start-up sequence.
  ApplicationIdentity::Default = std::make_shared<ThrowingIdentity>();

  ASSERT_TRUE(StartGame());

  EXPECT_EQ(sceneAtPreloadUI, "Preload");
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "no user identifier could be obtained (identity exploded)"),
            1);
}

TEST_F(CoreTest, AFailingServiceIsLoggedAndTheOtherServicesAndPreloadStillFollow) {
  RecordEverySlot();
  // Replaces the recording version, so "initAds" is missing from calls and only the two services
  // after it are looked for.
  Core::Slots.initAds = [](const std::string&) { throw std::runtime_error("no ad network"); };

  ASSERT_TRUE(StartGame());

  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Core] step 3.2 Ads failed: no ad network"), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "initAttribution"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "initAnalytics"), calls.end());
  EXPECT_EQ(sceneAtPreloadUI, "Preload");
}

TEST_F(CoreTest, AConsentFlowThatThrowsKeepsTheServicesOffAndStillStartsTheGame) {
  RecordEverySlot();
  // Throws without ever calling done. Core has to treat this as no consent, skip the services that
  // need the identifier and still go on to Preload.
  Core::Slots.consentFlow = [](std::function<void()>) { throw std::runtime_error("no form"); };

  ASSERT_TRUE(StartGame());

  EXPECT_EQ(log.Count(engine::LogLevel::Error, "step 2 consent flow failed: no form"), 1);
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "initAds"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "initAnalytics"), calls.end());
  EXPECT_EQ(sceneAtPreloadUI, "Preload");
}

TEST_F(CoreTest, ABrokenTableStopsStartUpWithAClearMessage) {
  // A content folder like the built-in one, with one table cut short.
  std::filesystem::path content = tmp.Path() / "content";
  std::filesystem::copy(ME_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  // Truncating replaces the whole table with an array that is never closed, so parsing has to
  // fail. Only the copy in the temporary folder is damaged.
  std::ofstream(content / "Data" / "Creatures.json", std::ios::trunc) << "{\"creatures\": [";
  // Must be read before SetRoot; TearDown uses it to give later tests the normal content back.
  contentRoot = engine::Resources::Default().Root();
  engine::Resources::Default().SetRoot(content);
  RecordEverySlot();
  std::string reported;
  // With this handler filled, the failure is reported to the test. The next test covers the case
  // without one, where the engine is asked to quit.
  Core::Slots.onStartupFailed = [&](const std::string& message) { reported = message; };
  game->Scenes().LoadScene("First");
  RunFrames(200);

  // rfind with position 0 is a prefix test: the step and table name are fixed, while the parser's
  // own wording after them may vary.
  EXPECT_EQ(reported.rfind("start-up stopped at step 5.5 GameData.Init: Data/Creatures", 0), 0u)
      << reported;
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Core] " + reported), 1);
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "createAuth"), calls.end());
  // GameData.Init runs in Preload, before step 6 loads Game, so a failure there leaves the player
  // in Preload.
  EXPECT_EQ(Scene(), "Preload");
  EXPECT_FALSE(Core::Initialized());
}

TEST_F(CoreTest, WithoutAFailureHandlerAStoppedStartUpQuitsTheEngineWithCodeOne) {
  Core::Slots.preloadUI = [] { throw std::runtime_error("no window manager"); };
  game->Scenes().LoadScene("First");
  // The result is not needed, because the next line checks the same condition and reports it.
  RunUntil([this] { return game->QuitRequested(); });
  EXPECT_TRUE(game->QuitRequested());
  EXPECT_EQ(game->ExitCode(), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "start-up stopped at step 4 window manager"), 1);
}

TEST_F(CoreTest, PausingBeforeThePlayerRecordIsInitialisedWritesNoSave) {
  RecordEverySlot();
  Core::Slots.consentFlow = [](std::function<void()>) {};  // start-up waits at step 2
  game->Scenes().LoadScene("First");
  RunFrames(3);

  game->SendToBackground();
  game->BringToForeground();
  EXPECT_EQ(saves, 0);
}

TEST_F(CoreTest, PausingAfterThePlayerRecordIsInitialisedWritesOnPauseAndOnResume) {
  RecordEverySlot();
  Core::Slots.consentFlow = [](std::function<void()>) {};
  game->Scenes().LoadScene("First");
  RunFrames(3);
  // Start-up is held at step 2, so loadPlayer never runs. Setting the flag by hand shows that
  // saving depends on the player record and not on start-up being complete.
  playerInitialized = true;

  game->SendToBackground();
  EXPECT_EQ(saves, 1);
  game->BringToForeground();
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[Core] save on pause"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[Core] save on resume"), 1);
}

TEST_F(CoreTest, QuittingWritesTheSaveOnlyOnceThePlayerRecordIsInitialised) {
  RecordEverySlot();
  Core::Slots.consentFlow = [](std::function<void()>) {};
  game->Scenes().LoadScene("First");
  RunFrames(3);
  // Quit is requested before Run, so Run comes back instead of looping on.
  game->RequestQuit();
  game->Run();
  EXPECT_EQ(saves, 0);
  // Destroying the engine is a second occasion for the quit hooks, and that must not produce a
  // save either.
  game.reset();
  EXPECT_EQ(saves, 0);
}

TEST_F(CoreTest, QuittingAfterStartUpWritesTheSave) {
  RecordEverySlot();
  ASSERT_TRUE(StartGame());
  // The first save is the one that ends start-up, so the count of 2 below leaves exactly one for
  // quitting.
  ASSERT_EQ(saves, 1);
  game->RequestQuit();
  game->Run();
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[Core] save on quit"), 1);
}

TEST_F(CoreTest, AThrowingSaveIsLoggedAndDoesNotLeaveThePauseHandler) {
  Core::Slots.consentFlow = [](std::function<void()>) {};
  Core::Slots.isPlayerInitialized = [] { return true; };
  // An exception that escaped the pause handler would come out of SendToBackground and fail the
  // test before the log is checked.
  Core::Slots.saveLocal = [] { throw std::runtime_error("disk full"); };
  game->Scenes().LoadScene("First");
  RunFrames(3);
  game->SendToBackground();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "[Core] writing the save failed: disk full"), 1);
}

TEST_F(CoreTest, DeleteAllLocalKeysWipesTheGamesKeysAndEveryPlanetsBubbleKey) {
  GameData data;
  for (int id : {1, 2, 101}) {
    PlanetData planet;
    planet.id = id;
    data.Planets.planets.push_back(planet);
  }
  // The table lives on the stack, so the static pointer is cleared again right after the call,
  // before data goes away.
  Core::GameData = &data;
  for (const char* key : Core::kLocalKeys) prefs->SetInt(key, 1);
  // A bubble key is the fixed text followed by the planet id, such as "timeOfLastBubbleSpawn101".
  // Ids 1 and 101 share their first digit, and 7 below is in no table, so keys have to be matched
  // by whole id.
  for (int id : {1, 2, 101}) prefs->SetString("timeOfLastBubbleSpawn" + std::to_string(id), "9");
  prefs->SetString("timeOfLastBubbleSpawn7", "9");  // not a planet of the table
  prefs->SetInt("time_bug", 1);
  prefs->SetInt("SOUND", 0);

  Core::DeleteAllLocalKeys();
  Core::GameData = nullptr;

  for (const char* key : Core::kLocalKeys) EXPECT_FALSE(prefs->HasKey(key)) << key;
  for (int id : {1, 2, 101})
    EXPECT_FALSE(prefs->HasKey("timeOfLastBubbleSpawn" + std::to_string(id))) << id;
  EXPECT_TRUE(prefs->HasKey("timeOfLastBubbleSpawn7"));
  EXPECT_TRUE(prefs->HasKey("time_bug"));
  EXPECT_TRUE(prefs->HasKey("SOUND"));
  // A second Preferences object on the same folder sees only what has been stored, not the memory
  // of prefs.
  engine::Preferences reread(*folder);
  EXPECT_FALSE(reread.HasKey("rateus")) << "the deletion is stored";
}

// No planet table is set here. Without the ids the bubble keys cannot be built, so they stay, a
// warning is logged and the fixed keys are still wiped.
TEST_F(CoreTest, DeleteAllLocalKeysBeforeThePlanetsAreLoadedKeepsTheBubbleKeys) {
  prefs->SetInt("rateus", 1);
  prefs->SetInt("timeOfLastBubbleSpawn1", 1);
  Core::DeleteAllLocalKeys();
  EXPECT_FALSE(prefs->HasKey("rateus"));
  EXPECT_TRUE(prefs->HasKey("timeOfLastBubbleSpawn1"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the planets are not loaded yet"), 1);
}

TEST_F(CoreTest, TheFullResetWipesKeysAndSaveThenStartsANewGameAndReturnsToGame) {
  RecordEverySlot();
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(folder->Write("save", "{\"old\":true}"));
  prefs->SetInt("rateus", 2);
  std::vector<std::string> bubbleKeys;
  for (const PlanetData& planet : Core::GameData->Planets.planets)
    bubbleKeys.push_back("timeOfLastBubbleSpawn" + std::to_string(planet.id));
  // With fewer than two planets the loops could not tell wiping every bubble key from wiping just
  // one.
  ASSERT_GE(bubbleKeys.size(), 2u);
  for (const auto& key : bubbleKeys) prefs->SetInt(key, 2);
  prefs->SetInt("time_bug", 1);
  prefs->SetInt("MUSIC", 0);
  bool saveExistedAtNewGame = true;
  double resetStarted = -1, newGameAt = -1, gameLoadedAt = -1;
  int newGames = 0;
  // Stands for the creation of the new game: it notes the time and whether the old save is still
  // there before writing its own. The assertion inside ends only this lambda, not the test.
  Core::Slots.newGame = [&] {
    ++newGames;
    newGameAt = engine::Time::TimeSinceStart();
    saveExistedAtNewGame = folder->Exists("save");
    ASSERT_TRUE(folder->Write("save", "{\"new\":true}"));
  };
  // Assigned after StartGame, so the first load of Game does not touch gameLoadedAt. A value above
  // 0 can therefore only come from the return to Game after the reset.
  GameScenes::GameContent = [&](engine::Node& root) {
    gameLoadedAt = engine::Time::TimeSinceStart();
    root.CreateChild("board");
  };

  game->Scenes().LoadScene("ResetScene");
  game->Frame();
  ASSERT_EQ(Scene(), "ResetScene");
  resetStarted = engine::Time::TimeSinceStart();
  ASSERT_TRUE(RunUntil([&] { return gameLoadedAt > 0; }));

  EXPECT_EQ(newGames, 1);
  EXPECT_FALSE(saveExistedAtNewGame) << "the old save is gone before the new game is written";
  EXPECT_EQ(folder->Read("save").content, "{\"new\":true}");
  EXPECT_FALSE(prefs->HasKey("rateus"));
  for (const auto& key : bubbleKeys) EXPECT_FALSE(prefs->HasKey(key)) << key;
  EXPECT_TRUE(prefs->HasKey("time_bug"));
  EXPECT_EQ(prefs->GetInt("MUSIC", 1), 0) << "device settings survive the reset";
  // resetStarted is read after a frame has already run, so part of the one-second wait may have
  // passed unseen. The allowance of two frames puts the limit at about 0.967 s.
  EXPECT_GE(newGameAt - resetStarted, 1.0 - 2.0 / 60);
  EXPECT_GE(gameLoadedAt - newGameAt, 1.0 - 1e-6);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_NE(game->Scenes().Find("board"), nullptr);
  // Core and its managers went through it; the game-scene step does not run again, only the UI
  // state is set.
  EXPECT_EQ(&Core::Instance->GetNode(), game->Scenes().Find("Core"));
  // One call from start-up and one from the reset, while lobbyMusic stays at one because the rest
  // of step 7 is not repeated.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "uiStateGame"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "lobbyMusic"), 1);
  EXPECT_TRUE(Core::Initialized());
}

TEST_F(CoreTest, WaitBeforeRunsOnceAfterItsGameTimeWhateverScenesLoadMeanwhile) {
  Core::Slots.consentFlow = [](std::function<void()>) {};
  game->Scenes().LoadScene("First");
  RunFrames(2);
  engine::Time::SetTimeScale(0.5f);
  double startedAt = engine::Time::UnscaledTimeSinceStart();
  int runs = 0;
  double ranAt = -1;
  // Needs a living Core, which is why First is loaded beforehand. At time scale 0.5 the one second
  // of game time takes two unscaled seconds.
  Core::WaitBefore(1.0f, [&] {
    ++runs;
    ranAt = engine::Time::UnscaledTimeSinceStart();
  });
  game->Scenes().LoadScene("Preload");
  // At 60 frames a second this is 0.5 s unscaled, or 0.25 s of game time, so the action is not
  // due. The 120 frames after the next load bring it to about 1.25 s, enough to run it once and to
  // show a repeat within that time.
  RunFrames(30);
  EXPECT_EQ(runs, 0);
  game->Scenes().LoadScene("Game");
  RunFrames(120);
  EXPECT_EQ(runs, 1);
  EXPECT_GE(ranAt - startedAt, 2.0 - 1e-6) << "a second of game time at half speed";
}

TEST_F(CoreTest, CreateInstanceMakesAChildOfCoreNamedAfterTheTypeThatOutlivesScenes) {
  Core::Slots.consentFlow = [](std::function<void()>) {};
  game->Scenes().LoadScene("First");
  RunFrames(2);

  Probe* probe = Core::CreateInstance<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->GetNode().Name(), "Probe");
  EXPECT_EQ(probe->GetNode().Parent(), &Core::Instance->GetNode());
  game->Scenes().LoadScene("Game");
  RunFrames(2);
  // Found by path after a scene change, so the node is still below Core and is the same object,
  // not one made again.
  EXPECT_EQ(game->Scenes().Find("Core/Probe"), &probe->GetNode());
}

TEST_F(CoreTest, CreateInstanceWithoutACoreAnswersNothing) {
  // No scene has been loaded in this test, so no Core exists to be the parent. The answer is null
  // plus a logged error.
  EXPECT_EQ(Core::CreateInstance<Probe>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot create Probe: there is no Core"), 1);
}

TEST_F(CoreTest, ASecondCoreIsRemovedAndTheFirstKeepsRunning) {
  Core::Slots.consentFlow = [](std::function<void()>) {};
  game->Scenes().LoadScene("First");
  RunFrames(2);
  Core* first = Core::Instance;
  // First is the scene that makes Core, so loading it again produces a second one beside the Core
  // kept across scenes.
  game->Scenes().LoadScene("First");
  RunFrames(2);
  EXPECT_EQ(Core::Instance, first);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "a second Core was made"), 1);
  // The surplus component has to be gone from the scenes as well; an unchanged Instance alone
  // would not show that.
  EXPECT_EQ(game->Scenes().FindComponents<Core>().size(), 1u);
}

}  // namespace
