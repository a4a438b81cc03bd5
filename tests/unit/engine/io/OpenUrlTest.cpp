/*
 * Runs OpenUrl against a small shell script in place of the desktop's opener, and checks
 * IsOpenableUrl against a table of addresses. The script leaves the address it got in a temporary
 * folder, where the tests wait for it because it runs as a separate process. The opener command is
 * global, so the fixture sets it before each test and puts xdg-open back afterwards.
 */
#include "engine/io/OpenUrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

// Waits for "done" rather than "url", since the script creates it last and the address is then
// fully written. After ten seconds it returns a text that no address matches.
std::string WaitForFile(const std::filesystem::path& path) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::filesystem::exists(path / "done")) {
      std::ifstream in(path / "url");
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "(the opener never ran)";
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in opener that writes the one argument it got to a file.
    std::string out = temp.Path().string();
    // With sh -c, the first argument after the script is $0, here the output folder, and the
    // address added by OpenUrl becomes $1. printf '%s' adds no newline, so the file equals the
    // address exactly.
    SetUrlOpenerCommand(
        {"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0/url\"; touch \"$0/done\"", out});
  }
  void TearDown() override { SetUrlOpenerCommand({"xdg-open"}); }

  TempFolder temp;
  LogCapture log;
};

// ${IFS} stands in for the space that touch needs. If a shell ever evaluated the address, the file
// "pwned" would appear.
TEST_F(OpenUrlTest, TheAddressReachesTheOpenerAsOneUninterpretedArgument) {
  // Shell syntax without spaces (a space would make the address refused).
  std::string url =
      "https://example.com/rate?a=1&b=$(touch${IFS}" + temp.Path().string() + "/pwned);`id`|x>y";
  EXPECT_TRUE(OpenUrl(url));
  EXPECT_EQ(WaitForFile(temp.Path()), url);
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "pwned"));
}

TEST_F(OpenUrlTest, AMailAddressIsOpened) {
  EXPECT_TRUE(OpenUrl("mailto:support@example.com?subject=Merge%20Epochs"));
  EXPECT_EQ(WaitForFile(temp.Path()), "mailto:support@example.com?subject=Merge%20Epochs");
}

TEST_F(OpenUrlTest, ARefusedAddressNeverStartsTheOpener) {
  EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
  // There is nothing to wait for when no opener should run, so this gives a wrongly started one
  // time to leave its mark.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "done"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "OpenUrl: refused"), 1);
}

TEST_F(OpenUrlTest, AnOpenerThatCannotBeStartedGivesFalse) {
  SetUrlOpenerCommand({"/nonexistent/opener"});
  EXPECT_FALSE(OpenUrl("https://example.com/"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "could not start"), 1);
}

TEST_F(OpenUrlTest, WithoutAnOpenerTheAddressIsOnlyLogged) {
  SetUrlOpenerCommand({});
  EXPECT_TRUE(OpenUrl("https://example.com/store"));
  EXPECT_EQ(log.Count(LogLevel::Info, "https://example.com/store"), 1);
}

struct UrlCase {
  const char* url;
  bool openable;
};

class OpenableUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrl, OnlyWebAndMailAddressesAreOpenable) {
  EXPECT_EQ(IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

// The scheme is matched without regard to case, must be followed by something, and no whitespace
// is accepted anywhere. "--help" is there because an opener could take it for an option.
INSTANTIATE_TEST_SUITE_P(
    OpenUrl, OpenableUrl,
    ::testing::Values(
        UrlCase{"https://play.example.com/store/apps/details?id=x", true},
        UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM", true},
        UrlCase{"mailto:a@b.c", true}, UrlCase{"https://", false}, UrlCase{"mailto:", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"data:text/html,<b>x</b>", false}, UrlCase{"", false}, UrlCase{"--help", false},
        UrlCase{"example.com", false}, UrlCase{"https://example.com/\nsecond line", false},
        UrlCase{"https://example.com/a b", false}, UrlCase{"  https://example.com", false}));

}  // namespace
}  // namespace engine
