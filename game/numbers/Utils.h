#pragma once
// Utils: geometry helpers of the board.
#include "engine/scene/Math.h"

class Utils {
 public:
  // True when p1 and p2 are closer than `distance` in the board's plane: the squared distance
  // over x and y is strictly smaller than distance squared, in single precision; z is ignored.
  // The board uses it to find a creature to merge with. Takes engine::Vec3 (board positions),
  // engine::Vec2 or any other point type with x and y.
  template <class P>
  requires requires(const P& p) {
    static_cast<float>(p.x);
    static_cast<float>(p.y);
  }
  static bool CheckPlanarDistanceXY(const P& point1, const P& point2, float distance) {
    const float dx = static_cast<float>(point1.x) - static_cast<float>(point2.x);
    const float dy = static_cast<float>(point1.y) - static_cast<float>(point2.y);
    return dx * dx + dy * dy < distance * distance;
  }
};
