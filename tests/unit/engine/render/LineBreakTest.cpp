// Where the game's languages wrap, laid out with the game's own fonts at every width from very
// narrow to one line: Thai only between words, Japanese and Chinese between characters but not
// before closing or after opening punctuation, Korean and the European languages at spaces,
// and a word wider than the line cut between its characters all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/TextEngine.h"
#include "engine/render/UnicodeText.h"

using namespace engine;

namespace {

class CloseFontsAtExit : public ::testing::Environment {
 public:
  void TearDown() override { FontLibrary::Get().Shutdown(); }
};
const auto* const kCloseFonts = ::testing::AddGlobalTestEnvironment(new CloseFontsAtExit);

constexpr int kPixels = 24;

TextLayout Measure(const std::string& text, const std::string& language, float width) {
  TextStyle st;
  st.pixelSize = kPixels;
  st.language = language;
  return TextEngine::Get().Measure(text, st, {width, 0, TextAlignH::Left});
}

// A text with its allowed line starts marked by '|' (a space allows the start after it too).
struct Marked {
  std::u32string text;
  std::vector<bool> mayStart;  // by character
};

Marked Unmark(const std::string& marked) {
  Marked m;
  bool mark = false;
  for (char32_t c : unicode::Decode(marked)) {
    if (c == U'|') {
      mark = true;
      continue;
    }
    bool afterSpace = !m.text.empty() && m.text.back() == U' ';
    m.text.push_back(c);
    m.mayStart.push_back(mark || afterSpace || m.text.size() == 1);
    mark = false;
  }
  return m;
}

// The lines of the text at every width from a tenth of its one-line width (or `from`) up, in
// steps of a few pixels; calls `check` with each layout, its lines and the width.
template <typename Check>
void AtEveryWidth(const std::u32string& text, const std::string& language, Check check,
                  float from = 0) {
  std::string utf8 = unicode::Encode(text);
  float full = Measure(utf8, language, 0).width;
  ASSERT_GT(full, 0);
  for (float w = std::max({40.0f, full / 10, from}); w <= full + 1; w += 7) {
    TextLayout l = Measure(utf8, language, w);
    std::vector<std::u32string> lines;
    for (size_t i = 0; i < l.lineStarts.size(); ++i) {
      size_t end = i + 1 < l.lineStarts.size() ? l.lineStarts[i + 1] : text.size();
      lines.push_back(text.substr(l.lineStarts[i], end - l.lineStarts[i]));
    }
    ASSERT_EQ(lines.size(), l.lineWidths.size());
    check(l, lines, w);
  }
}

std::string Show(const std::vector<std::u32string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : " / ") + unicode::Encode(l);
  return out;
}

struct WordCase {
  std::string language;
  std::string marked;  // the game's text, '|' between the words that a line may start with
};

// Thai writes no spaces between words: these texts of the game may wrap between the words
// marked and at spaces, and nowhere else.
TEST(LineBreakTest, ThaiWrapsOnlyBetweenWords) {
  const WordCase cases[] = {
      // game_event_welcome_text, one stretch without spaces.
      {"th", "รวม|สิ่ง|มี|ชีวิต|ของ|กิจกรรม|จน|ถึง|ตัว|สุดท้าย|ก่อน|หมด|เวลา!"},
      // game_event_lost_text: "แล้ว|กลับ|บ้าน", not "แล้วก|ลับ".
      {"th", "กิจกรรม|จบ|แล้ว ซื้อ|เวลา|เพิ่ม|เพื่อ|ทำให้|สำเร็จ หรือ|ยอม|แพ้|แล้ว|กลับ|บ้าน"},
      // reset_text
      {"th", "ดาวเคราะห์ สิ่ง|มี|ชีวิต และ|เงิน|ทั้งหมด|จะ|หาย|ไป และ|ย้อน|กลับ|ไม่|ได้"},
      // not_enough_gems_text: the loanword "วิดีโอ" stays whole.
      {"th", "ดู|วิดีโอ|สั้นๆ เพื่อ|รับ|อัญมณี|ฟรี"},
      // push_48h
      {"th", "ระหว่าง|ที่|คุณ|ไม่|อยู่ ดาวเคราะห์|ของ|คุณ|หา|เหรียญ|ได้|มากมาย มา|รับ|เลย!"},
  };
  LineBreaker breaker;
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.marked);
    Marked m = Unmark(c.marked);
    // Every break found is between two words; most of the words are found.
    std::vector<size_t> found = breaker.Opportunities(m.text, c.language);
    for (size_t at : found) EXPECT_TRUE(m.mayStart[at]) << at;
    EXPECT_GE(found.size() * 3,
              static_cast<size_t>(std::count(m.mayStart.begin() + 1, m.mayStart.end(), true)) * 2);
    found.insert(found.begin(), 0);
    found.push_back(m.text.size());
    int wrapped = 0;
    AtEveryWidth(m.text, c.language, [&](const TextLayout& l, const auto& lines, float w) {
      if (lines.size() > 1) ++wrapped;
      for (size_t i = 0; i < l.lineStarts.size(); ++i) {
        EXPECT_LE(l.lineWidths[i], w + 1) << Show(lines);
        size_t at = l.lineStarts[i];
        auto next = std::lower_bound(found.begin(), found.end(), at);
        if (*next == at) continue;
        // Inside a word only where the word alone is wider than the line, and not between a
        // consonant and its vowel.
        size_t from = *(next - 1), to = *next;
        while (to > from && m.text[to - 1] == U' ') --to;
        std::u32string word = m.text.substr(from, to - from);
        EXPECT_GT(Measure(unicode::Encode(word), c.language, 0).width, w) << Show(lines);
        std::vector<size_t> cuts = LineBreaker::CutPoints(word);
        EXPECT_NE(std::find(cuts.begin(), cuts.end(), at - from), cuts.end()) << Show(lines);
      }
    });
    EXPECT_GT(wrapped, 3);
  }
}

