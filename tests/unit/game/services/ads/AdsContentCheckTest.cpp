// The content check of the advertising files: the shipped ones pass, each broken one is named.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/services/ads/AdsContentCheck.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

// These texts pass the check together, so replacing or leaving out one of them makes it the only
// source of a problem. The rank list holds pairs of a rank and its timeout.
const std::map<std::string, std::string> kGood = {
    {"OrriskAdvertisingConfig", R"({"MediationConfig": {"AndroidAppKey": "k"}})"},
    {"DefaultAdsConfig", R"({"groupName": "g", "timeoutByCreatureRank": "1,90,20,60"})"},
    {"RemoteSettings", R"({"url": ""})"}};

struct ContentCase {
  const char* name;
  const char* file;     // the file replaced
  const char* text;     // its text; null: the file is missing
  const char* problem;  // part of the one expected problem
};

void PrintTo(const ContentCase& c, std::ostream* os) {
  *os << c.name;
}

class AdsContentCheckTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(AdsContentCheckTest, EachBrokenFileIsOneProblemNamingIt) {
  engine::testing::TempFolder folder;
  std::filesystem::create_directories(folder.Path() / "Advertising");
  for (auto [name, text] : kGood) {
    // A null text must be skipped before the write below, which would otherwise stream a null
    // pointer.
    if (name == GetParam().file && GetParam().text == nullptr) continue;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the check reads it.
    std::ofstream(folder.Path() / "Advertising" / (name + ".json"))
        << (name == GetParam().file ? GetParam().text : text);
  }
  std::vector<std::string> problems;
  CheckAdsContent(FolderTextLoader(folder.Path().string()), problems);
  // Exactly one problem means that the good files raise none and the broken one is not reported
  // twice; it also guards the reads of the first element.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(std::string("Advertising/") + GetParam().file), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[0].find(GetParam().problem), std::string::npos) << problems[0];
}

// In the rank rows, "1,90,20" leaves rank 20 without a timeout, and "20,60,1,90" is the good list
// with its pairs swapped, so the rank falls from 20 to 1.
INSTANTIATE_TEST_SUITE_P(
    Files, AdsContentCheckTest,
    ::testing::Values(
        ContentCase{"missingConfig", "OrriskAdvertisingConfig", nullptr, "not found"},
        ContentCase{"brokenConfig", "OrriskAdvertisingConfig", "{", "not valid JSON"},
        ContentCase{"keyNotText", "OrriskAdvertisingConfig",
                    R"({"MediationConfig": {"AndroidAppKey": 1}})", "must be a string"},
        ContentCase{"missingDefaults", "DefaultAdsConfig", nullptr, "not found"},
        ContentCase{"oddRankList", "DefaultAdsConfig", R"({"timeoutByCreatureRank": "1,90,20"})",
                    "odd count"},
        ContentCase{"fallingRanks", "DefaultAdsConfig",
                    R"({"timeoutByCreatureRank": "20,60,1,90"})", "must rise"},
        ContentCase{"rankListNotNumbers", "DefaultAdsConfig",
                    R"({"timeoutByCreatureRank": "1,ninety"})", "not a whole number"},
        ContentCase{"plainHttp", "RemoteSettings", R"({"url": "http://example.org/s"})", "https"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsContentCheckShippedTest, TheGamesOwnFilesPass) {
  std::vector<std::string> problems;
  CheckAdsContent(FolderTextLoader(ME_CONTENT_DIR), problems);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
