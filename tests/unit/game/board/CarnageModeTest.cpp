// The battle mode's rules: its three states, the waves, the score at the combo multiplier, the
// levels and their decay, and the ways a battle ends (timer out, stopped at once, a restart of
// the game). Runs the mode on the small state content with a battle table of three levels and
// a frozen device clock that the tests move.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/DeviceClock.h"
#include "game/board/CarnageMode.h"
#include "game/config/CarnageData.h"
#include "game/state/PlayerData.h"
#include "tests/unit/game/state/StateTestSupport.h"

namespace {

// Builds one row of the battle table: the level, the seconds it holds before it decays, and the
// factor applied to a kill's reward.
CarnageModificatorData Modif(int level, int seconds, float reward) {
  CarnageModificatorData m;
  m.level = level;
  m.durationSec = seconds;
  m.rewardModificator = reward;
  return m;
}

// Puts a small battle table into the content, records the mode's events in plain counters, and
// holds delayed actions in a queue so that a test decides when the clean-up after a battle runs.
class CarnageModeTest : public statetest::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    CarnageData& c = data->Carnage;
    c.creaturesAtStart = 5;
    c.spawnIntervalSec = 3;
    c.cooldownSec = 100;
    c.duration = 60;
    // Level 3 is shorter than the others, so the decay test can tell that the current level's own
    // duration is used: 2.5 seconds end level 3 but would not end a 3-second level.
    c.modificators = {Modif(1, 3, 1.0f), Modif(2, 3, 1.25f), Modif(3, 2, 1.5f)};
    NewGame();
    // Nothing waits for real: the delay and its action are only stored, and the action runs when a
    // test calls RunDeferred.
    StateHooks::Get().WaitBefore = [this](float seconds, std::function<void()> action) {
      deferred.push_back({seconds, std::move(action)});
    };
    mode = scenes.CreateNode("Mode")->AddComponent<CarnageMode>();
    // The mode gets a pointer to the fixture's list, so a test changes the number of enemies on
    // the board by resizing it.
    mode->carnageModeCreatures = &enemies;
    mode->OnNeedToSpawnEnemy.Subscribe(this, [this] { ++spawned; });
    mode->OnCarnageStoped.Subscribe(this, [this](BigInt s) { stoppedWith.push_back(s); });
    mode->OnCarnageFinished.Subscribe(this, [this] { ++finished; });
  }
  void TearDown() override {
    // The scene goes first, while the player, the hooks and the lists that the mode uses still
    // exist.
    scenes.Shutdown();
    StateTest::TearDown();
  }
  void GoToEventPlanet() {
    player->PlanetsSave.AddPlanet(101, false, 101);
    player->PlanetsSave.SetCurrentPlanet(101, false);
  }
  void Seconds(double s) { engine::DeviceClock::Advance(s); }
  // Looks the timer up afresh on each call. It is null once the timer is deleted, so dereference
  // it only while a battle runs.
  PlayerTimer* Battle() {
    return player->Timers.GetTimerById(player->Timers.carnageDurationTimerId);
  }
  void RunDeferred() {
    // The queue is emptied before the actions run, so one that schedules another delay adds to a
    // fresh queue instead of the vector being looped over.
    auto pending = std::move(deferred);
    deferred.clear();
    for (auto& d : pending) d.second();
  }

  engine::SceneManager scenes;
  CarnageMode* mode = nullptr;
  std::vector<KillableView*> enemies;
  std::vector<std::pair<float, std::function<void()>>> deferred;
  int spawned = 0;
  int finished = 0;
  std::vector<BigInt> stoppedWith;
};

TEST_F(CarnageModeTest, ABattleStartsOnlyOnAnEventPlanet) {
  mode->StartCarnage();  // planet 1
  EXPECT_FALSE(mode->IsActive());
  EXPECT_EQ(spawned, 0);
  EXPECT_EQ(player->Timers.carnageDurationTimerId, 0);

  GoToEventPlanet();
  mode->StartCarnage();
  EXPECT_TRUE(mode->IsActive());
  // The spawn event is raised once per enemy, so the count equals creaturesAtStart.
  EXPECT_EQ(spawned, 5);
  ASSERT_NE(Battle(), nullptr);
  EXPECT_EQ(Battle()->SecondsLeft(), 60);
}

