#pragma once
// Devanagari in Unicode rewritten for the legacy Kruti Dev 010 Hindi font, whose glyphs sit on
// Latin code points: the short i sign moves in front of its consonant cluster ("f"), a reph
// moves behind its syllable ("Z"), and a table turns conjuncts, letters, signs, digits and
// punctuation into the font's characters, longer clusters before their parts. It never reads
// outside its text, whatever it is given (a leading vowel sign, a trailing half letter).
#include <string>
#include <string_view>

class UnicodeToKruti {
 public:
  static std::string Convert(std::string_view text);
};
