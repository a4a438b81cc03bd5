// The pacing goals file: what a designer may write in it and the sentence each mistake gets, and
// how each kind of goal judges a simulated player's record (holds, broken, undecided).
#include <gtest/gtest.h>

#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "sim/PacingGoals.h"
#include "sim/SimRecord.h"

namespace {

// The real content, loaded at the first call and then shared by the tests of this file. It is
// const, so no test can change what the next one judges against.
const GameData& Content() {
  static const GameData data = [] {
    GameData d;
    d.Init(FolderTextLoader(ME_CONTENT_DIR));
    return d;
  }();
  return data;
}

// Parses goals that are meant to be right. A mistake marks the test as failed and shows the first
// problem, but the test goes on with whatever was parsed, since a fatal assertion cannot be used
// in a function that returns a value.
PacingGoals Goals(const std::string& text) {
  PacingGoals goals;
  std::vector<std::string> problems;
  EXPECT_TRUE(PacingGoals::Parse(text, "goals", goals, problems))
      << (problems.empty() ? "" : problems.front());
  return goals;
}

// A finished run of the given length on both clocks, with no milestones yet; the tests add those
// with Reach. The length matters by itself: it decides whether a milestone that is not there
// counts as missed or as still to come.
SimRecord Record(const char* profile, double gameSeconds, double playSeconds) {
  SimRecord r;
  r.profile = profile;
  r.gameSeconds = gameSeconds;
  r.playSeconds = playSeconds;
  r.finished = true;
  return r;
}

// Each text has one mistake and is otherwise complete, so the sentence expected is the one for
// that mistake.
TEST(PacingGoalsTest, EveryMistakeInTheFileIsNamedWithItsPlace) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"[]", "goals: a list of goals is required"},
      {R"({"goals": [3]})", "goals[0]: a goal is an object"},
      {R"({"goals": [{"kind": "milestone", "milestone": "first_merge", "profiles": ["idle"],
           "maxSeconds": 30}]})",
       "goals[0].name: every goal has a name"},
      {R"({"goals": [{"name": "n", "kind": "speed", "profiles": ["idle"], "maxSeconds": 1}]})",
       "goals[0].kind: one of milestone, creatureGaps, reachAll, idleStretch, not 'speed'"},
      {R"({"goals": [{"name": "n", "kind": "idleStretch", "profiles": ["robot"],
           "maxSeconds": 1}]})",
       "goals[0].profiles: unknown profile 'robot'"},
      {R"({"goals": [{"name": "n", "kind": "idleStretch", "profiles": [], "maxSeconds": 1}]})",
       "goals[0].profiles: a list of the profiles that measure it"},
      {R"({"goals": [{"name": "n", "kind": "idleStretch", "profiles": ["idle"]}]})",
       "goals[0].maxSeconds: required"},
      {R"({"goals": [{"name": "n", "kind": "idleStretch", "profiles": ["idle"],
           "maxSeconds": -5}]})",
       "goals[0].maxSeconds: a number of seconds, 0 or more"},
      {R"({"goals": [{"name": "n", "kind": "milestone", "milestone": "epoch_2",
           "profiles": ["idle"], "clock": "wall", "maxSeconds": 5}]})",
       "goals[0].clock: play or game, not 'wall'"},
      {R"({"goals": [{"name": "n", "kind": "milestone", "milestone": "level_up",
           "profiles": ["idle"], "maxSeconds": 5}]})",
       "goals[0].milestone: first_merge, last_epoch"},
      {R"({"goals": [{"name": "n", "kind": "milestone", "milestone": "epoch_2",
           "profiles": ["idle"], "minSeconds": 10, "maxSeconds": 5}]})",
       "goals[0]: minSeconds is above maxSeconds"},
      {R"({"goals": [{"name": "n", "kind": "creatureGaps", "profiles": ["idle"],
           "maxSeconds": 5}]})",
       "goals[0].epoch: the id of the epoch"},
  };
  // Only the first problem is compared, and by search rather than equality, because a sentence may
  // go on after the part given here, as the list of milestones does. The name handed to Parse must
  // come back as the prefix. The check for an empty list is fatal since front() on an empty vector
  // is undefined.
  for (const Case& c : cases) {
    PacingGoals goals;
    std::vector<std::string> problems;
    EXPECT_FALSE(PacingGoals::Parse(c.text, "Data/pacing_goals", goals, problems)) << c.text;
    ASSERT_FALSE(problems.empty()) << c.text;
    EXPECT_NE(problems.front().find(std::string("Data/pacing_goals: ") + c.problem),
              std::string::npos)
        << problems.front();
  }
}

