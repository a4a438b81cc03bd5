// The text table, the choice of language and the lookups, run on small tables handed to the
// localization through its text loader, plus the built-in table the game ships with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/services/localization/Localization.h"
#include "game/services/localization/SystemLanguage.h"
#include "game/services/localization/TextKeys.h"
#include "game/services/localization/TranslateByKey.h"

namespace {

// Header row put in front of the small tables, naming the key column and then sixteen languages.
// Its column order is the order Languages() and GetIndex are checked against further down. It ends
// with a line feed, so rows can be appended to it directly.
const std::string kHeader =
    "key\tRussian\tEnglish\tSpanishUA\tSpanishLAT\tPortugueseEU\tPortugueseBR\tFrench\tGerman\t"
    "Japanese\tKorean\tChineseCN\tChineseTW\tTurkish\tThai\tItalian\tIndonesian\n";

// A line with a text in every column: "<prefix>1" for Russian ... "<prefix>16" for Indonesian.
std::string FullLine(const std::string& key, const std::string& prefix) {
  std::string line = key;
  // Column 0 holds the key, so the language at index i gets the prefix followed by i + 1: with
  // "t", Russian (index 0) reads "t1" and Indonesian (index 15) reads "t16". Many expected values
  // below rest on this.
  for (int c = 1; c <= 16; ++c) line += "\t" + prefix + std::to_string(c);
  return line + "\n";
}

// The returned loader owns its copy of the text and hands it out whatever path it is asked for.
// The asked list is held as a plain pointer, so it must outlive the loader; null means the paths
// are not recorded.
Localization::TextLoader TableLoader(std::string text, std::vector<std::string>* asked = nullptr) {
  return [text = std::move(text), asked](const std::string& path) -> std::optional<std::string> {
    if (asked) asked->push_back(path);
    return text;
  };
}

// Answers with no value, which is how a loader reports a table it could not read. A table that is
// merely empty would be a string instead.
Localization::TextLoader MissingLoader() {
  return [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
}

// Every log line written while it lives.
class LogCapture {
 public:
  // The listener keeps a pointer to this object, so a capture has to stay where it was
  // constructed. Printing is switched off for its lifetime, which keeps expected errors out of the
  // test output.
  LogCapture() {
    engine::Log::SetPrintEnabled(false);
    id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
      // The line arrives as a view, so it is copied into a string that can be inspected after the
      // call has returned.
      lines.push_back({level, std::string(line)});
    });
  }
  // Removes the listener before the object goes away, since a later log line would otherwise reach
  // a destroyed capture. Printing is turned on afterwards without regard to its state before the
  // capture.
  ~LogCapture() {
    engine::Log::RemoveListener(id_);
    engine::Log::SetPrintEnabled(true);
  }
  // Gives copies of the captured lines of one level, in the order they were written, so tests can
  // compare whole lists or only count them.
  std::vector<std::string> At(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : lines)
      if (l == level) out.push_back(text);
    return out;
  }
  // Holds every level, and is readable from outside so a test can require that nothing at all was
  // logged.
  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  int id_ = 0;
};

// The forced language is static and so shared by every Localization object. Clearing it both
// before and after each test keeps a forced code from reaching the next one, including the
// BuiltInTable tests, which do not use this fixture.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { Localization::ClearForcedLanguage(); }
  void TearDown() override { Localization::ClearForcedLanguage(); }
};

// ----- The table format -----

struct ParseCase {
  // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
  // characters googletest accepts there.
  const char* name;
  std::string table;  // without the header
  std::string key;
  PseudoLanguage lang;
  std::optional<std::string> expected;  // nothing: the language has no text for the key
};

class TableLine : public LocalizationTest, public ::testing::WithParamInterface<ParseCase> {};

// Follows one table through the normal order of calls: load, choose the language, then look up.
// The capture only keeps the console quiet here; the log is not checked.
TEST_P(TableLine, GivesTheLanguageItsText) {
  const ParseCase& c = GetParam();
  LogCapture log;
  Localization loc(TableLoader(kHeader + c.table));
  // An empty callback is accepted, so callers that do not need to know when loading ends can pass
  // {}.
  loc.Load(Localization::TablePath, {});
  loc.SetLanguage(c.lang);
  // Has separates a missing text from an empty one. In "k\tru\t\tes" the English cell lies between
  // filled cells, so Has is true and Get gives an empty text; in "k\tru\t\t\t" nothing follows the
  // tabs, so English has no text at all.
  ASSERT_EQ(loc.Has(c.key), c.expected.has_value());
  if (c.expected) {
    EXPECT_EQ(loc.Get(c.key), *c.expected);
  }
}

