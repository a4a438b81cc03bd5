/*
 * Covers a store of integers and strings kept as one JSON file in a data folder. Tests change
 * values through one Preferences, then look at them through its getters, through a second instance
 * that stands for a restart, or in the file itself. FaultInjectingFileOps makes writes fail and
 * counts renames, and LogCapture counts the warnings and errors that a bad file or a failed save
 * must produce.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/FaultInjectingFileOps.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

class PreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return temp.Path() / Preferences::kFileName; }
  void PutFile(const std::string& content) const {
    std::ofstream(File(), std::ios::binary) << content;
  }
  // Parsing with exceptions off gives a discarded value for a missing or broken file, so the
  // comparison in the test fails instead of the parser throwing.
  nlohmann::json FileJson() const {
    std::ifstream in(File());
    return nlohmann::json::parse(in, nullptr, false);
  }

  // Must be declared before the data folder, which is built from its path. Members are also
  // destroyed in reverse order, so the directory outlasts its user.
  TempFolder temp;
  DataFolder folder{temp.Path()};
};

TEST_F(PreferencesTest, AnEmptyStoreGivesTheDefaults) {
  Preferences prefs(folder);
  EXPECT_EQ(prefs.GetInt("FPS60", 1), 1);
  EXPECT_EQ(prefs.GetString("CMP_region_code", "none"), "none");
  EXPECT_FALSE(prefs.HasKey("FPS60"));
  EXPECT_EQ(prefs.Count(), 0u);
}

TEST_F(PreferencesTest, IntsAndStringsAreSeparateKinds) {
  Preferences prefs(folder);
  prefs.SetInt("SOUND", 0);
  prefs.SetString("CMP_region_code", "de");
  EXPECT_EQ(prefs.GetInt("SOUND", 1), 0);
  EXPECT_EQ(prefs.GetString("CMP_region_code"), "de");
  // Reading a key as the other kind gives the caller's default; nothing is converted.
  EXPECT_EQ(prefs.GetString("SOUND", "fallback"), "fallback");
  EXPECT_EQ(prefs.GetInt("CMP_region_code", 7), 7);
  EXPECT_TRUE(prefs.HasKey("SOUND"));
  // A key holds one value of one kind, so storing a string replaces the integer 0, and the integer
  // read falls back to 5.
  prefs.SetString("SOUND", "now a string");
  EXPECT_EQ(prefs.GetInt("SOUND", 5), 5);
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  {
    Preferences prefs(folder);
    prefs.SetInt("MUSIC", 0);
    prefs.SetInt("time_bug", 1);
    prefs.SetInt("lowest", INT_MIN);
    prefs.SetInt("highest", INT_MAX);
    // Mixes a four-byte UTF-8 character with quotes, a newline and a tab, which JSON must escape.
    prefs.SetString("name", "Zoë \xF0\x9F\x90\xB2 \"quoted\"\n\ttabbed");
  }
  DataFolder again(temp.Path());
  Preferences restarted(again);
  EXPECT_EQ(restarted.GetInt("MUSIC", 1), 0);
  EXPECT_EQ(restarted.GetInt("time_bug"), 1);
  EXPECT_EQ(restarted.GetInt("lowest"), INT_MIN);
  EXPECT_EQ(restarted.GetInt("highest"), INT_MAX);
  EXPECT_EQ(restarted.GetString("name"), "Zoë \xF0\x9F\x90\xB2 \"quoted\"\n\ttabbed");
  EXPECT_EQ(restarted.Count(), 5u);
}

TEST_F(PreferencesTest, EveryChangeIsOnDiskAtOnce) {
  Preferences prefs(folder);
  prefs.SetInt("VIBRO", 0);
  EXPECT_EQ(FileJson()["VIBRO"], 0);
  prefs.SetString("LANGUAGE_NAME", "fr");
  EXPECT_EQ(FileJson()["LANGUAGE_NAME"], "fr");
  prefs.DeleteKey("VIBRO");
  EXPECT_FALSE(FileJson().contains("VIBRO"));
  prefs.DeleteAll();
  // Deleting everything leaves an empty object in the file rather than no file.
  EXPECT_EQ(FileJson(), nlohmann::json::object());
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
  {
    Preferences prefs(folder);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
  }
  {
    Preferences prefs(folder);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("b"), 2);
    prefs.DeleteAll();
  }
  Preferences prefs(folder);
  EXPECT_EQ(prefs.Count(), 0u);
}

class BrokenPreferenceFile : public PreferencesTest,
                             public ::testing::WithParamInterface<std::string> {};

TEST_P(BrokenPreferenceFile, GivesAnEmptyStoreAndAWarningAndIsReplacedAtTheNextChange) {
  PutFile(GetParam());
  // Capturing starts before the store exists, so the warning is caught whether loading happens on
  // construction or at the first read.
  LogCapture log;
  Preferences prefs(folder);
  EXPECT_EQ(prefs.Count(), 0u);
  EXPECT_EQ(prefs.GetInt("SOUND", 1), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Preferences"), 1);
  prefs.SetInt("SOUND", 0);
  // Compares the whole file, so nothing of the broken content may remain beside the new entry.
  EXPECT_EQ(FileJson(), (nlohmann::json{{"SOUND", 0}}));
}

// Some of these are valid JSON, such as 42 and null, but count as broken because the top level is
// not an object. The binary case passes its length, 5, because its leading zero byte would
// otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(Preferences, BrokenPreferenceFile,
                         ::testing::Values("", "not json at all", "{\"SOUND\": 1", "[1, 2, 3]",
                                           "\"SOUND\"", "42", "null",
                                           std::string("\0\xff\xfe{}", 5), "{\"a\":1}{\"b\":2}"));

// Of ten entries, "a", "b" and "i" are kept. The other seven are skipped, among them "j", which is
// one past INT_MAX, while "i" is exactly INT_MIN and still fits.
TEST_F(PreferencesTest, EntriesOfOtherTypesAreSkippedAndTheRestKept) {
  PutFile(R"({"a": 1, "b": "x", "c": 1.5, "d": [1], "e": 9999999999, "f": null,
              "g": true, "h": {"x": 1}, "i": -2147483648, "j": 2147483648})");
  LogCapture log;
  Preferences prefs(folder);
  EXPECT_EQ(prefs.Count(), 3u);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_EQ(prefs.GetString("b"), "x");
  EXPECT_EQ(prefs.GetInt("i"), INT_MIN);
  EXPECT_FALSE(prefs.HasKey("e"));
  EXPECT_FALSE(prefs.HasKey("j"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "skipped 7 entries"), 1);
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheValueAndIsRetriedAtTheNextChange) {
  auto ops = std::make_shared<FaultInjectingFileOps>();
  folder.SetFileOps(ops);
  Preferences prefs(folder);
  // This save succeeds, so a good file holding only "a" is on disk when the next write fails, and
  // it must come through unchanged.
  prefs.SetInt("a", 1);

  LogCapture log;
  ops->FailFromNow(FileOp::Write, ENOSPC);
  prefs.SetInt("b", 2);
  EXPECT_EQ(prefs.GetInt("b"), 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "Preferences: could not save"), 1);
  EXPECT_FALSE(FileJson().contains("b"));

  ops->Clear();
  prefs.SetInt("b", 2);  // the same value again: nothing new, but the file is behind
  EXPECT_EQ(FileJson(), (nlohmann::json{{"a", 1}, {"b", 2}}));
}

TEST_F(PreferencesTest, SettingTheSameValueAgainDoesNotRewriteTheFile) {
  auto ops = std::make_shared<FaultInjectingFileOps>();
  folder.SetFileOps(ops);
  Preferences prefs(folder);
  prefs.SetInt("FPS60", 1);
  // Renames stand for saves of the file. Of the calls that follow, only the first SetString
  // changes anything, which accounts for the single extra rename; deleting a missing key causes
  // none.
  int renames = ops->Calls(FileOp::Rename);
  prefs.SetInt("FPS60", 1);
  prefs.SetString("s", "v");
  prefs.SetString("s", "v");
  prefs.DeleteKey("missing");
  EXPECT_EQ(ops->Calls(FileOp::Rename), renames + 1);
}

// Each invalid byte comes back as U+FFFD, bytes EF BF BD, so the two bad bytes give two of them.
// The later integer shows that such a string does not block further saves.
TEST_F(PreferencesTest, StringsThatAreNotUtf8AreStoredWithoutFailing) {
  Preferences prefs(folder);
  prefs.SetString("bad", "ok\xff\xfe");
  prefs.SetInt("after", 3);
  Preferences restarted(folder);
  EXPECT_EQ(restarted.GetInt("after"), 3);
  EXPECT_EQ(restarted.GetString("bad"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(PreferencesTest, FollowsTheDataFolderWhenItMoves) {
  TempFolder other;
  Preferences prefs(folder);
  prefs.SetInt("here", 1);
  // The same Preferences object must notice the new root by itself: it drops the old values here
  // and reads them again once the root is moved back.
  folder.SetRoot(other.Path());
  EXPECT_FALSE(prefs.HasKey("here"));
  prefs.SetInt("there", 2);
  EXPECT_TRUE(std::filesystem::exists(other.Path() / Preferences::kFileName));
  folder.SetRoot(temp.Path());
  EXPECT_EQ(prefs.GetInt("here"), 1);
  EXPECT_FALSE(prefs.HasKey("there"));
}

TEST_F(PreferencesTest, ReloadReadsChangesMadeByAnotherInstance) {
  Preferences first(folder);
  Preferences second(folder);
  // This read makes sure the first instance has loaded its values before the second one writes.
  // The next check then shows that reads do not go back to the disk until Reload.
  EXPECT_FALSE(first.HasKey("k"));
  second.SetInt("k", 9);
  EXPECT_FALSE(first.HasKey("k"));
  first.Reload();
  EXPECT_EQ(first.GetInt("k"), 9);
}

}  // namespace
}  // namespace engine