// Reads the goals that ship with the content. The count is exact, so adding or removing a goal
// there means changing it here.
TEST(PacingGoalsTest, TheDefaultContentsGoalsAreReadable) {
  auto text = FolderTextLoader(ME_CONTENT_DIR)(PacingGoals::kResourcePath);
  ASSERT_TRUE(text);
  PacingGoals goals;
  std::vector<std::string> problems;
  EXPECT_TRUE(PacingGoals::Parse(*text, PacingGoals::kResourcePath, goals, problems));
  EXPECT_EQ(goals.goals.size(), 6u);
}

// The two goals use different clocks and different profiles. The first has only an upper limit on
// play time, the second a window from 86400 to 1814400 seconds of game time.
TEST(PacingGoalsTest, AMilestoneGoalHoldsBreaksOrWaitsForALongerRun) {
  PacingGoals goals = Goals(R"({"goals": [
      {"name": "second epoch", "kind": "milestone", "milestone": "epoch_2",
       "profiles": ["active"], "clock": "play", "maxSeconds": 1200},
      {"name": "last epoch in days", "kind": "milestone", "milestone": "last_epoch",
       "profiles": ["idle"], "clock": "game", "minSeconds": 86400, "maxSeconds": 1814400}]})");
  // The times tell the clocks apart. Reached at 1300 seconds of play, epoch_2 is over the limit of
  // 1200. Never reached, it is broken after 3600 seconds of play but undecided after 600, when
  // there is still time left. For the last epoch 40000 seconds is below the minimum, 500000 is
  // inside the window and 5e6 is above it, while the 900 seconds of play are the same in all
  // three. These rows rely on epoch_11 being the last epoch of the content.
  struct Case {
    const char* what;
    SimRecord record;
    const char* milestone;
    double game, play;
    PacingResult::Verdict verdict;
  } cases[] = {
      {"in time", Record("active", 3600, 3600), "epoch_2", 900, 800, PacingResult::Verdict::Holds},
      {"too late", Record("active", 3600, 3600), "epoch_2", 1500, 1300,
       PacingResult::Verdict::Broken},
      {"never, in a long run", Record("active", 3600, 3600), nullptr, 0, 0,
       PacingResult::Verdict::Broken},
      {"not yet, in a short run", Record("active", 600, 600), nullptr, 0, 0,
       PacingResult::Verdict::Undecided},
      {"the last epoch in hours", Record("idle", 2e6, 3000), "epoch_11", 40000, 900,
       PacingResult::Verdict::Broken},
      {"the last epoch in days", Record("idle", 2e6, 3000), "epoch_11", 500000, 900,
       PacingResult::Verdict::Holds},
      {"the last epoch in months", Record("idle", 6e6, 3000), "epoch_11", 5e6, 900,
       PacingResult::Verdict::Broken},
  };
  for (Case& c : cases) {
    // A null milestone leaves the record empty, which is how the rows for "never" and "not yet"
    // are made.
    if (c.milestone) c.record.Reach(c.milestone, c.game, c.play, 3);
    auto results = goals.Check({c.record}, Content());
    const PacingResult* mine = nullptr;
    // Check is given both goals but one record, so the result is picked by profile. That finds the
    // right one only because no profile is shared between the two goals.
    for (const PacingResult& r : results)
      if (r.profile == c.record.profile) mine = &r;
    ASSERT_NE(mine, nullptr) << c.what;
    EXPECT_EQ(mine->verdict, c.verdict) << c.what << ": " << mine->detail;
  }
}