// Besides the column order, these cases fix where whitespace counts: it is trimmed at the ends of
// a line, including the no-break space C2 A0, but kept inside a cell. A line needs a text after
// its key to count, a missing final line feed is tolerated, and cells beyond the sixteenth
// language are dropped.
INSTANTIATE_TEST_SUITE_P(
    Format, TableLine,
    ::testing::Values(
        ParseCase{"FirstColumnIsRussian", FullLine("k", "t"), "k", PseudoLanguage::Russian, "t1"},
        ParseCase{"SecondColumnIsEnglish", FullLine("k", "t"), "k", PseudoLanguage::English, "t2"},
        ParseCase{"ThirdColumnIsSpainSpanish", FullLine("k", "t"), "k", PseudoLanguage::SpanishUA,
                  "t3"},
        ParseCase{"TwelfthColumnIsTraditionalChinese", FullLine("k", "t"), "k",
                  PseudoLanguage::ChineseTW, "t12"},
        ParseCase{"LastColumnIsIndonesian", FullLine("k", "t"), "k", PseudoLanguage::Indonesian,
                  "t16"},
        ParseCase{"ShortLineWithTrailingTabsDefinesOnlyRussianRu", "k\tru\t\t\t\n", "k",
                  PseudoLanguage::Russian, "ru"},
        ParseCase{"ShortLineWithTrailingTabsDefinesOnlyRussianEn", "k\tru\t\t\t\n", "k",
                  PseudoLanguage::English, std::nullopt},
        ParseCase{"ShortLineWithTrailingTabsDefinesOnlyRussianId", "k\tru\t\t\t\n", "k",
                  PseudoLanguage::Indonesian, std::nullopt},
        ParseCase{"CarriageReturnIsDropped", "k\tru\ten\r\n", "k", PseudoLanguage::English, "en"},
        ParseCase{"NewlineTokenBreaksTheLine", "k\tru\tTwo<newline>words\n", "k",
                  PseudoLanguage::English, "Two\nwords"},
        ParseCase{"HeaderLineIsNotAKey", FullLine("k", "t"), "key", PseudoLanguage::Russian,
                  std::nullopt},
        ParseCase{"LastLineWithoutLineFeedIsRead", "a\tx\nk\tru\ten", "k", PseudoLanguage::English,
                  "en"},
        ParseCase{"KeyWithoutTextIsSkipped", "k\n", "k", PseudoLanguage::Russian, std::nullopt},
        ParseCase{"BlankLinesAreSkipped", "\n\n  \nk\tru\n\n", "k", PseudoLanguage::Russian, "ru"},
        ParseCase{"SpacesAroundTheLineAreTrimmed", "  k\tru\ten  \n", "k", PseudoLanguage::English,
                  "en"},
        ParseCase{"NoBreakSpaceAtTheEndIsTrimmed", "k\tru\ten\xC2\xA0\n", "k",
                  PseudoLanguage::English, "en"},
        ParseCase{"SpacesInsideACellAreKept", "k\t ru \ten\n", "k", PseudoLanguage::Russian,
                  " ru "},
        ParseCase{"EmptyCellInTheMiddleIsAnEmptyText", "k\tru\t\tes\n", "k",
                  PseudoLanguage::English, ""},
        ParseCase{"ColumnsAfterTheSixteenthAreIgnored",
                  "k\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\textra\tmore\n", "k",
                  PseudoLanguage::Indonesian, "16"},
        ParseCase{"ThaiTextIsKeptByteForByte",
                  "k\tru\ten\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t"
                  "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5\n",
                  "k", PseudoLanguage::Thai,
                  "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, DuplicateKeyKeepsItsFirstLineAndIsReported) {
  LogCapture log;
  // Only the second line reaches the SpanishUA column. That tells dropping the whole repeated line
  // apart from merging it: a merge would leave "first" in English but give SpanishUA the text
  // "second".
  Localization loc(TableLoader(kHeader + "k\tfirst\tfirst\nk\tsecond\tsecond\tsecond\n"));
  loc.Load(Localization::TablePath, {});
  loc.SetLanguage(PseudoLanguage::English);
  EXPECT_EQ(loc.Get("k"), "first");
  loc.SetLanguage(PseudoLanguage::SpanishUA);
  EXPECT_FALSE(loc.Has("k")) << "the second line must not fill the first line's gaps";
  EXPECT_EQ(loc.DuplicateKeys(), std::vector<std::string>{"k"});
  // One warning is expected for the repeated line, not one for each of its three texts.
  EXPECT_EQ(log.At(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(LocalizationTest, ReloadingReplacesTheOldTexts) {
  std::string table = kHeader + "old\tru\n";
  // The loader captures the table by reference, so assigning to it below changes what the second
  // Load reads from the same Localization.
  Localization loc([&table](const std::string&) -> std::optional<std::string> { return table; });
  loc.Load(Localization::TablePath, {});
  table = kHeader + "new\tru\n";
  loc.Load(Localization::TablePath, {});
  loc.SetLanguage(PseudoLanguage::Russian);
  EXPECT_TRUE(loc.Has("new"));
  EXPECT_FALSE(loc.Has("old"));
}

TEST_F(LocalizationTest, LoadAsksForThePathAndCallsBack) {
  std::vector<std::string> asked;
  // A table with nothing but its header still counts as loaded. The recorded list also shows that
  // the loader is asked exactly once, with the path unchanged.
  Localization loc(TableLoader(kHeader, &asked));
  int calls = 0;
  loc.Load("Localizations/localization", [&calls] { ++calls; });
  EXPECT_EQ(asked, std::vector<std::string>{"Localizations/localization"});
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loc.Loaded());
}

TEST_F(LocalizationTest, MissingTableIsLoggedCallsBackAndShowsKeys) {
  LogCapture log;
  Localization loc(MissingLoader());
  int calls = 0;
  // The callback runs even when loading fails, so code waiting for it can continue. The error list
  // is compared before Init and Get are called, because a failed lookup logs errors of its own.
  loc.Load(Localization::TablePath, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(loc.Loaded());
  EXPECT_EQ(log.At(engine::LogLevel::Error),
            std::vector<std::string>{
                "Localization Load Failed :: can't load file Localizations/localization"});

  loc.Init(SystemLanguage::German);
  // The chosen language and the table in use are separate. CurrentLang keeps the choice of German
  // although there is no table to switch to, while GetLanguage describes the table and stays
  // Unknown.
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::German);
  EXPECT_EQ(loc.GetLanguage(), PseudoLanguage::Unknown) << "no table became current";
  EXPECT_FALSE(loc.Has("btn_ok"));
  EXPECT_EQ(loc.Get("btn_ok"), "btn_ok");
}

// Load alone makes the first column's table current, so lookups already work before Init or
// SetLanguage has chosen a language.
TEST_F(LocalizationTest, FirstTableIsCurrentRightAfterLoading) {
  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Load(Localization::TablePath, {});
  EXPECT_EQ(loc.GetLanguage(), PseudoLanguage::Russian);
  EXPECT_EQ(loc.Get("k"), "t1");
}

TEST_F(LocalizationTest, FileLoaderReadsACrLfTableFromAContentFolder) {
  Localization loc(
      Localization::FileTextLoader(std::string(ME_TEST_DATA_DIR) + "/localization/crlf"));
  // Init loads the table as well as choosing the language, so no separate Load is needed. The
  // later SetLanguage works on the texts already read.
  loc.Init(SystemLanguage::English);
  EXPECT_EQ(loc.Get("greeting"), "Hello");
  EXPECT_EQ(loc.Get("two_lines"), "Two\nlines");
  loc.SetLanguage(PseudoLanguage::Russian);
  EXPECT_EQ(loc.Get("two_lines"),
            "\xD0\x94\xD0\xB2\xD0\xB5\n\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB8");
}

TEST_F(LocalizationTest, DefaultLoaderReadsTheContentFolderTheGameWasGiven) {
  engine::Resources& resources = engine::Resources::Default();
  // The default Resources object is shared by the whole process, so its root is remembered here
  // and put back below. The BuiltInTable tests later rely on the default loader finding the game's
  // own content.
  const std::filesystem::path before = resources.Root();
  resources.SetRoot(std::string(ME_TEST_DATA_DIR) + "/localization/crlf");
  Localization loc;
  loc.Init(SystemLanguage::English);
  // The root can be restored before the lookup because Init has already read the table; Get works
  // from the loaded texts and not from the file.
  resources.SetRoot(before);
  EXPECT_EQ(loc.Get("greeting"), "Hello");
}

TEST_F(LocalizationTest, FileLoaderGivesNothingForAMissingFile) {
  auto load = Localization::FileTextLoader(std::string(ME_TEST_DATA_DIR) + "/localization/none");
  // A missing file has to give no value and not an empty string, since that is what lets Load tell
  // a failure from an empty table.
  EXPECT_FALSE(load(Localization::TablePath).has_value());
}

// ----- Languages, their order and locale codes -----

struct LanguageRow {
  PseudoLanguage lang;
  // Zero-based place in the table, one less than the language's column number after the key.
  int index;
  const char* locale;
};

// The same order is visible through Languages(), GetIndex and each table's own index field. All
// three are compared with one list, so a language added or moved in one place alone makes this
// fail.
TEST_F(LocalizationTest, LanguagesHaveTheTableOrderAndLocaleCodes) {
  const std::vector<LanguageRow> rows = {
      {PseudoLanguage::Russian, 0, "ru"},         {PseudoLanguage::English, 1, "en"},
      {PseudoLanguage::SpanishUA, 2, "es-eu"},    {PseudoLanguage::SpanishLAT, 3, "es-la"},
      {PseudoLanguage::PortugueseEU, 4, "pt-eu"}, {PseudoLanguage::PortugueseBR, 5, "pt-br"},
      {PseudoLanguage::French, 6, "fr"},          {PseudoLanguage::German, 7, "de"},
      {PseudoLanguage::Japanese, 8, "ja"},        {PseudoLanguage::Korean, 9, "ko"},
      {PseudoLanguage::ChineseCN, 10, "zh-s"},    {PseudoLanguage::ChineseTW, 11, "zh-t"},
      {PseudoLanguage::Turkish, 12, "tr"},        {PseudoLanguage::Thai, 13, "th"},
      {PseudoLanguage::Italian, 14, "it"},        {PseudoLanguage::Indonesian, 15, "id"},
  };
  Localization loc(TableLoader(kHeader));
  loc.Load(Localization::TablePath, {});
  // Stops here when the counts differ, because the loop below indexes Languages() by the rows of
  // this list.
  ASSERT_EQ(loc.Languages().size(), rows.size());
  for (const auto& row : rows) {
    SCOPED_TRACE(PseudoLanguageName(row.lang));
    EXPECT_EQ(loc.Languages()[static_cast<size_t>(row.index)], row.lang);
    EXPECT_EQ(loc.GetIndex(row.lang), row.index);
    EXPECT_EQ(loc.GetLocale(row.lang), row.locale);
    // Each language has a table even when the file holds only its header. The pointer is asserted
    // because the next two checks read through it.
    ASSERT_NE(loc.Table(row.lang), nullptr);
    EXPECT_EQ(loc.Table(row.lang)->index, row.index);
    EXPECT_EQ(loc.Table(row.lang)->sysLang, row.lang);
  }
  // Unknown has no column. Its index of -1 must be tested for before it is used to reach into a
  // list.
  EXPECT_EQ(loc.GetIndex(PseudoLanguage::Unknown), -1);
  EXPECT_EQ(loc.GetLocale(PseudoLanguage::Unknown), "");
}

// These numbers do not follow the table order: Russian is 2 but has index 0, and ChineseCN is 12
// but has index 10. A cast therefore cannot stand in for GetIndex, and inserting an enumerator in
// the middle would shift the values after it.
TEST_F(LocalizationTest, PseudoLanguageKeepsItsNumbers) {
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Unknown), 0);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::English), 1);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Russian), 2);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::SpanishLAT), 3);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::SpanishUA), 4);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::PortugueseEU), 5);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::PortugueseBR), 6);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::French), 7);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::German), 8);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Japanese), 9);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Korean), 10);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::ChineseTW), 11);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::ChineseCN), 12);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Turkish), 13);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Thai), 14);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Italian), 15);
  EXPECT_EQ(static_cast<int>(PseudoLanguage::Indonesian), 16);
}

