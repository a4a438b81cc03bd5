/*
 * Checks the path of a string to the screen: decoding, splitting into clusters, choosing fonts,
 * measuring, wrapping and laying out as quads. Measure works without an engine, while tests that
 * call Layout or draw labels build a DrawScene first to have a renderer. TextEngine and
 * FontLibrary are reached through shared instances, so the cache tests note the texture count
 * after their first frames and compare with that, not with zero. Exact widths depend on the fonts,
 * so widths are compared with one another or held to loose bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UiTestKit.h"
#include "engine/platform/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextEngine.h"
#include "engine/render/UnicodeText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Measuring needs no engine, only fonts: they stay open for the whole test program and are
// closed at its end, so that the leak checker sees a clean exit.
class CloseFontsAtExit : public ::testing::Environment {
 public:
  void TearDown() override { FontLibrary::Get().Shutdown(); }
};
// The initialiser runs before main, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it; the pointer is there only to make the
// call happen and must not be deleted.
const auto* const kCloseFonts = ::testing::AddGlobalTestEnvironment(new CloseFontsAtExit);

TextStyle Style(int px) {
  TextStyle s;
  s.pixelSize = px;
  return s;
}

TextLayout Measure(const std::string& text, int px, float wrap = 0) {
  // A wrap of 0 means lines break at newlines only. The second value is the width of the box that
  // lines are aligned in, which plain measuring does not need.
  return TextEngine::Get().Measure(text, Style(px), {wrap, 0, TextAlignH::Left});
}

TEST(TextMeasureTest, WidthGrowsWithTheTextAndTheSize) {
  TextLayout one = Measure("Merge", 20), two = Measure("Merge Merge", 20),
             big = Measure("Merge", 40);
  EXPECT_GT(one.width, 20);
  EXPECT_GT(two.width, 2 * one.width);  // plus the space
  // Twice the pixel size need not give exactly twice the width, so 15% of the smaller width is
  // allowed.
  EXPECT_NEAR(big.width, 2 * one.width, one.width * 0.15f);
  EXPECT_EQ(one.LineCount(), 1);
  EXPECT_FLOAT_EQ(one.height, one.lineHeight);
  EXPECT_GT(one.lineHeight, 20);
}

TEST(TextMeasureTest, EmptyTextHasNoLines) {
  TextLayout l = Measure("", 20);
  EXPECT_EQ(l.LineCount(), 0);
  EXPECT_FLOAT_EQ(l.width, 0);
}

TEST(TextMeasureTest, NewlinesStartNewLines) {
  // The carriage return before the second newline must neither add a line nor count as one of its
  // own.
  TextLayout l = Measure("Coins\nGems\r\nSpins", 20);
  EXPECT_EQ(l.LineCount(), 3);
  EXPECT_FLOAT_EQ(l.height, 3 * l.lineHeight);
}

TEST(TextWrapTest, WrapsAtSpacesAndKeepsEveryLineInsideTheWidth) {
  std::string text =
      "Drop a creature onto an equal one to merge them into the next creature of the epoch";
  float width = 180;
  TextLayout l = Measure(text, 20, width);
  EXPECT_GT(l.LineCount(), 3);
  // One unit of slack covers rounding in the measured widths.
  for (float w : l.lineWidths) EXPECT_LE(w, width + 1);
  // Unwrapped, the same text is one line as wide as all the wrapped lines together, roughly.
  TextLayout flat = Measure(text, 20);
  float sum = 0;
  for (float w : l.lineWidths) sum += w;
  // The spaces at the line breaks are not counted in the wrapped widths, so the sum falls a little
  // short of the flat line, but by less than 15%.
  EXPECT_LT(sum, flat.width);
  EXPECT_GT(sum, flat.width * 0.85f);
}

TEST(TextWrapTest, ALineHoldsAsManyWordsAsFit) {
  TextLayout word = Measure("merge", 20);
  TextLayout space = Measure("merge merge", 20);
  // Room for two words but not three.
  float width = space.width + word.width / 2;
  TextLayout l = Measure("merge merge merge merge", 20, width);
  EXPECT_EQ(l.LineCount(), 2);
  EXPECT_NEAR(l.lineWidths[0], space.width, 1.5f);
}

TEST(TextWrapTest, IdeographsBreakBetweenCharactersWithoutSpaces) {
  TextLayout flat = Measure("合并两只生物让它们进化合并两只生物", 20);
  TextLayout l = Measure("合并两只生物让它们进化合并两只生物", 20, flat.width / 3);
  // No line may hold more than a third of the text, so fewer than three lines would mean that
  // something was lost or ran over.
  EXPECT_GE(l.LineCount(), 3);
  for (float w : l.lineWidths) EXPECT_LE(w, flat.width / 3 + 1);
}

TEST(TextWrapTest, AWordWiderThanTheLineBreaksBetweenClusters) {
  TextLayout l = Measure("Supercalifragilisticexpialidocious", 20, 80);
  // There is no space to break at, so the limit can only be kept by cutting inside the word.
  EXPECT_GT(l.LineCount(), 2);
  for (float w : l.lineWidths) EXPECT_LE(w, 81);
}

TEST(TextWrapTest, ClosingPunctuationStaysWithTheCharacterBefore) {
  std::u32string t = U"進化させよう！";
  auto starts = unicode::ClusterStarts(t);
  // Seven characters give seven clusters, so a line could break before any of them by clusters
  // alone; NoBreakBefore is what holds the exclamation mark back.
  EXPECT_EQ(starts.size(), t.size());
  EXPECT_TRUE(unicode::NoBreakBefore(U'！'));
  EXPECT_FALSE(unicode::NoBreakBefore(U'進'));
}

TEST(TextBidiTest, HebrewAndArabicParagraphsAreRightToLeft) {
  EXPECT_TRUE(Measure("שלום עולם", 20).firstParagraphRightToLeft);
  EXPECT_TRUE(Measure("مرحبا بالعالم 12", 20).firstParagraphRightToLeft);
  // The first letter with a direction of its own decides for the paragraph: Latin comes first
  // here, so the Hebrew word after it changes nothing.
  EXPECT_FALSE(Measure("Hello שלום", 20).firstParagraphRightToLeft);
  TextStyle forced = Style(20);
  // A direction set in the style overrides what the letters say, even for text that is Latin
  // throughout.
  forced.direction = TextDirection::RightToLeft;
  EXPECT_TRUE(TextEngine::Get().Measure("Hello", forced, {}).firstParagraphRightToLeft);
}

TEST(TextClusterTest, MarksAndConjunctsStayWithTheirBase) {
  // Thai vowel and tone marks, a Devanagari conjunct, an emoji with a skin tone and a flag.
  EXPECT_EQ(unicode::ClusterStarts(U"ที่นี่").size(), 2u);
  EXPECT_EQ(unicode::ClusterStarts(U"क्ष").size(), 1u);
  EXPECT_EQ(unicode::ClusterStarts(U"👍🏽").size(), 1u);
  // Flags are pairs of regional indicators, so four code points in a row must split into two
  // clusters, not one or four.
  EXPECT_EQ(unicode::ClusterStarts(U"🇯🇵🇰🇷").size(), 2u);
  EXPECT_EQ(unicode::ClusterStarts(U"👩‍🚀").size(), 1u);
}

TEST(TextDecodeTest, MalformedUtf8BecomesReplacementCharacters) {
  // The literal is split after \xff because the b would otherwise be read as another hex digit.
  // The explicit length of 5 covers the bytes a, ff, b, e2 and 82.
  std::u32string d =
      unicode::Decode(std::string("a\xff"
                                  "b\xe2\x82",
                                  5));
  // The last two bytes begin a three-byte sequence that never ends, and each of them becomes a
  // replacement character of its own.
  EXPECT_EQ(d, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
  // Well-formed text, here with two-byte and four-byte sequences, has to survive the round trip
  // unchanged.
  EXPECT_EQ(unicode::Encode(unicode::Decode("Привет 🐣")), "Привет 🐣");
}

// Every character of a line in each of the game's languages has a font that draws it: no
// boxes in any language.
TEST(FontFallbackTest, EveryLanguageOfTheGameHasItsGlyphs) {
  const char* lines[] = {"Merge two creatures!",
                         "Объедините двух существ!",
                         "¡Fusiona dos criaturas!",
                         "Junte duas criaturas: evoluí-las!",
                         "Fusionnez deux créatures !",
                         "Verschmelze zwei Kreaturen – größer!",
                         "2匹のクリーチャーを合体させよう！",
                         "두 생물을 합쳐서 진화시키세요!",
                         "合併兩隻生物，讓牠們進化！",
                         "合并两只生物，让它们进化！",
                         "İki yaratığı birleştir ve evrimleştir!",
                         "รวมสิ่งมีชีวิตสองตัวเพื่อให้วิวัฒนาการ!",
                         "Unisci due creature!",
                         "Gabungkan dua makhluk!",
                         "ادمج مخلوقين ليتطورا!",
                         "מזגו שני יצורים!",
                         "दो जीवों को मिलाकर विकसित करें!",
                         "Ελληνικά",
                         "🐣🦖🪐💎🇯🇵👩‍🚀❤️"};
  FontLibrary& lib = FontLibrary::Get();
  for (const char* line : lines) {
    for (char32_t c : unicode::Decode(line)) {
      // The emoji variation selector and the zero-width joiner steer how their neighbours are
      // drawn and have no picture themselves, so a missing glyph is no fault. Other combining
      // marks are still checked.
      if (unicode::IsClusterExtender(c) && (c == 0xFE0F || c == 0x200D)) continue;
      FontFace f = lib.Choose(c, FontFace::Latin);
      // This asks the chosen face itself, so being given some face is not enough. A failure prints
      // the line and the code point in hex.
      EXPECT_TRUE(lib.Provides(f, c)) << line << " U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

TEST(FontFallbackTest, HanCharactersTakeTheDesignOfTheirLanguage) {
  // Chinese, Japanese and Korean share code points for characters they draw differently, so the
  // text alone cannot tell which face is right; the language has to.
  EXPECT_EQ(FontLibrary::HanFaceForLanguage("ja"), FontFace::Japanese);
  EXPECT_EQ(FontLibrary::HanFaceForLanguage("ko"), FontFace::Korean);
  EXPECT_EQ(FontLibrary::HanFaceForLanguage("zh-t"), FontFace::ChineseTraditional);
  EXPECT_EQ(FontLibrary::HanFaceForLanguage("zh-s"), FontFace::ChineseSimplified);
}

TEST(TextBestFitTest, PicksTheLargestSizeThatFits) {
  std::string text = "Collect your reward";
  // The search runs from 8 to 60 pixels for a box 150 wide and 40 high. The 10 in the style is no
  // limit, as the second call below returns 30.
  int size = TextEngine::Get().BestFitSize(text, Style(10), 8, 60, 150, 40, false);
  EXPECT_GT(size, 8);
  EXPECT_LT(size, 60);
  EXPECT_LE(Measure(text, size).width, 150.5f);
  // One size larger is already too wide, which proves the result is the largest that fits and not
  // just one that does.
  EXPECT_GT(Measure(text, size + 1).width, 150);
  // The box has room to spare at 30, so the upper limit decides.
  EXPECT_EQ(TextEngine::Get().BestFitSize("Hi", Style(10), 8, 30, 500, 500, false), 30);
}

// An offscreen engine with a canvas, for the tests that draw.
struct DrawScene {
  Engine engine{EngineOptions{.offscreen = true, .drawOffscreenFrames = true}};
  Node* canvas = nullptr;
  DrawScene() {
    std::string err;
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(engine.Start(err)) << err;
    Input::Reset();
    canvas = engine.Scenes().CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }
  Text* Label(const std::string& text, Vec2 pos) {
    Node* n = uitest::Box(canvas, "Label", {0.5f, 0.5f}, pos, {800, 80});
    auto* t = n->AddComponent<Text>();
    t->SetText(text);
    // The size is set after the text and still before the first frame; both changes go into one
    // rebuild, which the RebuildCount checks of 1 rely on.
    t->fontSize = 40;
    return t;
  }
};

TEST(TextCacheTest, LabelRefreshedEveryFrameWithTheSameTextMakesNoTexture) {
  DrawScene s;
  Text* latin = s.Label("Coins: 12 345", {0, 300});
  Text* arabic = s.Label("المستوى ٣", {0, 0});
  Text* emoji = s.Label("🐣 x3", {0, -300});
  s.engine.Frame();
  int64_t made = TextEngine::Get().GetStats().texturesCreated;
  // Makes sure the first frame really created textures, or the equality after the loop would prove
  // nothing.
  EXPECT_GT(made, 0);
  for (int i = 0; i < 30; ++i) {
    latin->SetText("Coins: 12 345");
    // Put together anew from two pieces, so the label can recognise it as unchanged only by
    // comparing contents.
    arabic->SetText(std::string("المستوى ") + "٣");
    emoji->SetText("🐣 x3");
    s.engine.Frame();
  }
  EXPECT_EQ(TextEngine::Get().GetStats().texturesCreated, made);
  // The single rebuild is that of the first frame; the 30 SetText calls with equal text add none.
  EXPECT_EQ(latin->RebuildCount(), 1);
  EXPECT_EQ(arabic->RebuildCount(), 1);
  EXPECT_EQ(emoji->RebuildCount(), 1);
}

TEST(TextCacheTest, ACounterChangingEveryFrameReusesItsGlyphs) {
  DrawScene s;
  // Shows all ten digits once, so the glyphs for any later number are already there.
  Text* counter = s.Label("0123456789", {0, 0});
  s.engine.Frame();
  int64_t made = TextEngine::Get().GetStats().texturesCreated;
  for (int i = 0; i < 200; ++i) {
    // The values run from 1000 to 1000 + 199 * 37 = 8363, a different text each frame made of
    // digits alone.
    counter->SetText(std::to_string(1000 + i * 37));
    s.engine.Frame();
  }
  EXPECT_EQ(TextEngine::Get().GetStats().texturesCreated, made);
  // Guards against a false pass: the textures stay the same although the label was rebuilt again
  // and again.
  EXPECT_GT(counter->RebuildCount(), 100);
}

TEST(TextCacheTest, ShapedStringsSeenBeforeComeFromTheStringCache) {
  DrawScene s;
  Text* label = s.Label("שלום", {0, 0});
  s.engine.Frame();
  // The second word is drawn once before counting, so both strings are known when the loop starts
  // to switch between them.
  label->SetText("עולם");
  s.engine.Frame();
  int64_t made = TextEngine::Get().GetStats().texturesCreated;
  for (int i = 0; i < 10; ++i) {
    // The first pass sets the word already showing; from the second on the text changes every
    // frame.
    label->SetText(i % 2 ? "שלום" : "עולם");
    s.engine.Frame();
  }
  EXPECT_EQ(TextEngine::Get().GetStats().texturesCreated, made);
  // Shows that the strings were found in the cache and the count did not stay level for some other
  // reason.
  EXPECT_GT(TextEngine::Get().GetStats().stringHits, 0);
}

TEST(TextLayoutTest, RightToLeftRunsAreOrderedVisually) {
  DrawScene s;
  Renderer& r = s.engine.GetRenderer();
  // The same words in both paragraph directions: left to right, the Hebrew word follows the
  // Latin one on its right; right to left, the Latin word follows the Hebrew one on its left.
  TextStyle rtlStyle = Style(20);
  rtlStyle.direction = TextDirection::RightToLeft;
  TextLayout ltr = TextEngine::Get().Layout(r, "abc שלום", Style(20), {});
  TextLayout rtl = TextEngine::Get().Layout(r, "abc שלום", rtlStyle, {});
  auto hebrewX = [](const TextLayout& l) {
    // The Hebrew word is expected as one wide quad whose source starts at the corner of its
    // texture, while single Latin letters at 20 pixels are narrower than 20. The size of 20 in
    // both lambdas and in the styles therefore belongs together.
    for (auto& q : l.quads)
      if (q.src.x == 0 && q.src.y == 0 && q.dst.w > 20) return q.dst.x;
    // Stands for not found; the ASSERT lines below stop the test on it before the positions are
    // compared.
    return -1.0f;
  };
  auto latinMinX = [](const TextLayout& l) {
    float x = 1e9f;
    for (auto& q : l.quads)
      if (q.dst.w < 20) x = std::min(x, q.dst.x);
    return x;
  };
  ASSERT_GE(hebrewX(ltr), 0);
  ASSERT_GE(hebrewX(rtl), 0);
  EXPECT_GT(hebrewX(ltr), latinMinX(ltr));
  EXPECT_LT(hebrewX(rtl), latinMinX(rtl));
  EXPECT_TRUE(rtl.firstParagraphRightToLeft);
  EXPECT_FALSE(ltr.firstParagraphRightToLeft);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  DrawScene s;
  Renderer& r = s.engine.GetRenderer();
  auto minX = [](const TextLayout& l) {
    float x = 1e9f;
    for (auto& q : l.quads) x = std::min(x, q.dst.x);
    return x;
  };
  TextLayout left = TextEngine::Get().Layout(r, "Shop", Style(20), {0, 400, TextAlignH::Left});
  TextLayout right = TextEngine::Get().Layout(r, "Shop", Style(20), {0, 400, TextAlignH::Right});
  TextLayout centre = TextEngine::Get().Layout(r, "Shop", Style(20), {0, 400, TextAlignH::Center});
  EXPECT_LT(minX(left), 5);
  // The first glyph may begin slightly off the start of its line, and minX(left) measures that
  // shift. Adding it to the free space, 400 minus the text width, gives where the right-aligned
  // glyph should be.
  EXPECT_NEAR(minX(right), 400 - left.width + minX(left), 2);
  // Centring puts half of the free space on the left, with the same shift added.
  EXPECT_NEAR(minX(centre), (400 - left.width) / 2 + minX(left), 2);
  TextLayout natural =
      TextEngine::Get().Layout(r, "שלום", Style(20), {0, 400, TextAlignH::Natural});
  // Natural follows the paragraph's direction, so the short Hebrew word sits against the right
  // edge and starts in the last quarter of the box.
  EXPECT_GT(minX(natural), 300);
}

}  // namespace

namespace {
// A shaped run (Hebrew, Arabic, Thai) measured at one size and then at another gets the width
// of the second size, so shrinking a label to fit never leaves gaps between its runs.
TEST(TextShapedWidths, AShapedRunIsMeasuredAtEachSize) {
  engine::TextEngine& te = engine::TextEngine::Get();
  for (const char* text : {"שומרת על פרטיותכם", "سياسة الخصوصية", "ความเป็นส่วนตัว"}) {
    engine::TextStyle big, small;
    big.pixelSize = 60;
    small.pixelSize = 30;
    // The large size is measured first on purpose of the check: a width remembered from it and
    // returned for the small size would make both equal and fail below.
    float wide = te.Measure(text, big, {}).width;
    float narrow = te.Measure(text, small, {}).width;
    ASSERT_GT(wide, 0) << text;
    // Half the size should give about half the width; the range of 0.3 to 0.7 leaves room for
    // fonts that do not scale evenly.
    EXPECT_LT(narrow, wide * 0.7f) << text;
    EXPECT_GT(narrow, wide * 0.3f) << text;
  }
}
}  // namespace
