#pragma once
// Textures by picture reference, made once and shared. A reference is either "emoji:<glyph>"
// (a colour emoji rendered from the Noto Color Emoji font) or a resource path of a PNG file in
// the content folder ("Pictures/chest" finds Pictures/chest.png, through Resources). Every texture
// keeps its alpha mask, so that touch shapes can be fitted to its opaque pixels.
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(Renderer& renderer);
  ~TextureCache();

  // Nullptr (and one error line per reference) when the picture cannot be made.
  TexturePtr Get(std::string_view reference);
  TexturePtr Emoji(std::string_view glyph);
  TexturePtr Png(std::string_view resourcePath);
  size_t Size() const { return cache_.size(); }
  void Clear();

  static TextureCache* Current();

 private:
  Renderer& renderer_;
  std::map<std::string, TexturePtr, std::less<>> cache_;
};

// Finds a font file by name ("NotoSans-Regular.ttf"): first in <content>/Fonts, then in the
// system's font folders. Empty when not found.
std::string FindFontFile(std::string_view fileName);

}  // namespace engine
