// The remote advertising settings: the creature-rank time-outs, the record that stays in force
// when an answer does not read whole.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "game/services/remote/RemoteConfigs.h"
#include "game/services/remote/RemoteSettingsManager.h"

namespace {

// Checks how a comma-separated list of rank and seconds pairs turns into time-outs, first on
// RemoteConfigs alone and then through RemoteSettingsManager. A list takes effect when Init parses
// it, and GetTimeoutByCreature then answers from the parsed pairs or the default. The manager's
// settings are static, so its fixture puts known defaults in before each test and resets them
// after. The answers are handed straight to the completion callback, so no network is involved.
struct RankCase {
  const char* list;
  int rank;
  int seconds;
};

// GoogleTest finds this by name and uses it to print the case when a test fails.
void PrintTo(const RankCase& c, std::ostream* os) {
  *os << c.list << " rank " << c.rank;
}

class RankTimeoutTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTimeoutTest, TheLastPairNotAboveTheRankGivesTheSeconds) {
  RemoteConfigs c;
  c.defaultTimeout = 45;
  c.timeoutByCreatureRank = GetParam().list;
  // Has to come after both fields are set, as it parses the list text into the pairs the lookup
  // uses.
  c.Init();
  EXPECT_EQ(c.GetTimeoutByCreature(GetParam().rank), GetParam().seconds);
}

// With 1,90,20,60, rank 25 passes both pairs and gets 60, rank 3 only the first and gets 90, and
// rank 0 none, so the default 45 applies. A pair counts from its own rank on, hence 60 at rank 20.
// An odd number of values drops the whole list: 5,120,10 gives 45 at rank 12, not 120. A zero in a
// pair is a real answer and not a fallback.
INSTANTIATE_TEST_SUITE_P(
    Lists, RankTimeoutTest,
    ::testing::Values(RankCase{"1,90,20,60", 25, 60}, RankCase{"1,90,20,60", 20, 60},
                      RankCase{"1,90,20,60", 3, 90}, RankCase{"1,90,20,60", 0, 45},
                      RankCase{" 1, 90 ,20,60", 19, 90}, RankCase{"5,120,10", 12, 45},
                      RankCase{"5", 12, 45}, RankCase{"", 12, 45}, RankCase{"0,0", 7, 0},
                      RankCase{"-5,30", 0, 30}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A list that does not read used to leave zeros behind, and a zero interval switches
// interstitials off; now the intervals in force stay.
TEST(RemoteConfigsTest, AListThatDoesNotReadKeepsTheIntervalsInForce) {
  RemoteConfigs c;
  c.timeoutByCreatureRank = "1,90,20,60";
  ASSERT_TRUE(c.Init());
  for (const char* broken : {"1,90,x,60", "1,,20,60", "1,90,20,60,", "1.5,90"}) {
    // Only the text is replaced; the pairs parsed from the sound list must survive the failed
    // Init.
    c.timeoutByCreatureRank = broken;
    EXPECT_FALSE(c.Init()) << broken;
    EXPECT_EQ(c.GetTimeoutByCreature(25), 60) << broken;
    EXPECT_EQ(c.GetTimeoutByCreature(3), 90) << broken;
  }
}

class RemoteSettingsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoteSettingsManager::SetDefaults(
        R"({"groupName": "a", "defaultTimeout": 50, "timeoutByCreatureRank": "1,90,20,60",
            "timeoutBetweenRewardedAds": 30, "spinsRestorePeriod": 600})");
  }
  void TearDown() override { RemoteSettingsManager::Reset(); }
  const RemoteConfigs& InForce() { return RemoteSettingsManager::RemoteConfigs(); }
};

TEST_F(RemoteSettingsManagerTest, AWholeAnswerReplacesTheSettingsAndKeepsWhatItDoesNotName) {
  RemoteSettingsManager::OnRemoteSettingsCompleted(
      true, true, 200, R"({"groupName": "b", "timeoutByCreatureRank": "1,30"})");
  EXPECT_EQ(InForce().groupName, "b");
  // The new list replaces the old one whole: without its pair for rank 20, rank 25 falls to 1,30.
  EXPECT_EQ(InForce().GetTimeoutByCreature(25), 30);
  EXPECT_EQ(InForce().defaultTimeout, 50);
  EXPECT_EQ(InForce().spinsRestorePeriod, 600);
}

TEST_F(RemoteSettingsManagerTest, AnAnswerThatDoesNotReadWholeKeepsTheSettingsInForce) {
  // The answer naming group c has a good name before a bad list, so it shows that nothing is
  // applied until everything has been read.
  for (const char* answer : {"", "{broken", "[]", R"({"defaultTimeout": "soon"})",
                             R"({"groupName": "c", "timeoutByCreatureRank": "1,90,oops,60"})",
                             R"({"spinsRestorePeriod": 1e99})"}) {
    // The settings are not reset between answers, so one that slipped through would also fail the
    // rounds after it.
    RemoteSettingsManager::OnRemoteSettingsCompleted(true, true, 200, answer);
    EXPECT_EQ(InForce().groupName, "a") << answer;
    EXPECT_EQ(InForce().GetTimeoutByCreature(25), 60) << answer;
    EXPECT_EQ(InForce().GetTimeoutByCreature(3), 90) << answer;
  }
}

TEST_F(RemoteSettingsManagerTest, ANoticeWithoutAnUpdateChangesNothing) {
  // The body is sound JSON, so it is the other arguments that must keep it out.
  RemoteSettingsManager::OnRemoteSettingsCompleted(false, false, 0, R"({"groupName": "never"})");
  EXPECT_EQ(InForce().groupName, "a");
}

TEST_F(RemoteSettingsManagerTest, TheShippedDefaultsReadWhole) {
  RemoteSettingsManager::Start();
  EXPECT_FALSE(InForce().groupName.empty());
  EXPECT_GT(InForce().spinsRestorePeriod, 0);
  // The parsed list is flat, rank and seconds in turn, so an even size of two or more means at
  // least one whole pair.
  EXPECT_GE(InForce().parsedTimeouts.size(), 2u);
  EXPECT_EQ(InForce().parsedTimeouts.size() % 2, 0u);
}

}  // namespace