// Japanese and Chinese wrap between any two characters, but a line never starts with closing
// punctuation, a small kana or the long vowel mark, and never ends with an opening bracket.
TEST(LineBreakTest, JapaneseAndChineseKeepPunctuationWithItsCharacter) {
  const std::u32string noStart = U"。、」』）！？：，”ーッャュョァィゥェォっゃゅょ…";
  const std::u32string noEnd = U"「『（“";
  const std::pair<std::string, std::u32string> cases[] = {
      // save_confirm_question, save_refused_damaged, game_event_welcome_text, reset_text
      {"ja", U"今のゲームと置き換わります。今のセーブは残り、「前のセーブに戻す」で元に戻せます。"},
      {"ja",
       U"セーブのテキストが壊れているか、途中で切れています。もう一度すべてコピーしてください。"},
      {"ja", U"時間切れになる前に、イベントの生き物を最後の一体まで合体させよう！"},
      {"zh-s", U"它将替换你当前的游戏。当前存档会被保留，可通过“恢复之前的存档”找回。"},
      {"zh-t", U"你的所有星球、生物和金錢都將失去，且無法撤銷。"},
  };
  for (const auto& [language, text] : cases) {
    SCOPED_TRACE(unicode::Encode(text));
    int wrapped = 0;
    AtEveryWidth(text, language, [&](const TextLayout& l, const auto& lines, float w) {
      if (lines.size() > 2) ++wrapped;
      for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(l.lineWidths[i], w + 1) << Show(lines);
        if (i > 0) {
          EXPECT_EQ(noStart.find(lines[i].front()), std::u32string::npos) << Show(lines);
        }
        if (i + 1 < lines.size()) {
          EXPECT_EQ(noEnd.find(lines[i].back()), std::u32string::npos) << Show(lines);
        }
      }
    });
    EXPECT_GT(wrapped, 3);
  }
}

// Korean and the European languages wrap at their spaces, each line holding as many words as
// fit (at every width that holds the longest word): what the game always did.
TEST(LineBreakTest, KoreanAndEuropeanLanguagesWrapAtSpaces) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"ko",
       U"지금 게임이 이 저장으로 바뀌어요. 지금 저장은 보관되며 ‘이전 저장 복원’으로 되돌릴 수 "
       U"있어요."},
      {"ko", U"이벤트가 끝났어요. 시간을 더 사서 끝내거나, 포기하고 돌아가세요."},
      {"en", U"All your planets, creatures and money will be lost. This cannot be undone."},
      {"en", U"Merge the event's creatures up to the last one before the time runs out!"},
      {"de", U"Deine Planeten haben Münzen verdient, während du weg warst. Hol sie dir!"},
      {"ru", U"Все планеты, существа и деньги будут потеряны. Это нельзя отменить."},
  };
  for (const auto& [language, text] : cases) {
    SCOPED_TRACE(unicode::Encode(text));
    float longestWord = 0;
    for (size_t at = 0; at < text.size();) {
      size_t end = std::min(text.find(U' ', at), text.size());
      longestWord = std::max(
          longestWord, Measure(unicode::Encode(text.substr(at, end - at)), language, 0).width);
      at = end + 1;
    }
    AtEveryWidth(
        text, language,
        [&](const TextLayout& l, const auto& lines, float w) {
          for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(l.lineWidths[i], w + 1) << Show(lines);
            if (i == 0) continue;
            EXPECT_EQ(lines[i - 1].back(), U' ') << Show(lines);
            // The line before could not have taken this line's first word.
            std::u32string word = lines[i].substr(0, lines[i].find(U' '));
            float longer = Measure(unicode::Encode(lines[i - 1] + word), language, 0).width;
            EXPECT_GT(longer, w) << Show(lines);
          }
        },
        longestWord);
  }
}