// ----- Choosing the language from the device -----

struct DeviceCase {
  const char* name;
  std::string localeName;  // as LANG would hold it
  SystemLanguage system;
  // Can be narrower than the system language, which has a single Portuguese and a single Spanish
  // where the table has two columns for each.
  PseudoLanguage chosen;
};

class DeviceLanguage : public LocalizationTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguage, ChoosesTheGameLanguage) {
  const DeviceCase& c = GetParam();
  // Only LANG is set in this environment; every other variable reads as null. The returned pointer
  // belongs to the test parameter, which outlives the call.
  SystemLanguage system = SystemLanguageFromEnvironment([&c](const char* var) -> const char* {
    return std::string(var) == "LANG" ? c.localeName.c_str() : nullptr;
  });
  EXPECT_EQ(system, c.system) << SystemLanguageName(system);

  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Init(system);
  EXPECT_EQ(loc.CurrentLang(), c.chosen);
  EXPECT_EQ(loc.GetLanguage(), c.chosen);
  // Ties the chosen language to its column: PortugueseEU has index 4, so the text must be "t5".
  EXPECT_EQ(loc.Get("k"), "t" + std::to_string(loc.GetIndex(c.chosen) + 1));
}

// For Portuguese and Spanish the region is ignored. For Chinese it decides: TW and HK give
// traditional and CN and SG simplified, but a Hant script tag wins over the region, as in
// "zh-Hant-SG". Encodings and modifiers after the code are ignored, "_" and "-" both separate its
// parts, and a language without a column falls back to English.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceLanguage,
    ::testing::Values(
        DeviceCase{"BrazilianPortugueseGetsPortugal", "pt_BR.UTF-8", SystemLanguage::Portuguese,
                   PseudoLanguage::PortugueseEU},
        DeviceCase{"PortugalPortuguese", "pt_PT.UTF-8", SystemLanguage::Portuguese,
                   PseudoLanguage::PortugueseEU},
        DeviceCase{"MexicanSpanishGetsSpain", "es_MX.UTF-8", SystemLanguage::Spanish,
                   PseudoLanguage::SpanishUA},
        DeviceCase{"LatinAmericanSpanishTagGetsSpain", "es-419", SystemLanguage::Spanish,
                   PseudoLanguage::SpanishUA},
        DeviceCase{"DutchGetsEnglish", "nl_NL.UTF-8", SystemLanguage::Dutch,
                   PseudoLanguage::English},
        DeviceCase{"UkrainianGetsEnglish", "uk_UA.UTF-8", SystemLanguage::Ukrainian,
                   PseudoLanguage::English},
        DeviceCase{"PosixLocaleGetsEnglish", "C", SystemLanguage::Unknown, PseudoLanguage::English},
        DeviceCase{"CUtf8GetsEnglish", "C.UTF-8", SystemLanguage::Unknown, PseudoLanguage::English},
        DeviceCase{"UnsetGetsEnglish", "", SystemLanguage::Unknown, PseudoLanguage::English},
        DeviceCase{"Russian", "ru_RU.UTF-8", SystemLanguage::Russian, PseudoLanguage::Russian},
        DeviceCase{"AmericanEnglish", "en_US.UTF-8", SystemLanguage::English,
                   PseudoLanguage::English},
        DeviceCase{"French", "fr_CA.UTF-8", SystemLanguage::French, PseudoLanguage::French},
        DeviceCase{"GermanWithModifier", "de_DE@euro", SystemLanguage::German,
                   PseudoLanguage::German},
        DeviceCase{"Japanese", "ja_JP.UTF-8", SystemLanguage::Japanese, PseudoLanguage::Japanese},
        DeviceCase{"Korean", "ko_KR.UTF-8", SystemLanguage::Korean, PseudoLanguage::Korean},
        DeviceCase{"TaiwanChineseIsTraditional", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional,
                   PseudoLanguage::ChineseTW},
        DeviceCase{"HongKongChineseIsTraditional", "zh_HK.UTF-8",
                   SystemLanguage::ChineseTraditional, PseudoLanguage::ChineseTW},
        DeviceCase{"HantScriptIsTraditional", "zh-Hant-SG", SystemLanguage::ChineseTraditional,
                   PseudoLanguage::ChineseTW},
        DeviceCase{"MainlandChineseIsSimplified", "zh_CN.UTF-8", SystemLanguage::ChineseSimplified,
                   PseudoLanguage::ChineseCN},
        DeviceCase{"SingaporeChineseIsSimplified", "zh_SG", SystemLanguage::ChineseSimplified,
                   PseudoLanguage::ChineseCN},
        DeviceCase{"PlainChineseIsSimplified", "zh", SystemLanguage::Chinese,
                   PseudoLanguage::ChineseCN},
        DeviceCase{"Turkish", "tr_TR.UTF-8", SystemLanguage::Turkish, PseudoLanguage::Turkish},
        DeviceCase{"Thai", "th_TH.UTF-8", SystemLanguage::Thai, PseudoLanguage::Thai},
        DeviceCase{"Italian", "it_IT.UTF-8", SystemLanguage::Italian, PseudoLanguage::Italian},
        DeviceCase{"Indonesian", "id_ID.UTF-8", SystemLanguage::Indonesian,
                   PseudoLanguage::Indonesian},
        DeviceCase{"OldIndonesianCode", "in_ID", SystemLanguage::Indonesian,
                   PseudoLanguage::Indonesian},
        DeviceCase{"CaseDoesNotMatter", "PT_br.utf8", SystemLanguage::Portuguese,
                   PseudoLanguage::PortugueseEU}),
    [](const auto& info) { return std::string(info.param.name); });

