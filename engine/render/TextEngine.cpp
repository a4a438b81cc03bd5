/*
 * Turns UTF-8 text into measured lines and, when a renderer is given, into textured quads. Text is
 * decoded, cut into paragraphs at newlines, split into runs of one font and direction, wrapped by
 * measured width and put into visual order. Simple runs are then drawn glyph by glyph from the
 * renderer's atlas, while the others are rendered as whole strings into textures of their own.
 * Measuring and drawing share the same width code and caches, so both agree on where a line
 * breaks. Cached textures belong to one renderer and are dropped when another one comes.
 */
#include "engine/render/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/io/Log.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/UnicodeText.h"

namespace engine {
namespace {

// A stretch of a paragraph, [start, end) in code points, that one font handle can draw in one
// direction. An odd level means right to left.
struct Run {
  size_t start, end;
  FontFace face;
  Script script;
  uint8_t level;
  bool simple;  // drawn glyph by glyph from the atlas
};

// The part of a run that falls on one line. It points at the run, so the vector holding the runs
// must neither grow nor die while pieces use it.
struct Piece {
  size_t start, end;
  const Run* run;
  float width = 0;
};

struct Glyph {
  TexturePtr page;  // null: not drawn (a blank, or no room)
  SDL_Rect src{0, 0, 0, 0};
  int offX = 0, offY = 0;  // bitmap's top left from the pen position on the baseline
  int advance = 0;
};

// A shaped string rendered as one texture. lastUse is a stamp from useClock, renewed on each hit,
// by which Evict finds the oldest entries.
struct StringEntry {
  TexturePtr texture;
  int w = 0, h = 0;
  uint64_t lastUse = 0;
};

// Faces whose text cannot be placed one code point at a time. Emoji belongs here too, because its
// bitmaps exist at one size and are shrunk in Shaped.
bool NeedsShaping(FontFace f) {
  return f == FontFace::Arabic || f == FontFace::Hebrew || f == FontFace::Devanagari ||
         f == FontFace::Thai || f == FontFace::Emoji;
}

// Area-averaging downscale of an RGBA32 surface: colour emoji come at one large size and are
// shrunk here once, so they stay smooth whatever the renderer's own filtering.
SDL_Surface* Downscale(SDL_Surface* src, int w, int h) {
  // RGBA32 fixes the byte order to r, g, b, a on every platform, which the pixel loop relies on.
  // The caller keeps ownership of src; only this converted copy is freed here.
  SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!in) return nullptr;
  w = std::max(1, w);
  h = std::max(1, h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    SDL_FreeSurface(in);
    return nullptr;
  }
  SDL_LockSurface(in);
  SDL_LockSurface(out);
  float sx = static_cast<float>(in->w) / w, sy = static_cast<float>(in->h) / h;
  for (int y = 0; y < h; ++y) {
    // Each output pixel averages a box of source pixels: 100 rows shrunk to 40 give sy 2.5, so row
    // 0 reads rows 0-1 and row 1 reads rows 2-4. The box has at least one row, even when
    // enlarging.
    int y0 = static_cast<int>(y * sy),
        y1 = std::max(y0 + 1, std::min(in->h, static_cast<int>((y + 1) * sy)));
    auto* orow = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < w; ++x) {
      int x0 = static_cast<int>(x * sx),
          x1 = std::max(x0 + 1, std::min(in->w, static_cast<int>((x + 1) * sx)));
      // Colours are weighted by alpha so that transparent edges do not darken the glyph.
      double r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = y0; yy < y1; ++yy) {
        const auto* irow = static_cast<const uint8_t*>(in->pixels) + yy * in->pitch;
        for (int xx = x0; xx < x1; ++xx) {
          const uint8_t* p = irow + xx * 4;
          double al = p[3];
          r += p[0] * al;
          g += p[1] * al;
          b += p[2] * al;
          a += al;
          ++n;
        }
      }
      uint8_t* o = orow + x * 4;
      if (a > 0) {
        o[0] = static_cast<uint8_t>(r / a + 0.5);
        o[1] = static_cast<uint8_t>(g / a + 0.5);
        o[2] = static_cast<uint8_t>(b / a + 0.5);
      } else {
        o[0] = o[1] = o[2] = 0;
      }
      // Alpha is averaged over all n pixels, blank ones included: alphas 255, 255, 0, 0 give 128,
      // while the colour above comes from the two opaque pixels alone.
      o[3] = static_cast<uint8_t>(a / std::max(1, n) + 0.5);
    }
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(in);
  SDL_FreeSurface(in);
  return out;
}

}  // namespace

// The caches and the layout code behind TextEngine. strings and glyphs hold textures and depend on
// the renderer; widths, kerning and breakCache hold plain numbers and outlive a change of
// renderer.
struct TextEngine::Impl {
  Stats stats;
  size_t capacity = 4096;
  uint64_t useClock = 0;
  Renderer* renderer = nullptr;  // the renderer the cached textures belong to

