// The terms window's texts: the language pick, the visual order of Arabic and Hebrew, the legacy
// Hindi encoding, the long labels, and the window's parts for each kind of language.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/UnicodeText.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/services/consent/GDPRWindowController.h"
#include "game/services/consent/TextRtlConverter.h"
#include "game/services/consent/UnicodeToKruti.h"
#include "game/services/consent/UserConsentLocalization.h"
#include "tests/unit/engine/io/LogCapture.h"

namespace {

// Follows the texts from the device's locale to the screen. The first tests call the language pick
// and the text converters directly and compare exact strings, since the order of characters and
// the place of line breaks are the result itself. The TermsWindow tests then build a window in a
// scene, hand it a set of texts and read back which nodes are active and how the labels are set
// up. No frames are run, so each effect must be there as soon as the call returns.
TEST(ConsentTexts, TheDeviceLanguagePicksAnEntry) {
  // An exact region wins, as with pt_PT and pt_BR. Otherwise the language decides: pt_AO gets
  // pt-PT and fr_CA gets fr-FR. "he" has to find the entry under the older code "iw", and an
  // unknown language ends at en-US.
  struct Case {
    const char* locale;
    const char* entry;
  } cases[] = {{"en_US.UTF-8", "en-US"}, {"pt_PT.UTF-8", "pt-PT"}, {"pt_BR", "pt-BR"},
               {"pt_AO", "pt-PT"},       {"he_IL.UTF-8", "iw-IL"}, {"ar_EG", "ar"},
               {"th_TH", "th"},          {"hi_IN", "hi"},          {"zh-Hans-CN", "zh-CN"},
               {"fr_CA", "fr-FR"},       {"xx_YY", "en-US"},       {"C", "en-US"}};
  for (const Case& c : cases) {
    engine::testing::LogCapture log;
    UserConsentLocalization texts(std::nullopt, c.locale);
    EXPECT_EQ(texts.GetLocalization().languageIso, c.entry) << c.locale;
    bool fellBack = std::string(c.locale) == "xx_YY";  // "C" names no language: no fault
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't find language with iso"), fellBack ? 1 : 0)
        << c.locale;
  }
  // Only the first two parts are kept, in lower case and joined by a hyphen; the region after a
  // script, the encoding and the modifier are dropped.
  EXPECT_EQ(UserConsentLocalization::LanguageIsoOf("zh-Hans-CN"), "zh-hans");
  EXPECT_EQ(UserConsentLocalization::LanguageIsoOf("pt_PT.UTF-8@euro"), "pt-pt");
  // Only a pt-BR entry: the Portuguese of Portugal finds it.
  UserConsentLocalization onlyBrazil(
      std::string(R"({"localizations":[{"languageIso":"pt-BR","GDPRHeader":"Termos"}]})"), "pt_PT");
  EXPECT_EQ(onlyBrazil.GetGDPRHeaderLocalized(), "Termos");
}

TEST(ConsentTexts, EveryEntryHasEveryText) {
  UserConsentLocalization texts(std::nullopt, "en_US");
  ASSERT_GE(texts.localizations().size(), 19u);
  for (const UserConsentLanguage& l : texts.localizations()) {
    EXPECT_FALSE(l.GDPRHeader.empty()) << l.languageIso;
    EXPECT_FALSE(l.GDPRTermsButton.empty()) << l.languageIso;
    EXPECT_FALSE(l.GDPRPrivacyButton.empty()) << l.languageIso;
    EXPECT_FALSE(l.GDPRAcceptButton.empty()) << l.languageIso;
    // Hebrew is exempt because its description does not depend on this placeholder: the next test
    // gets one from an entry with that text left empty.
    if (!l.IsHebrew()) {
      EXPECT_NE(l.GDPRDescription.find("<companyname>"), std::string::npos) << l.languageIso;
    }
  }
}

TEST(ConsentTexts, HebrewIsReversedByCharacterAndArabicIsShaped) {
  EXPECT_EQ(TextRtlConverter::SwitchRTL(""), "");
  // The order of words and letters is reversed by whole characters. Hebrew letters take two bytes
  // in UTF-8, so reversing bytes would break them.
  EXPECT_EQ(TextRtlConverter::SwitchRTL("אבג דה"), "הד גבא");
  UserConsentLanguage hebrew{"iw-IL", "תנאים", "", "תנאי שימוש", "פרטיות", "אישור"};
  EXPECT_EQ(hebrew.Header(), "םיאנת");
  std::string description = hebrew.Description("Orrisk");
  // The Latin name must still read left to right inside the reversed text, or this search would
  // fail.
  EXPECT_NE(description.find("Orrisk"), std::string::npos);
  EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 3);

