#pragma once
// The few Unicode facts the text renderer needs: UTF-8 decoding, which writing system a
// character belongs to, which characters attach to the one before (marks, joiners, emoji
// modifiers), which are emoji, and where a line may break. Only the scripts the game's
// languages use are told apart; everything else counts as Common.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Script : uint8_t {
  Common,     // spaces, digits, punctuation: take the script of their neighbours
  Inherited,  // combining marks, joiners, variation selectors: belong to the character before
  Latin,
  Greek,
  Cyrillic,
  Arabic,
  Hebrew,
  Devanagari,
  Thai,
  Hiragana,
  Katakana,
  Han,
  Hangul,
  Emoji,
  Other,
};

namespace unicode {

// Decodes UTF-8; malformed bytes become U+FFFD, so outside text never breaks the layout.
std::u32string Decode(std::string_view utf8);
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view text);

Script ScriptOf(char32_t cp);
// The four-letter ISO 15924 tag HarfBuzz shapes with ("Latn", "Arab", ...).
const char* ScriptTag(Script s);
bool IsRightToLeft(Script s);
// Joins the previous character into one cluster (marks, ZWJ, selectors, skin tones, and the
// character after a Devanagari virama).
bool IsClusterExtender(char32_t cp);
bool IsEmojiPresentation(char32_t cp);
bool IsSpace(char32_t cp);
// Ideographs and kana: a line may break before and after each one.
bool IsWideBreakable(char32_t cp);
// Closing punctuation and small kana that must not start a line.
bool NoBreakBefore(char32_t cp);
// Opening punctuation that must not end a line.
bool NoBreakAfter(char32_t cp);

// Positions where a new cluster starts (index 0 included), for breaking inside a word that is
// wider than the line.
std::vector<size_t> ClusterStarts(std::u32string_view text);

}  // namespace unicode
}  // namespace engine
