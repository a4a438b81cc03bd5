/*
 * Turns the content's size, measured through LayoutElement, into a sizeDelta on each fitted axis,
 * taking off the part of the size that the anchors already give.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Apply(Vec2 parentSize) {
  float parentWidth = parentSize.x;
  auto* rt = GetNode().GetComponent<RectTransform>();
  if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained))
    return;
  float widthHint = -1;
  // A width that is not fitted is settled already, so it becomes the hint at which the height is
  // measured: anchors 0 to 1, a parent 400 wide and a sizeDelta of -40 give 360.
  if (horizontalFit == FitMode::Unconstrained)
    widthHint = (rt->anchorMax.x - rt->anchorMin.x) * parentWidth + rt->sizeDelta.x;
  Vec2 want = LayoutElement::PreferredOf(GetNode(), widthHint);
  Vec2 mn = LayoutElement::MinOf(GetNode());
  if (horizontalFit != FitMode::Unconstrained)
    rt->sizeDelta.x = (horizontalFit == FitMode::MinSize ? mn.x : want.x) -
                      (rt->anchorMax.x - rt->anchorMin.x) * parentWidth;
  if (verticalFit != FitMode::Unconstrained) {
    rt->sizeDelta.y = (verticalFit == FitMode::MinSize ? mn.y : want.y) -
                      (rt->anchorMax.y - rt->anchorMin.y) * parentSize.y;
  }
}

}  // namespace engine
