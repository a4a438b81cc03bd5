// The balance simulator as a designer runs it: merge-epochs --simulate plays real games offscreen.
// The same seed makes the same milestones; a goal that cannot hold fails the run and is named;
// a wrong profile or goals file stops it before anything is played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/app/GameProcess.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

using apptest::Outcome;
using apptest::ReadAll;

// The runs of one test share a temporary folder. Each run overwrites the files that catch its
// output, but an Outcome keeps its own strings, so earlier results can still be compared after
// later runs.
class SimulatorTest : public ::testing::Test {
 protected:
  Outcome Simulate(const std::string& args) { return Game("--simulate " + args); }
  Outcome Game(const std::string& args) { return apptest::RunGame(tmp.Path(), args); }
  // The path is quoted for the shell that starts the game; places that read the files build the
  // path again without quotes.
  std::string Dir(const char* name) const { return "'" + (tmp.Path() / name).string() + "'"; }
  // Writes the goals file and answers its quoted path for the command line. The name is fixed, so
  // a second call in the same test replaces the goals of the first.
  std::string Goals(const std::string& json) {
    std::ofstream(tmp.Path() / "goals.json") << json;
    return "'" + (tmp.Path() / "goals.json").string() + "'";
  }
  engine::testing::TempFolder tmp;
};

// The list of goals is empty so that the exit code cannot depend on how the player did. Both runs
// have the same arguments apart from the output folder, and 0.15 hours is 540 seconds of game
// time.
TEST_F(SimulatorTest, TheSameSeedMakesTheSameMilestones) {
  const std::string goals = Goals(R"({"goals": []})");
  Outcome a = Simulate("active --sim-hours 0.15 --seed 7 --pacing-goals " + goals + " --sim-out " +
                       Dir("a"));
  ASSERT_EQ(a.code, 0) << a.err;
  Outcome b = Simulate("active --sim-hours 0.15 --seed 7 --pacing-goals " + goals + " --sim-out " +
                       Dir("b"));
  ASSERT_EQ(b.code, 0) << b.err;
  const std::string first = ReadAll(tmp.Path() / "a" / "milestones.csv");
  // A search from the end limited to position 0 finds the text only at the very start, so this
  // checks the header.
  EXPECT_EQ(first.rfind("profile,milestone,game_seconds,sessions", 0), 0u) << first;
  EXPECT_NE(first.find("active,first_merge,"), std::string::npos) << first;
  EXPECT_NE(first.find("active,creature_2,"), std::string::npos) << first;
  // The files are compared whole, so any difference in a time, a count or the order of rows fails
  // the test.
  EXPECT_EQ(first, ReadAll(tmp.Path() / "b" / "milestones.csv"));
  const std::string timeline = ReadAll(tmp.Path() / "a" / "timeline.csv");
  EXPECT_EQ(timeline.rfind("profile,game_seconds,soft,soft_log10,income_per_second,income_log10,"
                           "hard\n",
                           0),
            0u)
      << timeline;
  // The summary file must equal what was printed before the closing note, which is cut off at the
  // last "(mile" in the output.
  EXPECT_EQ(ReadAll(tmp.Path() / "a" / "summary.txt"), a.out.substr(0, a.out.rfind("(mile")));
}

// One goal breaks and one holds in the same run: a single broken goal is enough for exit code 1.
// The run lasts 0.1 hours, 360 seconds, which is well past both limits, so neither goal is left
// undecided.
TEST_F(SimulatorTest, ABrokenGoalFailsTheRunAndIsNamed) {
  const std::string goals = Goals(R"({"goals": [
      {"name": "the second epoch in a minute", "kind": "milestone", "milestone": "epoch_2",
       "profiles": ["active"], "clock": "play", "maxSeconds": 60},
      {"name": "first merge within 30 s", "kind": "milestone", "milestone": "first_merge",
       "profiles": ["active"], "clock": "play", "maxSeconds": 30}]})");
  Outcome r =
      Simulate("active --sim-hours 0.1 --pacing-goals " + goals + " --sim-out " + Dir("run"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("pacing goal broken: the second epoch in a minute (active)"),
            std::string::npos)
      << r.err;
  // A goal that holds belongs in the report on standard output and must not show up among the
  // errors.
  EXPECT_EQ(r.err.find("first merge within 30 s"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("[holds] first merge within 30 s (active)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("== active: 1 sessions, 00:06:00 of game time"), std::string::npos) << r.out;
}

// A wrong command line gives exit code 2, which a script can tell from the 1 of a broken goal.
TEST_F(SimulatorTest, AWrongProfileOrGoalsFileStopsBeforeAnyGame) {
  struct Case {
    const char* profiles;
    const char* message;
  } cases[] = {{"active,sleeper", "there is no player profile 'sleeper'"},
               {"idle:often", "'idle:often': the hours after the colon are a number"},
               {"idle:-3", "'idle:-3': the hours after the colon are a number"},
               {"casual,casual:2", "the profile casual is named twice"},
               {",", "--simulate needs at least one profile"}};
  for (const Case& c : cases) {
    Outcome r = Simulate(std::string("'") + c.profiles + "' --sim-out " + Dir("p"));
    EXPECT_EQ(r.code, 2) << c.profiles;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // All the cases above share the output folder p, so this one look covers them: had any started a
  // game, its data would be here.
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "p" / "data"));
  Outcome goals =
      Simulate("idle --pacing-goals " + Goals(R"({"goals": [{"name": "x", "kind": "fast"}]})") +
               " --sim-out " + Dir("g"));
  EXPECT_EQ(goals.code, 2);
  EXPECT_NE(goals.err.find("goals[0].kind"), std::string::npos) << goals.err;
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "g" / "milestones.csv"));
}

// The untouched copy is checked first. Its success shows that the failure further down comes from
// the replaced goals file and not from the copy.
TEST_F(SimulatorTest, TheContentCheckReadsTheGoalsBesideTheTables) {
  const std::filesystem::path content = tmp.Path() / "content";
  std::filesystem::copy(ME_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  Outcome good = Game("--check-content '" + content.string() + "'");
  EXPECT_EQ(good.code, 0) << good.out << good.err;
  // Opening the stream empties the file, so these goals take the place of the ones that came with
  // the content. The only mistake in them is the profile.
  std::ofstream(content / "Data" / "pacing_goals.json")
      << R"({"goals": [{"name": "x", "kind": "idleStretch", "profiles": ["nobody"],
             "maxSeconds": 5}]})";
  Outcome bad = Game("--check-content '" + content.string() + "'");
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.out.find("Data/pacing_goals: goals[0].profiles: unknown profile 'nobody'"),
            std::string::npos)
      << bad.out;
}

}  // namespace
