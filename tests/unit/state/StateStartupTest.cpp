// The player state inside the game's real start-up: Core's scenes on an offscreen engine with the
// game's built-in content and the state's slots installed, starting from no save, a good save, a
// corrupted save and a save of an old format; and a game closed, left for an hour and started
// again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "StateTestSupport.h"
#include "engine/io/Log.h"
#include "engine/platform/Engine.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/config/TextLoader.h"
#include "game/core/ApplicationIdentity.h"
#include "game/core/Core.h"
#include "game/core/DesktopIdentity.h"
#include "game/core/GameScenes.h"
#include "game/core/GlobalEvents.h"
#include "game/core/InstallationIdProvider.h"
#include "game/core/PlatformIdentity.h"
#include "game/core/RegularIdentity.h"
#include "game/state/AuthManager.h"
#include "game/state/StateSetup.h"
#include "game/state/TimersManager.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class StateStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintEnabled(false);
    engine::DeviceClock::Freeze(statetest::FixedNow());
    dir = statetest::MakeTempDir("startup");
    std::ofstream(dir / "machine-id") << "0123456789abcdef0123456789abcdef\n";
    savedIdentity = ApplicationIdentity::Identity;
    savedDefault = ApplicationIdentity::Default;
  }
  void TearDown() override {
    StopGame();
    ApplicationIdentity::Identity = savedIdentity;
    ApplicationIdentity::Default = savedDefault;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::DeviceClock::Freeze(0);
    engine::DeviceClock::SetOffsetTicks(0);
    engine::Log::SetPrintEnabled(true);
  }

  // Starts the game from the "First" scene up to the Game scene, as the program does.
  void StartGame() {
    engine::Time::Reset();
    engine::Scheduler::Clear();
    folder = std::make_unique<engine::DataFolder>(dir / "data");
    prefs = std::make_unique<engine::Preferences>(*folder);
    Core::SetStorage(folder.get(), prefs.get());
    Core::Slots = {};
    GlobalEvents::ClearAll();
    engine::DataFolder* f = folder.get();
    auto provider = std::make_shared<InstallationIdProvider>();
    ApplicationIdentity::Identity = std::make_shared<PlatformIdentity>(
        [f, provider] { return std::make_shared<DesktopIdentity>(f, provider); });
    ApplicationIdentity::Default =
        std::make_shared<RegularIdentity>(std::vector<std::filesystem::path>{dir / "machine-id"});
    player = std::make_unique<PlayerData>();
    Core::Player = player.get();
    InstallStateIntoCore();
    game = std::make_unique<engine::Engine>(engine::EngineOptions{.offscreen = true});
    std::string error;
    ASSERT_TRUE(game->Start(error)) << error;
    RegisterGameScenes(game->Scenes());
    game->Scenes().LoadScene("First");
    for (int i = 0; i < 600 && !Core::Initialized(); ++i) game->Frame();
    ASSERT_TRUE(Core::Initialized());
  }

  void StopGame() {
    if (!game) return;
    game.reset();  // quit hooks save and flush, then every node goes
    Core::Slots = {};
    Core::SetStorage(nullptr, nullptr);
    Core::Player = nullptr;
    Core::Auth = nullptr;
    Core::Time = nullptr;
    Core::Timers = nullptr;
    Core::Boosters = nullptr;
    ApplicationIdentity::Completed.Clear();
    GlobalEvents::ClearAll();
    engine::Time::Reset();
    prefs.reset();
    folder.reset();
  }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) game->Frame();
  }

  // The game is playable: a loaded record on a normal planet the board can open.
  void ExpectPlayable() {
    ASSERT_NE(Core::Player, nullptr);
    EXPECT_TRUE(Core::Player->Initialized);
    const PlanetSave* current = Core::Player->PlanetsSave.CurrentPlanet();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->IsEvent());
    ASSERT_NE(Core::Auth, nullptr);
    Core::Auth->Flush();
    auto saved = nlohmann::json::parse(ReadFile(SavePath()));
    EXPECT_EQ(saved["GlobalVersion"], 76);
    EXPECT_EQ(saved["Version"], Core::Player->Version);
  }

  std::filesystem::path SavePath() const { return dir / "data" / "save"; }

  std::filesystem::path dir;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  std::unique_ptr<PlayerData> player;
  std::unique_ptr<engine::Engine> game;
  decltype(ApplicationIdentity::Identity) savedIdentity;
  decltype(ApplicationIdentity::Default) savedDefault;
};

