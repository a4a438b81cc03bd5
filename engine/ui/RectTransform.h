#pragma once
// The rectangle of a UI node, placed inside its parent's rectangle. Units are canvas units
// (the 1080 x 1920 design resolution, scaled to the screen by the canvas), x to the right and
// y up, as in the design tool: anchors (0, 0) are the parent's bottom left corner and (1, 1)
// its top right.
//
//   anchorMin / anchorMax   corners of the anchor box, as fractions of the parent's rect;
//                           equal anchors pin the node to one point, different ones stretch it
//   pivot                   the point of the node's own rect (0..1) that the position places
//                           and that scale and rotation turn around
//   anchoredPosition        the pivot's offset from the anchor box's pivot point
//   sizeDelta               the rect's size minus the anchor box's size
//
// The UI's layout pass (UISystem) computes Rect() and the node's transform from these every
// frame, writing the node's local position; the node's local scale and rotation apply around
// the pivot (animation clips drive them).
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Offsets of the rect's corners from the anchor box's corners.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Anchors on the parent's whole rect with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Pins to one anchor point (and the same pivot), at a position, with a size.
  void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
  void SetSize(Vec2 size);

  // The rect computed by the last layout pass, relative to the pivot (x, y: bottom left).
  RectF Rect() const { return rect_; }
  Vec2 Size() const { return {rect_.w, rect_.h}; }
  // Local canvas units to screen pixels, as of the last layout pass.
  const Affine2D& LocalToScreen() const { return toScreen_; }
  Vec2 ScreenCenter() const;
  // The screen-space bounding box of the rect.
  RectF ScreenRect() const;
  // Whether a screen point falls inside the (possibly rotated) rect.
  bool ContainsScreenPoint(Vec2 screen) const;
  // The canvas this node was laid out under in the last pass (nullptr: not under one).
  Canvas* GetCanvas() const { return canvas_; }

  // The pure arithmetic of placing a child: given the parent's rect (relative to the parent's
  // pivot), returns this node's rect relative to its own pivot and the pivot's position in the
  // parent's space.
  void Compute(RectF parentRect, RectF& outRect, Vec2& outPivotInParent) const;

  // Called by the layout pass.
  void SetComputed(RectF rect, const Affine2D& toScreen, Canvas* canvas) {
    rect_ = rect;
    toScreen_ = toScreen;
    canvas_ = canvas;
  }

 private:
  RectF rect_{};
  Affine2D toScreen_{};
  Canvas* canvas_ = nullptr;
};

}  // namespace engine
