/*
 * Keeps fitted shapes in one process-wide store keyed by texture address, with a list of entries
 * per texture, one per combination of scale, pivot and options. A lookup first discards a list
 * left by a freed texture, then returns the matching entry's shape or makes and stores a new one.
 * Entries hold the texture weakly and the shape strongly, so what dead textures leave behind goes
 * in an occasional sweep.
 */
#include "engine/physics2d/PolygonShapeCache.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Entry {
  std::weak_ptr<Texture> texture;
  float pixelsPerUnit;
  Vec2 pivot;
  FitOptions options;
  std::shared_ptr<const PolygonShape> shape;
};

struct Store {
  std::unordered_map<const Texture*, std::vector<Entry>> entries;
  size_t fits = 0;
  size_t insertsSinceSweep = 0;
};

Store& TheStore() {
  static Store s;
  return s;
}

// Drops the entries of textures that are gone, now and then, so the cache follows the textures
// without a hook in the texture's destructor.
void SweepNowAndThen(Store& s) {
  // The 64th insert since the last sweep runs one. Get keeps each list to a single texture, so the
  // first entry answers for the whole list.
  if (++s.insertsSinceSweep < 64) return;
  s.insertsSinceSweep = 0;
  std::erase_if(s.entries, [](const auto& kv) {
    return kv.second.empty() || kv.second.front().texture.expired();
  });
}

std::shared_ptr<const PolygonShape> Make(const Texture& t, float ppu, Vec2 pivot,
                                         const FitOptions& o) {
  if (!t.AlphaMask().empty())
    return std::make_shared<const PolygonShape>(
        PolygonShape::FitAlpha(t.AlphaMask(), t.Width(), t.Height(), ppu, pivot, o));
  if (o.fallback == ShapeFallback::Circle)
    return std::make_shared<const PolygonShape>(
        PolygonShape::Circle(t.Width(), t.Height(), ppu, pivot));
  return std::make_shared<const PolygonShape>(PolygonShape::Box(t.Width(), t.Height(), ppu, pivot));
}

}  // namespace

std::shared_ptr<const PolygonShape> PolygonShapeCache::Get(const TexturePtr& texture,
                                                           float pixelsPerUnit, Vec2 pivot,
                                                           const FitOptions& options) {
  if (!texture) return nullptr;
  Store& s = TheStore();
  std::vector<Entry>& list = s.entries[texture.get()];
  // Entries under this address that belong to a freed texture are stale.
  if (!list.empty() && list.front().texture.lock() != texture) list.clear();
  // Matching is exact: scales of 100 and 100.5 give two fits.
  for (const Entry& e : list)
    if (e.pixelsPerUnit == pixelsPerUnit && e.pivot == pivot && e.options == options)
      return e.shape;
  auto shape = Make(*texture, pixelsPerUnit, pivot, options);
  ++s.fits;
  list.push_back({texture, pixelsPerUnit, pivot, options, shape});
  // The caller's reference keeps this texture alive, so the sweep cannot erase the list just
  // filled.
  SweepNowAndThen(s);
  return shape;
}

size_t PolygonShapeCache::FitCount() {
  return TheStore().fits;
}

size_t PolygonShapeCache::Size() {
  size_t n = 0;
  for (const auto& [raw, list] : TheStore().entries)
    for (const Entry& e : list) n += !e.texture.expired();
  return n;
}

// FitCount keeps its total, and shapes already handed out live on with their holders.
void PolygonShapeCache::Clear() {
  TheStore().entries.clear();
}

}  // namespace engine
