#pragma once
// Text layout and drawing for every language the game speaks. A string is split into
// paragraphs, ordered with the Unicode bidirectional algorithm (FriBidi) so that Arabic and
// Hebrew read right to left, and cut into runs of one font, one script and one direction; each
// run is measured and shaped by SDL_ttf's HarfBuzz with its own font and script. Lines break
// where a reader of the text's language expects (LineBreaker: spaces, between ideographs and
// kana but not before closing punctuation, between Thai words, at Korean spaces), and inside a
// word only when the word alone is wider than the line.
//
// Two caches keep labels cheap: runs in scripts that need no shaping (Latin, Greek, Cyrillic,
// CJK, Hangul syllables, digits) are drawn from glyphs rasterized once into atlas pages, so a
// counter that changes every frame makes no texture; shaped runs (Arabic, Hebrew, Thai,
// Devanagari, emoji) are rendered once per distinct string and kept in a string cache.
// Everything here works in screen pixels; the UI's Text component converts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlignH : uint8_t {
  Left,
  Center,
  Right,
  Natural
};  // Natural: by paragraph direction
// Visual: the text is already in the order it is drawn in (shaped Arabic, reversed Hebrew); it
// is laid out strictly left to right and never reordered.
enum class TextDirection : uint8_t { Auto, LeftToRight, RightToLeft, Visual };

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  int outline = 0;  // pixels
  float lineSpacing = 1.0f;
  // The language of the text ("ja", "ko", "zh-s", "zh-t", ...): picks the design of Han
  // characters. Empty: guessed from the kana or hangul in the paragraph.
  std::string language;
  TextDirection direction = TextDirection::Auto;
  bool operator==(const TextStyle&) const = default;
};

struct TextQuad {
  const Texture* texture = nullptr;
  RectF dst;             // pixels from the layout box's top left, y down
  RectF src;             // texture pixels
  bool outline = false;  // drawn in the outline colour, under the fill
  bool colored = false;  // emoji keep their own colours
};

struct TextLayout {
  std::vector<TextQuad> quads;       // outline quads first
  std::vector<TexturePtr> textures;  // keeps the quads' textures alive
  float width = 0, height = 0;       // pixels: the widest line, all lines
  float lineHeight = 0;
  std::vector<float> lineWidths;
  // Where each line starts: the index of its first character in unicode::Decode(text).
  std::vector<size_t> lineStarts;
  bool firstParagraphRightToLeft = false;
  int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

struct TextLayoutRequest {
  float wrapWidth = 0;  // pixels; 0 or less: lines break only at '\n'
  float boxWidth = 0;   // lines are aligned inside this width (0: inside the widest line)
  TextAlignH align = TextAlignH::Left;
};

class TextEngine {
 public:
  static TextEngine& Get();

  // Breaks and measures only; makes no texture.
  TextLayout Measure(std::string_view text, const TextStyle& style, const TextLayoutRequest& req);
  // Breaks, measures and finds (or makes) the textures to draw.
  TextLayout Layout(Renderer& renderer, std::string_view text, const TextStyle& style,
                    const TextLayoutRequest& req);
  // The largest pixel size in [minSize, maxSize] at which the text fits boxWidth x boxHeight
  // (wrapping at boxWidth when wrap is set); minSize when nothing fits.
  int BestFitSize(std::string_view text, TextStyle style, int minSize, int maxSize, float boxWidth,
                  float boxHeight, bool wrap);

  struct Stats {
    int64_t texturesCreated = 0;
    int64_t stringHits = 0, stringMisses = 0;
    int64_t glyphsRasterized = 0;
    int64_t paragraphsBroken = 0;  // paragraphs whose break opportunities were looked for
    size_t cachedStrings = 0, atlasPages = 0;
  };
  Stats GetStats() const;
  // Frees every cached texture and closes the fonts (before the renderer goes away).
  void Clear();
  // Most shaped strings kept; the least recently used go first.
  void SetStringCacheCapacity(size_t entries);

  ~TextEngine();

 private:
  TextEngine();
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
