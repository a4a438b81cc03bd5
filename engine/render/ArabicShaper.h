#pragma once
// Arabic text turned into its contextual presentation forms (initial, medial, final, isolated,
// lam-alef ligatures) in visual order, for a renderer that draws strictly left to right. Works
// line by line: each line of the result reads correctly when drawn left to right without any
// further reordering (TextDirection::Visual). Diacritics can be dropped and the digits written
// as Eastern Arabic ones.
#include <string>
#include <string_view>

namespace engine {

class ArabicShaper {
 public:
  static std::string Shape(std::string_view utf8, bool showTashkeel, bool useHinduNumbers);
};

}  // namespace engine