struct EnvironmentCase {
  const char* name;
  // A variable left out of the map is unset, which differs from one present with an empty value.
  std::map<std::string, std::string> vars;
  SystemLanguage expected;
};

// Needs no LocalizationTest underneath, as it only turns variables into a system language and
// never touches the forced language.
class EnvironmentOrder : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentOrder, FirstSetVariableWins) {
  const EnvironmentCase& c = GetParam();
  // Gives null for an absent variable and otherwise a pointer into the parameter's map, which
  // stays valid for the whole test.
  auto read = [&c](const char* name) -> const char* {
    auto it = c.vars.find(name);
    return it == c.vars.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(SystemLanguageFromEnvironment(read), c.expected);
}

// The order is LC_ALL, LC_MESSAGES, LANG. An empty value is passed over, so LANG still decides.
// The value "C" counts as set and ends the search: with LC_ALL=C and LANG=ru_RU the result is
// Unknown, not Russian.
INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentOrder,
    ::testing::Values(
        EnvironmentCase{"LcAllBeforeTheOthers",
                        {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}},
                        SystemLanguage::Japanese},
        EnvironmentCase{"LcMessagesBeforeLang",
                        {{"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}},
                        SystemLanguage::German},
        EnvironmentCase{"LangAlone", {{"LANG", "fr_FR"}}, SystemLanguage::French},
        EnvironmentCase{
            "EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "th_TH"}}, SystemLanguage::Thai},
        EnvironmentCase{"NothingSet", {}, SystemLanguage::Unknown},
        EnvironmentCase{
            "LcAllCOverridesLang", {{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, SystemLanguage::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, LatinAmericanAndBrazilianColumnsAreLoadedButNeverChosenByDevice) {
  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Init(SystemLanguage::English);
  // Tries each system language by number, from 0 up to Unknown. This relies on Unknown being the
  // last enumerator, so a language numbered after it would not be tried.
  for (int s = 0; s <= static_cast<int>(SystemLanguage::Unknown); ++s) {
    loc.InitLang(static_cast<SystemLanguage>(s));
    EXPECT_NE(loc.CurrentLang(), PseudoLanguage::SpanishLAT);
    EXPECT_NE(loc.CurrentLang(), PseudoLanguage::PortugueseBR);
  }
  // SetLanguage still reaches both columns. PortugueseBR has index 5 and so gives "t6"; SpanishLAT
  // has index 3 and gives "t4".
  loc.SetLanguage(PseudoLanguage::PortugueseBR);
  EXPECT_EQ(loc.Get("k"), "t6");
  loc.SetLanguage(PseudoLanguage::SpanishLAT);
  EXPECT_EQ(loc.Get("k"), "t4");
}

TEST_F(LocalizationTest, InitLangWithALanguageOutsideTheListChoosesEnglish) {
  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Load(Localization::TablePath, {});
  loc.InitLang(PseudoLanguage::Unknown);
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::English);
  // The value 99 belongs to no enumerator. Like Unknown it is missing from Languages(), and both
  // end in English instead of leaving the previous choice in place.
  loc.InitLang(static_cast<PseudoLanguage>(99));
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::English);
  loc.InitLang(PseudoLanguage::Thai);
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::Thai);
}

// ----- The command line's --lang -----

struct CodeCase {
  const char* code;
  // Nothing means the code is rejected.
  std::optional<PseudoLanguage> lang;
};

class LanguageCode : public LocalizationTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(LanguageCode, NamesItsLanguage) {
  EXPECT_EQ(Localization::LanguageFromCode(GetParam().code), GetParam().lang);
}

// Each locale code from the table is accepted, and the bare codes es, pt and zh give the same
// variants a device would get. Letter case, "_" for "-" and surrounding spaces make no difference.
// Matching is otherwise exact: "e", "english" and "zh-x" are refused, so an unknown variant does
// not fall back to its base language.
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageCode,
    ::testing::Values(
        CodeCase{"ru", PseudoLanguage::Russian}, CodeCase{"en", PseudoLanguage::English},
        CodeCase{"es-eu", PseudoLanguage::SpanishUA}, CodeCase{"es-la", PseudoLanguage::SpanishLAT},
        CodeCase{"pt-eu", PseudoLanguage::PortugueseEU},
        CodeCase{"pt-br", PseudoLanguage::PortugueseBR}, CodeCase{"fr", PseudoLanguage::French},
        CodeCase{"de", PseudoLanguage::German}, CodeCase{"ja", PseudoLanguage::Japanese},
        CodeCase{"ko", PseudoLanguage::Korean}, CodeCase{"zh-s", PseudoLanguage::ChineseCN},
        CodeCase{"zh-t", PseudoLanguage::ChineseTW}, CodeCase{"tr", PseudoLanguage::Turkish},
        CodeCase{"th", PseudoLanguage::Thai}, CodeCase{"it", PseudoLanguage::Italian},
        CodeCase{"id", PseudoLanguage::Indonesian}, CodeCase{"es", PseudoLanguage::SpanishUA},
        CodeCase{"pt", PseudoLanguage::PortugueseEU}, CodeCase{"zh", PseudoLanguage::ChineseCN},
        CodeCase{"zh-cn", PseudoLanguage::ChineseCN}, CodeCase{"zh-tw", PseudoLanguage::ChineseTW},
        CodeCase{"zh_TW", PseudoLanguage::ChineseTW}, CodeCase{"ZH-T", PseudoLanguage::ChineseTW},
        CodeCase{"pt_BR", PseudoLanguage::PortugueseBR}, CodeCase{" ja ", PseudoLanguage::Japanese},
        CodeCase{"nl", std::nullopt}, CodeCase{"", std::nullopt}, CodeCase{"english", std::nullopt},
        CodeCase{"zh-x", std::nullopt}, CodeCase{"e", std::nullopt}),
    [](const auto& info) {
      std::string name;
      // Codes contain characters a googletest name may not have, so those become underscores. The
      // cast is needed because isalnum is undefined for negative char values.
      for (char ch : std::string(info.param.code))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      // The index keeps names unique even if two codes become the same after replacement, and
      // gives the empty code a usable name: "zh-s" becomes "c10_zh_s" and "" becomes "c26_".
      return "c" + std::to_string(info.index) + "_" + name;
    });

TEST_F(LocalizationTest, ForcedCodeWinsOverTheDeviceLanguage) {
  // The code has to be forced before Init, which is where the language is chosen. The call is
  // static, so it works before any Localization exists.
  ASSERT_TRUE(Localization::ForceLanguageCode("th"));
  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Init(SystemLanguage::Russian);
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::Thai);
  // Thai has index 13, hence the fourteenth text.
  EXPECT_EQ(loc.Get("k"), "t14");
}

TEST_F(LocalizationTest, ForcedCodeCanChooseTheBrazilianColumn) {
  // Forcing skips the device mapping, so it can select a column that no system language leads to.
  ASSERT_TRUE(Localization::ForceLanguageCode("pt-br"));
  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Init(SystemLanguage::English);
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::PortugueseBR);
}

