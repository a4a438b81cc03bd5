/*
 * Opens a LogFile in a temporary folder, writes through the global Log and reads the files back
 * from disk. Earlier runs are told apart by suffix, with ".1" the newest and ".3" the oldest.
 * Printing is a setting of Log as a whole, so the fixture turns it off before each test and on
 * again afterwards.
 */
#include "engine/io/LogFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/unit/engine/io/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrintEnabled(false); }
  void TearDown() override { engine::Log::SetPrintEnabled(true); }
  std::filesystem::path File(const std::string& suffix = "") const {
    return tmp.Path() / (std::string(engine::LogFile::kFileName) + suffix);
  }
  engine::testing::TempFolder tmp;
};

TEST_F(LogFileTest, EveryLevelIsKeptWhateverTheTerminalShows) {
  // With the level at Error, the information and warning lines must still reach the file. The
  // level outlives the test object, hence the return to Info below.
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::LogFile file;
  std::string error;
  ASSERT_TRUE(file.Open(tmp.Path(), error)) << error;
  engine::Log::Info("an information line");
  engine::Log::Warning("a warning line");
  file.Close();
  engine::Log::Info("after the close");
  engine::Log::SetLevel(engine::LogLevel::Info);

  std::string text = ReadAll(File());
  EXPECT_NE(text.find("[info] an information line"), std::string::npos) << text;
  EXPECT_NE(text.find("[warning] a warning line"), std::string::npos) << text;
  EXPECT_EQ(text.find("after the close"), std::string::npos);
}

TEST_F(LogFileTest, EachStartKeepsThePreviousRunsAndDropsTheOldest) {
  // Each pass is one program run, ended by the LogFile leaving scope. After five, the current file
  // holds run 5, ".1" run 4, ".2" run 3 and ".3" run 2, while run 1 is gone.
  for (int run = 1; run <= 5; ++run) {
    engine::LogFile file;
    std::string error;
    ASSERT_TRUE(file.Open(tmp.Path(), error)) << error;
    engine::Log::Info("run " + std::to_string(run));
  }
  EXPECT_NE(ReadAll(File()).find("run 5"), std::string::npos);
  EXPECT_NE(ReadAll(File(".1")).find("run 4"), std::string::npos);
  EXPECT_NE(ReadAll(File(".3")).find("run 2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(File(".4")));
  EXPECT_EQ(tmp.Entries().size(), 4u);
}

TEST_F(LogFileTest, ARunPastTheCapStartsAFreshFile) {
  engine::LogFile file;
  std::string error;
  ASSERT_TRUE(file.Open(tmp.Path(), error, /*maxBytes=*/200));
  for (int i = 0; i < 40; ++i) engine::Log::Info("line " + std::to_string(i));
  file.Close();
  // The bound is twice the cap, so the file may end somewhat above 200 bytes.
  EXPECT_LE(std::filesystem::file_size(File()), 400u);
  EXPECT_NE(ReadAll(File()).find("line 39"), std::string::npos);
  EXPECT_EQ(tmp.Entries().size(), 4u) << "the cap never keeps more than the rotated files";
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
  // A plain file where a parent folder is needed makes creation fail whatever rights the user
  // running the test has.
  std::ofstream(tmp.Path() / "plain-file") << "x";
  engine::LogFile file;
  std::string error;
  EXPECT_FALSE(file.Open(tmp.Path() / "plain-file" / "logs", error));
  EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace
