// The player state inside the game's real start-up: Core's scenes on an offscreen engine with the
// game's built-in content and the state's slots installed, starting from no save, a good save, a
// corrupted save and a save of an old format; and a game closed, left for an hour and started
// again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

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
#include "game/core/ScenesLoader.h"
#include "game/state/AuthManager.h"
#include "game/state/SaveTransfer.h"
#include "game/state/SaveTransferText.h"
#include "game/state/StateSetup.h"
#include "game/state/TimersManager.h"
#include "tests/unit/engine/io/LogCapture.h"

namespace {

std::string ReadSaveFile(const std::filesystem::path& p) {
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
    auto saved = nlohmann::json::parse(ReadSaveFile(SavePath()));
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

// Saves damaged by a disk, an editor or a cheat, each through the real start-up: the game starts
// at once on the sound outcome, and nothing the player could still use is thrown away.
struct DamagedSave {
  const char* name;
  // Changes a good save of a game in progress (null: the save is this text instead).
  std::function<void(nlohmann::json&)> damage;
  const char* text;
  bool goodBackup;  // a good backup lies beside it
  AuthManager::LoadSource source;
  std::function<void(const PlayerData&)> expect;
  const char* warning;  // a warning line the load must have written (empty: none asked)
};

TEST_F(StateStartupTest, DamagedSavesStartQuicklyOnTheSoundOutcome) {
  // A game in progress: 500 coins, 30 gems, two creatures of the first epoch on planet 1.
  StartGame();
  Core::Player->AddMoney(MoneyType::Soft, BigInt(500));
  Core::Player->AddMoney(MoneyType::Hard, BigInt(30));
  PlanetSave* planet = Core::Player->PlanetsSave.CurrentPlanet();
  planet->creatures = {1, 1};
  Core::Player->CallOnChanged();
  Core::Auth->Flush();
  StopGame();
  const nlohmann::json good = nlohmann::json::parse(ReadSaveFile(SavePath()));
  auto planet1 = [](nlohmann::json& j) -> nlohmann::json& {
    return j["PlanetsSave"]["planets"][0];
  };
  auto soft = [](const PlayerData& p) { return p.MoneySoft; };

  const std::vector<DamagedSave> cases = {
      {"an empty object is not a save: the backup is played", nullptr, "{}", true,
       AuthManager::LoadSource::Backup,
       [&](const PlayerData& p) { EXPECT_EQ(soft(p), BigInt(500)); }, "not a save"},
      {"only unknown keys and no backup: kept aside, a new game", nullptr,
       "{\"favouriteColour\":\"green\"}", false, AuthManager::LoadSource::RecoveredBroken,
       [&](const PlayerData& p) { EXPECT_EQ(soft(p), BigInt(0)); }, ""},
      {"negative counts and gems become 0, the rest is played",
       [&](nlohmann::json& j) {
         j["SpinsNumber"] = -1000;
         j["MoneyHardStr"] = "-100";
         planet1(j)["bubbles"] = -5;
         planet1(j)["bubbleCharges"] = -2147483648LL;
       },
       nullptr, false, AuthManager::LoadSource::Save,
       [&](const PlayerData& p) {
         EXPECT_EQ(p.SpinsNumber, 0);
         EXPECT_EQ(p.MoneyHard, BigInt(0));
         EXPECT_EQ(p.PlanetsSave.planets[0]->bubbles, 0);
         EXPECT_EQ(p.PlanetsSave.planets[0]->bubbleCharges, 0);
         EXPECT_EQ(soft(p), BigInt(500));
       },
       "SpinsNumber was -1000"},
      {"a coin count of a million digits is cut to the largest amount",
       [&](nlohmann::json& j) { j["MoneySoftStr"] = std::string(1000000, '7'); }, nullptr, false,
       AuthManager::LoadSource::Save,
       [&](const PlayerData& p) {
         EXPECT_EQ(p.MoneySoft, BigInt::Parse(std::string(1000, '9')));
         EXPECT_EQ(p.MoneyHard, BigInt(30));
       },
       "MoneySoftStr was 7777"},
      {"a hundred thousand creatures: the board keeps what it can hold",
       [&](nlohmann::json& j) {
         planet1(j)["creatures"] = std::vector<int>(100000, 1);
         planet1(j)["creaturesInBox"] = std::vector<int>(100000, 1);
       },
       nullptr, false, AuthManager::LoadSource::Save,
       [&](const PlayerData& p) {
         EXPECT_EQ(p.PlanetsSave.planets[0]->creatures.size(), 16u);
         ASSERT_TRUE(p.PlanetsSave.planets[0]->creaturesInBox.has_value());
         EXPECT_EQ(p.PlanetsSave.planets[0]->creaturesInBox->size(), 16u);
       },
       "kept 16 of 100000 creatures"},
      {"two billion bubbles: only the room left beside the creatures",
       [&](nlohmann::json& j) { planet1(j)["bubbles"] = 2147483647; }, nullptr, false,
       AuthManager::LoadSource::Save,
       [&](const PlayerData& p) { EXPECT_EQ(p.PlanetsSave.planets[0]->bubbles, 14); },
       "claimed 2147483647 bubbles"},
      {"an unknown upgrade type drops that upgrade alone",
       [&](nlohmann::json& j) {
         planet1(j)["upgradesProgress"] = {{{"upgradeType", 99}, {"upgradeIndex", 1}}};
       },
       nullptr, false, AuthManager::LoadSource::Save,
       [&](const PlayerData& p) {
         EXPECT_TRUE(p.PlanetsSave.planets[0]->upgradesProgress.empty());
         EXPECT_EQ(soft(p), BigInt(500));
       },
       "an upgrade type this game lacks"},
      {"an old format is kept aside before the new game is written", nullptr,
       "{\"MoneySoftStr\":\"999\",\"GlobalVersion\":75,\"PlanetsSave\":{}}", false,
       AuthManager::LoadSource::OldFormat,
       [&](const PlayerData& p) { EXPECT_EQ(soft(p), BigInt(0)); }, "old format"},
  };

  for (const DamagedSave& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
    std::string text = c.text ? std::string(c.text) : "";
    if (!c.text) {
      nlohmann::json damaged = good;
      c.damage(damaged);
      text = damaged.dump();
    }
    std::ofstream(SavePath(), std::ios::binary) << text;
    if (c.goodBackup) std::ofstream(dir / "data" / "save.bak", std::ios::binary) << good.dump();
    engine::testing::LogCapture log;
    StartGame();
    ExpectPlayable();
    EXPECT_EQ(Core::Auth->LastLoadSource(), c.source);
    c.expect(*Core::Player);
    if (*c.warning) {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning) +
                    log.Count(engine::LogLevel::Error, c.warning),
                1);
    }
    // What could not be played is kept, never written over.
    bool keptAside = c.source == AuthManager::LoadSource::Backup ||
                     c.source == AuthManager::LoadSource::RecoveredBroken ||
                     c.source == AuthManager::LoadSource::OldFormat;
    EXPECT_EQ(!Core::Auth->KeptAsideSave().empty(), keptAside);
    if (keptAside) {
      EXPECT_EQ(ReadSaveFile(dir / "data" / Core::Auth->KeptAsideSave()), text);
    }
    StopGame();
  }
}

}  // namespace

