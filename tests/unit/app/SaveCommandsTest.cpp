// The saves a player can carry, from the terminal: --export-save, --import-save (which asks, or
// takes --yes) and --restore-save, on the data folders of two real runs of the game.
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

class SaveCommandsTest : public ::testing::Test {
 protected:
  Outcome Game(const std::string& args) { return apptest::RunGame(tmp.Path(), args); }
  std::filesystem::path Dir(const char* name) const { return tmp.Path() / name; }
  std::string Quoted(const std::filesystem::path& p) const { return "'" + p.string() + "'"; }
  // A short run of the game, which leaves its save in the folder.
  void Play(const char* name, int frames) {
    ASSERT_EQ(Game("--offscreen --log-level off --frames " + std::to_string(frames) +
                   " --data-dir " + Quoted(Dir(name)))
                  .code,
              0);
    ASSERT_TRUE(std::filesystem::exists(Dir(name) / "save"));
  }
  engine::testing::TempFolder tmp;
};

TEST_F(SaveCommandsTest, ExportImportAndRestoreBetweenTwoDataFolders) {
  Play("a", 360);
  Play("b", 60);
  std::string bSave = ReadAll(Dir("b") / "save");
  std::filesystem::path text = tmp.Path() / "carried.txt";

  Outcome exported = Game("--data-dir " + Quoted(Dir("a")) + " --export-save " + Quoted(text));
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(ReadAll(text).rfind("MERGE-EPOCHS-SAVE 1 ", 0), 0u);

  // Without a terminal to ask on and without --yes nothing is replaced.
  Outcome unasked = Game("--data-dir " + Quoted(Dir("b")) + " --import-save " + Quoted(text));
  EXPECT_EQ(unasked.code, 1);
  EXPECT_NE(unasked.out.find("Planets: 1"), std::string::npos) << unasked.out;
  EXPECT_NE(unasked.out.find("Last played:"), std::string::npos) << unasked.out;
  EXPECT_NE(unasked.err.find("--yes"), std::string::npos) << unasked.err;
  EXPECT_EQ(ReadAll(Dir("b") / "save"), bSave);

  Outcome imported =
      Game("--data-dir " + Quoted(Dir("b")) + " --import-save " + Quoted(text) + " --yes");
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(ReadAll(Dir("b") / "save.before-import"), bSave);
  // The game starts with the imported save: exported again it is the same text.
  std::filesystem::path again = tmp.Path() / "again.txt";
  ASSERT_EQ(Game("--data-dir " + Quoted(Dir("b")) + " --export-save " + Quoted(again)).code, 0);
  EXPECT_EQ(ReadAll(again), ReadAll(text));
  ASSERT_EQ(Game("--offscreen --log-level off --frames 30 --data-dir " + Quoted(Dir("b"))).code, 0);

  // The restore brings b's own game back: exported, it is the text of b's first save.
  Outcome restored = Game("--data-dir " + Quoted(Dir("b")) + " --restore-save --yes");
  ASSERT_EQ(restored.code, 0) << restored.err;
  std::filesystem::create_directory(Dir("c"));
  std::ofstream(Dir("c") / "save", std::ios::binary) << bSave;
  std::filesystem::path back = tmp.Path() / "back.txt";
  std::filesystem::path original = tmp.Path() / "original.txt";
  ASSERT_EQ(Game("--data-dir " + Quoted(Dir("b")) + " --export-save " + Quoted(back)).code, 0);
  ASSERT_EQ(Game("--data-dir " + Quoted(Dir("c")) + " --export-save " + Quoted(original)).code, 0);
  EXPECT_EQ(ReadAll(back), ReadAll(original));
  EXPECT_NE(ReadAll(back), ReadAll(text));
}

TEST_F(SaveCommandsTest, ADamagedTextIsRefusedWithAReasonAndChangesNothing) {
  Play("a", 60);
  std::string save = ReadAll(Dir("a") / "save");
  std::filesystem::path text = tmp.Path() / "damaged.txt";
  ASSERT_EQ(Game("--data-dir " + Quoted(Dir("a")) + " --export-save " + Quoted(text)).code, 0);
  std::string good = ReadAll(text);
  std::ofstream(text, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);

  Outcome r = Game("--data-dir " + Quoted(Dir("a")) + " --import-save " + Quoted(text) + " --yes");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
  EXPECT_EQ(ReadAll(Dir("a") / "save"), save);
  EXPECT_FALSE(std::filesystem::exists(Dir("a") / "save.before-import"));

  Outcome none = Game("--data-dir " + Quoted(Dir("a")) + " --restore-save --yes");
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("no save kept"), std::string::npos) << none.err;
}

}  // namespace
