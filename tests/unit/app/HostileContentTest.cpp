// Content folders a designer's slip or a hostile hand could make, played through the real
// program: the game refuses exactly what `--check-content` refuses, with the same sentence
// naming the table and the path, at once, and never by crashing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/unit/app/GameProcess.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

using apptest::ReadAll;

// One bad edit to one table. `name` only labels a failure, while `sentence` is searched for in the
// output, so it may be a fragment such as "unknown creature 99999" with the path around it left
// open.
struct Hostile {
  const char* name;
  const char* table;
  std::function<void(nlohmann::json&)> edit;  // null: the table's text is `text`
  std::string text;
  const char* sentence;  // what both the checker and the game must say
};

// Every test works on its own copy of the content folder, so a table can be overwritten without
// touching the content the other tests read.
class HostileContentTest : public ::testing::Test {
 protected:
  // The recursive option is needed because the tables sit one level down in Data; a plain
  // directory copy leaves subfolders out.
  void SetUp() override {
    std::filesystem::copy(ME_CONTENT_DIR, content(), std::filesystem::copy_options::recursive);
  }
  std::filesystem::path content() const { return tmp.Path() / "content"; }
  std::filesystem::path TablePath(const std::string& table) const {
    return content() / "Data" / (table + ".json");
  }
  // Runs the game; answers its exit code and what it printed.
  int Game(const std::string& args, std::string& printed) {
    std::filesystem::path out = tmp.Path() / "printed";
    std::string cmd =
        std::string("'") + ME_GAME_BINARY + "' " + args + " >'" + out.string() + "' 2>&1";
    // A death by signal is mapped as a shell does it: signal 11 becomes 139. A crash can therefore
    // never pass for the exit code 1 that a refusal must give.
    int status = std::system(cmd.c_str());
    printed = ReadAll(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  engine::testing::TempFolder tmp;
};

TEST_F(HostileContentTest, TheGameRefusesWhatTheCheckerRefusesWithTheSameSentence) {
  // The edits reach rows by position, so they depend on the order of the tables: the paths count
  // from 0 while the ids in them are the tables' own.
  const std::vector<Hostile> cases = {
      {"a number too large for any table", "Creatures", nullptr, "", "Data/Creatures"},
      {"an epoch leading to an epoch that does not exist", "Epochs",
       [](nlohmann::json& t) { t["epochs"][0]["nextEpochs"] = {999}; }, "",
       "Data/Epochs: epochs[0].nextEpochs[0]: unknown epoch 999"},
      {"an epoch without creatures", "Epochs",
       [](nlohmann::json& t) { t["epochs"][1]["creatures"] = nlohmann::json::array(); }, "",
       "Data/Epochs: epochs[1].creatures: an epoch needs at least one creature"},
      {"an epoch naming a creature that does not exist", "Epochs",
       [](nlohmann::json& t) { t["epochs"][0]["creatures"].push_back(99999); }, "",
       "unknown creature 99999"},
      {"an epoch graph that leads back to its start", "Epochs",
       [](nlohmann::json& t) { t["epochs"][1]["nextEpochs"] = {1}; }, "",
       "Data/Epochs: epochs[1].nextEpochs[0]: epoch 1 has level 1"},
      {"a negative income", "Creatures",
       [](nlohmann::json& t) { t["creatures"][0]["basicIncomeSoftStr"] = "-5"; }, "",
       "Data/Creatures: creatures[0].basicIncomeSoftStr: income must not be negative"},
      {"an income of a million digits", "Creatures",
       [](nlohmann::json& t) {
         t["creatures"][0]["basicIncomeSoftStr"] = std::string(1000000, '9');
       },
       "", "Data/Creatures: creatures[0].basicIncomeSoftStr: a number of 1000000 characters"},
  };
  // Both texts are read before the first edit, as every case starts from them again.
  const std::string pristine = ReadAll(TablePath("Creatures"));
  const std::string pristineEpochs = ReadAll(TablePath("Epochs"));
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are put back whichever one the case edits, or the fault of an earlier case could
    // be reported in place of this one. Each unnamed stream closes at its semicolon, so the file
    // is complete before the game reads it.
    std::ofstream(TablePath("Creatures"), std::ios::trunc) << pristine;
    std::ofstream(TablePath("Epochs"), std::ios::trunc) << pristineEpochs;
    std::string text;
    if (c.edit) {
      nlohmann::json table = nlohmann::json::parse(ReadAll(TablePath(c.table)));
      c.edit(table);
      text = table.dump(1);
    } else {
      // 1e999 does not fit a double: the JSON library itself refuses it.
      text = ReadAll(TablePath(c.table));
      // The edit is made on the text because a parsed table could not carry the number. The 18 is
      // the length of the searched text, digit included. If no row has that price, find gives npos
      // and replace throws, which fails the test.
      text.replace(text.find("\"basePriceHard\": 1"), 18, "\"basePriceHard\": 1e999");
    }
    std::ofstream(TablePath(c.table), std::ios::trunc) << text;

    std::string checked, played;
    EXPECT_EQ(Game("--check-content '" + content().string() + "'", checked), 1) << checked;
    EXPECT_NE(checked.find(c.sentence), std::string::npos) << checked;

    std::string data = (tmp.Path() / "data").string();
    // The frame limit lets a game that wrongly accepts the content end by itself instead of
    // playing on.
    EXPECT_EQ(Game("--offscreen --frames 300 --content '" + content().string() + "' --data-dir '" +
                       data + "'",
                   played),
              1)
        << played;
    EXPECT_NE(played.find(c.sentence), std::string::npos) << played;
    EXPECT_NE(played.find("start-up stopped"), std::string::npos) << played;
  }
}

}  // namespace
