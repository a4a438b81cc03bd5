#pragma once
// A touch shape in a sprite's local units (world units before the node's transform, y up, origin
// at the sprite's pivot): closed polygon paths, or a circle.
//
// Inside test: even-odd over all paths together, so a path lying inside another one cuts a hole
// (a doughnut's hole lets a tap through to what is behind). Islands are simply separate paths.
// A point on an edge, or within a hair of it (a millionth of the shape's size, so that rounding in
// the world-to-local transform cannot flip the answer), counts as inside: a tap exactly on the
// outline of a creature still touches it.
//
// Fitting to a picture traces the outline of the pixels whose alpha is above a threshold with
// marching squares through the pixel centres (a straight run of opaque pixels gives an edge on the
// pixel border; outer corners are cut by at most half a pixel), then simplifies every outline with
// Douglas-Peucker. Concave outlines stay concave. Holes are kept by default; FitOptions can fill
// them, and stray pixels and pinholes below a minimum area are dropped.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

using Path2D = std::vector<Vec2>;

// The shape given to a picture that has no alpha mask to fit.
enum class ShapeFallback { Box, Circle };

struct FitOptions {
  // A pixel is opaque when its alpha is above this.
  uint8_t alphaThreshold = 8;
  // Douglas-Peucker tolerance: how far, in picture pixels, the simplified outline may stray.
  float tolerancePixels = 1.5f;
  // Islands and holes with less area than this (square pixels) are dropped.
  float minAreaPixels = 2.0f;
  // Fill the holes of each island instead of letting taps through them.
  bool fillHoles = false;
  // For pictures without an alpha mask: the picture rectangle or the circle inscribed in it.
  ShapeFallback fallback = ShapeFallback::Box;

  bool operator==(const FitOptions&) const = default;
};

class PolygonShape {
 public:
  // An empty shape: contains nothing.
  PolygonShape() = default;
  explicit PolygonShape(std::vector<Path2D> paths);

  // Fits paths to the opaque pixels of an alpha mask (one byte per pixel, row by row from the
  // top row). pixelsPerUnit and pivot (0..1 from the bottom left) place the pixels in local units
  // the way a sprite draws them. A mask of the wrong size gives an empty shape and an error line.
  static PolygonShape FitAlpha(std::span<const uint8_t> alpha, int width, int height,
                               float pixelsPerUnit, Vec2 pivot, const FitOptions& options = {});
  // The whole picture rectangle of width x height pixels, for pictures without an alpha mask.
  static PolygonShape Box(int width, int height, float pixelsPerUnit, Vec2 pivot);
  // A rectangle given in local units.
  static PolygonShape Box(Vec2 min, Vec2 max);
  // The circle inscribed in the picture rectangle.
  static PolygonShape Circle(int width, int height, float pixelsPerUnit, Vec2 pivot);
  static PolygonShape Circle(Vec2 centre, float radius);

  bool Contains(Vec2 localPoint) const;

  bool Empty() const { return paths_.empty() && !isCircle_; }
  bool IsCircle() const { return isCircle_; }
  Vec2 CircleCentre() const { return centre_; }
  float CircleRadius() const { return radius_; }
  const std::vector<Path2D>& Paths() const { return paths_; }
  // Local bounding box (min, max); both zero for an empty shape.
  Vec2 BoundsMin() const { return min_; }
  Vec2 BoundsMax() const { return max_; }
  size_t VertexCount() const;

 private:
  struct Box2 {
    Vec2 min, max;
  };
  void ComputeBounds();

  std::vector<Path2D> paths_;
  std::vector<Box2> pathBounds_;
  bool isCircle_ = false;
  Vec2 centre_{};
  float radius_ = 0;
  Vec2 min_{}, max_{};
  float edgeEpsilon_ = 0;
};

}  // namespace engine