  std::unordered_map<std::string, StringEntry> strings;
  std::unordered_map<std::string, int> widths;
  std::unordered_map<uint64_t, int> kerning;
  // Glyphs in the renderer's atlas pages, of the atlas's generation they were placed in.
  std::unordered_map<uint64_t, Glyph> glyphs;  // key: font handle hash ^ codepoint
  uint64_t atlasGeneration = 0;
  // Small ids for font handles, by address; they are part of the keys of kerning and glyphs. Clear
  // must drop all three together, since a font opened later may get an old address.
  std::unordered_map<const void*, uint32_t> fontIds;
  LineBreaker breaker;
  // A paragraph's break opportunities by language and text: a label that is fitted to its box
  // is measured at several sizes, each with the same breaks.
  std::unordered_map<std::u32string, std::vector<size_t>> breakCache;

  void ClearTextures() {
    strings.clear();
    glyphs.clear();
  }

  // Null, as passed when only measuring, leaves the bound renderer and its textures alone, so
  // measuring between two layouts costs no cache.
  void BindRenderer(Renderer* r) {
    if (r && renderer != r) {
      ClearTextures();
      renderer = r;
    }
  }

  uint32_t FontId(const void* font) {
    auto it = fontIds.find(font);
    if (it != fontIds.end()) return it->second;
    // Ids start at 1 and stay unique because entries are never removed one by one, only all at
    // once in Clear.
    uint32_t id = static_cast<uint32_t>(fontIds.size() + 1);
    fontIds[font] = id;
    return id;
  }

  // SDL_ttf stores direction and script on the font itself, and the handle is shared between runs.
  // Kerning sets it to left-to-right Latin, so this must run before each shaped measurement or
  // rendering.
  static void Prepare(TTF_Font* f, const Run& run) {
    TTF_SetFontDirection(f, (run.level & 1) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, unicode::ScriptTag(run.script));
  }

  // Everything that changes the picture goes into the key, with the text last. The slash keeps
  // size 12 with outline 3 apart from size 1 with outline 23.
  std::string Key(const Run& run, bool bold, int px, int outline, const std::string& utf8) {
    std::string k;
    k.reserve(utf8.size() + 16);
    k.push_back(static_cast<char>(run.face));
    k.push_back(bold ? 'b' : 'r');
    k.push_back((run.level & 1) ? 'R' : 'L');
    k.append(unicode::ScriptTag(run.script));
    k.append(std::to_string(px));
    k.push_back('/');
    k.append(std::to_string(outline));
    k.push_back(':');
    k.append(utf8);
    return k;
  }

