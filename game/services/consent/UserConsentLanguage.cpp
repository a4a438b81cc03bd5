/*
 * Turns one language's raw window texts into strings ready to draw. Header and button texts go
 * through Prepare(), which picks the treatment from languageIso. The description takes its own
 * path, since the company's name has to be put in and the right-to-left languages need their lines
 * laid out separately. Nothing here changes the entry: each call works out its result afresh from
 * the stored fields.
 */
#include "game/services/consent/UserConsentLanguage.h"

#include <vector>

#include "engine/render/ArabicShaper.h"
#include "engine/render/UnicodeText.h"
#include "game/services/consent/CountryCodes.h"
#include "game/services/consent/TextRtlConverter.h"

namespace {

// `from` must not be empty: an empty needle is found at every position and the loop would not end.
// The search resumes after the inserted text, so a name that itself contains the placeholder is
// not expanded again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::string Shape(std::string_view text) {
  return engine::ArabicShaper::Shape(text, /*showTashkeel=*/false, /*useHinduNumbers=*/true);
}

std::string_view LanguagePart(std::string_view iso) {
  return iso.substr(0, iso.find('-'));
}

// Breaks the line before the character preceding `at`; nothing when there is none.
void BreakBeforePrevious(std::u32string& text, size_t at) {
  if (at == std::u32string::npos || at < 1) return;
  text.insert(at - 1, 1, U'\n');
}

}  // namespace

std::string UserConsentLanguage::Prepare(std::string_view text) const {
  if (IsArabic()) return Shape(text);
  if (IsHebrew()) return TextRtlConverter::SwitchRTL(text);
  return country_codes::Trim(text);
}

std::string UserConsentLanguage::Header(bool) const {
  return Prepare(GDPRHeader);
}
std::string UserConsentLanguage::Terms(bool) const {
  return Prepare(GDPRTermsButton);
}
std::string UserConsentLanguage::Privacy(bool) const {
  return Prepare(GDPRPrivacyButton);
}
std::string UserConsentLanguage::Accept(bool) const {
  return Prepare(GDPRAcceptButton);
}

std::string UserConsentLanguage::Description(std::string_view companyName, bool) const {
  if (IsHebrew()) return HebrewDescription(companyName);
  // The name goes in before shaping, so ArrangeArabicDescription() can look for its letters in the
  // shaped text.
  std::string text = ReplaceAll(GDPRDescription, PlaceholderCompany, companyName);
  if (!IsArabic()) return country_codes::Trim(text);
  return ArrangeArabicDescription(Shape(text), companyName);
}

std::string UserConsentLanguage::ArrangeArabicDescription(std::string shaped,
                                                          std::string_view companyName) {
  std::u32string text = engine::unicode::Decode(shaped);
  std::u32string name = engine::unicode::Decode(companyName);
  if (!name.empty()) {
    // With the name's first letter at index 10, the break goes in at 9, so the character before
    // the name moves to the new line with it.
    BreakBeforePrevious(text, text.find(name.front()));
    // Counted in code points, not bytes. A long name also gets a break right after the last place
    // its final letter occurs.
    if (name.size() >= 12) {
      size_t last = text.rfind(name.back());
      if (last != std::u32string::npos) text.insert(last + 1, 1, U'\n');
    }
  }
  // Shaping turned the letter TAH into one of its presentation forms.
  size_t tah = std::u32string::npos;
  for (char32_t form : {U'\u0637', U'\uFEC1', U'\uFEC2', U'\uFEC3', U'\uFEC4'}) {
    size_t at = text.find(form);
    // A form that isn't found gives npos, the largest size_t, so it can't win over a real position
    // and the earliest TAH is kept.
    if (at < tah) tah = at;
  }
  BreakBeforePrevious(text, tah);
  std::string arranged = ReplaceAll(engine::unicode::Encode(text), PlaceholderCompany, companyName);
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = arranged.find('\n', start);
    lines.push_back(
        arranged.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  std::string out;
  // In visual order the sentence starts at the end of the string, so the lines are put back in
  // reverse: "C\nB\nA" becomes "A\nB\nC\n".
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) out += *it + "\n";
  return out;
}

std::string UserConsentLanguage::HebrewDescription(std::string_view companyName) {
  // Each line in reading order, split where the company's name goes.
  static const std::vector<std::pair<std::string, std::string>> lines = {
      {"ברוכים הבאים! ", " שומרת על פרטיותכם."},
      {"אנא קראו את תנאי השימוש ואת מדיניות הפרטיות.", ""},
      {"בלחיצה על אישור אתם מסכימים להם", ""},
      {"ומאשרים שאתם בגיל המתאים למשחק.", ""},
  };
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& [before, after] = lines[i];
    // Visual order: the part after the name first, reversed, then the name as it reads.
    std::string line = TextRtlConverter::SwitchRTL(after);
    if (!after.empty() || i == 0) line += std::string(companyName);
    line += TextRtlConverter::SwitchRTL(before);
    if (i) out += "\n";
    out += line;
  }
  return out;
}

// `iso` must already be in lower case, as only the entry's side is lowered here; Find() sees to
// that.
bool UserConsentLanguage::FallbackIso(std::string_view iso) const {
  std::string entry(LanguagePart(languageIso));
  for (char& c : entry)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return LanguagePart(iso) == entry;
}
