#pragma once
// The pages small pictures share: the glyphs of the text engine and the shapes of the shape cache
// are packed into the same few large textures, so that a panel, the label on it and the ring
// around it are copies from one texture and go to the renderer as one batch.
//
// Pictures are packed on shelves of similar heights, a clear pixel apart, and stay until every
// page is full: then the pages are let go and packing starts again on new ones (a new
// generation). Whoever still holds a page (a text layout being drawn, a draw waiting to be sent)
// keeps it alive, so nothing drawn from an old page breaks; users see the generation change and
// forget their places. The bottom rows of the first page are a nursery for pictures that may be
// drawn once only (a shape new this frame): it is emptied whenever it is full, after the draws
// waiting for it have been sent. Pages are a power of two on a side, so a place in them is exact
// texture coordinates. Owned by the renderer and cleared with it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class AtlasPages {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr size_t kMaxPages = 8;
  static constexpr int kNurseryRows = 256;  // at the bottom of the first page
  // The largest picture placed (larger ones need a texture of their own): a page wide, half tall.
  static constexpr int kMaxWidth = kPageSize - 1, kMaxHeight = kPageSize / 2;

  struct Place {
    TexturePtr page;  // null: no place
    int x = 0, y = 0, w = 0, h = 0;
    uint64_t generation = 0;  // of the pages, or of the nursery for a place in it
    explicit operator bool() const { return page != nullptr; }
  };

  explicit AtlasPages(Renderer& renderer) : renderer_(renderer) {}
  AtlasPages(const AtlasPages&) = delete;
  AtlasPages& operator=(const AtlasPages&) = delete;

  // A place for a w x h picture until the pages start again.
  Place Add(int w, int h);
  // A place in the nursery until it is emptied (none when it is full).
  Place AddYoung(int w, int h);
  // Rows of the nursery in use, and emptying it (between frames, with no draw waiting for it).
  int NurseryRowsUsed() const { return nursery_.used; }
  void EmptyNursery();
  // Writes R, G, B, A rows (`pitch` bytes apart) into a place.
  bool Upload(const Place& place, const uint8_t* rgba, int pitch);

  // Changes whenever the pages start again.
  uint64_t Generation() const { return generation_; }
  // Changes whenever the nursery is emptied (and with the pages).
  uint64_t NurseryGeneration() const { return nurseryGeneration_; }
  bool Holds(const Place& place) const;
  bool HoldsYoung(const Place& place) const;
  size_t Pages() const { return pages_.size(); }
  void Clear();

 private:
  // Pictures are packed bottom-left against a skyline: the lowest free row over each stretch
  // of columns.
  struct Span {
    int x = 0, y = 0, w = 0;
  };
  struct Area {
    std::vector<Span> skyline;
    int top = 0, bottom = 0;  // rows of the area
    int used = 0;             // rows from the top to the highest skyline
    void Reset(int fromRow, int toRow) {
      top = fromRow;
      bottom = toRow;
      used = 0;
      skyline.assign(1, Span{0, fromRow, kPageSize});
    }
  };
  struct Page {
    TexturePtr texture;
    Area area;
  };
  static bool Fit(Area& a, int w, int h, int& x, int& y);
  bool NewPage();

  Renderer& renderer_;
  std::vector<Page> pages_;
  Area nursery_;
  uint64_t generation_ = 1, nurseryGeneration_ = 1;
};

}  // namespace engine