  // Glyph advance in pixels (atlas path).
  int Advance(TTF_Font* f, char32_t cp) {
    int minx, maxx, miny, maxy, adv = 0;
    // A glyph the font cannot measure counts as zero wide rather than failing the whole line.
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) return 0;
    return adv;
  }

  // Pair kerning as HarfBuzz applies it: the shaped width of "ab" against "a|b" with a bar
  // that kerns with nothing. Measured once per pair and font.
  int Kerning(TTF_Font* f, char32_t a, char32_t b) {
    auto kernable = [](char32_t c) {
      // Latin (below 0x250), Greek and Cyrillic (0x370 to 0x52F) are measured for kerning. Pairs
      // with a space or any other character get 0 without touching the font.
      return !unicode::IsSpace(c) && (c < 0x250 || (c >= 0x370 && c <= 0x52F));
    };
    if (!kernable(a) || !kernable(b)) return 0;
    // A code point needs at most 21 bits, so b fills bits 0-20, a bits 21-41 and the font id
    // starts at bit 42; the fields cannot overlap.
    uint64_t key = (static_cast<uint64_t>(FontId(f)) << 42) ^ (static_cast<uint64_t>(a) << 21) ^ b;
    if (auto it = kerning.find(key); it != kerning.end()) return it->second;
    std::string ab, abar;
    unicode::Append(ab, a);
    unicode::Append(ab, b);
    unicode::Append(abar, a);
    abar.push_back('|');
    unicode::Append(abar, b);
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, "Latn");
    int w1 = 0, w2 = 0, h;
    TTF_SizeUTF8(f, ab.c_str(), &w1, &h);
    TTF_SizeUTF8(f, abar.c_str(), &w2, &h);
    // With "AV" 26 wide, "A|V" 35 wide and the bar 7, the kerning is 26 - 35 + 7 = -2.
    int k = w1 - w2 + Advance(f, '|');
    if (k > 0) k = 0;  // the measure's rounding can only be trusted for tightening pairs
    kerning[key] = k;
    return k;
  }

  // Simple runs add up advances and kerning exactly as the drawing loop in Build does; shaped runs
  // are measured as one string. Kerning starts afresh in each piece, and a missing font or an
  // empty range gives 0.
  float PieceWidth(const Piece& p, const std::u32string& cps, const TextStyle& st) {
    const Run& run = *p.run;
    int px = st.pixelSize;
    auto* f = static_cast<TTF_Font*>(FontLibrary::Get().Font(run.face, st.bold, px));
    if (!f || p.end <= p.start) return 0;
    if (run.simple) {
      int w = 0;
      char32_t prev = 0;
      for (size_t i = p.start; i < p.end; ++i) {
        if (prev) w += Kerning(f, prev, cps[i]);
        w += Advance(f, cps[i]);
        prev = cps[i];
      }
      return static_cast<float>(w);
    }
    std::string utf8 = unicode::Encode(std::u32string_view(cps).substr(p.start, p.end - p.start));
    // Shaped widths differ with the size (emoji are measured at their one bitmap size).
    std::string key = Key(run, st.bold, run.face == FontFace::Emoji ? 0 : px, 0, utf8);
    auto it = widths.find(key);
    int w = 0;
    if (it != widths.end()) {
      w = it->second;
    } else {
      Prepare(f, run);
      int h;
      if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) w = 0;
      // The cache is emptied as a whole when it grows past 50000 entries; a lost width is simply
      // measured again.
      if (widths.size() > 50000) widths.clear();
      widths[key] = w;
    }
    // The width was taken at kEmojiSize and is scaled to the wanted size: 200 measured, at a
    // quarter of kEmojiSize, becomes 50.
    if (run.face == FontFace::Emoji)
      return std::round(w * static_cast<float>(px) / FontLibrary::kEmojiSize);
    return static_cast<float>(w);
  }

  // Adds a glyph's bitmap to the atlas (once per font and codepoint).
  const Glyph* AtlasGlyph(TTF_Font* f, char32_t cp, TTF_Font* fillFont) {
    uint64_t key = (static_cast<uint64_t>(FontId(f)) << 32) | cp;
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    Glyph g;
    g.advance = Advance(f, cp);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    ++stats.glyphsRasterized;
    if (s) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      s = c;
    }
    if (s) {
      SDL_LockSurface(s);
      // The box of visible pixels starts inside out. If no pixel has any alpha, x1 stays -1,
      // nothing is placed and the glyph is cached without a page.
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
          if (row[x * 4 + 3]) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      }
      SDL_UnlockSurface(s);
      if (x1 >= 0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int minx, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(fillFont, cp, &minx, &maxx, &miny, &maxy, &adv);
        int outline = f == fillFont ? 0 : TTF_GetFontOutline(f);
        // The column of the pen in the bitmap. A glyph reaching left of the pen has its bitmap
        // start there, and an outline widens it further: minx -2 and outline 3 put the pen at
        // column 5, so ink from column 1 gets offX -4.
        int originX = std::max(0, -minx) + outline;
        g.offX = x0 - originX;
        // Rows count down from the font's ascent line: ink from row 5 with ascent 20 and no
        // outline gives offY -15, that is 15 pixels above the baseline. The fill font's metrics
        // serve the outline too, so both land on the same pen.
        g.offY = y0 - TTF_FontAscent(fillFont) - outline;
        Place(s, x0, y0, w, h, g);  // a glyph that finds no room is simply not drawn
      }
      SDL_FreeSurface(s);
    }
    // Glyphs without a page are cached as well and are not rasterized again until the map is
    // cleared. The pointer stays valid when the map grows, so Build can hold a fill glyph while it
    // fetches the outline.
    return &(glyphs[key] = g);
  }

  // Copies the glyph's bitmap into the atlas pages the shapes share.
  bool Place(SDL_Surface* s, int x0, int y0, int w, int h, Glyph& g) {
    if (!renderer) return false;
    AtlasPages& atlas = renderer->Atlas();
    AtlasPages::Place place = atlas.Add(w, h);
    if (!place) return false;
    SDL_Rect crop{x0, y0, w, h};
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!part) return false;
    // Without this the blit would blend the glyph over the empty surface instead of copying its
    // colour and alpha as they are.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &crop, part, nullptr);
    SDL_LockSurface(part);
    const bool ok = atlas.Upload(place, static_cast<const uint8_t*>(part->pixels), part->pitch);
    SDL_UnlockSurface(part);
    SDL_FreeSurface(part);
    if (!ok) return false;
    // The page is set only after the upload succeeded, because callers take a non-null page as the
    // sign that the glyph can be drawn.
    g.page = place.page;
    g.src = {place.x, place.y, w, h};
    return true;
  }

  // Returns the texture of a whole shaped string, rendering it on the first request. A null result
  // (no font, no renderer, or a failed surface or texture) is not cached, so the next layout tries
  // again.
  const StringEntry* Shaped(const Run& run, const TextStyle& st, int outline,
                            const std::string& utf8) {
    int px = st.pixelSize;
    std::string key = Key(run, st.bold, px, outline, utf8);
    auto it = strings.find(key);
    if (it != strings.end()) {
      ++stats.stringHits;
      it->second.lastUse = ++useClock;
      return &it->second;
    }
    ++stats.stringMisses;
    auto* f = static_cast<TTF_Font*>(FontLibrary::Get().Font(run.face, st.bold, px, outline));
    if (!f || !renderer) return nullptr;
    Prepare(f, run);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    if (run.face == FontFace::Emoji) {
      float k = static_cast<float>(px) / FontLibrary::kEmojiSize;
      SDL_Surface* small = Downscale(s, static_cast<int>(std::round(s->w * k)),
                                     static_cast<int>(std::round(s->h * k)));
      SDL_FreeSurface(s);
      s = small;
      if (!s) return nullptr;
    }
    StringEntry e;
    e.texture = renderer->CreateTextureFromSurface(s);
    e.w = s->w;
    e.h = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) return nullptr;
    ++stats.texturesCreated;
    e.lastUse = ++useClock;
    // Evicting before the insert keeps the new entry, whose address is returned, out of reach of
    // the cut.
    if (strings.size() >= capacity) Evict();
    return &(strings[key] = std::move(e));
  }

  // The reference points into breakCache and dies when a later call clears the full cache, so
  // Build copies the indices at once.
  const std::vector<size_t>& Breaks(const std::u32string& para, const std::string& language) {
    std::u32string key(language.begin(), language.end());
    key.push_back(U'\n');  // never inside a paragraph
    key.append(para);
    if (auto it = breakCache.find(key); it != breakCache.end()) return it->second;
    if (breakCache.size() > 4096) breakCache.clear();
    ++stats.paragraphsBroken;
    return breakCache[key] = breaker.Opportunities(para, language);
  }

  // Drops the least recently used entries, a little over a quarter: with stamps 1 to 16 the
  // element at index 4 is 5, so 1 to 5 go. Stamps are unique and the newest entry survives as long
  // as there are at least two. Layouts keep their own pointers to the textures they draw.
  void Evict() {
    std::vector<uint64_t> uses;
    uses.reserve(strings.size());
    for (auto& [k, e] : strings) uses.push_back(e.lastUse);
    auto nth = uses.begin() + static_cast<long>(uses.size() / 4);
    std::nth_element(uses.begin(), nth, uses.end());
    uint64_t cut = *nth;
    std::erase_if(strings, [cut](const auto& kv) { return kv.second.lastUse <= cut; });
  }

  TextLayout Build(Renderer* r, std::string_view text, const TextStyle& st,
                   const TextLayoutRequest& req);
};

