/*
 * Tests how a resource path without an extension leads to a file under a content folder, and which
 * paths are refused. Before each fixture test, SetUp writes a small content tree into a fresh
 * temporary folder and points the resources object at it, so the bodies only load and compare. The
 * parameterized suite derives from the same fixture and feeds it malformed paths, watching the log
 * as well as the results.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

// Folders are created first because an ofstream does not make them. Binary mode keeps line endings
// as written, and the temporary stream closes at the end of its statement, so the file is complete
// on return.
void Put(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put(content.Path() / "Data" / "Creatures.json", "[{\"id\":1}]");
    Put(content.Path() / "Localizations" / "localization.tsv", "\xEF\xBB\xBFkey\ten\n");
    Put(content.Path() / "Notes" / "readme.txt", "plain");
    Put(content.Path() / "Sprites" / "coin.png", std::string("\x89PNG\r\n\x1a\n", 8));
    Put(content.Path() / "Sounds" / "Click.wav", "RIFF....WAVE");
    // A file beside the content folder that no resource path may reach.
    Put(content.Path().parent_path() / (content.Path().filename().string() + "-secret.json"),
        "secret");
    resources.SetRoot(content.Path());
  }
  // The secret file lies next to the temporary folder, outside what TempFolder deletes, so it is
  // removed here while content still knows its path.
  void TearDown() override {
    std::filesystem::remove(content.Path().parent_path() /
                            (content.Path().filename().string() + "-secret.json"));
  }

  TempFolder content;
  Resources resources{"/nonexistent"};
};

TEST_F(ResourcesTest, APathWithoutExtensionFindsTheFileOfItsKind) {
  EXPECT_EQ(resources.LoadText("Data/Creatures"), "[{\"id\":1}]");
  EXPECT_EQ(resources.LoadText("Notes/readme"), "plain");
  auto picture = resources.Find("Sprites/coin", ResourceKind::Picture);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->filename(), "coin.png");
  auto sound = resources.LoadBytes("Sounds/Click", ResourceKind::Sound);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->size(), 12u);
  EXPECT_TRUE(resources.Exists("Sprites/coin"));
}

TEST_F(ResourcesTest, TextDropsALeadingByteOrderMarkAndBytesKeepIt) {
  EXPECT_EQ(resources.LoadText("Localizations/localization"), "key\ten\n");
  auto bytes = resources.LoadBytes("Localizations/localization");
  ASSERT_TRUE(bytes);
  // Three mark bytes plus the seven of key, tab, en and newline make 10.
  EXPECT_EQ(bytes->size(), 10u);
}

TEST_F(ResourcesTest, AKindOnlyFindsItsOwnExtensions) {
  EXPECT_FALSE(resources.LoadText("Sprites/coin"));
  EXPECT_FALSE(resources.Find("Data/Creatures", ResourceKind::Sound));
}

TEST_F(ResourcesTest, TheFirstExtensionOfTheListWins) {
  Put(content.Path() / "Localizations" / "localization.txt", "older");
  EXPECT_EQ(resources.LoadText("Localizations/localization"), "key\ten\n");
}

TEST_F(ResourcesTest, AMissingResourceGivesNothingWithoutAnError) {
  LogCapture log;
  EXPECT_FALSE(resources.LoadText("Data/Nothing"));
  EXPECT_FALSE(resources.LoadBytes("Data"));  // a folder is not a resource
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, SetRootMovesTheContentFolder) {
  TempFolder other;
  Put(other.Path() / "Data" / "Creatures.json", "[]");
  resources.SetRoot(other.Path());
  EXPECT_EQ(resources.LoadText("Data/Creatures"), "[]");
  EXPECT_EQ(resources.Root(), other.Path());
}

class RefusedResourcePath : public ResourcesTest,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedResourcePath, GivesNothingAndLogsAnError) {
  LogCapture log;
  std::string path = GetParam();
  EXPECT_FALSE(Resources::IsValidPath(path));
  EXPECT_FALSE(resources.LoadText(path));
  EXPECT_FALSE(resources.LoadBytes(path));
  // Three calls see the path but two messages are expected, which fits one per load and none from
  // IsValidPath.
  EXPECT_EQ(log.Count(LogLevel::Error, "refused the resource path"), 2);
}

// The last value passes its length, 14 + 1 + 5 = 20, because a string built from the bare literal
// would stop at the null character and become Data/Creatures.
INSTANTIATE_TEST_SUITE_P(Resources, RefusedResourcePath,
                         ::testing::Values("", "/etc/passwd", "../secret", "Data/../../secret",
                                           "..", "Data/..", "./Data/Creatures", "Data//Creatures",
                                           "Data/", "Data\\Creatures",
                                           std::string("Data/Creatures\0.json", 20)));

TEST_F(ResourcesTest, ThePathBesideTheContentFolderIsNotReachable) {
  LogCapture log;
  // With .json appended this names the file SetUp wrote, so an empty result cannot be put down to
  // a missing file.
  std::string escape = "../" + content.Path().filename().string() + "-secret";
  EXPECT_FALSE(resources.LoadText(escape));
}

TEST(ResourcesDefault, PointsAtTheBuiltInContent) {
  EXPECT_EQ(Resources::Default().Root(), std::filesystem::path(ME_CONTENT_DIR));
}

}  // namespace
}  // namespace engine
