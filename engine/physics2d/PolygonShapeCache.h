#pragma once
// Fitted touch shapes shared per picture. Many creatures on a board show the same picture, and a
// pooled view is initialised again and again with the pictures it had before, so a shape is
// fitted once per texture (and per pixels-per-unit, pivot and fit options) and then handed out.
// The cache does not keep textures alive: an entry dies with its texture, and a new texture
// that happens to reuse a freed one's address is fitted afresh. Main thread only.
#include <cstddef>
#include <memory>

#include "engine/physics2d/PolygonShape.h"
#include "engine/render/Renderer.h"

namespace engine {

class PolygonShapeCache {
 public:
  // The shape for this picture as a sprite with this pixels per unit and pivot draws it: fitted
  // to its alpha mask, or options.fallback when it has none. Nullptr for a null texture.
  static std::shared_ptr<const PolygonShape> Get(const TexturePtr& texture, float pixelsPerUnit,
                                                 Vec2 pivot, const FitOptions& options = {});

  // How many shapes have been made since the start (each one a fit or a fallback).
  static size_t FitCount();
  // Entries whose texture is still alive.
  static size_t Size();
  static void Clear();
};

}  // namespace engine
