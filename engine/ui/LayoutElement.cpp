/*
 * Answers what size a node wants, for layout groups and ContentSizeFitter. The node's own
 * LayoutElement comes first, a disabled one counting as absent; PreferredOf then fills each unset
 * axis from an enabled layout group or, without one, from a graphic, and last from the current
 * size. A row or column measured this way asks its children through PreferredOf in turn, so wishes
 * travel up from nested content.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
const LayoutElement* Element(const Node& n) {
  auto* le = n.GetComponent<LayoutElement>();
  return le && le->Enabled() ? le : nullptr;
}

Vec2 CurrentSize(const Node& n) {
  auto* rt = n.GetComponent<RectTransform>();
  if (!rt) return {0, 0};
  Vec2 s = rt->Size();
  // Where the anchors meet, sizeDelta is the size itself.
  if (rt->anchorMin.x == rt->anchorMax.x) s.x = rt->sizeDelta.x;
  if (rt->anchorMin.y == rt->anchorMax.y) s.y = rt->sizeDelta.y;
  return s;
}
}  // namespace

bool LayoutElement::Ignored(const Node& n) {
  const LayoutElement* le = Element(n);
  return le && le->ignoreLayout;
}

Vec2 LayoutElement::PreferredOf(const Node& n, float widthHint) {
  Vec2 out{-1, -1};
  if (const LayoutElement* le = Element(n)) {
    out = {le->preferredWidth, le->preferredHeight};
    // A set width is also the width at which the height of wrapping text has to be measured.
    if (out.x >= 0 && widthHint < 0) widthHint = out.x;
  }
  if (out.x < 0 || out.y < 0) {
    Vec2 from{-1, -1};
    auto* group = n.GetComponent<LayoutGroup>();
    if (group && group->Enabled()) {
      from = group->PreferredSize(widthHint);
    } else {
      // Graphics without a wish on either axis are passed over; the first enabled one that has a
      // wish decides.
      n.ForEachComponent<Graphic>([&](Graphic* g) {
        if (!g->Enabled()) return true;
        Vec2 p = g->PreferredSize(widthHint);
        if (p.x < 0 && p.y < 0) return true;
        from = p;
        return false;
      });
    }
    Vec2 cur = CurrentSize(n);
    if (out.x < 0) out.x = from.x >= 0 ? from.x : cur.x;
    if (out.y < 0) out.y = from.y >= 0 ? from.y : cur.y;
  }
  if (const LayoutElement* le = Element(n)) {
    // Minimums come last, so they raise a size from any source: 80 with a minWidth of 120 becomes
    // 120.
    if (le->minWidth >= 0 && out.x < le->minWidth) out.x = le->minWidth;
    if (le->minHeight >= 0 && out.y < le->minHeight) out.y = le->minHeight;
  }
  return out;
}

Vec2 LayoutElement::MinOf(const Node& n) {
  const LayoutElement* le = Element(n);
  return le ? Vec2{le->minWidth < 0 ? 0 : le->minWidth, le->minHeight < 0 ? 0 : le->minHeight}
            : Vec2{0, 0};
}

Vec2 LayoutElement::FlexibleOf(const Node& n) {
  const LayoutElement* le = Element(n);
  return le ? Vec2{le->flexibleWidth < 0 ? 0 : le->flexibleWidth,
                   le->flexibleHeight < 0 ? 0 : le->flexibleHeight}
            : Vec2{0, 0};
}

}  // namespace engine