TEST_F(CarnageModeTest, RunningWindingDownIdle) {
  GoToEventPlanet();
  mode->StartCarnage();
  mode->AddScore(BigInt(100));
  Battle()->MinusSeconds(60);  // the battle timer runs out

  EXPECT_TRUE(mode->IsActive());  // winding down: the board clears the enemies
  ASSERT_EQ(stoppedWith.size(), 1u);
  EXPECT_EQ(stoppedWith[0], BigInt(100));
  EXPECT_EQ(player->Timers.carnageDurationTimerId, 0);
  ASSERT_EQ(deferred.size(), 1u);
  EXPECT_FLOAT_EQ(deferred[0].first, CarnageMode::FinishTimeInterval);
  EXPECT_TRUE(mode->IsActive());
  EXPECT_EQ(finished, 0);

  RunDeferred();
  EXPECT_FALSE(mode->IsActive());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(mode->CurrentScore(), BigInt(0));
  EXPECT_EQ(mode->CurrentLevel(), 1);
  EXPECT_EQ(stoppedWith.size(), 1u);  // stopped once
}

TEST_F(CarnageModeTest, StoppingAtOnceFinishesTheBattle) {
  GoToEventPlanet();
  mode->StartCarnage();
  // With true the finish happens inside the call, so no delayed action is queued.
  mode->StopCarnage(true);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(mode->IsActive());
  EXPECT_TRUE(deferred.empty());
}

TEST_F(CarnageModeTest, AFinishLeftOverFromAnEarlierBattleSparesTheNextOne) {
  GoToEventPlanet();
  mode->StartCarnage();
  mode->StopCarnage(false);
  mode->StartCarnage();  // within the two seconds of the clean-up
  // This runs the finish queued by the first battle while the second is already going; it must
  // neither end that battle nor raise the finished event.
  RunDeferred();
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(mode->IsActive());
}

TEST_F(CarnageModeTest, SwitchingTheModeOffDeletesTheBattleTimer) {
  GoToEventPlanet();
  mode->StartCarnage();
  // The id is kept because the player's field drops to 0; looking up the old id shows that the
  // timer itself is gone too.
  int id = player->Timers.carnageDurationTimerId;
  mode->DisableCarnage();
  EXPECT_EQ(player->Timers.carnageDurationTimerId, 0);
  EXPECT_EQ(player->Timers.GetTimerById(id), nullptr);
}

struct WaveCase {
  size_t onBoard;
  int arriving;
};
class CarnageWaveTest : public CarnageModeTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(CarnageWaveTest, ADueWaveFillsTheBoardUpToFiveThenTrickles) {
  EXPECT_EQ(CarnageMode::WaveSize(GetParam().onBoard), GetParam().arriving);
  GoToEventPlanet();
  mode->StartCarnage();
  // Null entries are enough here, since the size of a wave depends only on how many enemies there
  // are.
  enemies.assign(GetParam().onBoard, nullptr);
  // Forgets the five enemies of the battle's start, so that only the wave is counted.
  spawned = 0;
  Seconds(3);
  mode->Step();  // three seconds are not more than the interval
  EXPECT_EQ(spawned, 0);
  Seconds(1);
  mode->Step();
  EXPECT_EQ(spawned, GetParam().arriving);
  mode->Step();  // the wave's time was stored
  EXPECT_EQ(spawned, GetParam().arriving);
}

INSTANTIATE_TEST_SUITE_P(Boards, CarnageWaveTest,
                         ::testing::Values(WaveCase{0, 5}, WaveCase{4, 1}, WaveCase{5, 1},
                                           WaveCase{10, 1}, WaveCase{11, 0}, WaveCase{30, 0}));

struct RewardCase {
  float modificator;
  int killReward;
  int scored, shown;
};
class CarnageRewardTest : public ::testing::TestWithParam<RewardCase> {};

