#pragma once
// Where a line of text may break, the way a reader of each of the game's languages expects:
// between words at spaces and after hyphens; between any two ideographs or kana, but never
// before closing punctuation (。、」！) or a small kana and never after opening punctuation
// (「（); between the words of Thai, which writes no spaces between them, where both ICU's and
// libthai's Thai dictionaries see a word end; and at the spaces of Korean only, which keeps its
// words whole. The rules are the Unicode line breaking rules as ICU applies them, asked once per
// paragraph when a text is laid out. Should ICU be unable to answer, a small rule set of our own
// keeps the text readable: spaces, ideographs and kana, the same punctuation rules, and
// libthai's Thai words.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // The indices of `paragraph` where a new line may start, ascending, leaving out 0 and the
  // paragraph's end. `language` is the text's language code ("th", "ja", "zh-s", ...), empty
  // when it is not known. A paragraph holds no line feed.
  std::vector<size_t> Opportunities(std::u32string_view paragraph, std::string_view language);

  // Where a word wider than the line may be cut (index 0 included): between clusters, but not
  // between a Thai consonant and the vowel written before it (เ แ โ ใ ไ) or after it (ะ า ำ),
  // nor before closing punctuation.
  static std::vector<size_t> CutPoints(std::u32string_view word);

  // The small rule set used when ICU cannot answer.
  static std::vector<size_t> SimpleOpportunities(std::u32string_view paragraph);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