  UserConsentLanguage arabic{"ar", "قبول", "", "", "", "قبول ١"};
  // Decoded first so that sizes and positions count characters, not bytes.
  std::u32string shaped = engine::unicode::Decode(arabic.Header());
  // Presentation forms, in visual order: the last letter comes first.
  ASSERT_EQ(shaped.size(), 4u);
  EXPECT_EQ(shaped.front(), U'\uFEDD');  // lam after waw stands alone
  // U+FE70 opens the second block of Arabic presentation forms; a plain letter left unshaped would
  // lie below it.
  for (char32_t c : shaped) EXPECT_GE(c, 0xFE70u);
  UserConsentLanguage digits{"ar", "2025", "", "", "", ""};
  // Digits are swapped for Arabic-Indic ones but keep their order, as numbers read left to right
  // within Arabic too.
  EXPECT_EQ(digits.Header(), "٢٠٢٥");
}

TEST(ConsentTexts, TheArabicDescriptionBreaksAroundTheNameAndTah) {
  std::string a = UserConsentLanguage::ArrangeArabicDescription("xyOrrisk zzطqq", "Orrisk");
  // A break goes one character before the name and one before the tah, giving "x", "yOrrisk z" and
  // "zطqq". The pieces are then written last first, each with its own newline, because the text is
  // in visual order and its beginning lies at the end.
  EXPECT_EQ(a, "zطqq\nyOrrisk z\nx\n");
  // The two texts differ only in the name's length: from 12 characters on, one more line is made.
  // The Hindi blocks of the window change over at the same length.
  std::string twelve =
      UserConsentLanguage::ArrangeArabicDescription("pABCDEFGHIJKL qطr", "ABCDEFGHIJKL");
  std::string eleven =
      UserConsentLanguage::ArrangeArabicDescription("pABCDEFGHIJK qطr", "ABCDEFGHIJK");
  EXPECT_EQ(std::count(twelve.begin(), twelve.end(), '\n'),
            std::count(eleven.begin(), eleven.end(), '\n') + 1);
  // Nothing to break at: the text stays one line.
  EXPECT_EQ(UserConsentLanguage::ArrangeArabicDescription("abc", "Orrisk"), "abc\n");
}

