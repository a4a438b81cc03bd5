/*
 * Builds textures for emoji and pictures on first request and answers repeats from one map. Get
 * chooses the route by prefix, and both routes then work alike: look up the key, make a surface,
 * have the renderer turn it into a texture, store the result. Failures are stored too, as null, so
 * a bad reference costs one attempt until Clear. The renderer is held by reference and must
 * outlive the cache.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/FontLibrary.h"

namespace engine {
namespace {
TextureCache* g_current = nullptr;

}  // namespace

std::string FindFontFile(std::string_view fileName) {
  namespace fs = std::filesystem;
  const std::string name(fileName);
  const char* dirs[] = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                        "/usr/share/fonts/truetype", "/usr/share/fonts"};
  // With an error code, exists() reports a folder it cannot read as a missing file instead of
  // throwing, so the search moves on.
  std::error_code ec;
  fs::path local = Resources::Default().Root() / "Fonts" / name;
  if (fs::exists(local, ec)) return local.string();
  for (const char* d : dirs) {
    fs::path p = fs::path(d) / name;
    if (fs::exists(p, ec)) return p.string();
  }
  return {};
}

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) {
  // The newest cache becomes the one Current() returns, replacing an earlier one.
  g_current = this;
}

TextureCache::~TextureCache() {
  cache_.clear();
  // Destroying an older cache must not unregister a newer one, hence the comparison.
  if (g_current == this) g_current = nullptr;
}

TextureCache* TextureCache::Current() {
  return g_current;
}

TexturePtr TextureCache::Get(std::string_view reference) {
  constexpr std::string_view kEmoji = "emoji:";
  // substr clamps its length, so a reference shorter than the prefix simply compares unequal and
  // goes to Png.
  if (reference.substr(0, kEmoji.size()) == kEmoji) return Emoji(reference.substr(kEmoji.size()));
  return Png(reference);
}

TexturePtr TextureCache::Emoji(std::string_view glyph) {
  // The prefix is put back so that Emoji called directly and Get share one entry, apart from
  // picture paths.
  std::string key = "emoji:" + std::string(glyph);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // The text engine's font library holds the colour emoji font (bitmaps of one size only).
  auto* font = static_cast<TTF_Font*>(
      FontLibrary::Get().Font(FontFace::Emoji, false, FontLibrary::kEmojiSize));
  TexturePtr tex;
  if (font) {
    std::string text(glyph);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      tex = renderer_.CreateTextureFromSurface(s, true);
      // The surface belongs to this function and is freed whether or not a texture came out of it.
      SDL_FreeSurface(s);
    }
  }
  if (!tex) Log::Error("no picture for emoji '" + std::string(glyph) + "'");
  cache_[key] = tex;
  return tex;
}

TexturePtr TextureCache::Png(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  TexturePtr tex;
  // Resources refuses paths that leave the content folder and logs why.
  auto p = Resources::Default().Find(resourcePath, ResourceKind::Picture);
  if (!p) {
    Log::Error("no picture at '" + key + "'");
  } else {
    SDL_Surface* s = IMG_Load(p->string().c_str());
    if (!s) {
      Log::Error("could not load picture '" + key + "': " + IMG_GetError());
    } else {
      tex = renderer_.CreateTextureFromSurface(s, true);
      SDL_FreeSurface(s);
    }
  }
  // Null is stored as well, so a file added after a failed lookup is not seen until Clear().
  cache_[key] = tex;
  return tex;
}

void TextureCache::Clear() {
  cache_.clear();
}

}  // namespace engine