TEST_F(StateStartupTest, AFirstStartPlaysANewGame) {
  StartGame();
  ExpectPlayable();
  EXPECT_EQ(Core::Auth->LastLoadSource(), AuthManager::LoadSource::NewGame);
  EXPECT_EQ(Core::Player->SpinsNumber, Core::Player->MaxSpinsNumber());
}

TEST_F(StateStartupTest, ASavedGameIsPlayedOnWhereItWasLeft) {
  StartGame();
  Core::Player->AddMoney(MoneyType::Soft, BigInt(1234));
  Core::Player->PlanetsSave.CurrentPlanet()->AddCreature(2);
  StopGame();
  StartGame();
  ExpectPlayable();
  EXPECT_EQ(Core::Auth->LastLoadSource(), AuthManager::LoadSource::Save);
  EXPECT_EQ(Core::Player->MoneySoft, BigInt(1234));
  EXPECT_EQ(Core::Player->PlanetsSave.CurrentPlanet()->creatures, std::vector<int>{2});
}

TEST_F(StateStartupTest, ACorruptedSaveStartsFromTheBackup) {
  StartGame();
  Core::Player->AddMoney(MoneyType::Soft, BigInt(50));
  // Saves that come faster than the disk are merged; this one is on the disk before the next.
  Core::Auth->Flush();
  Core::Player->AddMoney(MoneyType::Soft, BigInt(50));
  StopGame();
  std::ofstream(SavePath(), std::ios::trunc) << "{\"MoneySoftStr\":\"10";
  StartGame();
  ExpectPlayable();
  EXPECT_EQ(Core::Auth->LastLoadSource(), AuthManager::LoadSource::Backup);
  EXPECT_GE(Core::Player->MoneySoft, BigInt(50));
  EXPECT_FALSE(Core::Auth->KeptAsideSave().empty());
}

TEST_F(StateStartupTest, AnOldFormatSaveStartsANewGame) {
  std::filesystem::create_directories(dir / "data");
  std::ofstream(SavePath()) << "{\"MoneySoftStr\":\"999\",\"GlobalVersion\":75,\"SpinsNumber\":3}";
  StartGame();
  ExpectPlayable();
  EXPECT_EQ(Core::Auth->LastLoadSource(), AuthManager::LoadSource::OldFormat);
  EXPECT_EQ(Core::Player->MoneySoft, BigInt(0));
}

TEST_F(StateStartupTest, TimersCatchUpWithAnHourSpentAway) {
  StartGame();
  Core::Player->Timers.AddTimer(60);
  Core::Player->Timers.AddTimer(7200);
  RunSeconds(6);  // the clock is first read about 4 s after loading
  ASSERT_TRUE(Core::Time->Initialized());
  ASSERT_NE(Core::Player->Timers.timers.at(0)->tStart, 0);
  StopGame();
  engine::DeviceClock::Advance(3600);
  StartGame();
  RunSeconds(6);
  ASSERT_TRUE(Core::Time->Initialized());
  EXPECT_TRUE(Core::Player->Timers.timers.at(0)->IsFinished());
  // Two hours less the hour away and the seconds played in the two runs.
  EXPECT_NEAR(Core::Player->Timers.timers.at(1)->SecondsLeft(), 3600 - 12, 3);
}

}  // namespace