// The limit is 180 seconds between one new creature and the next.
TEST(PacingGoalsTest, CreatureGapsCountTheLongestWaitUpToTheEpochsLastCreature) {
  PacingGoals goals = Goals(R"({"goals": [{"name": "gaps", "kind": "creatureGaps", "epoch": 1,
      "profiles": ["casual"], "clock": "play", "maxSeconds": 180}]})");
  // Creatures are numbered from 1 in the order of the times, and each time is used for both
  // clocks, so the choice of clock does not affect these results.
  auto check = [&](const std::vector<double>& times, double runPlay) {
    SimRecord r = Record("casual", runPlay, runPlay);
    for (size_t i = 0; i < times.size(); ++i)
      r.Reach("creature_" + std::to_string(i + 1), times[i], times[i], 1);
    return goals.Check({r}, Content()).front();
  };
  // The longest gap is 150 seconds, from 200 to 350, so the goal holds. The long stretch from 640
  // to the end of the run at 5000 does not count, as the epoch's last creature has been reached by
  // then.
  EXPECT_EQ(check({2, 30, 90, 200, 350, 500, 640}, 5000).verdict, PacingResult::Verdict::Holds);
  // Here the gap from 90 to 400 is 310 seconds, which the detail gives as 5.2 min.
  PacingResult slow = check({2, 30, 90, 400, 450, 500, 640}, 5000);
  EXPECT_EQ(slow.verdict, PacingResult::Verdict::Broken);
  EXPECT_NE(slow.detail.find("5.2 min"), std::string::npos) << slow.detail;
  // Waiting since the last new one counts too, while the epoch is not done.
  EXPECT_EQ(check({2, 30, 90}, 400).verdict, PacingResult::Verdict::Broken);
  // With three creatures the wait runs from 90 to the end of the run: 310 seconds at 400 is over
  // the limit, 110 seconds at 200 is not, and the epoch is still open.
  EXPECT_EQ(check({2, 30, 90}, 200).verdict, PacingResult::Verdict::Undecided);
}

// Event epochs and planets are left out of the record, so the goal can hold only if it does not
// ask for them. Planet 6 is held back by its id and must stay a normal planet in the content for
// this test to work.
TEST(PacingGoalsTest, ReachAllNeedsEveryNormalEpochAndPlanet) {
  PacingGoals goals = Goals(R"({"goals": [{"name": "all", "kind": "reachAll",
      "profiles": ["active"], "clock": "game", "maxSeconds": 100000}]})");
  SimRecord r = Record("active", 200000, 50000);
  for (const auto& e : Content().Epochs.epochs)
    if (!e.isEvent) r.Reach("epoch_" + std::to_string(e.id), 1000, 500, 1);
  for (const auto& p : Content().Planets.planets)
    if (!p.isEvent && p.id != 6) r.Reach("planet_" + std::to_string(p.id), 5000, 900, 2);
  // The run of 200000 seconds is past the limit of 100000, so a missing planet is a broken goal
  // and not an undecided one, and the detail must name it.
  PacingResult without = goals.Check({r}, Content()).front();
  EXPECT_EQ(without.verdict, PacingResult::Verdict::Broken);
  EXPECT_NE(without.detail.find("planet_6"), std::string::npos) << without.detail;
  // Reached at 90000, the last planet is still inside the limit, and the same record now holds.
  r.Reach("planet_6", 90000, 20000, 9);
  EXPECT_EQ(goals.Check({r}, Content()).front().verdict, PacingResult::Verdict::Holds);
}

// The values sit one second on each side of the limit of 600. A record of a profile the goal does
// not list still gets a result, marked as not measured, so front() has something to read.
TEST(PacingGoalsTest, IdleStretchAndGoalsNoProfileMeasures) {
  PacingGoals goals = Goals(R"({"goals": [{"name": "busy", "kind": "idleStretch",
      "profiles": ["active"], "maxSeconds": 600}]})");
  SimRecord r = Record("active", 3600, 3600);
  r.longestIdle = 599;
  EXPECT_EQ(goals.Check({r}, Content()).front().verdict, PacingResult::Verdict::Holds);
  r.longestIdle = 601;
  EXPECT_EQ(goals.Check({r}, Content()).front().verdict, PacingResult::Verdict::Broken);
  EXPECT_EQ(goals.Check({Record("idle", 10, 10)}, Content()).front().verdict,
            PacingResult::Verdict::NotMeasured);
}

}  // namespace
