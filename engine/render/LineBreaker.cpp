#include "engine/render/LineBreaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>
#include <unicode/ubrk.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

#include "engine/io/Log.h"
#include "engine/render/UnicodeText.h"

namespace engine {
namespace {

// ICU's locale for one of the game's language codes: "zh-s" and "zh-t" name the two Chinese
// writings, every other code is a language and a region of which only the language matters.
// Japanese keeps its strict rules: no line starts with a small kana (ッ, ョ) or the long vowel
// mark ー, which ICU's everyday Japanese rules allow.
std::string IcuLocale(std::string_view language) {
  if (language == "zh-s") return "zh_Hans";
  if (language == "zh-t") return "zh_Hant";
  if (language == "ja" || language.starts_with("ja-") || language.starts_with("ja_"))
    return "ja@lb=strict";
  std::string out;
  for (char c : language) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z' || out.size() >= 8) break;
    out.push_back(c);
  }
  return out;
}

bool IsHangul(char32_t c) {
  return unicode::ScriptOf(c) == Script::Hangul;
}

// Korean breaks only where it writes spaces: a Hangul word stays whole with the digits,
// brackets and punctuation written onto it ("5번", "시간(초)"), although the Unicode rules allow
// a break between any two syllables.
bool InsideKoreanWord(char32_t a, char32_t b) {
  return (IsHangul(a) || IsHangul(b)) && !unicode::IsSpace(a) && a != 0x200B;
}

// Thai letters, vowels and tone marks: the characters of a Thai word (not its digits or its
// punctuation).
bool IsThaiLetter(char32_t c) {
  return (c >= 0x0E01 && c <= 0x0E3A) || (c >= 0x0E40 && c <= 0x0E4E);
}

}  // namespace

struct LineBreaker::Impl {
  // One line iterator per locale, made on first use; null where ICU could not make one.
  std::unordered_map<std::string, UBreakIterator*> iterators;
  std::u16string text;
  std::vector<size_t> toIndex;  // UTF-16 unit -> character of the paragraph
  // libthai's word breaker, made on first use; null where its dictionary could not be read.
  ThBrk* thai = nullptr;
  bool thaiTried = false;
  std::vector<thwchar_t> thaiText;
  std::vector<int> thaiBreaks;

  ~Impl() {
    for (auto& [locale, it] : iterators)
      if (it) ubrk_close(it);
    if (thai) th_brk_delete(thai);
  }

  ThBrk* Thai() {
    if (!thaiTried) {
      thaiTried = true;
      thai = th_brk_new(nullptr);
      if (!thai) Log::Warning("text: no Thai dictionary; Thai lines break where ICU finds words");
    }
    return thai;
  }

