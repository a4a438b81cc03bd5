/*
 * Turns anchors, pivot, position and size delta into a rect, and answers questions about that rect
 * on screen. Compute reads only its arguments and the public fields, while SetSize and the screen
 * queries rely on the rect and transform last stored by SetComputed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// With a parent x of -50, width 100, anchors 0 to 1, sizeDelta -20 and a centred pivot, the width
// is 100 - 20 = 80, the pivot lands at 0 and the rect starts at -40.
void RectTransform::Compute(RectF p, RectF& outRect, Vec2& outPivot) const {
  float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
  float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  outPivot = {ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x,
              ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y};
  outRect = {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::OffsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(Vec2 mn, Vec2 mx) {
  sizeDelta = {mx.x - mn.x, mx.y - mn.y};
  anchoredPosition = {mn.x + sizeDelta.x * pivot.x, mn.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Right and top are insets, so they are negated: an inset of 10 puts the corner at -10 from the
  // anchor box's.
  SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetSize(Vec2 size) {
  // Keeps the stretch: only the part beyond the anchor box changes.
  sizeDelta = {size.x - (rect_.w - sizeDelta.x), size.y - (rect_.h - sizeDelta.y)};
  // Equal anchors leave a box of no size, so sizeDelta is the size itself and the last computed
  // rect is not needed.
  if (anchorMin.x == anchorMax.x) sizeDelta.x = size.x;
  if (anchorMin.y == anchorMax.y) sizeDelta.y = size.y;
}

Vec2 RectTransform::ScreenCenter() const {
  return toScreen_.Apply({rect_.x + rect_.w / 2, rect_.y + rect_.h / 2});
}

RectF RectTransform::ScreenRect() const {
  // A rotated rect can have its extremes at any corner, so all four are mapped.
  Vec2 c[4] = {toScreen_.Apply({rect_.x, rect_.y}), toScreen_.Apply({rect_.x + rect_.w, rect_.y}),
               toScreen_.Apply({rect_.x + rect_.w, rect_.y + rect_.h}),
               toScreen_.Apply({rect_.x, rect_.y + rect_.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 s) const {
  // Testing in local space keeps the check exact under rotation; points on the edges count as
  // inside.
  Vec2 l = toScreen_.Inverse().Apply(s);
  return l.x >= rect_.x && l.x <= rect_.x + rect_.w && l.y >= rect_.y && l.y <= rect_.y + rect_.h;
}

}  // namespace engine
