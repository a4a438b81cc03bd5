/*
 * Finds, opens and remembers fonts, and answers which face can draw a character. Choose asks
 * Provides, which tests a regular font obtained through Coverage, Font and File; each of these
 * steps keeps its result, failures included, so a missing file costs one search and one warning.
 * The map of open fonts owns the handles, and the coverage array only borrows them. Shutdown
 * therefore has to drop both together.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/io/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// The index picks one face inside a collection file: the four CJK rows name the same files and
// differ only in it.
struct FaceSpec {
  const char* regular;
  const char* bold;
  long index;
};
// Order is the fallback chain.
constexpr FaceSpec kSpecs[] = {
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0},
    {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0},
    {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", 0},
    {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0},
    {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2},
    {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3},
    {"NotoSansSymbols-Regular.ttf", "NotoSansSymbols-Bold.ttf", 0},
    {"NotoSansSymbols2-Regular.ttf", "NotoSansSymbols2-Regular.ttf", 0},
    {"NotoColorEmoji.ttf", "NotoColorEmoji.ttf", 0},
};
// Rows are looked up by the FontFace value, but this checks only their number. A face that is
// moved or inserted must change place in both lists.
static_assert(std::size(kSpecs) == static_cast<size_t>(FontFace::Count));

void EnsureTtf() {
  if (!TTF_WasInit()) TTF_Init();
}
}  // namespace

FontLibrary& FontLibrary::Get() {
  static FontLibrary lib;
  return lib;
}

// Japanese and Korean match on the first two letters, so "ja-JP" works too, while the traditional
// Chinese codes must match whole. Any other code, the empty one included, gets the simplified
// design.
FontFace FontLibrary::HanFaceForLanguage(std::string_view lang) {
  if (lang.substr(0, 2) == "ja") return FontFace::Japanese;
  if (lang.substr(0, 2) == "ko") return FontFace::Korean;
  if (lang == "zh-t" || lang == "zh-tw" || lang == "zh-hk" || lang == "zh-hant")
    return FontFace::ChineseTraditional;
  return FontFace::ChineseSimplified;
}

FontFace FontLibrary::FaceForScript(Script s, FontFace hanFace) {
  switch (s) {
    case Script::Arabic:
      return FontFace::Arabic;
    case Script::Hebrew:
      return FontFace::Hebrew;
    case Script::Devanagari:
      return FontFace::Devanagari;
    case Script::Thai:
      return FontFace::Thai;
    case Script::Hiragana:
    case Script::Katakana:
      // Kana in Korean text switch to the Japanese face; the other Han designs draw kana
      // themselves.
      return hanFace == FontFace::Korean ? FontFace::Japanese : hanFace;
    case Script::Han:
      return hanFace;
    case Script::Hangul:
      return FontFace::Korean;
    case Script::Emoji:
      return FontFace::Emoji;
    default:
      return FontFace::Latin;
  }
}

FontLibrary::FaceFile& FontLibrary::File(FontFace face, bool bold) {
  FaceFile& f = files_[static_cast<int>(face)][bold ? 1 : 0];
  if (!f.tried) {
    f.tried = true;
    const FaceSpec& spec = kSpecs[static_cast<int>(face)];
    f.path = FindFontFile(bold ? spec.bold : spec.regular);
    // A face without a bold file is drawn with its regular one, so the path stays empty only when
    // both are missing.
    if (f.path.empty() && bold) f.path = FindFontFile(spec.regular);
    f.index = spec.index;
    if (f.path.empty()) Log::Warning(std::string("font not found: ") + spec.regular);
  }
  return f;
}

void* FontLibrary::Coverage(FontFace face) {
  int i = static_cast<int>(face);
  if (!coverageTried_[i]) {
    coverageTried_[i] = true;
    // Whether a glyph exists does not depend on the size, so one small regular font answers for
    // every size and weight of the face.
    coverageFonts_[i] = Font(face, false, face == FontFace::Emoji ? kEmojiSize : 16);
  }
  return coverageFonts_[i];
}

bool FontLibrary::Available(FontFace face) {
  return Coverage(face) != nullptr;
}

bool FontLibrary::Provides(FontFace face, char32_t cp) {
  // The face sits above the 32 bits of the character, so keys cannot collide: Thai (4) with U+0E01
  // gives 0x400000E01.
  uint64_t key = (static_cast<uint64_t>(face) << 32) | cp;
  if (auto it = provides_.find(key); it != provides_.end()) return it->second;
  auto* f = static_cast<TTF_Font*>(Coverage(face));
  bool yes = f && TTF_GlyphIsProvided32(f, cp) != 0;
  provides_[key] = yes;
  return yes;
}

FontFace FontLibrary::Choose(char32_t cp, FontFace preferred) {
  if (Provides(preferred, cp)) return preferred;
  for (int i = 0; i < static_cast<int>(FontFace::Count); ++i) {
    auto f = static_cast<FontFace>(i);
    if (f != preferred && Provides(f, cp)) return f;
  }
  // No face has the glyph: the caller still gets a face to use, not an error.
  return preferred;
}

void* FontLibrary::Font(FontFace face, bool bold, int pixelSize, int outline) {
  // Emoji requests are reduced to one size and style before the key is built, so all of them share
  // one open font. Callers have to scale its glyphs, as Metrics does with its numbers.
  if (face == FontFace::Emoji) {
    pixelSize = kEmojiSize;
    bold = false;
    outline = 0;
  }
  if (pixelSize < 1) pixelSize = 1;
  if (outline < 0) outline = 0;
  // Size takes bits 0 to 23, outline 24 to 31, bold bit 39 and the face bit 40 upwards. Thai (4),
  // bold, size 32, outline 2 gives 0x48002000020.
  uint64_t key = (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(bold) << 39) |
                 (static_cast<uint64_t>(outline & 0xFF) << 24) |
                 static_cast<uint64_t>(pixelSize & 0xFFFFFF);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  EnsureTtf();
  FaceFile& file = File(face, bold);
  TTF_Font* font = nullptr;
  if (!file.path.empty()) {
    font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font) {
      Log::Error("could not open font " + file.path + ": " + TTF_GetError());
    } else {
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      if (outline > 0) TTF_SetFontOutline(font, outline);
    }
  }
  // A null is stored as well, so a font that failed to open is not tried again until Shutdown
  // empties the map.
  fonts_[key] = font;
  return font;
}

FontMetrics FontLibrary::Metrics(FontFace face, bool bold, int pixelSize) {
  auto* f = static_cast<TTF_Font*>(Font(face, bold, pixelSize));
  // Without a font, layout still gets usable numbers: size 40 gives ascent 40, descent 10 and
  // height 50.
  if (!f) return {pixelSize, pixelSize / 4, pixelSize * 5 / 4};
  // SDL_ttf reports the descent as a negative number; here it is kept as a positive distance below
  // the baseline.
  FontMetrics m{TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontHeight(f)};
  if (face == FontFace::Emoji) {
    // Scales from the one open size to the requested one, rounding to the nearest pixel: at size
    // 32 a height of 128 becomes 37.6, so 38.
    float s = static_cast<float>(pixelSize) / kEmojiSize;
    m = {static_cast<int>(m.ascent * s + 0.5f), static_cast<int>(m.descent * s + 0.5f),
         static_cast<int>(m.height * s + 0.5f)};
  }
  return m;
}

void FontLibrary::Shutdown() {
  // SDL_ttf must still be running when its fonts are closed; if it has already quit, the handles
  // are only forgotten.
  if (TTF_WasInit()) {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
  }
  fonts_.clear();
  // These pointers refer to fonts just closed and would dangle. The file paths stay, so fonts
  // opened later need no new search.
  for (auto& c : coverageFonts_) c = nullptr;
  for (auto& t : coverageTried_) t = false;
  provides_.clear();
}

}  // namespace engine