TEST_F(StateStartupTest, TheFullResetLeavesNoOldSaveBackupOrLaterRewriteBehind) {
  StartGame();
  RunSeconds(5);  // the clock has been read: timers step and rewrite the save every second
  ASSERT_TRUE(Core::Time->Initialized());
  Core::Player->Timers.AddTimer(3600);
  Core::Player->AddMoney(MoneyType::Soft, BigInt(987654321));
  Core::Auth->Flush();
  Core::Player->AddMoney(MoneyType::Soft, BigInt(1));  // a backup of the old game exists now
  Core::Auth->Flush();
  ASSERT_TRUE(std::filesystem::exists(dir / "data" / "save.bak"));
  prefs->SetInt("vippopup", 1);
  prefs->SetInt("difygc34ne98rtycnerfcefcr3", 1);
  prefs->SetInt("SOUND", 0);

  game->Scenes().LoadScene("ResetScene");
  game->Frame();
  ASSERT_EQ(game->Scenes().ActiveSceneName(), "ResetScene");
  // Until the new game starts, the old one (whose timer steps meanwhile) is never written again.
  bool rewritten = false;
  for (int i = 0; i < 600 && Core::Player->MoneySoft != BigInt(0); ++i) {
    game->Frame();
    Core::Auth->Flush();
    if (Core::Player->MoneySoft != BigInt(0))
      rewritten = rewritten || std::filesystem::exists(SavePath());
  }
  EXPECT_FALSE(rewritten) << "the old game was written again during the reset's wait";
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "save.bak"));
  for (int i = 0; i < 600 && game->Scenes().ActiveSceneName() != "Game"; ++i) game->Frame();
  ASSERT_EQ(game->Scenes().ActiveSceneName(), "Game");
  RunSeconds(2);
  Core::Auth->Flush();

  EXPECT_EQ(ReadSaveFile(SavePath()).find("987654"), std::string::npos) << "the old game is gone";
  const auto backup = dir / "data" / "save.bak";
  if (std::filesystem::exists(backup)) {
    EXPECT_EQ(ReadSaveFile(backup).find("987654"), std::string::npos)
        << "no backup of the old game";
  }
  EXPECT_EQ(Core::Player->MoneySoft, BigInt(0));
  EXPECT_TRUE(Core::Player->Initialized);
  EXPECT_FALSE(prefs->HasKey("vippopup"));
  EXPECT_FALSE(prefs->HasKey("difygc34ne98rtycnerfcefcr3"));
  EXPECT_EQ(prefs->GetInt("SOUND", 1), 0) << "the device settings are kept";
}

