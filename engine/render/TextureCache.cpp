#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/io/Log.h"

namespace engine {
namespace {
TextureCache* g_current = nullptr;

std::string& Root() {
  static std::string root = ME_CONTENT_DIR;
  return root;
}

bool SafeResourcePath(std::string_view p) {
  if (p.empty() || p.front() == '/') return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string_view part = p.substr(start, slash == std::string_view::npos ? p.npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}
}  // namespace

std::string FindFontFile(std::string_view fileName) {
  namespace fs = std::filesystem;
  const std::string name(fileName);
  const char* dirs[] = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                        "/usr/share/fonts/truetype", "/usr/share/fonts"};
  std::error_code ec;
  fs::path local = fs::path(Root()) / "Fonts" / name;
  if (fs::exists(local, ec)) return local.string();
  for (const char* d : dirs) {
    fs::path p = fs::path(d) / name;
    if (fs::exists(p, ec)) return p.string();
  }
  return {};
}

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) { g_current = this; }

TextureCache::~TextureCache() {
  cache_.clear();
  if (emojiFont_) TTF_CloseFont(static_cast<TTF_Font*>(emojiFont_));
  if (g_current == this) g_current = nullptr;
}

TextureCache* TextureCache::Current() { return g_current; }

void TextureCache::SetContentRoot(std::string root) { Root() = std::move(root); }
const std::string& TextureCache::ContentRoot() { return Root(); }

TexturePtr TextureCache::Get(std::string_view reference) {
  constexpr std::string_view kEmoji = "emoji:";
  if (reference.substr(0, kEmoji.size()) == kEmoji) return Emoji(reference.substr(kEmoji.size()));
  return Png(reference);
}

TexturePtr TextureCache::Emoji(std::string_view glyph) {
  std::string key = "emoji:" + std::string(glyph);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (!emojiFontTried_) {
    emojiFontTried_ = true;
    if (!TTF_WasInit()) TTF_Init();
    std::string path = FindFontFile("NotoColorEmoji.ttf");
    // The colour emoji font carries bitmaps of one size only.
    if (!path.empty()) emojiFont_ = TTF_OpenFont(path.c_str(), 109);
    if (!emojiFont_) Log::Error("the colour emoji font (NotoColorEmoji.ttf) could not be opened");
  }
  TexturePtr tex;
  if (emojiFont_) {
    std::string text(glyph);
    SDL_Surface* s = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(emojiFont_), text.c_str(),
                                            SDL_Color{255, 255, 255, 255});
    if (s) {
      tex = renderer_.CreateTextureFromSurface(s, true);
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
  if (!SafeResourcePath(resourcePath)) {
    Log::Error("picture path '" + key + "' is not a resource path");
  } else {
    std::filesystem::path p = std::filesystem::path(Root()) / key;
    if (p.extension() != ".png") p += ".png";
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) {
      Log::Error("could not load picture '" + key + "': " + IMG_GetError());
    } else {
      tex = renderer_.CreateTextureFromSurface(s, true);
      SDL_FreeSurface(s);
    }
  }
  cache_[key] = tex;
  return tex;
}

void TextureCache::Clear() { cache_.clear(); }

}  // namespace engine