namespace {

// Splits a paragraph into runs of one font, one script and one bidi level.
std::vector<Run> Itemize(const std::u32string& cps, const TextStyle& st, bool& rtlParagraph) {
  size_t n = cps.size();
  std::vector<uint8_t> levels(n, 0);
  // The bidi algorithm runs only when the style asks for right to left or the text holds
  // right-to-left letters or direction marks. Otherwise each level stays 0.
  bool anyRtl = st.direction == TextDirection::RightToLeft;
  for (char32_t c : cps)
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x200E && c <= 0x200F) ||
        (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
      anyRtl = true;
  // Visual text is taken as already in display order, so it must not be reordered again.
  if (st.direction == TextDirection::Visual) anyRtl = false;
  rtlParagraph = false;
  if (anyRtl && n > 0) {
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> lv(n);
    const auto* str = reinterpret_cast<const FriBidiChar*>(cps.data());
    fribidi_get_bidi_types(str, static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(str, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    // Without a direction in the style the text itself decides. FriBidi writes the resolved
    // direction back into base, which is why rtlParagraph is read from it after the call.
    FriBidiParType base = st.direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : st.direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                       : FRIBIDI_PAR_ON;
    // A result of 0 means failure; the levels then stay 0 and the paragraph is laid out left to
    // right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                            static_cast<FriBidiStrIndex>(n), &base,
                                            lv.data()) != 0) {
      for (size_t i = 0; i < n; ++i) levels[i] = static_cast<uint8_t>(lv[i]);
      rtlParagraph = FRIBIDI_IS_RTL(base);
    }
  }

  // Han characters are shared by several languages that draw them differently. A given language
  // decides the face; otherwise the first kana picks Japanese or the first Hangul picks Korean,
  // and text with neither uses simplified Chinese.
  FontFace hanFace = FontFace::ChineseSimplified;
  if (!st.language.empty()) {
    hanFace = FontLibrary::HanFaceForLanguage(st.language);
  } else {
    for (char32_t c : cps) {
      Script s = unicode::ScriptOf(c);
      if (s == Script::Hiragana || s == Script::Katakana) {
        hanFace = FontFace::Japanese;
        break;
      }
      if (s == Script::Hangul) {
        hanFace = FontFace::Korean;
        break;
      }
    }
  }

  // Scripts: Common characters take the script around them, marks the one before.
  std::vector<Script> scripts(n);
  Script lastStrong = Script::Common;
  for (size_t i = 0; i < n; ++i) {
    Script s = unicode::ScriptOf(cps[i]);
    // U+FE0F asks for the emoji form of the character before it, so a Common character followed by
    // it is treated as emoji.
    bool emojiPresentation = i + 1 < n && cps[i + 1] == 0xFE0F && s == Script::Common;
    if (emojiPresentation) s = Script::Emoji;
    if (s == Script::Inherited) s = i > 0 ? scripts[i - 1] : Script::Common;
    if (s != Script::Common && s != Script::Emoji && s != Script::Other) lastStrong = s;
    scripts[i] = s == Script::Common ? lastStrong : s;
  }
  // Leading Common characters take the first strong script after them.
  Script next = Script::Latin;
  // Walking backwards carries each strong script to the Common characters in front of it. A
  // paragraph with no strong script at all, such as "123", ends up as Latin.
  for (size_t i = n; i-- > 0;) {
    if (scripts[i] != Script::Common && scripts[i] != Script::Emoji && scripts[i] != Script::Other)
      next = scripts[i];
    if (scripts[i] == Script::Common) scripts[i] = next;
  }

  FontLibrary& lib = FontLibrary::Get();
  std::vector<FontFace> faces(n, FontFace::Latin);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = cps[i];
    Script raw = unicode::ScriptOf(c);
    // A mark, or whatever follows a zero width joiner (U+200D), stays in the font of the character
    // before it; split over two fonts, the cluster could not be shaped as one picture.
    if (i > 0 && (unicode::IsClusterExtender(c) || cps[i - 1] == 0x200D) &&
        (raw == Script::Inherited || faces[i - 1] == FontFace::Emoji)) {
      faces[i] = faces[i - 1];
      continue;
    }
    if (scripts[i] == Script::Emoji && lib.Provides(FontFace::Emoji, c)) {
      faces[i] = FontFace::Emoji;
      continue;
    }
    FontFace preferred = FontLibrary::FaceForScript(scripts[i], hanFace);
    // Common characters stay in the font before them when it has them, which avoids needless runs.
    // After an emoji they go back to the font of their script.
    if (raw == Script::Common && i > 0 && faces[i - 1] != FontFace::Emoji &&
        lib.Provides(faces[i - 1], c))
      preferred = faces[i - 1];
    faces[i] = lib.Choose(c, preferred);
  }