TEST_F(LocalizationTest, UnknownCodeWarnsAndLeavesTheDeviceLanguage) {
  LogCapture log;
  // A valid code is forced first so that the next call shows what a bad one does: it removes the
  // earlier choice instead of leaving Japanese in force.
  ASSERT_TRUE(Localization::ForceLanguageCode("ja"));
  EXPECT_FALSE(Localization::ForceLanguageCode("xx"));
  EXPECT_FALSE(Localization::ForcedLanguage().has_value()) << "an unknown code forces nothing";
  ASSERT_EQ(log.At(engine::LogLevel::Warning).size(), 1u);
  // The warning has to quote the rejected code, so that a mistyped option can be recognised in the
  // log.
  EXPECT_NE(log.At(engine::LogLevel::Warning)[0].find("\"xx\""), std::string::npos);

  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  loc.Init(SystemLanguage::Korean);
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::Korean);
}

// ----- Lookups -----

TEST_F(LocalizationTest, MissingKeyLogsTwoErrorsAndShowsTheKey) {
  // The row has only a Russian text, so the key exists in the file but not in English. Such a gap
  // is treated as a missing key, with no fallback to Russian.
  Localization loc(TableLoader(kHeader + "k\tru\n"));
  loc.Init(SystemLanguage::English);
  // Capturing starts after Init so that the exact list below holds only what the lookup logs. Both
  // lines come from Get; Has stays silent, so it can be used to probe for a key.
  LogCapture log;
  EXPECT_FALSE(loc.Has("k"));
  EXPECT_EQ(loc.Get("k"), "k");
  EXPECT_EQ(
      log.At(engine::LogLevel::Error),
      (std::vector<std::string>{"Get key 1k", "Localization.Get: not found value for key=k"}));
}

TEST_F(LocalizationTest, PresentKeyLogsNothing) {
  Localization loc(TableLoader(kHeader + "k\tru\ten\n"));
  loc.Init(SystemLanguage::English);
  LogCapture log;
  EXPECT_EQ(loc.Get("k"), "en");
  // A tag with no placeholder to fill is ignored without a log line.
  EXPECT_EQ(loc.Get("k", {"a"}), "en");
  EXPECT_TRUE(log.lines.empty());
}

struct TagCase {
  const char* name;
  std::string text;
  // The first tag fills "%tag", and the tag at position n, counted from 1, fills "%tag" followed
  // by n for n of 2 or more.
  std::vector<std::string> tags;
  std::string expected;
};

