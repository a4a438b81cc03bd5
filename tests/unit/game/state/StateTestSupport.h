#pragma once
// What the player-state tests share: the small content folder of tests/data/state, a fresh
// player record, clock, boosters and preference store per test, a temporary data folder, and a
// recorder of the analytics calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "game/config/GameData.h"
#include "game/core/TimeManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateAnalytics.h"
#include "game/state/StateHooks.h"

namespace statetest {

// 2025-03-05 12:00:00 UTC in ticks.
int64_t FixedNow();
// The content of tests/data/state/content, loaded once; a fresh mutable copy per call.
std::unique_ptr<GameData> LoadContent();
// A new empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempDir(const std::string& tag);

struct AnalyticsCall {
  std::string name;
  std::vector<std::string> args;
};

class RecordingAnalytics : public IStateAnalytics {
 public:
  std::vector<AnalyticsCall> calls;
  void SendHardEvent(GameCategory c, GameScreen s, const std::string& item, int value) override;
  void SendSoftEvent(GameCategory c, GameScreen s, const std::string& item,
                     const BigInt& value) override;
  void SendGameEventSoftEvent(GameCategory c, GameScreen s, const std::string& item,
                              const BigInt& value) override;
  void SendPlanetUnlockEvent(int planetId) override;
  void SendMonsterUnlockEvent(int monsterId, int planetId, int rank) override;
  void SendEpochUnlockEvent(int epochId, int planetId) override;
  void SendUpgradeEvent(UpgradeType type, int level, int planetId) override;
  void SendBoosterEvent(BoosterType type) override;
  void SendErrorAction(const std::string& action, const std::string& message) override;
  // Calls of one name.
  std::vector<AnalyticsCall> Named(const std::string& name) const;
};

// Sets every state service to a fresh instance for the test and restores the defaults after.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new game on the test's record, as a first start does.
  void NewGame();
  // The record's save text.
  std::string SaveText() const;

  std::unique_ptr<GameData> data;
  std::unique_ptr<PlayerData> player;
  std::unique_ptr<TimeManager> time;
  std::unique_ptr<BoostersManager> boosters;
  std::filesystem::path dir;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  engine::Random random{7};
  RecordingAnalytics analytics;
  std::vector<std::string> logErrors;
  std::vector<std::string> logWarnings;

 private:
  int logListener_ = -1;
};

}  // namespace statetest
