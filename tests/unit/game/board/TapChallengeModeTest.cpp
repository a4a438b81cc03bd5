// The tap challenge's rules: the target from wins and losses held between the base count and the
// maximum, a win as soon as the target is reached, a loss when the clock runs out, the second
// chance with the score and target it ended on, and an extra time of zero that ends at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/board/TapChallengeMode.h"

namespace {

// Drives one challenge on a bare node without a scene loop: taps enter through AddScore, time
// through the global clock and Step, and outcomes return through the two events the fixture
// records. A challenge is activated first and then started, either from a save's wins and losses
// or from an earlier result, which makes it a replay. The mode holds a pointer to the fixture's
// table, so a test can change a setting before starting. The target's arithmetic is tested apart,
// through the static TargetFor.
TapChallenge Table() {
  TapChallenge t;
  t.isActive = true;
  t.duration = 20;
  t.baseClickCount = 30;
  t.victoryDurationIncrease = 5;
  t.lostDurationDecrease = 3;
  t.maxClickAmount = 60;
  t.additionalTime = 10;
  t.rewardMultiplyRate = 3;
  return t;
}

TapChallengeSave Save(int wins, int losses) {
  TapChallengeSave s;
  s.challengesWinedCount = wins;
  s.challengesLostCount = losses;
  return s;
}

// The target is 30 + 5 per win - 3 per loss, held between 30 and 60. Two wins and one loss give 30
// + 10 - 3 = 37; five wins give 55, six reach 60 exactly, and ten losses would give 0 but stay at
// 30.
TEST(TapChallengeTarget, GrowsWithWinsShrinksWithLossesWithinBaseAndMaximum) {
  struct Case {
    int wins, losses, target;
  };
  const std::vector<Case> cases = {
      {0, 0, 30}, {2, 1, 37}, {0, 10, 30},        {20, 0, 60},        {6, 0, 60},
      {5, 0, 55}, {3, 5, 30}, {100000000, 0, 60}, {0, 100000000, 30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TapChallengeMode::TargetFor(Table(), Save(c.wins, c.losses)), c.target)
        << c.wins << " wins, " << c.losses << " losses";
}

class TapChallengeModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    table = Table();
    mode = node.AddComponent<TapChallengeMode>();
    mode->settings = &table;
    // Subscribed before any start, so the records cover the whole life of the mode.
    mode->OnFinished.Subscribe([this](const TapChallengeResult& r) { results.push_back(r); });
    mode->OnStarted.Subscribe([this] { ++starts; });
  }
  void Seconds(double s) {
    // Time moves in tenths of a second, rounded to whole steps: 19.5 s is 195 steps. Nothing else
    // calls Step here.
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) {
      engine::Time::Advance(0.1);
      mode->Step();
    }
  }
  void Start(int wins = 0, int losses = 0) {
    mode->ActivateChallenge();
    mode->StartChallenge(Save(wins, losses));
  }
  void Taps(int n) {
    // The amount of 1000 must not matter: the score rises by one per call.
    for (int i = 0; i < n; ++i) mode->AddScore(BigInt(1000));
  }
  engine::Node node{"TapChallenge"};
  TapChallenge table;
  TapChallengeMode* mode = nullptr;
  std::vector<TapChallengeResult> results;
  int starts = 0;
};

TEST_F(TapChallengeModeTest, IdleUntilOpenedAndThenRunning) {
  EXPECT_TRUE(mode->IsFinished());
  EXPECT_FALSE(mode->IsActive());
  EXPECT_FALSE(mode->IsInProgress());
  Taps(5);  // taps outside a challenge count for nothing
  EXPECT_EQ(mode->CurrentScore(), 0);
  Start(2, 1);
  EXPECT_TRUE(mode->IsInProgress());
  EXPECT_FALSE(mode->IsFinished());
  EXPECT_EQ(mode->TargetScore(), 37);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(mode->TimeRemains(), 20);
}

TEST_F(TapChallengeModeTest, EachTapCountsOneAndTheTargetWinsAtOnce) {
  Start();
  Taps(29);
  EXPECT_EQ(mode->CurrentScore(), 29);
  EXPECT_TRUE(results.empty());
  EXPECT_NEAR(mode->GetScoreProgress(), 29.0f / 30.0f, 1e-6);
  // Leaves 18 seconds on the clock, so the zero checked after the win shows that winning clears
  // the remaining time.
  Seconds(2);
  Taps(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].IsWin);
  EXPECT_EQ(results[0].Score, 30);
  EXPECT_EQ(results[0].TargetScore, 30);
  EXPECT_FALSE(results[0].IsReplay);
  EXPECT_TRUE(mode->IsFinished());
  EXPECT_FLOAT_EQ(mode->TimeRemains(), 0);
  Taps(3);
  // Longer than the whole duration of 20, so a clock still running would report a second result.
  Seconds(30);
  EXPECT_EQ(results.size(), 1u);  // ended once
}

TEST_F(TapChallengeModeTest, TheClockLosesBelowTheTarget) {
  Start();
  Taps(12);
  Seconds(19.5);
  EXPECT_TRUE(results.empty());
  EXPECT_NEAR(mode->GetTimeProgress(), 19.5f / 20, 1e-3);
  // Brings the total to 20.5 seconds, just past the duration.
  Seconds(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].IsWin);
  EXPECT_EQ(results[0].Score, 12);
}

TEST_F(TapChallengeModeTest, TheSecondChanceGoesOnWithTheScoreAndTargetForTheExtraTime) {
  Start();
  Taps(25);
  Seconds(21);
  ASSERT_EQ(results.size(), 1u);
  mode->DisableChallenge();
  EXPECT_FALSE(mode->IsActive());
  mode->ActivateChallenge();
  mode->StartChallenge(results[0]);
  EXPECT_EQ(mode->CurrentScore(), 25);
  EXPECT_EQ(mode->TargetScore(), 30);
  // The replay runs for additionalTime, not for the duration of 20.
  EXPECT_FLOAT_EQ(mode->TimeRemains(), 10);
  EXPECT_TRUE(mode->IsReplay());
  Seconds(9);
  // 25 kept points and 5 new ones reach the target of 30 with a second left.
  Taps(5);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].IsWin);
  EXPECT_TRUE(results[1].IsReplay);
}

TEST_F(TapChallengeModeTest, AnExtraTimeOfZeroEndsTheSecondChanceInsteadOfRunningForever) {
  table.additionalTime = 0;
  Start();
  Seconds(21);
  ASSERT_EQ(results.size(), 1u);
  mode->ActivateChallenge();
  mode->StartChallenge(results[0]);
  Seconds(0.1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[1].IsWin);
  // Progress must read as full even though the time it is measured against is zero.
  EXPECT_FLOAT_EQ(mode->GetTimeProgress(), 1);
}

TEST_F(TapChallengeModeTest, TapsOfAnInactiveChallengeDoNotCount) {
  Start();
  mode->DisableChallenge();  // the challenge screen is down: nothing counts
  // More taps than the target of 30, so if they counted there would also be a win in the results.
  Taps(40);
  EXPECT_EQ(mode->CurrentScore(), 0);
  EXPECT_TRUE(results.empty());
}

}  // namespace