class TagForm : public LocalizationTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagForm, FillsPlaceholdersFromTheLastTag) {
  const TagCase& c = GetParam();
  // The text is placed in the first column after the key, which is why Russian is chosen below. A
  // tab in a case's text would split it into two cells.
  Localization loc(TableLoader(kHeader + "k\t" + c.text + "\n"));
  loc.Init(SystemLanguage::Russian);
  EXPECT_EQ(loc.Get("k", c.tags), c.expected);
}

// The order of filling matters because "%tag" is also the start of "%tag2". For "%tag2%tag" with A
// and B, the last tag goes first and gives "B%tag", then "BA"; starting with the first tag would
// give "A2A". With one tag, "%tag2" becomes "A2" for the same reason. Inserted values are not
// searched again for the same placeholder, so a value that contains "%tag" cannot loop.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagForm,
    ::testing::Values(
        TagCase{"TwoTagsFillBothPlaceholders", "%tag of %tag2", {"3", "10"}, "3 of 10"},
        TagCase{"LongPlaceholderIsNotCutApart", "%tag2%tag", {"A", "B"}, "BA"},
        TagCase{"SameTagTwice", "%tag and %tag", {"x"}, "x and x"},
        TagCase{"NoTagsLeavesTheText", "%tag stays", {}, "%tag stays"},
        TagCase{"OneTagFillsTheLongOnesTooWithASuffix", "%tag2", {"A"}, "A2"},
        TagCase{"ThreeTags", "%tag3-%tag2-%tag", {"a", "b", "c"}, "c-b-a"},
        TagCase{"TwelveTagsFillTheTwoDigitPlaceholder",
                "%tag12|%tag2|%tag",
                {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11"},
                "t11|t1|t0"},
        TagCase{"TagValueMayContainThePrefixWithoutLooping", "%tag", {"%tag%tag"}, "%tag%tag"},
        TagCase{"TextWithoutPlaceholders", "plain", {"a", "b"}, "plain"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, TagFormOfAMissingKeyShowsTheKey) {
  Localization loc(TableLoader(kHeader));
  loc.Init(SystemLanguage::English);
  LogCapture log;
  // The key comes back as it is, and the tag form logs the same number of errors as the plain one.
  EXPECT_EQ(loc.Get("absent", {"1", "2"}), "absent");
  EXPECT_EQ(log.At(engine::LogLevel::Error).size(), 2u);
}

// ----- Language changes -----

TEST_F(LocalizationTest, LanguageChangeNotifiesSubscribersInOrder) {
  Localization loc(TableLoader(kHeader + FullLine("k", "t")));
  EXPECT_EQ(loc.OnLanguageChanged.Count(), 1u) << "starts with a handler that does nothing";
  std::vector<std::string> calls;
  // Looks up a text from inside the notification, which proves that the new table is already
  // current when subscribers run: French has index 6, so the handler must see "t7".
  loc.OnLanguageChanged.Subscribe([&] { calls.push_back("a:" + loc.Get("k")); });
  auto token = loc.OnLanguageChanged.Subscribe([&] { calls.push_back("b"); });
  loc.Init(SystemLanguage::French);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:t7", "b"}));
  EXPECT_TRUE(loc.OnLanguageChanged.Unsubscribe(token));
  // A token works once; removing it again reports false.
  EXPECT_FALSE(loc.OnLanguageChanged.Unsubscribe(token));
  calls.clear();
  loc.SetLanguage(PseudoLanguage::German);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:t8"}));
}

TEST_F(LocalizationTest, ThrowingSubscriberIsLoggedAndDoesNotEscape) {
  Localization loc(TableLoader(kHeader));
  // One failing subscriber must not break a language change for its caller. The exception is
  // caught and its message logged, and the new language stays chosen.
  loc.OnLanguageChanged.Subscribe([] { throw std::runtime_error("boom"); });
  LogCapture log;
  EXPECT_NO_THROW(loc.SetLanguage(PseudoLanguage::English));
  ASSERT_EQ(log.At(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.At(engine::LogLevel::Error)[0].find("boom"), std::string::npos);
  EXPECT_EQ(loc.CurrentLang(), PseudoLanguage::English);
}

// ----- The content checker's report -----

TEST_F(LocalizationTest, MissingKeysListsKeysAbsentOrIncomplete) {
  // The second key has texts for Russian and English only, which leaves fourteen of the sixteen
  // languages without one.
  Localization loc(TableLoader(kHeader + FullLine("full", "t") + "partial\tru\ten\n"));
  loc.Load(Localization::TablePath, {});
  // A key counts as missing as soon as one language lacks it. The result is in alphabetical order,
  // not in the order the keys are written here.
  EXPECT_EQ(loc.MissingKeys({"full", "partial", "absent"}),
            (std::vector<std::string>{"absent", "partial"}));
  EXPECT_TRUE(loc.MissingKeys({"full"}).empty());
  EXPECT_EQ(loc.LanguagesMissing("partial").size(), 14u);
  // The languages come in table order, so the first gap is the third column.
  EXPECT_EQ(loc.LanguagesMissing("partial").front(), PseudoLanguage::SpanishUA);
  EXPECT_EQ(loc.LanguagesMissing("absent").size(), 16u);
}

TEST_F(LocalizationTest, MissingKeysBeforeAnyTableListsEveryKey) {
  Localization loc(MissingLoader());
  LogCapture log;
  loc.Load(Localization::TablePath, {});
  // With no table loaded, every key is reported. An empty list would make a failed load look like
  // a complete translation.
  EXPECT_EQ(loc.MissingKeys({"a", "b"}), (std::vector<std::string>{"a", "b"}));
}

// ----- TranslateByKey -----

class TranslateByKeyTest : public LocalizationTest {
 protected:
  // The order matters. The scenes are shut down first, while the components' source is still set.
  // The static source is then cleared, because it can hold a lambda that refers to a local
  // variable of the finished test. The base class runs last to clear the forced language.
  void TearDown() override {
    scenes.Shutdown();
    TranslateByKey::SetLocalizationSource({});
    LocalizationTest::TearDown();
  }
  // Plays one engine frame with its phases in order, so that a component is started before its
  // first update.
  void Frame() {
    scenes.RunStarts();
    scenes.RunUpdate();
    scenes.RunLateUpdate();
    scenes.EndOfFrame();
  }
  engine::SceneManager scenes;
};

TEST_F(TranslateByKeyTest, WaitsForTheLocalizationThenSetsTheTextOnce) {
  Localization loc(TableLoader(kHeader + "title\t\xD0\x9C\xD0\xB8\xD1\x80\tWorld\n"));
  loc.Init(SystemLanguage::English);
  const Localization* available = nullptr;
  // The source is read through a reference, so the test can make the localization appear later by
  // assigning to the pointer. Until then it gives null, which the component must accept.
  TranslateByKey::SetLocalizationSource([&available] { return available; });

  std::vector<std::string> texts;
  auto* t = scenes.CreateNode("label")->AddComponent<TranslateByKey>(
      "title", [&texts](const std::string& s) { texts.push_back(s); });
  // Two frames pass without a localization, to show that the component keeps waiting instead of
  // giving up or writing the key to the label.
  Frame();
  Frame();
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(t->Translated());

  // From here the source gives a localization, and the next frame must set the text.
  available = &loc;
  Frame();
  EXPECT_EQ(texts, std::vector<std::string>{"World"});
  loc.SetLanguage(PseudoLanguage::Russian);
  Frame();
  EXPECT_EQ(texts.size(), 1u) << "a later language change is not followed";
  EXPECT_TRUE(t->Translated());
}

TEST_F(TranslateByKeyTest, MissingKeyPutsTheKeyOnTheLabel) {
  Localization loc(TableLoader(kHeader));
  loc.Init(SystemLanguage::English);
  LogCapture log;
  std::string text;
  auto* t = scenes.CreateNode("label")->AddComponent<TranslateByKey>(
      "no_such_key", [&text](const std::string& s) { text = s; });
  // Uses the component's own source instead of the static one. It has to be set before the first
  // frame, when the component looks for its localization.
  t->source = [&loc] { return &loc; };
  Frame();
  EXPECT_EQ(text, "no_such_key");
}

// ----- The built-in table -----

bool HasCodePointIn(const std::string& s, char32_t from, char32_t to) {
  // Decodes UTF-8 by hand, taking the length from the top bits of the first byte and six bits from
  // each byte after it. For D0 94 the first byte gives 0x10 << 6 = 0x400 and the second 0x14, so
  // the code point is 0x414, inside the Cyrillic range 0x0400 to 0x04FF.
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A stray or cut-off byte keeps these defaults: it counts as code point 0 and is stepped over
    // alone. The loop therefore always moves forward and never reads past the end.
    char32_t cp = 0;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
      len = 4;
    }
    if (cp >= from && cp <= to) return true;
    i += len;
  }
  return false;
}

// Returns a multiset, so two texts compare equal when they use the same placeholders equally
// often, in whatever order. A translation may move "%tag2" before "%tag" but may not drop or
// repeat one.
std::multiset<std::string> Placeholders(const std::string& s) {
  std::multiset<std::string> out;
  for (size_t i = s.find('{'); i != std::string::npos; i = s.find('{', i + 1)) {
    size_t end = s.find('}', i);
    // A brace that is never closed is not taken as a placeholder.
    if (end != std::string::npos) out.insert(s.substr(i, end - i + 1));
  }
  for (size_t i = s.find(Localization::TAG); i != std::string::npos;
       i = s.find(Localization::TAG, i + 1)) {
    // The digits after the tag belong to the placeholder, so "%tag of %tag2" gives "%tag" and
    // "%tag2" and not the same one twice.
    size_t end = i + Localization::TAG.size();
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    out.insert(s.substr(i, end - i));
  }
  return out;
}

int AsciiLetters(const std::string& s) {
  int n = 0;
  for (char c : s)
    if (std::isalpha(static_cast<unsigned char>(c))) ++n;
  return n;
}

// Reads the file in binary mode so that carriage returns survive on every platform and can be
// checked for. A file that cannot be opened gives an empty string, which the caller asserts
// against.
std::string ReadBuiltInTable() {
  std::ifstream in(std::string(ME_CONTENT_DIR) + "/Localizations/localization.tsv",
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the raw file instead of going through Localization, because the loader accepts short
// lines, carriage returns and repeated keys that the shipped table must not contain.
TEST(BuiltInTable, EveryKeyIsUniqueAndHasAllSixteenTexts) {
  const std::string text = ReadBuiltInTable();
  ASSERT_FALSE(text.empty());
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("key\t", 0), 0u) << "the first line is the header";
  std::set<std::string> keys;
  // Starts at 1 for the header already read, so the number in a failure message is the line number
  // in the file.
  int row = 1;
  while (std::getline(lines, line)) {
    ++row;
    if (line.empty()) continue;
    SCOPED_TRACE("line " + std::to_string(row) + ": " + line.substr(0, line.find('\t')));
    EXPECT_EQ(line.find('\r'), std::string::npos);
    std::vector<std::string> cells;
    std::istringstream cellStream(line);
    std::string cell;
    while (std::getline(cellStream, cell, '\t')) cells.push_back(cell);
    // getline gives no cell after a final tab, so a line whose last text is empty yields only 16
    // cells and fails here. Empty texts further left keep the count at 17 and are found by the
    // loop below.
    ASSERT_EQ(cells.size(), 17u) << "a key and sixteen texts";
    EXPECT_TRUE(keys.insert(cells[0]).second) << "duplicate key";
    for (size_t c = 1; c < cells.size(); ++c) EXPECT_FALSE(cells[c].empty()) << "column " << c;
  }
}

TEST(BuiltInTable, LoadsWithoutDuplicatesAndKnowsEveryCodeKey) {
  Localization loc;  // the default loader reads the built-in content folder
  LogCapture log;
  loc.Init(SystemLanguage::English);
  ASSERT_TRUE(loc.Loaded());
  EXPECT_TRUE(loc.DuplicateKeys().empty());
  // Putting the keys in a set removes repeats, so comparing the two sizes reveals a key listed
  // twice.
  std::set<std::string> codeKeys(TextKeys::All.begin(), TextKeys::All.end());
  EXPECT_EQ(codeKeys.size(), TextKeys::All.size()) << "a key is listed twice in TextKeys::All";
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // missing keys.
  EXPECT_EQ(loc.MissingKeys(codeKeys), std::vector<std::string>{});
}

// Collects every text key the content tables name: the values of the fields "name" (game
// events) and of those ending in "Name" (creatureName, epochName, planetName, missionName).
void CollectContentKeys(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& field = it.key();
      // The comparison respects case, so "creatureName" matches but "username" does not. A field
      // called just "Name" does not match either, since something must stand before the ending.
      bool named =
          field == "name" || (field.size() > 4 && field.compare(field.size() - 4, 4, "Name") == 0);
      // Only a string is taken as a key. A matching field that holds an object or array is
      // searched like every other one, so keys at all depths are found.
      if (it->is_string() && named)
        out.insert(it->get<std::string>());
      else
        CollectContentKeys(*it, out);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectContentKeys(e, out);
  }
}

TEST(BuiltInTable, KnowsEveryNameOfTheContentTables) {
  std::set<std::string> keys;
  for (const char* table :
       {"Creatures", "Epochs", "Planets", "Missions", "GameEvents", "KillableCreatures"}) {
    std::ifstream in(std::string(ME_CONTENT_DIR) + "/Data/" + table + ".json");
    ASSERT_TRUE(in) << table;
    // With exceptions turned off, text that is not valid JSON gives a discarded value. That is
    // neither object nor array, so it adds no keys.
    CollectContentKeys(nlohmann::json::parse(in, nullptr, false), keys);
  }
  EXPECT_TRUE(keys.count("creature_microbe")) << "the content's names were not collected";
  Localization loc;
  LogCapture log;
  loc.Init(SystemLanguage::English);
  EXPECT_EQ(loc.MissingKeys(keys), std::vector<std::string>{});
}

// The language must have a table, as the pointer is used without a check. A key it lacks gives an
// empty string, which then fails the script check.
std::string TextOf(const Localization& loc, PseudoLanguage lang, const std::string& key) {
  const LangData* table = loc.Table(lang);
  auto it = table->cues.find(key);
  return it == table->cues.end() ? std::string() : it->second.value;
}

TEST(BuiltInTable, TextsAreTranslatedInTheirOwnScriptsWithTheSamePlaceholders) {
  Localization loc;
  LogCapture log;
  loc.Init(SystemLanguage::English);
  ASSERT_TRUE(loc.Loaded());
  const LangData* english = loc.Table(PseudoLanguage::English);
  ASSERT_NE(english, nullptr);
  struct Script {
    PseudoLanguage lang;
    char32_t from, to;
  };
  // Inclusive Unicode ranges in which each language must have at least one character. The Japanese
  // range runs from hiragana through the common ideographs, so kana or kanji will do. Both Chinese
  // columns share one range, so it cannot tell them apart. Languages in Latin script are left out,
  // as their letters would not show that a text was translated.
  const std::vector<Script> scripts = {
      {PseudoLanguage::Russian, 0x0400, 0x04FF},   {PseudoLanguage::Japanese, 0x3040, 0x9FFF},
      {PseudoLanguage::Korean, 0xAC00, 0xD7AF},    {PseudoLanguage::ChineseCN, 0x4E00, 0x9FFF},
      {PseudoLanguage::ChineseTW, 0x4E00, 0x9FFF}, {PseudoLanguage::Thai, 0x0E00, 0x0E7F},
  };
  // English serves as the reference: its keys are walked, and each other language must have the
  // same key with the same placeholders.
  for (const auto& [key, cue] : english->cues) {
    SCOPED_TRACE(key);
    for (PseudoLanguage lang : loc.Languages()) {
      const LangData* table = loc.Table(lang);
      auto it = table->cues.find(key);
      // Asserted because the next check reads through the iterator.
      ASSERT_NE(it, table->cues.end()) << PseudoLanguageName(lang);
      EXPECT_EQ(Placeholders(it->second.value), Placeholders(cue.value))
          << PseudoLanguageName(lang);
    }
    // Texts with fewer than three ASCII letters, such as "OK" or a plain number, may be the same
    // in every language, so they skip the script check. Letters inside placeholders count too:
    // "%tag" alone already has three.
    if (AsciiLetters(cue.value) < 3) continue;
    for (const auto& s : scripts)
      EXPECT_TRUE(HasCodePointIn(TextOf(loc, s.lang, key), s.from, s.to))
          << PseudoLanguageName(s.lang) << ": " << TextOf(loc, s.lang, key);
  }
}

// Characters written differently in the two Chinese scripts: each list holds only characters of
// its own script, so one turning up in the other column means the wrong script was used.
TEST(BuiltInTable, ChineseColumnsKeepToTheirScripts) {
  const std::vector<std::string> simplifiedOnly = {
      "这", "个", "们", "时", "买", "开", "关", "钱", "币", "级", "东", "说", "为", "过",
      "让", "还", "进", "选", "择", "宝", "奖", "励", "体", "广", "视", "频", "钟", "战",
      "间", "虫", "龙", "鱼", "鸟", "爱", "发", "现", "满", "场", "机", "转", "没", "够",
      "领", "费", "观", "续", "从", "头", "确", "认", "设", "线", "图", "归", "来", "欢"};
  const std::vector<std::string> traditionalOnly = {
      "這", "個", "們", "時", "買", "開", "關", "錢", "幣", "級", "東", "說", "為", "過", "讓",
      "還", "進", "選", "擇", "寶", "獎", "勵", "體", "廣", "視", "頻", "鐘", "戰", "鬥", "間",
      "蟲", "龍", "魚", "鳥", "愛", "發", "現", "滿", "場", "機", "轉", "沒", "夠", "領", "費",
      "觀", "續", "從", "頭", "確", "認", "設", "線", "圖", "歸", "來", "歡"};
  Localization loc;
  LogCapture log;
  loc.Init(SystemLanguage::English);
  const LangData* cn = loc.Table(PseudoLanguage::ChineseCN);
  const LangData* tw = loc.Table(PseudoLanguage::ChineseTW);
  ASSERT_NE(cn, nullptr);
  ASSERT_NE(tw, nullptr);
  // The lists are applied crosswise, each column being searched for the other script's characters.
  // A plain byte search is enough, because in UTF-8 one character's bytes cannot match across the
  // boundary between two others.
  for (const auto& [key, cue] : cn->cues)
    for (const auto& ch : traditionalOnly)
      EXPECT_FALSE(cue.value.find(ch) != std::string::npos) << key << " (ChineseCN): " << ch;
  for (const auto& [key, cue] : tw->cues)
    for (const auto& ch : simplifiedOnly)
      EXPECT_FALSE(cue.value.find(ch) != std::string::npos) << key << " (ChineseTW): " << ch;
}

}  // namespace
