#pragma once
// SlotItemUI: one cell of a slot-machine reel: the symbol's picture and a blurred copy of it that
// trails behind while the reel turns fast. Cells of a reel form a ring; each knows the cell just
// below it (prevItem), which is the one that reaches the pay line next.
#include <string>

#include "engine/scene/Component.h"
#include "game/config/SlotItem.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SlotItemUI : public engine::Component {
 public:
  engine::Image* item = nullptr;
  engine::Image* blurItem = nullptr;
  SlotItemUI* prevItem = nullptr;
  SlotItem symbol = SlotItem::MoneySoft1;
  // The cell's height on its reel (canvas units, pay line and reel centre at the reel's targetY).
  float y = 0;

  void SetSymbol(SlotItem s, const std::string& picture);
  // Places the cell and sets its blur: b in [0, 1] is how fast the reel turns; spinning or not
  // decides whether the blurred copy shows.
  void Apply(float x, float size, bool spinning, float blur, float blurOffset);

  // Builds a cell under parent (the template of a reel's cells).
  static SlotItemUI* Create(engine::Node* parent, const std::string& name);
};
