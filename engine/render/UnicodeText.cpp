/*
 * Converts between UTF-8 and code points and classifies code points by fixed ranges, without any
 * shared state. Text goes through Decode first, since the classifiers and ClusterStarts take code
 * points and ClusterStarts returns indices into them, not byte offsets. The classifiers lean on
 * each other: ScriptOf asks IsClusterExtender and IsEmojiPresentation, while IsWideBreakable and
 * ClusterStarts ask ScriptOf. A range changed in one therefore shifts the answers of the others.
 */
#include "engine/render/UnicodeText.h"

namespace engine::unicode {

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// E2 82 AC starts as 0x2, grows to 0x82 and ends as 0x20AC. Reserving one slot per byte is enough,
// because no byte yields more than one code point.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text gives one U+FFFD per leftover byte: after the lead
    // byte is skipped, each stray continuation byte fails the lead test on its own.
    if (i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so valid characters after it survive: E2 41 42 becomes
    // U+FFFD, 'A', 'B'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Smallest value that needs each count of extra bytes. Anything below it is an overlong form:
    // C0 80 decodes to 0, under 0x80, and the whole sequence becomes a single U+FFFD. Surrogates
    // and values past U+10FFFF are replaced the same way.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Inverse of the bit packing in Decode: 0x20AC falls in the three-byte branch and gives E2 82 AC.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Restores the bytes given to Decode only if they were well formed; a replaced byte comes back as
// the three bytes of U+FFFD. The reserve is a lower bound, one byte per character.
std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

namespace {
bool In(char32_t c, char32_t a, char32_t b) {
  return c >= a && c <= b;
}
}  // namespace

// The skin tones U+1F3FB to U+1F3FF also lie inside the ranges of IsEmojiPresentation, so a caller
// that needs to tell them apart has to ask this function first, as ScriptOf does.
bool IsClusterExtender(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || c == 0x05BF ||
         In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) || c == 0x05C7 || In(c, 0x0610, 0x061A) ||
         In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
         In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || In(c, 0x0900, 0x0903) ||
         In(c, 0x093A, 0x093C) || In(c, 0x093E, 0x094F) || In(c, 0x0951, 0x0957) ||
         In(c, 0x0962, 0x0963) || c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) ||
         In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) || In(c, 0x200C, 0x200D) ||
         In(c, 0x20D0, 0x20FF) || In(c, 0x302A, 0x302F) || In(c, 0x3099, 0x309A) ||
         In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) || In(c, 0x1F3FB, 0x1F3FF) ||
         In(c, 0xE0020, 0xE007F) || In(c, 0xE0100, 0xE01EF);
}

// Symbols missing here, such as the heart U+2764, are Common to ScriptOf even when the selector
// U+FE0F follows them.
bool IsEmojiPresentation(char32_t c) {
  return In(c, 0x1F300, 0x1F5FF) || In(c, 0x1F600, 0x1F64F) || In(c, 0x1F680, 0x1F6FF) ||
         In(c, 0x1F900, 0x1F9FF) || In(c, 0x1FA70, 0x1FAFF) || In(c, 0x1F1E6, 0x1F1FF) ||
         In(c, 0x1F004, 0x1F004) || In(c, 0x1F0CF, 0x1F0CF) || In(c, 0x1F18E, 0x1F18E) ||
         In(c, 0x1F191, 0x1F19A) || In(c, 0x1F201, 0x1F251) || In(c, 0x231A, 0x231B) ||
         In(c, 0x23E9, 0x23EC) || c == 0x23F0 || c == 0x23F3 || In(c, 0x25FD, 0x25FE) ||
         In(c, 0x2614, 0x2615) || In(c, 0x2648, 0x2653) || c == 0x267F || c == 0x2693 ||
         c == 0x26A1 || In(c, 0x26AA, 0x26AB) || In(c, 0x26BD, 0x26BE) || In(c, 0x26C4, 0x26C5) ||
         c == 0x26CE || c == 0x26D4 || c == 0x26EA || In(c, 0x26F2, 0x26F3) || c == 0x26F5 ||
         c == 0x26FA || c == 0x26FD || c == 0x2705 || In(c, 0x270A, 0x270B) || c == 0x2728 ||
         c == 0x274C || c == 0x274E || In(c, 0x2753, 0x2755) || c == 0x2757 ||
         In(c, 0x2795, 0x2797) || c == 0x27B0 || c == 0x27BF || In(c, 0x2B1B, 0x2B1C) ||
         c == 0x2B50 || c == 0x2B55;
}