// What the settings' save window does on yes: the game of this moment on the disk, the imported
// save written with the current one kept, the record in use held while it waits, then the
// reload scene.
TEST_F(StateStartupTest, ASaveImportedWhileTheGameRunsIsTheOneItStartsAgainOn) {
  StartGame();
  RunSeconds(5);  // the clock has been read: timers step and rewrite the save every second
  ASSERT_TRUE(Core::Time->Initialized());
  Core::Player->Timers.AddTimer(3600);
  Core::Player->AddMoney(MoneyType::Soft, BigInt(111));
  Core::Auth->SaveAndFlush();
  nlohmann::json imported = nlohmann::json::parse(ReadSaveFile(SavePath()));
  imported["MoneySoftStr"] = "555000555";
  imported["MoneyHardStr"] = "77";
  SaveTransfer transfer(Core::Folder());
  SaveTransfer::Preview preview = transfer.Check(SaveTransferText::Pack(imported.dump()));
  ASSERT_TRUE(preview.ok) << preview.error;

  Core::Player->AddMoney(MoneyType::Soft, BigInt(222));  // played on before saying yes
  Core::Auth->SaveAndFlush();
  const BigInt before = Core::Player->MoneySoft;
  std::string error;
  ASSERT_TRUE(transfer.Apply(preview, error)) << error;
  Core::Player->Initialized = false;
  RunSeconds(1.5);  // the window's wait, timers stepping
  game->Scenes().LoadScene(ScenesLoader::SaveReloadScene);
  game->Frame();
  ASSERT_EQ(game->Scenes().ActiveSceneName(), ScenesLoader::SaveReloadScene);
  for (int i = 0; i < 600 && game->Scenes().ActiveSceneName() != "Game"; ++i) game->Frame();
  ASSERT_EQ(game->Scenes().ActiveSceneName(), "Game");
  RunSeconds(2);
  Core::Auth->Flush();

  EXPECT_TRUE(Core::Player->Initialized);
  EXPECT_EQ(Core::Player->MoneyHard, BigInt(77));
  EXPECT_GE(Core::Player->MoneySoft, BigInt(555000555));
  auto saved = nlohmann::json::parse(ReadSaveFile(SavePath()));
  EXPECT_EQ(saved["MoneyHardStr"], "77") << "the running game was not written over the import";
  auto kept = nlohmann::json::parse(ReadSaveFile(dir / "data" / SaveTransfer::kImportBackupName));
  EXPECT_EQ(BigInt::Parse(kept["MoneySoftStr"].get<std::string>()), before)
      << "the save kept is the game of the moment of the import";
}