  std::vector<Run> runs;
  for (size_t i = 0; i < n; ++i) {
    Script s = scripts[i] == Script::Other ? Script::Common : scripts[i];
    // For faces that need no shaping a change of script does not split the run, which then keeps
    // its first script. Shaped faces need one script per run, since Prepare sets it on the font.
    if (!runs.empty() && runs.back().face == faces[i] && runs.back().level == levels[i] &&
        (runs.back().script == s || !NeedsShaping(faces[i]))) {
      runs.back().end = i + 1;
    } else {
      runs.push_back({i, i + 1, faces[i], s, levels[i], true});
    }
  }
  for (Run& run : runs) {
    // Glyph-by-glyph drawing needs left-to-right text without combining marks. Hangul jamo (0x1100
    // to 0x11FF) join into syllables, so they also send the run to the shaped path.
    run.simple = !NeedsShaping(run.face) && (run.level & 1) == 0;
    for (size_t i = run.start; i < run.end && run.simple; ++i)
      if (unicode::IsClusterExtender(cps[i]) || (cps[i] >= 0x1100 && cps[i] <= 0x11FF))
        run.simple = false;
  }
  return runs;
}

}  // namespace

// Works in two stages: it first breaks and measures all lines, then places quads. With a null
// renderer it returns between the two, so sizes, line starts and line widths are filled in but
// there are no quads.
TextLayout TextEngine::Impl::Build(Renderer* r, std::string_view text, const TextStyle& stIn,
                                   const TextLayoutRequest& req) {
  BindRenderer(r);
  if (r && r->Atlas().Generation() != atlasGeneration) {
    glyphs.clear();  // their pages were let go (what still draws from them keeps them)
    atlasGeneration = r->Atlas().Generation();
  }
  TextStyle st = stIn;
  st.pixelSize = std::clamp(st.pixelSize, 1, 2048);
  st.outline = std::clamp(st.outline, 0, 64);
  TextLayout out;
  // The layout keeps the atlas pages its glyphs are on.
  auto keep = [&out](const TexturePtr& page) {
    if (std::find(out.textures.begin(), out.textures.end(), page) == out.textures.end())
      out.textures.push_back(page);
  };
  FontLibrary& lib = FontLibrary::Get();
  FontMetrics m = lib.Metrics(FontFace::Latin, st.bold, st.pixelSize);
  // Line height comes from the Latin face whatever fonts the text uses, so all lines are equally
  // high. Empty text returns with this height alone and no lines.
  out.lineHeight = std::round(m.height * std::max(0.1f, st.lineSpacing));
  if (text.empty()) return out;

  std::u32string all = unicode::Decode(text);
  struct LineOut {
    std::vector<Piece> pieces;  // visual order
    std::vector<Run> runs;
    float width = 0;
    bool rtl = false;
    std::u32string cps;
  };
  std::vector<LineOut> lines;

  size_t pstart = 0;
  bool firstPara = true;
  // The comparison includes the end so that text ending in a newline gets a last empty line: "a\n"
  // makes two lines.
  while (pstart <= all.size()) {
    size_t pend = all.find(U'\n', pstart);
    if (pend == std::u32string::npos) pend = all.size();
    std::u32string para = all.substr(pstart, pend - pstart);
    if (!para.empty() && para.back() == U'\r') para.pop_back();
    bool rtl = false;
    std::vector<Run> runs = Itemize(para, st, rtl);
    if (firstPara) out.firstParagraphRightToLeft = rtl;
    firstPara = false;

    // Width of a logical range, added up over the runs it crosses, so that it matches the pieces
    // the finished line will have.
    auto widthOf = [&](size_t a, size_t b) {
      float w = 0;
      for (const Run& run : runs) {
        size_t s = std::max(a, run.start), e = std::min(b, run.end);
        if (s < e) w += PieceWidth(Piece{s, e, &run}, para, st);
      }
      return w;
    };

    // Break opportunities: a line may start at each index in `breaks`.
    std::vector<std::pair<size_t, size_t>>
        lineRanges;  // [start, end) logical, trailing spaces included
    if (req.wrapWidth <= 0 || para.empty()) {
      lineRanges.push_back({0, para.size()});
    } else {
      const std::vector<size_t>& opportunities = Breaks(para, st.language);
      std::vector<size_t> breaks;
      breaks.reserve(opportunities.size() + 2);
      breaks.push_back(0);
      breaks.insert(breaks.end(), opportunities.begin(), opportunities.end());
      breaks.push_back(para.size());
      // Each line takes words while the whole line, measured as one (Thai and other shaped
      // words are narrower or wider together than apart), fits; its trailing spaces do not count.
      size_t lineStart = 0;
      bool empty = true;
      for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        size_t us = breaks[k], ue = breaks[k + 1];
        size_t ce = ue;
        while (ce > us && unicode::IsSpace(para[ce - 1])) --ce;
        if (!empty) {
          if (widthOf(lineStart, ce) <= req.wrapWidth + 0.5f) continue;
          // The line ends where the new word starts and keeps the spaces between. In "ab cd ef"
          // with room for "ab cd", the ranges are [0, 6) and [6, 8).
          lineRanges.push_back({lineStart, us});
        }
        lineStart = us;
        empty = false;
        if (widthOf(us, ce) > req.wrapWidth + 0.5f) {
          // A word wider than the line: break it between clusters.
          std::vector<size_t> cl =
              LineBreaker::CutPoints(std::u32string_view(para).substr(us, ce - us));
          size_t segStart = us;
          for (size_t j = 1; j <= cl.size(); ++j) {
            size_t at = j < cl.size() ? us + cl[j] : ce;
            // Cuts before the cluster that overflows: with clusters 10 wide and a wrap width of
            // 35, the fourth reaches 40 and the cut falls after the third. A cluster wider than
            // the line keeps a line to itself, because prevAt must lie beyond segStart.
            if (widthOf(segStart, at) > req.wrapWidth && at > segStart) {
              size_t prevAt = us + cl[j - 1];
              if (prevAt > segStart) {
                lineRanges.push_back({segStart, prevAt});
                segStart = prevAt;
              }
            }
          }
          // The rest of the long word stays open as the current line, so following words may still
          // join it.
          lineStart = segStart;
        }
      }
      lineRanges.push_back({lineStart, para.size()});
    }

    for (auto [ls, le] : lineRanges) {
      // Trailing spaces and zero width spaces are neither drawn nor measured, so they do not shift
      // right-aligned or centred lines.
      size_t ve = le;
      while (ve > ls && (unicode::IsSpace(para[ve - 1]) || para[ve - 1] == 0x200B)) --ve;
      LineOut line;
      line.rtl = rtl;
      line.cps = para;
      line.runs = runs;
      for (const Run& run : line.runs) {
        size_t s = std::max(ls, run.start), e = std::min(ve, run.end);
        if (s < e) line.pieces.push_back(Piece{s, e, &run});
      }
      // Visual order: reverse every stretch at each level from the highest down to the
      // lowest odd one.
      uint8_t maxL = 0, minOdd = 255;
      for (auto& p : line.pieces) {
        maxL = std::max(maxL, p.run->level);
        if (p.run->level & 1) minOdd = std::min(minOdd, p.run->level);
      }
      // With no odd level the logical order is already the visual one. Levels 1, 2, 1 (a number
      // inside Hebrew) are first reversed at level 2, which changes nothing, then all three at
      // level 1. Only pieces move here; the order inside a piece is left to the shaper.
      if (minOdd != 255) {
        for (int lvl = maxL; lvl >= minOdd; --lvl) {
          size_t i = 0;
          while (i < line.pieces.size()) {
            if (line.pieces[i].run->level >= lvl) {
              size_t j = i;
              while (j < line.pieces.size() && line.pieces[j].run->level >= lvl) ++j;
              std::reverse(line.pieces.begin() + static_cast<long>(i),
                           line.pieces.begin() + static_cast<long>(j));
              i = j;
            } else {
              ++i;
            }
          }
        }
      }
      lines.push_back(std::move(line));
      // Index into the decoded code points of the whole text, not into the UTF-8 bytes.
      out.lineStarts.push_back(pstart + ls);
      // The pieces point into this line's own copy of the runs, whose storage moves with it.
      LineOut& back = lines.back();
      for (auto& p : back.pieces) {
        p.width = PieceWidth(p, back.cps, st);
        back.width += p.width;
      }
    }
    if (pend == all.size()) break;
    pstart = pend + 1;
  }

  for (auto& l : lines) {
    out.width = std::max(out.width, l.width);
    out.lineWidths.push_back(l.width);
  }
  out.height = out.lineHeight * static_cast<float>(lines.size());
  if (!r) return out;

  float box = req.boxWidth > 0 ? req.boxWidth : out.width;
  // Fills are gathered apart and appended after all the outlines, so the outline of one glyph
  // never covers the fill of its neighbour.
  std::vector<TextQuad> fills;
  // Centres the font's height within the line: line height 30, font height 24 and ascent 19 put
  // the baseline at 3 + 19 = 22.
  float baselineInLine = std::round((out.lineHeight - static_cast<float>(m.height)) / 2) +
                         static_cast<float>(m.ascent);
  for (size_t li = 0; li < lines.size(); ++li) {
    LineOut& line = lines[li];
    TextAlignH a = req.align;
    if (a == TextAlignH::Natural) a = line.rtl ? TextAlignH::Right : TextAlignH::Left;
    float x = a == TextAlignH::Left    ? 0
              : a == TextAlignH::Right ? box - line.width
                                       : std::round((box - line.width) / 2);
    float baseline = out.lineHeight * static_cast<float>(li) + baselineInLine;
    for (const Piece& p : line.pieces) {
      const Run& run = *p.run;
      if (run.simple) {
        auto* f = static_cast<TTF_Font*>(lib.Font(run.face, st.bold, st.pixelSize));
        auto* of =
            st.outline > 0
                ? static_cast<TTF_Font*>(lib.Font(run.face, st.bold, st.pixelSize, st.outline))
                : nullptr;
        if (!f) {
          x += p.width;
          continue;
        }
        // The pen repeats the sums of PieceWidth and so ends at x + p.width. A change to spacing
        // has to be made in both places, or pieces will overlap or drift apart.
        float pen = x;
        char32_t prev = 0;
        for (size_t i = p.start; i < p.end; ++i) {
          char32_t c = line.cps[i];
          if (prev) pen += static_cast<float>(Kerning(f, prev, c));
          prev = c;
          if (!unicode::IsSpace(c)) {
            const Glyph* g = AtlasGlyph(f, c, f);
            if (g->page) {
              const Texture* t = g->page.get();
              keep(g->page);
              fills.push_back({t,
                               {pen + g->offX, baseline + g->offY, static_cast<float>(g->src.w),
                                static_cast<float>(g->src.h)},
                               {static_cast<float>(g->src.x), static_cast<float>(g->src.y),
                                static_cast<float>(g->src.w), static_cast<float>(g->src.h)},
                               false,
                               false});
            }
            if (of) {
              const Glyph* og = AtlasGlyph(of, c, f);
              if (og->page) {
                const Texture* t = og->page.get();
                keep(og->page);
                out.quads.push_back({t,
                                     {pen + og->offX, baseline + og->offY,
                                      static_cast<float>(og->src.w), static_cast<float>(og->src.h)},
                                     {static_cast<float>(og->src.x), static_cast<float>(og->src.y),
                                      static_cast<float>(og->src.w), static_cast<float>(og->src.h)},
                                     true,
                                     false});
              }
            }
          }
          pen += static_cast<float>(Advance(f, c));
        }
      } else {
        std::string utf8 =
            unicode::Encode(std::u32string_view(line.cps).substr(p.start, p.end - p.start));
        // The shaped bitmap is hung from its own face's ascent, so that scripts with other metrics
        // still sit on the line's common baseline.
        FontMetrics fm = lib.Metrics(run.face, st.bold, st.pixelSize);
        float top = baseline - static_cast<float>(fm.ascent);
        const StringEntry* e = Shaped(run, st, 0, utf8);
        if (e) {
          fills.push_back({e->texture.get(),
                           {x, top, static_cast<float>(e->w), static_cast<float>(e->h)},
                           {0, 0, static_cast<float>(e->w), static_cast<float>(e->h)},
                           false,
                           run.face == FontFace::Emoji});
          // Quads hold raw texture pointers. This copy keeps the texture alive after the string
          // cache has evicted its entry.
          out.textures.push_back(e->texture);
          if (st.outline > 0 && run.face != FontFace::Emoji) {
            // This call may evict, but e was stamped last and therefore survives the cut, so it
            // can still be read below.
            const StringEntry* o = Shaped(run, st, st.outline, utf8);
            if (o) {
              // The outlined bitmap is larger on all sides and is centred on the fill: widths 100
              // and 106 move it 3 pixels to the left.
              float ox = x - static_cast<float>(o->w - e->w) / 2,
                    oy = top - static_cast<float>(o->h - e->h) / 2;
              out.quads.push_back({o->texture.get(),
                                   {ox, oy, static_cast<float>(o->w), static_cast<float>(o->h)},
                                   {0, 0, static_cast<float>(o->w), static_cast<float>(o->h)},
                                   true,
                                   false});
              out.textures.push_back(o->texture);
            }
          }
        }
      }
      x += p.width;
    }
  }
  out.quads.insert(out.quads.end(), fills.begin(), fills.end());
  return out;
}