// Both results are whole numbers with the rest cut off. A factor of 1.25 on 100 scores 12 tenths,
// 120, but shows 125 hundredths, 125; 1.5 on a reward of 1 gives 1 either way.
TEST_P(CarnageRewardTest, TheScoreCountsTenthsAndTheLabelHundredths) {
  const RewardCase& c = GetParam();
  CarnageModificatorData m = Modif(1, 1, c.modificator);
  EXPECT_EQ(CarnageMode::ScoredReward(BigInt(c.killReward), m), BigInt(c.scored));
  EXPECT_EQ(CarnageMode::ShownReward(BigInt(c.killReward), m), BigInt(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, CarnageRewardTest,
    ::testing::Values(RewardCase{1.0f, 100, 100, 100}, RewardCase{1.25f, 100, 120, 125},
                      // 1.3 is stored as 1.2999999523...; it still counts 13 tenths.
                      RewardCase{1.3f, 100, 130, 130}, RewardCase{1.1f, 10, 11, 11},
                      RewardCase{2.35f, 1000, 2300, 2350}, RewardCase{0.7f, 100, 70, 70},
                      RewardCase{1.5f, 1, 1, 1}, RewardCase{3.0f, 7, 21, 21}));

// Most tenths have no exact binary float, so plain truncation could come out one short; the sweep
// covers 0.0 to 10.0.
TEST(CarnageModificatorTest, TenthsAndHundredthsDoNotDependOnTheFloat) {
  for (int tenths = 0; tenths <= 100; ++tenths) {
    CarnageModificatorData m = Modif(1, 1, static_cast<float>(tenths) / 10.0f);
    EXPECT_EQ(m.RewardTenths(), tenths) << tenths;
    EXPECT_EQ(m.RewardHundredths(), tenths * 10) << tenths;
  }
}

// A kill is scored first and raises the level afterwards, so the first one still counts at level
// 1.
TEST_F(CarnageModeTest, KillsScoreAtTheLevelTheyWereMadeAt) {
  GoToEventPlanet();
  mode->StartCarnage();
  mode->AddScore(BigInt(100));  // level 1: x1.0
  mode->AddScore(BigInt(100));  // level 2: x1.25 counts 1.2
  mode->AddScore(BigInt(100));  // level 3: x1.5
  EXPECT_EQ(mode->CurrentScore(), BigInt(100 + 120 + 150));
  EXPECT_EQ(player->PlanetsSave.CurrentPlanet()->carnage.carnageCurrentScore, BigInt(370));
}

TEST_F(CarnageModeTest, QuickKillsClimbAndPausesDropByTwo) {
  GoToEventPlanet();
  mode->StartCarnage();
  std::vector<int> levels;
  // The event is raised for each kill, even at the cap, hence the second 3 in the expected list.
  mode->OnLevelUpdated.Subscribe(this, [&](int level, float) { levels.push_back(level); });
  for (int i = 0; i < 3; ++i) mode->AddScore(BigInt(1));
  EXPECT_EQ(mode->CurrentLevel(), 3);  // capped at the last modifier
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 3}));

  Seconds(2);
  mode->Step();  // two seconds are level 3's whole duration, not more
  EXPECT_EQ(mode->CurrentLevel(), 3);
  // Now 2.5 seconds have passed since the last kill, more than level 3's two, and the level falls
  // from 3 to 1.
  Seconds(0.5);
  mode->Step();
  EXPECT_EQ(mode->CurrentLevel(), 1);
  Seconds(3.5);
  mode->Step();
  EXPECT_EQ(mode->CurrentLevel(), 1);  // a pause at level 1 keeps it there
}

TEST_F(CarnageModeTest, ProgressRunsFromTheLevelsStart) {
  GoToEventPlanet();
  mode->StartCarnage();
  EXPECT_FLOAT_EQ(mode->GetProgress(), 0);  // level 1 never decays visibly
  mode->AddScore(BigInt(1));
  Seconds(1.5);
  EXPECT_NEAR(mode->GetProgress(), 0.5f, 1e-3);
  // In all 4.5 of level 2's 3 seconds are gone, about 1.5. Progress isn't capped at 1, and without
  // a Step the level hasn't decayed.
  Seconds(3);
  EXPECT_GT(mode->GetProgress(), 1.0f);
}

TEST_F(CarnageModeTest, ABattleKeepsARunningTimerWhenStartedAgain) {
  GoToEventPlanet();
  mode->StartCarnage();
  int id = player->Timers.carnageDurationTimerId;
  // Leaves 40 of the 60 seconds, so a timer that was replaced or refilled by the second start
  // would show.
  Battle()->MinusSeconds(20);
  mode->StartCarnage();
  EXPECT_EQ(player->Timers.carnageDurationTimerId, id);
  EXPECT_EQ(Battle()->SecondsLeft(), 40);
}

}  // namespace
