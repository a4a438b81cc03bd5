#pragma once
// How canvas units map to screen pixels. The game designs its screens at 1080 x 1920 and uses
// Expand: the scale is the smaller of width / 1080 and height / 1920, so the whole design
// always fits and a taller (9:21) or wider (3:4) screen only adds room around anchored
// content. MatchWidthOrHeight blends between fitting the width (0) and the height (1).
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // ConstantPixelSize only

  // Screen pixels per canvas unit for a screen of this size.
  float ComputeScale(Vec2 screenSize) const;
};

}  // namespace engine
