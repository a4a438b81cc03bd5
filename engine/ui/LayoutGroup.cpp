/*
 * Places children one after another in a row or a column, and measures the room such a line needs.
 * Arrange settles each child's size across the line and then along it, shares out spare length,
 * and walks the line writing rects through SetChildRect; PreferredSize adds up sizes without
 * moving anything. Both serve the two directions through vertical_, which decides whether x or y
 * runs along the line.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Children that are inactive, destroyed or ignored are left out altogether, so they take up
// neither a place nor a spacing.
std::vector<Node*> LayoutChildren(const Node& n) {
  std::vector<Node*> out;
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    Node* c = n.Child(i);
    if (c->ActiveSelf() && !c->IsDestroyed() && c->GetComponent<RectTransform>() &&
        !LayoutElement::Ignored(*c))
      out.push_back(c);
  }
  return out;
}

// Expects a node from LayoutChildren, which lets through only those with a RectTransform; the
// pointer is used unchecked.
Vec2 OwnSize(const Node& c) {
  auto* rt = c.GetComponent<RectTransform>();
  Vec2 s = rt->Size();
  if (rt->anchorMin.x == rt->anchorMax.x) s.x = rt->sizeDelta.x;
  if (rt->anchorMin.y == rt->anchorMax.y) s.y = rt->sizeDelta.y;
  return s;
}

// Reads the anchor as a cell in a table of three by three, counted row by row: 7 gives 0.5 here
// and 1 in AlignYDown, the middle of the last row.
float AlignX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) / 2;
}
float AlignYDown(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) / 2;
}
}  // namespace

// Pins both anchors to the parent's top left corner, which makes sizeDelta the child's size, and
// then places the pivot. yDown grows downwards but anchoredPosition upwards: x 10, yDown 20 and a
// size of 100 by 40 with a centred pivot give (60, -40).
void LayoutGroup::SetChildRect(Node& child, float x, float yDown, float w, float h) {
  auto* rt = child.GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->sizeDelta = {w, h};
  rt->anchoredPosition = {x + w * rt->pivot.x, -yDown - h * (1 - rt->pivot.y)};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto* rt = GetNode().GetComponent<RectTransform>();
  if (!rt) return;
  RectF r = rt->Rect();
  std::vector<Node*> kids = LayoutChildren(GetNode());
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
  float innerAlong = vertical_ ? innerH : innerW, innerCross = vertical_ ? innerW : innerH;
  bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

  std::vector<float> along(kids.size()), cross(kids.size());
  float total = 0, flexTotal = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 own = OwnSize(*kids[i]);
    float crossSize = vertical_ ? own.x : own.y;
    if (controlCross) {
      Vec2 p = LayoutElement::PreferredOf(*kids[i], vertical_ ? innerCross : -1);
      float pc = vertical_ ? p.x : p.y;
      // A child with a wish gets at most the inner size; one without, or any child under forced
      // expansion, fills it.
      crossSize = expandCross || pc <= 0 ? innerCross : std::min(pc, innerCross);
    }
    cross[i] = crossSize;
    float a = vertical_ ? own.y : own.x;
    if (controlAlong) {
      // The size across the line has to be known first: in a column it is the width at which the
      // child's height is measured.
      Vec2 p = LayoutElement::PreferredOf(*kids[i], vertical_ ? crossSize : -1);
      a = vertical_ ? p.y : p.x;
    }
    along[i] = a;
    total += a;
    Vec2 f = LayoutElement::FlexibleOf(*kids[i]);
    flexTotal += vertical_ ? f.y : f.x;
  }
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  float extra = innerAlong - total;
  // Spare length goes out by flexible weight, or equally when no child has one and expansion is
  // forced: 90 spare with weights 1 and 2 adds 30 and 60. Children whose length the group does not
  // control are only shifted.
  if (controlAlong && extra > 0 && (expandAlong || flexTotal > 0)) {
    for (size_t i = 0; i < kids.size(); ++i) {
      Vec2 f = LayoutElement::FlexibleOf(*kids[i]);
      float fl = vertical_ ? f.y : f.x;
      float share = flexTotal > 0 ? fl / flexTotal : 1.0f / static_cast<float>(kids.size());
      along[i] += extra * share;
    }
    extra = 0;
  }
  float startAlong =
      std::max(0.0f, extra) * (vertical_ ? AlignYDown(childAlignment) : AlignX(childAlignment));
  // Children that need more than the inner length are not shrunk; the line starts at the padding
  // and runs past the far end.
  if (extra < 0) startAlong = 0;
  float pos = startAlong;
  for (size_t i = 0; i < kids.size(); ++i) {
    float crossOff =
        (innerCross - cross[i]) * (vertical_ ? AlignX(childAlignment) : AlignYDown(childAlignment));
    if (vertical_)
      SetChildRect(*kids[i], padding.left + crossOff, padding.top + pos, cross[i], along[i]);
    else
      SetChildRect(*kids[i], padding.left + pos, padding.top + crossOff, along[i], cross[i]);
    pos += along[i] + spacing;
  }
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(float widthHint) const {
  std::vector<Node*> kids = LayoutChildren(GetNode());
  float sumAlong = 0, maxCross = 0;
  // The children get what the padding leaves of the hint, and -1 keeps an unknown width unknown.
  float innerHint = widthHint >= 0 ? widthHint - padding.left - padding.right : -1;
  for (Node* k : kids) {
    Vec2 own = OwnSize(*k);
    float childW = own.x;
    if (childControlWidth && vertical_ && innerHint >= 0) childW = innerHint;
    Vec2 p = LayoutElement::PreferredOf(*k, vertical_ ? childW : -1);
    // An axis the group does not control counts with the child's own size, as it does in Arrange.
    float a = vertical_ ? (childControlHeight ? p.y : own.y) : (childControlWidth ? p.x : own.x);
    float c = vertical_ ? (childControlWidth ? p.x : own.x) : (childControlHeight ? p.y : own.y);
    sumAlong += a;
    maxCross = std::max(maxCross, c);
  }
  if (!kids.empty()) sumAlong += spacing * static_cast<float>(kids.size() - 1);
  if (vertical_)
    return {maxCross + padding.left + padding.right, sumAlong + padding.top + padding.bottom};
  return {sumAlong + padding.left + padding.right, maxCross + padding.top + padding.bottom};
}

}  // namespace engine
