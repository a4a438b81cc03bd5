#pragma once
// The root of a UI tree drawn over the world, in screen space. A canvas lays out its
// descendants' RectTransforms in canvas units; with a CanvasScaler on the same node those units
// are the 1080 x 1920 design resolution. Canvases are drawn by sortingOrder (low first), then
// in the order they were enabled; inside one canvas, children draw after their parents and
// later siblings over earlier ones. A canvas nested inside another normally draws as part of
// it; with overrideSorting it draws at its own sortingOrder among the other canvases (a popup's
// badge over a later window, say).
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  // As of the last layout pass: the canvas size in canvas units and screen pixels per unit.
  Vec2 Size() const { return size_; }
  float Scale() const { return scale_; }
  Vec2 ScreenToCanvas(Vec2 screen) const;  // canvas units, origin bottom left, y up
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // The outermost canvas above (or at) this node.
  Canvas* RootCanvas();
  bool IsRoot() const;
  uint64_t EnableOrder() const { return enableOrder_; }

  void SetComputed(Vec2 size, float scale, float screenHeight) {
    size_ = size;
    scale_ = scale;
    screenHeight_ = screenHeight;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 size_{1080, 1920};
  float scale_ = 0.5f;
  float screenHeight_ = 960;
  uint64_t enableOrder_ = 0;
};

}  // namespace engine
