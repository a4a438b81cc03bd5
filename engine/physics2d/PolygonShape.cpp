#include "engine/physics2d/PolygonShape.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/io/Log.h"

namespace engine {
namespace {

// Marching squares over the pixel centres. The sample grid has a transparent border of one
// sample on each side, so every outline closes: sample (si, sj) is pixel (si - 1, sj - 1), and
// coordinates here are picture pixels with y running down, like the mask rows.
class Tracer {
 public:
  Tracer(std::span<const uint8_t> alpha, int width, int height, uint8_t threshold)
      : alpha_(alpha), w_(width), h_(height), nw_(width + 2), nh_(height + 2), thr_(threshold) {}

  // Every closed outline, outer outlines turning one way and holes the other.
  std::vector<Path2D> Trace() {
    CollectSegments();
    std::vector<Path2D> loops;
    std::vector<bool> used(segments_.size(), false);
    for (size_t s = 0; s < segments_.size(); ++s) {
      if (used[s]) continue;
      Path2D loop;
      size_t cur = s;
      while (!used[cur]) {
        used[cur] = true;
        loop.push_back(Point(segments_[cur].first));
        auto it = std::lower_bound(segments_.begin(), segments_.end(),
                                   std::pair<uint32_t, uint32_t>{segments_[cur].second, 0});
        if (it == segments_.end() || it->first != segments_[cur].second) break;
        cur = static_cast<size_t>(it - segments_.begin());
      }
      if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
  }

 private:
  int Alpha(int si, int sj) const {
    int x = si - 1, y = sj - 1;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return alpha_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }
  // Crossing points sit halfway along the grid edge between two samples; a key names the edge:
  // even for the edge to the sample on the right, odd for the one to the sample below.
  uint32_t HKey(int si, int sj) const { return static_cast<uint32_t>(sj * nw_ + si) * 2; }
  uint32_t VKey(int si, int sj) const { return static_cast<uint32_t>(sj * nw_ + si) * 2 + 1; }
  Vec2 Point(uint32_t key) const {
    int cell = static_cast<int>(key / 2);
    float si = static_cast<float>(cell % nw_), sj = static_cast<float>(cell / nw_);
    // Sample si sits at the pixel centre si - 0.5.
    if (key % 2 == 0) return {si, sj - 0.5f};
    return {si - 0.5f, sj};
  }

  // One directed segment per crossing pair of each cell. Walking each cell's corners clockwise
  // on screen (top left, top right, bottom right, bottom left), a segment runs from the edge
  // where the walk enters the opaque part to the edge where it leaves it, so the opaque side is
  // always on the same hand and the segments chain into closed loops.
  void CollectSegments() {
    for (int cj = 0; cj + 1 < nh_; ++cj) {
      for (int ci = 0; ci + 1 < nw_; ++ci) {
        const int a[4] = {Alpha(ci, cj), Alpha(ci + 1, cj), Alpha(ci + 1, cj + 1),
                          Alpha(ci, cj + 1)};
        const bool in[4] = {a[0] > thr_, a[1] > thr_, a[2] > thr_, a[3] > thr_};
        if (in[0] == in[1] && in[1] == in[2] && in[2] == in[3]) continue;
        const uint32_t key[4] = {HKey(ci, cj), VKey(ci + 1, cj), HKey(ci, cj + 1), VKey(ci, cj)};
        int crossings = 0;
        for (int k = 0; k < 4; ++k) crossings += in[k] != in[(k + 1) % 4];
        if (crossings == 2) {
          int enter = -1, leave = -1;
          for (int k = 0; k < 4; ++k) {
            if (!in[k] && in[(k + 1) % 4]) enter = k;
            if (in[k] && !in[(k + 1) % 4]) leave = k;
          }
          segments_.emplace_back(key[enter], key[leave]);
          continue;
        }
        // A saddle: two opaque corners facing each other across the cell. They are joined when
        // the cell's middle (the mean of its corners) is opaque too; the entering edge then pairs
        // with the leaving edge before it, which cuts off the transparent corners instead.
        bool joined = a[0] + a[1] + a[2] + a[3] > 4 * static_cast<int>(thr_);
        for (int k = 0; k < 4; ++k)
          if (!in[k] && in[(k + 1) % 4])
            segments_.emplace_back(key[k], key[joined ? (k + 3) % 4 : (k + 1) % 4]);
      }
    }
    std::sort(segments_.begin(), segments_.end());
  }

  std::span<const uint8_t> alpha_;
  int w_, h_, nw_, nh_;
  int thr_;
  std::vector<std::pair<uint32_t, uint32_t>> segments_;
};

float SignedArea(const Path2D& p) {
  double sum = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    sum += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
  return static_cast<float>(sum / 2);
}

float SegmentDistance2(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 d = b - a, ap = p - a;
  float len2 = d.x * d.x + d.y * d.y;
  float t = len2 > 0 ? std::clamp((ap.x * d.x + ap.y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 q = ap - d * t;
  return q.x * q.x + q.y * q.y;
}

// Douglas-Peucker on a closed loop: split at the first point and the point farthest from it,
// then simplify both halves.
Path2D SimplifyLoopOnce(const Path2D& pts, float tolerance) {
  size_t n = pts.size();
  size_t far = 0;
  float best = -1;
  for (size_t i = 1; i < n; ++i) {
    Vec2 d = pts[i] - pts[0];
    float d2 = d.x * d.x + d.y * d.y;
    if (d2 > best) best = d2, far = i;
  }
  std::vector<bool> keep(n, false);
  keep[0] = keep[far] = true;
  float tol2 = tolerance * tolerance;
  // Ranges of indices; an end of n stands for index 0, closing the loop.
  std::vector<std::pair<size_t, size_t>> stack{{0, far}, {far, n}};
  while (!stack.empty()) {
    auto [i, j] = stack.back();
    stack.pop_back();
    if (j <= i + 1) continue;
    Vec2 a = pts[i], b = pts[j % n];
    size_t k = 0;
    float worst = -1;
    for (size_t m = i + 1; m < j; ++m) {
      float d2 = SegmentDistance2(pts[m], a, b);
      if (d2 > worst) worst = d2, k = m;
    }
    if (worst > tol2) {
      keep[k] = true;
      stack.emplace_back(i, k);
      stack.emplace_back(k, j);
    }
  }
  Path2D out;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(pts[i]);
  return out;
}

// A small island can collapse to a line under the full tolerance; the tolerance is then halved
// until the outline keeps an area.
Path2D SimplifyLoop(const Path2D& pts, float tolerance) {
  if (tolerance <= 0) return pts;
  for (float t = tolerance;; t *= 0.5f) {
    Path2D s = SimplifyLoopOnce(pts, t);
    if (s.size() >= 3 || t < 0.01f) return s.size() >= 3 ? s : pts;
  }
}

bool ValidScale(float pixelsPerUnit, const char* what) {
  if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0) return true;
  Log::Error(std::string(what) + ": pixels per unit must be positive, the shape is left empty");
  return false;
}

}  // namespace

PolygonShape::PolygonShape(std::vector<Path2D> paths) {
  for (auto& p : paths)
    if (p.size() >= 3) paths_.push_back(std::move(p));
  ComputeBounds();
}

PolygonShape PolygonShape::FitAlpha(std::span<const uint8_t> alpha, int width, int height,
                                    float pixelsPerUnit, Vec2 pivot, const FitOptions& options) {
  if (width <= 0 || height <= 0) return {};
  if (alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    Log::Error("Shape fit: the alpha mask has " + std::to_string(alpha.size()) +
               " bytes for a picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, the shape is left empty");
    return {};
  }
  if (!ValidScale(pixelsPerUnit, "Shape fit")) return {};
  // Grid edges are named by 32-bit keys.
  if ((static_cast<uint64_t>(width) + 2) * (static_cast<uint64_t>(height) + 2) * 2 > UINT32_MAX) {
    Log::Error("Shape fit: a picture of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels is too big to fit, the shape is left empty");
    return {};
  }

  std::vector<Path2D> paths;
  for (Path2D& loop : Tracer(alpha, width, height, options.alphaThreshold).Trace()) {
    float area = SignedArea(loop);
    // In y-down pixel coordinates outer outlines have a negative area and holes a positive one.
    bool hole = area > 0;
    if (std::fabs(area) < options.minAreaPixels) continue;
    if (hole && options.fillHoles) continue;
    Path2D simple = SimplifyLoop(loop, options.tolerancePixels);
    float ox = pivot.x * static_cast<float>(width), oy = pivot.y * static_cast<float>(height);
    for (Vec2& v : simple)
      v = {(v.x - ox) / pixelsPerUnit, (static_cast<float>(height) - v.y - oy) / pixelsPerUnit};
    paths.push_back(std::move(simple));
  }
  return PolygonShape(std::move(paths));
}

PolygonShape PolygonShape::Box(int width, int height, float pixelsPerUnit, Vec2 pivot) {
  if (width <= 0 || height <= 0 || !ValidScale(pixelsPerUnit, "Box shape")) return {};
  Vec2 size{static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
  Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
  return Box(min, min + size);
}

PolygonShape PolygonShape::Box(Vec2 min, Vec2 max) {
  return PolygonShape({{{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}});
}

PolygonShape PolygonShape::Circle(int width, int height, float pixelsPerUnit, Vec2 pivot) {
  if (width <= 0 || height <= 0 || !ValidScale(pixelsPerUnit, "Circle shape")) return {};
  Vec2 size{static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
  return Circle({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y},
                std::min(size.x, size.y) / 2);
}

PolygonShape PolygonShape::Circle(Vec2 centre, float radius) {
  PolygonShape s;
  if (!(radius > 0)) return s;
  s.isCircle_ = true;
  s.centre_ = centre;
  s.radius_ = radius;
  s.ComputeBounds();
  return s;
}

void PolygonShape::ComputeBounds() {
  pathBounds_.clear();
  if (isCircle_) {
    min_ = {centre_.x - radius_, centre_.y - radius_};
    max_ = {centre_.x + radius_, centre_.y + radius_};
  } else if (paths_.empty()) {
    min_ = max_ = {};
  } else {
    min_ = max_ = paths_[0][0];
    for (const Path2D& p : paths_) {
      Box2 b{p[0], p[0]};
      for (Vec2 v : p) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y)};
      }
      min_ = {std::min(min_.x, b.min.x), std::min(min_.y, b.min.y)};
      max_ = {std::max(max_.x, b.max.x), std::max(max_.y, b.max.y)};
      pathBounds_.push_back(b);
    }
  }
  edgeEpsilon_ = std::max(max_.x - min_.x, max_.y - min_.y) * 1e-5f;
}

size_t PolygonShape::VertexCount() const {
  size_t n = 0;
  for (const Path2D& p : paths_) n += p.size();
  return n;
}

bool PolygonShape::Contains(Vec2 p) const {
  const float e = edgeEpsilon_;
  if (p.x < min_.x - e || p.y < min_.y - e || p.x > max_.x + e || p.y > max_.y + e) return false;
  if (isCircle_) {
    Vec2 d = p - centre_;
    float r = radius_ + e;
    return d.x * d.x + d.y * d.y <= r * r;
  }
  // Non-zero winding: outlines and the islands inside holes add one, holes take one away.
  int winding = 0;
  for (size_t k = 0; k < paths_.size(); ++k) {
    const Box2& b = pathBounds_[k];
    if (p.x < b.min.x - e || p.y < b.min.y - e || p.x > b.max.x + e || p.y > b.max.y + e) continue;
    const Path2D& path = paths_[k];
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
      Vec2 a = path[j], c = path[i];
      if (p.y < std::min(a.y, c.y) - e || p.y > std::max(a.y, c.y) + e) continue;
      Vec2 d = c - a;
      float cross = d.x * (p.y - a.y) - d.y * (p.x - a.x);
      if (p.x >= std::min(a.x, c.x) - e && p.x <= std::max(a.x, c.x) + e &&
          cross * cross <= e * e * (d.x * d.x + d.y * d.y))
        return true;  // on the edge
      if (a.y <= p.y) {
        if (c.y > p.y && cross > 0) ++winding;
      } else if (c.y <= p.y && cross < 0) {
        --winding;
      }
    }
  }
  return winding != 0;
}

}  // namespace engine
