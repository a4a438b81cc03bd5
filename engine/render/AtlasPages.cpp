/*
 * Packs many small pictures into a few large textures. Each area keeps a skyline, a left-to-right
 * list of spans telling how far down each column is filled, and Fit places rectangles against it.
 * Lasting pictures go through Add; short-lived ones go through AddYoung into a strip at the bottom
 * of the first page that can be emptied separately. A Place is valid only while its generation
 * matches, so callers check Holds or HoldsYoung before reusing one, and Upload fills its pixels.
 */
#include "engine/render/AtlasPages.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Picks the position with the smallest y, the leftmost on a tie. On failure it returns false and
// leaves the area, x and y as they were.
bool AtlasPages::Fit(Area& a, int width, int height, int& x, int& y) {
  const int w = width + 1, h = height + 1;  // a clear pixel between neighbours
  int bestY = a.bottom, bestX = 0;
  size_t best = a.skyline.size();
  for (size_t i = 0; i < a.skyline.size(); ++i) {
    const int left = a.skyline[i].x;
    if (left + w > kPageSize) break;
    int top = 0;
    // The picture must clear the deepest filled span under its whole width, not just the one it
    // starts on.
    for (size_t j = i; j < a.skyline.size() && a.skyline[j].x < left + w; ++j)
      top = std::max(top, a.skyline[j].y);
    if (top + h <= a.bottom && top < bestY) {
      bestY = top;
      bestX = left;
      best = i;
    }
  }
  if (best == a.skyline.size()) return false;
  // The new span covers [bestX, bestX + w); the spans under it shrink or go.
  std::vector<Span> next;
  next.reserve(a.skyline.size() + 2);
  // On an empty span 100 wide, a reserved block of 30 by 20 gives a span of 30 at y 20, followed
  // by one of 70 still at y 0.
  for (const Span& s : a.skyline) {
    if (s.x + s.w <= bestX || s.x >= bestX + w) {
      if (s.x >= bestX + w && (next.empty() || next.back().x + next.back().w <= bestX))
        next.push_back({bestX, bestY + h, w});
      next.push_back(s);
      continue;
    }
    if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
    if (next.empty() || next.back().x + next.back().w <= bestX)
      next.push_back({bestX, bestY + h, w});
    if (s.x + s.w > bestX + w) next.push_back({bestX + w, s.y, s.x + s.w - (bestX + w)});
  }
  if (next.empty() || next.back().x + next.back().w <= bestX) next.push_back({bestX, bestY + h, w});
  // Neighbours at one height become one span.
  a.skyline.clear();
  for (const Span& s : next) {
    if (!a.skyline.empty() && a.skyline.back().y == s.y) {
      a.skyline.back().w += s.w;
    } else {
      a.skyline.push_back(s);
    }
  }
  a.used = std::max(a.used, bestY + h - a.top);
  x = bestX;
  y = bestY;
  return true;
}

bool AtlasPages::NewPage() {
  // Clear white: a glyph's edge that is stretched blends towards its own white, not black.
  std::vector<uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize * 4, 255);
  for (size_t i = 3; i < blank.size(); i += 4) blank[i] = 0;
  Page p;
  p.texture = renderer_.CreateTexture(kPageSize, kPageSize, blank.data());
  if (!p.texture) return false;
  const bool first = pages_.empty();
  // The first page gives its bottom rows to the nursery, so the two skylines never hand out the
  // same pixels.
  p.area.Reset(0, first ? kPageSize - kNurseryRows : kPageSize);
  if (first) nursery_.Reset(kPageSize - kNurseryRows, kPageSize);
  pages_.push_back(std::move(p));
  return true;
}

AtlasPages::Place AtlasPages::Add(int w, int h) {
  // A picture that is empty or too large gets a Place without a page, which Holds rejects.
  if (w <= 0 || h <= 0 || w > kMaxWidth || h > kMaxHeight) return {};
  int x = 0, y = 0;
  for (Page& p : pages_)
    if (Fit(p.area, w, h, x, y)) return {p.texture, x, y, w, h, generation_};
  if (pages_.size() >= kMaxPages) {
    // Every page is full: start again on new pages.
    pages_.clear();
    ++generation_;
    // The nursery lies on the first page, so its places die with the pages too.
    ++nurseryGeneration_;
  }
  if (!NewPage() || !Fit(pages_.back().area, w, h, x, y)) return {};
  return {pages_.back().texture, x, y, w, h, generation_};
}

// A full nursery yields an empty Place and is not cleared here; the caller decides when to call
// EmptyNursery. The height limit leaves room for the clear row that Fit adds.
AtlasPages::Place AtlasPages::AddYoung(int w, int h) {
  if (w <= 0 || h <= 0 || w > kMaxWidth || h > kNurseryRows - 1) return {};
  if (pages_.empty() && !NewPage()) return {};
  int x = 0, y = 0;
  if (!Fit(nursery_, w, h, x, y)) return {};
  return {pages_.front().texture, x, y, w, h, nurseryGeneration_};
}

void AtlasPages::EmptyNursery() {
  // Draws waiting to be sent may still read the nursery's pictures; new ones go over them.
  renderer_.Flush();
  nursery_.Reset(kPageSize - kNurseryRows, kPageSize);
  ++nurseryGeneration_;
}

bool AtlasPages::Holds(const Place& place) const {
  return place.page && place.generation == generation_;
}

// The two generations are counted separately and their numbers can coincide, so a place from Add
// must be checked with Holds and one from AddYoung with this.
bool AtlasPages::HoldsYoung(const Place& place) const {
  return place.page && place.generation == nurseryGeneration_ && !pages_.empty() &&
         place.page == pages_.front().texture;
}

bool AtlasPages::Upload(const Place& place, const uint8_t* rgba, int pitch) {
  if (!place.page) return false;
  auto* tex = static_cast<SDL_Texture*>(place.page->Native());
  Uint32 format = SDL_PIXELFORMAT_RGBA32;
  SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
  std::vector<uint8_t> converted;
  // Pixels come in as RGBA and are converted when the texture uses another layout. The converted
  // copy is tightly packed, so the pitch changes with it.
  if (format != SDL_PIXELFORMAT_RGBA32) {
    converted.resize(static_cast<size_t>(place.w) * static_cast<size_t>(place.h) * 4);
    if (SDL_ConvertPixels(place.w, place.h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format,
                          converted.data(), place.w * 4) != 0)
      return false;
    rgba = converted.data();
    pitch = place.w * 4;
  }
  // The place is new: no draw waiting to be sent reads it, so nothing needs flushing.
  SDL_Rect r{place.x, place.y, place.w, place.h};
  return SDL_UpdateTexture(tex, &r, rgba, pitch) == 0;
}

void AtlasPages::Clear() {
  pages_.clear();
  // The nursery has no rows until the next NewPage, which sees no pages and sets it up again.
  nursery_ = {};
  ++generation_;
  ++nurseryGeneration_;
}

}  // namespace engine
