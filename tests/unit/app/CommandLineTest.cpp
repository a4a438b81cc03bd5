// The program as a person meets it on a terminal: what a wrong flag, --version and a plain run
// print, and where the full log of a run goes.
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

int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

class CommandLineTest : public ::testing::Test {
 protected:
  Outcome Game(const std::string& args) { return apptest::RunGame(tmp.Path(), args); }
  std::string DataDir() const { return "'" + (tmp.Path() / "data").string() + "'"; }
  engine::testing::TempFolder tmp;
};

struct WrongFlag {
  const char* args;
  const char* mentions;
};

TEST_F(CommandLineTest, AWrongFlagOrValueIsOneLinePointingAtHelp) {
  for (WrongFlag c :
       {WrongFlag{"--bogus", "--bogus"}, WrongFlag{"--seed -3", "-3"}, WrongFlag{"--seed 3x", "3x"},
        WrongFlag{"--seed 99999999999999999999999", "99999999999999999999999"},
        WrongFlag{"--log-level loud", "loud"}, WrongFlag{"--width 5", "5"},
        WrongFlag{"--offscreen --clock-start noon", "noon"},
        WrongFlag{"--offscreen --clock-start 2027-02-29T12:00Z", "2027-02-29"},
        WrongFlag{"--offscreen --clock-start 2027-04-31T12:00Z", "2027-04-31"},
        WrongFlag{"--offscreen --clock-start 2027-01-04T24:00Z", "24:00"},
        WrongFlag{"--offscreen --clock-start 2027-01-04T12:00+01", "12:00+01"},
        WrongFlag{"--clock-start 2027-01-04T12:00Z", "offscreen"}}) {
    SCOPED_TRACE(c.args);
    Outcome r = Game(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(CountLines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
}

TEST_F(CommandLineTest, TheVersionIsTheBuildsOneVersionAndTheLogSaysTheSame) {
  Outcome v = Game("--version");
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out, std::string("merge-epochs ") + ME_VERSION + "\n");

  Outcome r = Game("--offscreen --frames 2 --data-dir " + DataDir());
  ASSERT_EQ(r.code, 0) << r.err;
  std::string log = ReadAll(tmp.Path() / "data" / "logs" / "merge-epochs.log");
  EXPECT_NE(log.find(std::string("[ApplicationIdentity]: version ") + ME_VERSION),
            std::string::npos);
}

TEST_F(CommandLineTest, APlainRunShowsOneLineAndKeepsTheWholeLogInTheDataFolder) {
  Outcome r = Game("--offscreen --frames 60 --seed 7 --data-dir " + DataDir());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(CountLines(r.err), 1) << r.err;
  EXPECT_NE(r.err.find("save and full log in"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("[info]"), std::string::npos) << r.err;

  std::string log = ReadAll(tmp.Path() / "data" / "logs" / "merge-epochs.log");
  EXPECT_NE(log.find("[info] [Core] step 7 Initialized"), std::string::npos) << log;

  // Asked for, the information lines come back on the terminal.
  Outcome loud = Game("--offscreen --frames 2 --log-level info --data-dir " + DataDir());
  EXPECT_NE(loud.err.find("[info] [Core] step 1"), std::string::npos);
}

// A replayed run plays the same day and hours: the device clock starts where it is told, a leap
// day's last seconds included, and the game's first events carry that moment.
TEST_F(CommandLineTest, AnOffscreenRunStartsItsDeviceClockAtTheGivenMoment) {
  {
    std::ofstream script(tmp.Path() / "run.script");
    script << "wait 1\nquit\n";
  }
  Outcome r = Game("--offscreen --clock-start 2028-02-29T23:59:30Z --data-dir " + DataDir() +
                   " --script '" + (tmp.Path() / "run.script").string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  std::string events = ReadAll(tmp.Path() / "data" / "analytics_events.jsonl");
  std::string first = events.substr(0, events.find('\n'));
  EXPECT_NE(first.find("\"time\":\"2028-02-29T23:59:30."), std::string::npos) << first;
}

}  // namespace