// A word wider than the line is still cut, between characters and never between a letter and
// its marks, so that nothing runs out of the box.
TEST(LineBreakTest, AWordWiderThanTheLineIsCutBetweenCharacters) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"en", U"Supercalifragilisticexpialidocious"},
      {"de", U"Donaudampfschifffahrtsgesellschaft"},
      {"th", U"กระบองเพชรทะเลทราย"},  // creature_cactus: two words, each wider than the line
      {"ko", U"되돌릴수없어요되돌릴수없어요"},
  };
  for (const auto& [language, text] : cases) {
    SCOPED_TRACE(unicode::Encode(text));
    float width = Measure(unicode::Encode(text), language, 0).width / 4;
    TextLayout l = Measure(unicode::Encode(text), language, width);
    EXPECT_GE(l.LineCount(), 4);
    for (float w : l.lineWidths) EXPECT_LE(w, width + 1);
    std::vector<size_t> clusters = unicode::ClusterStarts(text);
    for (size_t start : l.lineStarts)
      EXPECT_NE(std::find(clusters.begin(), clusters.end(), start), clusters.end());
  }
}

// The break opportunities themselves, without fonts.
TEST(LineBreakTest, OpportunitiesFollowEachLanguagesRules) {
  struct Case {
    std::string language;
    std::string marked;  // '|' at every opportunity, no other
  };
  const Case cases[] = {
      {"en", "Drop |a |creature |onto |an |equal |one."},
      {"en", "100\u00A0000 |coins"},             // a no-break space between the digit groups
      {"fr", "Bon |retour !"},                   // the space before ! does not break
      {"de", "Tippe |5-|mal |auf |Kreaturen!"},  // after a hyphen
      {"ja", "セー|ブ"},
      {"ja", "「前|の|セー|ブ」|で"},
      {"zh-s", "可|通|过|“恢|复”|找|回。"},
      {"ko", "생물을 |5번 |탭하세요!"},
      {"ko", "버블 |사이의 |시간(초)"},
      {"th", "ก่อน|หมด|เวลา!"},
      {"th", "1,000 |เหรียญ"},
      {"th", "ยิ่ง|ปราบ|เร็ว |คอมโบ|ยิ่ง|สูง!"},  // the loanwords stay whole
      {"th", "สปอร์|สี|แดง"},
      {"", "Hello |世|界"},
  };
  LineBreaker breaker;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    std::u32string text;
    std::vector<size_t> expected;
    for (char32_t ch : unicode::Decode(c.marked)) {
      if (ch == U'|')
        expected.push_back(text.size());
      else
        text.push_back(ch);
    }
    EXPECT_EQ(breaker.Opportunities(text, c.language), expected);
  }
}

// A label fitted to its box is measured at many sizes and widths; its breaks are looked for
// once, when its text is first laid out.
TEST(LineBreakTest, BreaksAreFoundOncePerText) {
  const std::string text = "ระหว่างที่คุณไม่อยู่ ดาวเคราะห์ของคุณหาเหรียญได้มากมาย\nมารับเลย!";
  TextStyle st;
  st.language = "th";
  int64_t before = TextEngine::Get().GetStats().paragraphsBroken;
  for (float w : {120.0f, 200.0f, 300.0f})
    TextEngine::Get().Measure(text, st, {w, 0, TextAlignH::Left});
  TextEngine::Get().BestFitSize(text, st, 10, 40, 250, 120, true);
  EXPECT_EQ(TextEngine::Get().GetStats().paragraphsBroken - before, 2);
}

}  // namespace

// Characters that are no text (a lone surrogate, a value past Unicode) and characters outside
// the first plane keep the breaks in order and inside the paragraph.
TEST(LineBreakTest, BreaksStayInsideAnyParagraph) {
  std::u32string text = U"coins ";
  text += char32_t{0xD800};
  text += U" 😀😀 ";
  text += char32_t{0x110000};
  text += U" เวลา 世界";
  LineBreaker breaker;
  for (const char* language : {"", "th", "ja", "ko", "x-\xff"}) {
    SCOPED_TRACE(language);
    std::vector<size_t> found = breaker.Opportunities(text, language);
    EXPECT_EQ(found.front(), 6u);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
    EXPECT_LT(found.back(), text.size());
    EXPECT_EQ(found.back(), text.size() - 1);  // between the two ideographs
  }
}

// Without ICU the game's own rules still break at spaces and between ideographs, never before
// closing punctuation or after an opening bracket.
TEST(LineBreakTest, TheSmallRuleSetKeepsTextReadable) {
  EXPECT_EQ(LineBreaker::SimpleOpportunities(U"Drop a creature"), (std::vector<size_t>{5, 7}));
  EXPECT_EQ(LineBreaker::SimpleOpportunities(U"「前の」。次"), (std::vector<size_t>{2, 5}));
}