TextEngine& TextEngine::Get() {
  static TextEngine engine;
  return engine;
}

TextEngine::TextEngine() : impl_(new Impl) {}
TextEngine::~TextEngine() {
  delete impl_;
}

// Fills in sizes without a renderer, so no texture is made or bound.
TextLayout TextEngine::Measure(std::string_view text, const TextStyle& style,
                               const TextLayoutRequest& req) {
  return impl_->Build(nullptr, text, style, req);
}

TextLayout TextEngine::Layout(Renderer& renderer, std::string_view text, const TextStyle& style,
                              const TextLayoutRequest& req) {
  return impl_->Build(&renderer, text, style, req);
}

// Binary search for the largest size that fits, assuming that larger text never fits where smaller
// text does not. Between 10 and 20 with 14 the largest fit, it tries 20, 10, 15, 12, 13 and 14. If
// even minSize is too large, minSize is returned, so the caller can still get text that overflows.
int TextEngine::BestFitSize(std::string_view text, TextStyle style, int minSize, int maxSize,
                            float boxWidth, float boxHeight, bool wrap) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  auto fits = [&](int px) {
    style.pixelSize = px;
    // A wrap width of 0 turns wrapping off; only newlines then start new lines.
    TextLayout l = Measure(text, style, {wrap ? boxWidth : 0, boxWidth, TextAlignH::Left});
    return l.width <= boxWidth + 0.5f && l.height <= boxHeight + 0.5f;
  };
  if (fits(maxSize)) return maxSize;
  int lo = minSize, hi = maxSize;  // fits(lo) assumed, hi does not fit
  if (!fits(lo)) return minSize;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

// The counters are copied as they stand, while the number of strings and pages is read at the time
// of the call. Before the first layout there is no renderer and the page count is 0.
TextEngine::Stats TextEngine::GetStats() const {
  Stats s = impl_->stats;
  s.cachedStrings = impl_->strings.size();
  s.atlasPages = impl_->renderer ? impl_->renderer->Atlas().Pages() : 0;
  return s;
}

// Drops the cached data first and shuts the fonts down last. Counters and the cache capacity are
// kept, and the next layout binds its renderer again.
void TextEngine::Clear() {
  impl_->ClearTextures();
  impl_->widths.clear();
  impl_->kerning.clear();
  impl_->breakCache.clear();
  impl_->fontIds.clear();
  impl_->renderer = nullptr;
  FontLibrary::Get().Shutdown();
}

void TextEngine::SetStringCacheCapacity(size_t entries) {
  // The floor of 16 makes sure that Evict leaves the newest entries, which Build relies on while
  // it holds a fill and fetches its outline.
  impl_->capacity = std::max<size_t>(16, entries);
}

}  // namespace engine