TEST(ConsentTexts, TheLegacyHindiConverterFollowsTheFontsSpelling) {
  // The font wants signs where they are drawn, not where Unicode stores them. In "कि" the vowel
  // sign moves ahead of its consonant, giving "fd". In "शर्मा" the r before the m becomes "Z" and
  // goes behind both the m and its vowel sign. At the start of a word, as in "र्क", the r stays in
  // place. Straight quotes become different opening and closing signs.
  struct Case {
    const char* unicode;
    const char* kruti;
  } cases[] = {
      {"कि", "fd"}, {"स्थिति", "fLFkfr"}, {"धर्म", "/keZ"},  {"शर्मा", "'kekZ"}, {"क्षत्रिय", "{kf=;"},
      {"१२", "ƒ„"}, {"'ab'", "^ab*"},    {"अआई", "vvkbZ"}, {"ि", "f"},        {"िक", "fd"},
      {"क्", "D"},   {"र्क", "j~d"},       {"", ""},         {"र्", "j~"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnicodeToKruti::Convert(c.unicode), c.kruti) << c.unicode;
}

// The break replaces the last space, and outer spaces are trimmed first. A label without an inner
// space stays whole however long it is, since words are not split. ToOneLine turns a newline and
// the space after it into a single space.
TEST(ConsentTexts, LongLabelsBreakAndTheWindowJoinsThemAgain) {
  EXPECT_EQ(UserConsentLocalization::BreakLongLabel("Terms of Use and more"),
            "Terms of Use and\nmore");
  EXPECT_EQ(UserConsentLocalization::BreakLongLabel(" Privacy "), "Privacy");
  EXPECT_EQ(UserConsentLocalization::BreakLongLabel("Nutzungsbedingungen "), "Nutzungsbedingungen");
  EXPECT_EQ(UserConsentLocalization::BreakLongLabel("Datenschutzerklärung"),
            "Datenschutzerklärung");
  EXPECT_EQ(GDPRWindowController::ToOneLine("Terms of Use and\n more "), "Terms of Use and more");
}

class TermsWindow : public ::testing::Test {
 protected:
  // Each call makes a new window under its own Canvas and points the member at it, so checks apply
  // to the latest one. The calls list is not cleared and gathers the results of every window shown
  // in the test.
  GDPRWindowController* Show(GDPRWindowTexts texts) {
    window = GDPRWindowController::Create(*scenes.CreateNode("Canvas"));
    window->Initialize([this](bool accepted) { calls.push_back(accepted); }, texts);
    return window;
  }
  engine::SceneManager scenes;
  GDPRWindowController* window = nullptr;
  std::vector<bool> calls;
};

TEST_F(TermsWindow, TheHeaderShowsWhatLogosThereAre) {
  // The company logo decides whether there is a header; a second logo alone opens none. Alone, the
  // company logo takes the big slot, and next to a second one the small slot.
  struct Case {
    const char* logo;
    const char* second;
    bool header, big, small;
  } cases[] = {{"", "", false, false, false},
               {"", "emoji:⭐", false, false, false},
               {"emoji:🌍", "", true, true, false},
               {"emoji:🌍", "emoji:⭐", true, false, true}};
  for (const Case& c : cases) {
    GDPRWindowTexts t;
    t.companyLogo = c.logo;
    t.secondLogo = c.second;
    Show(t);
    EXPECT_EQ(window->headerBlock._headerContainer->ActiveSelf(), c.header) << c.logo << c.second;
    EXPECT_EQ(window->headerBlock._bigCompanyLogo->ActiveSelf(), c.big) << c.logo << c.second;
    EXPECT_EQ(window->headerBlock._smallCompanyLogo->ActiveSelf(), c.small) << c.logo << c.second;
  }
}

TEST_F(TermsWindow, HindiUsesItsBlockByTheLengthOfTheName) {
  // The names have 11 and 12 characters, counting the space, one on each side of the limit.
  for (const char* name : {"Elevenchars", "Twelve chars"}) {
    GDPRWindowTexts t;
    t.isHindi = true;
    t.companyName = name;
    t.headerText = "शर्तें";
    Show(t);
    bool isShort = std::string(name).size() < 12;
    EXPECT_EQ(window->hindiBlock.shortCompanyNameBlock->ActiveSelf(), isShort) << name;
    EXPECT_EQ(window->hindiBlock.longCompanyNameBlock->ActiveSelf(), !isShort) << name;
    // The Hindi block takes the place of the common description, so that one must be hidden or
    // both would show.
    EXPECT_FALSE(window->description->GetNode().ActiveSelf());
    EXPECT_EQ(window->FontOf(window->header), ConsentFont::Hindi);
    // No legacy Hindi font here: the Devanagari is drawn as Unicode.
    EXPECT_EQ(window->header->GetText(), "शर्तें");
  }
}

TEST_F(TermsWindow, ThaiSizesAndRightToLeftVisualOrder) {
  GDPRWindowTexts thai;
  thai.isThai = true;
  Show(thai);
  EXPECT_EQ(window->FontOf(window->description), ConsentFont::Thai);
  EXPECT_EQ(window->terms->fontSize, 80);
  EXPECT_EQ(window->header->maxSize, 80);
  EXPECT_EQ(window->description->maxSize, 60);
  GDPRWindowTexts arabic;
  arabic.isArabic = arabic.goesOverflow = true;
  Show(arabic);
  // The text arrives already in visual order, so the renderer must not reorder it a second time.
  EXPECT_EQ(window->description->direction, engine::TextDirection::Visual);
  // Wrapping a line in visual order would push its right end, where the sentence begins, down to
  // the lower line.
  EXPECT_FALSE(window->description->wrap);
  EXPECT_EQ(window->acceptLabel->outlineWidth, 1);
}

TEST_F(TermsWindow, TheCloseActionRunsOnce) {
  Show({});
  // The first action settles the result, and the two calls after it must not report again.
  window->Accept();
  window->Close();
  window->Accept();
  EXPECT_EQ(calls, std::vector<bool>{true});
  Show({});
  window->Close();
  window->Close();
  // A new window has its own single report, and closing without accepting gives false. The leading
  // true is left from the first window.
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

}  // namespace