  // Thai words come from a dictionary, and each of the two dictionaries here misses words the
  // game uses: ICU's splits "แล้วกลับ" as "แล้วก|ลับ", "แปลงใดๆ" as "แป|ลง|ใดๆ" and loanwords like
  // "สปอร์" and "วิดีโอ" into syllables, libthai's splits "คอมโบ" as "คอม|โบ". A break between two
  // Thai letters is kept only where both find one, so a line never starts inside a word that either
  // knows; words found by neither stay whole. Without ICU (`fromIcu` false) libthai alone decides.
  void ThaiWords(std::u32string_view p, std::vector<size_t>& breaks, bool fromIcu) {
    ThBrk* brk = nullptr;
    std::vector<size_t> words;
    for (size_t i = 0; i < p.size();) {
      if (!IsThaiLetter(p[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < p.size() && IsThaiLetter(p[end])) ++end;
      if (end - i > 1 && (brk || (brk = Thai()))) {
        thaiText.assign(p.begin() + static_cast<long>(i), p.begin() + static_cast<long>(end));
        thaiText.push_back(0);
        thaiBreaks.assign(end - i + 1, 0);
        int n = th_brk_wc_find_breaks(brk, thaiText.data(), thaiBreaks.data(), thaiBreaks.size());
        size_t first = words.size();
        for (int k = 0; k < n; ++k) {
          auto at = static_cast<size_t>(thaiBreaks[static_cast<size_t>(k)]);
          if (at > 0 && at < end - i) words.push_back(i + at);
        }
        std::erase_if(breaks, [&](size_t b) {
          return b > i && b < end &&
                 std::find(words.begin() + static_cast<long>(first), words.end(), b) == words.end();
        });
      }
      i = end;
    }
    if (fromIcu || words.empty()) return;
    breaks.insert(breaks.end(), words.begin(), words.end());
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  }

  UBreakIterator* For(const std::string& locale) {
    if (auto found = iterators.find(locale); found != iterators.end()) return found->second;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_LINE, locale.c_str(), nullptr, 0, &status);
    if (U_FAILURE(status)) {
      if (it) ubrk_close(it);
      it = nullptr;
      Log::Warning("text: no line breaking rules for \"" + locale + "\" (" + u_errorName(status) +
                   "); lines break at spaces and ideographs only");
    }
    iterators[locale] = it;
    return it;
  }
};

LineBreaker::LineBreaker() : impl_(std::make_unique<Impl>()) {}
LineBreaker::~LineBreaker() = default;

std::vector<size_t> LineBreaker::Opportunities(std::u32string_view p, std::string_view language) {
  if (p.size() < 2) return {};
  UBreakIterator* it = impl_->For(IcuLocale(language));
  if (!it || p.size() > INT32_MAX / 2) {
    std::vector<size_t> out = SimpleOpportunities(p);
    impl_->ThaiWords(p, out, false);
    return out;
  }

  std::u16string& text = impl_->text;
  std::vector<size_t>& toIndex = impl_->toIndex;
  text.clear();
  toIndex.clear();
  for (size_t i = 0; i < p.size(); ++i) {
    char32_t c = p[i];
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c >= 0x10000) {
      text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      toIndex.push_back(i);
    } else {
      text.push_back(static_cast<char16_t>(c));
    }
    toIndex.push_back(i);
  }
  toIndex.push_back(p.size());

  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(it, text.data(), static_cast<int32_t>(text.size()), &status);
  std::vector<size_t> out;
  if (U_FAILURE(status)) {
    out = SimpleOpportunities(p);
    impl_->ThaiWords(p, out, false);
    return out;
  }
  ubrk_first(it);
  for (int32_t at = ubrk_next(it); at != UBRK_DONE; at = ubrk_next(it)) {
    if (at <= 0 || static_cast<size_t>(at) >= text.size()) continue;
    size_t i = toIndex[static_cast<size_t>(at)];
    if (i == 0 || i >= p.size() || (!out.empty() && out.back() == i)) continue;
    if (InsideKoreanWord(p[i - 1], p[i])) continue;
    out.push_back(i);
  }
  // The iterator must not keep pointing into the buffer, which the next paragraph reuses.
  status = U_ZERO_ERROR;
  static constexpr char16_t kNothing[] = u"";
  ubrk_setText(it, kNothing, 0, &status);
  impl_->ThaiWords(p, out, true);
  return out;
}

std::vector<size_t> LineBreaker::CutPoints(std::u32string_view word) {
  std::vector<size_t> out = unicode::ClusterStarts(word);
  std::erase_if(out, [word](size_t i) {
    if (i == 0) return false;
    char32_t before = word[i - 1], at = word[i];
    bool leadingVowel = before >= 0x0E40 && before <= 0x0E44;
    bool followingVowel = at == 0x0E30 || at == 0x0E32 || at == 0x0E33 || at == 0x0E45;
    return leadingVowel || followingVowel || unicode::NoBreakBefore(at);
  });
  return out;
}

std::vector<size_t> LineBreaker::SimpleOpportunities(std::u32string_view p) {
  std::vector<size_t> out;
  for (size_t i = 1; i < p.size(); ++i) {
    char32_t a = p[i - 1], b = p[i];
    bool ok = false;
    if (unicode::IsSpace(a) && !unicode::IsSpace(b))
      ok = true;
    else if (a == 0x200B)
      ok = true;
    else if ((unicode::IsWideBreakable(a) || unicode::IsWideBreakable(b)) && !unicode::IsSpace(b) &&
             !unicode::NoBreakBefore(b) && !unicode::NoBreakAfter(a) &&
             !unicode::IsClusterExtender(b))
      ok = true;
    else if (a == '-' && unicode::ScriptOf(b) != Script::Common && i >= 2 &&
             unicode::ScriptOf(p[i - 2]) != Script::Common)
      ok = true;
    if (ok) out.push_back(i);
  }
  return out;
}

}  // namespace engine
