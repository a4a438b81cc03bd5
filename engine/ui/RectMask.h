#pragma once
// Clips everything below this node to its rect (screen-aligned): scroll views use it on their
// viewport. Touches outside the rect do not reach the clipped children either.
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  // Extra room around the rect (canvas units) that still shows, for soft shadows.
  float padding = 0;
};

}  // namespace engine
