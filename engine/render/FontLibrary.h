#pragma once
// The chain of Noto fonts that the game's text is drawn with, opened on demand at each pixel
// size, and the choice of a font for each character: the font made for the character's script
// first, then the others in chain order until one has the glyph. Han characters take the
// Japanese, Korean, simplified or traditional Chinese design depending on the text's language.
// Font handles are opaque here (SDL_ttf fonts inside the .cpp).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/UnicodeText.h"

namespace engine {

enum class FontFace : uint8_t {
  Latin,  // Latin, Greek, Cyrillic, digits and punctuation
  Arabic,
  Hebrew,
  Devanagari,
  Thai,
  Japanese,
  Korean,
  ChineseSimplified,
  ChineseTraditional,
  Symbols,
  Symbols2,
  Emoji,
  Count,
};

struct FontMetrics {
  int ascent = 0, descent = 0, height = 0;
};

class FontLibrary {
 public:
  static FontLibrary& Get();

  // The Han design for a language code of the game ("ja", "ko", "zh-t", "zh-s"...).
  static FontFace HanFaceForLanguage(std::string_view language);

  bool Available(FontFace face);
  bool Provides(FontFace face, char32_t cp);
  // The first face of the chain that can draw cp; `preferred` is tried first.
  FontFace Choose(char32_t cp, FontFace preferred);
  // The natural face of a script (Han: `hanFace`).
  static FontFace FaceForScript(Script s, FontFace hanFace);

  // An open font (a TTF_Font*) at a pixel size, with an outline width in pixels; nullptr when
  // the face's file is missing. The emoji face exists at one size only (see EmojiSize).
  void* Font(FontFace face, bool bold, int pixelSize, int outline = 0);
  FontMetrics Metrics(FontFace face, bool bold, int pixelSize);
  static constexpr int kEmojiSize = 109;

  // Closes every font (before the font renderer shuts down).
  void Shutdown();

 private:
  FontLibrary() = default;
  struct FaceFile {
    std::string path;
    long index = 0;
    bool tried = false;
  };
  FaceFile& File(FontFace face, bool bold);
  void* Coverage(FontFace face);

  FaceFile files_[static_cast<int>(FontFace::Count)][2];
  std::map<uint64_t, void*> fonts_;
  void* coverageFonts_[static_cast<int>(FontFace::Count)] = {};
  bool coverageTried_[static_cast<int>(FontFace::Count)] = {};
  std::unordered_map<uint64_t, bool> provides_;
};

}  // namespace engine
