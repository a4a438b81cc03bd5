/*
 * Converts logical-order text into shaped, visually ordered text using FriBidi. Shape decodes
 * UTF-8 and hands over one line at a time, since reordering must not carry characters across a
 * line break. ShapeLine filters marks and digits first, then works out levels, joins, shapes and
 * reorders, each step using the results of earlier ones.
 */
#include "engine/render/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/render/UnicodeText.h"

namespace engine {
namespace {

bool IsTashkeel(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

std::u32string ShapeLine(std::u32string line, bool showTashkeel, bool useHinduNumbers) {
  std::u32string kept;
  for (char32_t c : line) {
    if (!showTashkeel && IsTashkeel(c)) continue;
    // The ten digits are consecutive in both sets, so '3' becomes 0x0663.
    if (useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    kept.push_back(c);
  }
  auto n = static_cast<FriBidiStrIndex>(kept.size());
  if (n == 0) return kept;
  std::vector<FriBidiChar> str(kept.begin(), kept.end());
  std::vector<FriBidiCharType> types(kept.size());
  std::vector<FriBidiBracketType> brackets(kept.size());
  std::vector<FriBidiLevel> levels(kept.size());
  std::vector<FriBidiArabicProp> joining(kept.size());
  fribidi_get_bidi_types(str.data(), n, types.data());
  fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_RTL;
  FriBidiLevel max =
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data());
  // FriBidi returns the highest level plus one, so 0 means failure; the filtered line is then
  // returned unshaped.
  if (max == 0) return kept;
  fribidi_get_joining_types(str.data(), n, joining.data());
  fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
  FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  // Shaping comes before reordering because letter forms depend on neighbours in logical order.
  fribidi_shape(flags, levels.data(), n, joining.data(), str.data());
  if (fribidi_reorder_line(flags, types.data(), n, 0, base, levels.data(), str.data(), nullptr) ==
      0)
    return kept;
  std::u32string out;
  // A lam-alef ligature takes one slot and leaves the filler 0xFEFF in the other, so the result
  // can be shorter than the input.
  for (FriBidiChar c : str)
    if (c != 0xFEFF && c != 0x200B) out.push_back(static_cast<char32_t>(c));
  return out;
}

}  // namespace

std::string ArabicShaper::Shape(std::string_view utf8, bool showTashkeel, bool useHinduNumbers) {
  std::u32string text = unicode::Decode(utf8);
  std::u32string result, line;
  for (char32_t c : text) {
    if (c == U'\n') {
      result += ShapeLine(line, showTashkeel, useHinduNumbers);
      result.push_back(U'\n');
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  // The last line has no newline after it to trigger shaping.
  result += ShapeLine(line, showTashkeel, useHinduNumbers);
  return unicode::Encode(result);
}

}  // namespace engine
