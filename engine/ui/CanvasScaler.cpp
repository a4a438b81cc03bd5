#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1;
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  float s = 1;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      s = std::min(sx, sy);
      break;
    case ScreenMatchMode::Shrink:
      s = std::max(sx, sy);
      break;
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blended in log space, so that halfway between a 2x and a 0.5x fit is 1x.
      float t = Clamp01(matchWidthOrHeight);
      s = std::pow(2.0f, Lerp(std::log2(std::max(sx, 1e-6f)), std::log2(std::max(sy, 1e-6f)), t));
      break;
    }
  }
  return s > 0 ? s : 1;
}

}  // namespace engine