// The tests run from specific to general and the first match wins, so their order is part of the
// result.
Script ScriptOf(char32_t c) {
  if (c < 0x80) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Script::Latin;
    return Script::Common;
  }
  // Must come before the script ranges: the Arabic vowel marks, Thai upper vowels and kana voicing
  // marks lie inside their scripts' blocks and would otherwise be taken for letters.
  if (IsClusterExtender(c)) return Script::Inherited;
  if (In(c, 0x00C0, 0x024F) || In(c, 0x1E00, 0x1EFF) || c == 0x00AA || c == 0x00BA ||
      In(c, 0x2C60, 0x2C7F) || In(c, 0xA720, 0xA7FF))
    return c == 0x00D7 || c == 0x00F7 ? Script::Common : Script::Latin;
  if (In(c, 0x0370, 0x03FF) || In(c, 0x1F00, 0x1FFF)) return Script::Greek;
  if (In(c, 0x0400, 0x052F) || In(c, 0x2DE0, 0x2DFF) || In(c, 0xA640, 0xA69F))
    return Script::Cyrillic;
  if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
  if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) ||
      In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFF)) {
    // Arabic comma, semicolon, question mark and the Arabic-Indic digits stay with Arabic.
    return Script::Arabic;
  }
  if (In(c, 0x0900, 0x097F) || In(c, 0xA8E0, 0xA8FF))
    return In(c, 0x0964, 0x0965) ? Script::Common : Script::Devanagari;
  if (In(c, 0x0E00, 0x0E7F)) return Script::Thai;
  if (In(c, 0x3041, 0x309F)) return Script::Hiragana;
  if (In(c, 0x30A0, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F))
    return c == 0x30FC || c == 0x30FB ? Script::Common : Script::Katakana;
  if (In(c, 0x4E00, 0x9FFF) || In(c, 0x3400, 0x4DBF) || In(c, 0x20000, 0x2FFFF) ||
      In(c, 0xF900, 0xFAFF) || In(c, 0x2E80, 0x2FDF) || c == 0x3005 || c == 0x3007)
    return Script::Han;
  if (In(c, 0xAC00, 0xD7AF) || In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F))
    return Script::Hangul;
  // Has to precede the symbol ranges below, which would claim emoji such as U+2B50 and the
  // regional indicators as Common.
  if (IsEmojiPresentation(c)) return Script::Emoji;
  if (In(c, 0x2000, 0x2BFF) || In(c, 0x3000, 0x303F) || In(c, 0xFF00, 0xFF65) ||
      In(c, 0x00A0, 0x00BF) || c == 0x00D7 || c == 0x00F7 || c == 0xFFFD || In(c, 0xFE30, 0xFE4F) ||
      In(c, 0x1F100, 0x1F1FF))
    return Script::Common;
  return Script::Other;
}

const char* ScriptTag(Script s) {
  switch (s) {
    case Script::Latin:
      return "Latn";
    case Script::Greek:
      return "Grek";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Arabic:
      return "Arab";
    case Script::Hebrew:
      return "Hebr";
    case Script::Devanagari:
      return "Deva";
    case Script::Thai:
      return "Thai";
    case Script::Hiragana:
      return "Hira";
    case Script::Katakana:
      return "Kana";
    case Script::Han:
      return "Hani";
    case Script::Hangul:
      return "Hang";
    // Common, Inherited, Emoji and Other all end up here, with the tag for undetermined script.
    default:
      return "Zyyy";
  }
}

bool IsRightToLeft(Script s) {
  return s == Script::Arabic || s == Script::Hebrew;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || In(c, 0x2000, 0x200B) ||
         c == 0x205F;
}

// U+30FC is named separately because ScriptOf calls it Common. True does not by itself permit a
// break: the full stop U+3002 passes here and is also in the NoBreakBefore list.
bool IsWideBreakable(char32_t c) {
  Script s = ScriptOf(c);
  return s == Script::Han || s == Script::Hiragana || s == Script::Katakana ||
         In(c, 0x3000, 0x303F) || In(c, 0xFF01, 0xFF60) || c == 0x30FC;
}

// Matches exact code points, so the ASCII and full-width forms of a mark need separate entries.
// The percent sign is listed to keep "50%" together.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kList[] = {
      ',',    '.',    '!',    '?',    ':',    ';',    ')',    ']',    '}',    '%',
      0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF09, 0x300D,
      0x300F, 0x3009, 0x300B, 0x3011, 0x30FC, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087,
      0x30E3, 0x30E5, 0x30E7, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x30A1, 0x30A3,
      0x30A5, 0x30A7, 0x30A9, 0x2026, 0x00BB, 0x060C, 0x061F};
  for (char32_t k : kList)
    if (c == k) return true;
  return false;
}

// The dollar sign counts as opening punctuation here, which keeps "$5" on one line.
bool NoBreakAfter(char32_t c) {
  static constexpr char32_t kList[] = {'(',    '[',    '{',    0x300C, 0x300E, 0x3008,
                                       0x300A, 0x3010, 0xFF08, 0x00AB, '$'};
  for (char32_t k : kList)
    if (c == k) return true;
  return false;
}

// Index 0 starts a cluster even when the text opens with a combining mark, so non-empty text has
// at least one start; empty text gives an empty list.
std::vector<size_t> ClusterStarts(std::u32string_view t) {
  std::vector<size_t> out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i > 0) {
      char32_t prev = t[i - 1];
      if (IsClusterExtender(t[i])) continue;
      if (prev == 0x200D) continue;                                          // emoji joined by ZWJ
      // The virama itself was already joined as an extender; this joins the consonant after it, so
      // U+0915 U+094D U+0937 has one start, at 0.
      if (prev == 0x094D && ScriptOf(t[i]) == Script::Devanagari) continue;  // conjunct
      // Regional indicators pair up into flags.
      if (In(t[i], 0x1F1E6, 0x1F1FF) && In(prev, 0x1F1E6, 0x1F1FF)) {
        size_t run = 0;
        // Counts the indicators directly before this one. An odd count means this is the second
        // half of a flag: with four in a row, indices 1 and 3 see counts of 1 and 3 and are
        // skipped, leaving starts at 0 and 2.
        for (size_t k = i; k > 0 && In(t[k - 1], 0x1F1E6, 0x1F1FF); --k) ++run;
        if (run % 2 == 1) continue;
      }
    }
    out.push_back(i);
  }
  return out;
}

}  // namespace engine::unicode
