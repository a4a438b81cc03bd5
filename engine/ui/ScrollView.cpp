/*
 * Moves the content by writing its anchored position, from a drag, a glide to a target, or the
 * per-frame physics. All three measure against the ends through CalculateOffset and write through
 * SetContentPosition, which also reports the change. A drag records its start and places the
 * content relative to it, while Step samples the motion into velocity, which then carries the
 * glide after release. Step leaves the position alone while a finger drags.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// A critically damped spring: e approximates exp(-omega * dt) with a polynomial, which stays
// stable on long frames. The caller must keep vel between calls, as it carries the motion from one
// step to the next.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or crossed the target from either side; stopping there prevents
  // oscillation.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = 0;
  }
  return out;
}
}  // namespace

void ScrollView::Awake() {
  if (!viewport) viewport = GetNode().GetComponent<RectTransform>();
  if (viewport && !viewport->GetNode().GetComponent<RectMask>())
    viewport->GetNode().AddComponent<RectMask>();
}

RectTransform& ScrollView::View() const {
  return viewport ? *viewport : *GetNode().GetComponent<RectTransform>();
}

// Falls back to 1 without a canvas or with a scale of zero, so callers can divide by it.
float ScrollView::CanvasScale() const {
  Canvas* c = View().GetCanvas();
  return c && c->Scale() > 0 ? c->Scale() : 1;
}

// Keeps the sign of over and stays below viewSize in magnitude: 100 over in a view of 1000 gives
// (1 - 1 / 1.055) * 1000, about 52.
float ScrollView::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

RectF ScrollView::ContentBounds(Vec2 delta) const {
  if (!content) return {};
  // The content's rect relative to its own pivot, placed at its pivot in the viewport's space.
  // Content is expected to be a direct child of the viewport.
  Vec3 lp = content->GetNode().LocalPosition();
  RectF r = content->Rect();
  if (content->GetNode().Parent() != &View().GetNode()) {
    // Deeper content: go through the screen.
    Affine2D toView = View().LocalToScreen().Inverse() * content->LocalToScreen();
    Vec2 a = toView.Apply({r.x, r.y}), b = toView.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x) + delta.x, std::min(a.y, b.y) + delta.y, std::fabs(b.x - a.x),
            std::fabs(b.y - a.y)};
  }
  return {lp.x + r.x + delta.x, lp.y + r.y + delta.y, r.w, r.h};
}

// Returns the correction that brings the content, once moved by delta, back to its ends. With a
// view from 0 to 100 and content from -250 to 50, x is 50. Content that fits the view is held at
// the left and top edges instead. Axes that do not scroll stay at zero.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
  Vec2 off{0, 0};
  if (!content || movementType == MovementType::Unrestricted) return off;
  RectF v = View().Rect();
  RectF c = ContentBounds(delta);
  if (horizontal) {
    if (c.w <= v.w)
      off.x = v.x - c.x;
    else if (c.x > v.x)
      off.x = v.x - c.x;
    else if (c.x + c.w < v.x + v.w)
      off.x = v.x + v.w - (c.x + c.w);
  }
  if (vertical) {
    float vTop = v.y + v.h, cTop = c.y + c.h;
    if (c.h <= v.h)
      off.y = vTop - cTop;
    else if (cTop < vTop)
      off.y = vTop - cTop;
    else if (c.y > v.y)
      off.y = v.y - c.y;
  }
  return off;
}

void ScrollView::SetContentPosition(Vec2 p) {
  if (!content) return;
  // A locked axis keeps its present value, so callers may pass a full position.
  if (!horizontal) p.x = content->anchoredPosition.x;
  if (!vertical) p.y = content->anchoredPosition.y;
  // No event is sent when nothing moved, which matters because Step calls this even for content at
  // rest under a glide.
  if (p == content->anchoredPosition) return;
  Vec2 d = p - content->anchoredPosition;
  content->anchoredPosition = p;
  // Keep the computed placement in step until the next layout pass.
  Vec3 lp = content->GetNode().LocalPosition();
  content->GetNode().SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  // The finger takes over from a running glide or ScrollTo animation.
  hasTarget_ = false;
  velocity = {0, 0};
  // From where the finger went down, so the content catches up the drag threshold too.
  pointerStart_ = e.pressPosition;
  contentStart_ = content->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content) return;
  float s = CanvasScale();
  // Pixels become canvas units, and y changes sign because screen y runs down while anchored y
  // runs up.
  Vec2 d{(e.position.x - pointerStart_.x) / s, -(e.position.y - pointerStart_.y) / s};
  Vec2 pos = contentStart_ + d;
  Vec2 cur = content->anchoredPosition;
  // Measured for the wanted position, not the current one. Starting from contentStart_ on each
  // move keeps the resistance from adding up between events.
  Vec2 off = CalculateOffset(pos - cur);
  pos += off;
  // The position is at the end now; Elastic gives back part of the overshoot. For 100 past the end
  // in a view of 1000, off is -100 and the content ends up about 52 past it.
  if (movementType == MovementType::Elastic) {
    RectF v = View().Rect();
    if (off.x != 0) pos.x -= RubberDelta(off.x, v.w);
    if (off.y != 0) pos.y -= RubberDelta(off.y, v.h);
  }
  SetContentPosition(pos);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
}

void ScrollView::StopMovement() {
  velocity = {0, 0};
  hasTarget_ = false;
}

void ScrollView::LateUpdate() {
  // Unscaled time keeps lists moving when game time is slowed or paused.
  Step(Time::UnscaledDeltaTime());
}

void ScrollView::Step(float dt) {
  if (!content || dt <= 0) return;
  Vec2 pos = content->anchoredPosition;
  if (hasTarget_ && !dragging_) {
    // The exponential makes the glide independent of frame rate: at 60 frames a second each step
    // covers about 18% of the remaining way. It would never quite arrive, hence the snap within
    // half a unit.
    float k = 1 - std::exp(-12 * dt);
    Vec2 next = pos + (target_ - pos) * k;
    if ((target_ - next).Length() < 0.5f) {
      next = target_;
      hasTarget_ = false;
    }
    velocity = {0, 0};
    SetContentPosition(next);
    // Kept in step so a drag that interrupts the glide does not read the whole glide as finger
    // speed.
    prevPosition_ = next;
    return;
  }
  Vec2 off = CalculateOffset({0, 0});
  if (!dragging_ && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
    float* p[2] = {&pos.x, &pos.y};
    float* v[2] = {&velocity.x, &velocity.y};
    float o[2] = {off.x, off.y};
    // Each axis is handled alone: one may spring back while the other glides. In the glide,
    // raising decelerationRate to the power dt gives the same slowdown at any frame rate: at
    // 0.135, a speed of 1000 is down to 135 after one second.
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && o[axis] != 0) {
        float speed = *v[axis];
        float end = *p[axis] + o[axis];
        *p[axis] = SmoothDamp(*p[axis], end, speed, elasticity, dt);
        // The spring's tail is endless; settle on the end once it is under a hair away.
        if (std::fabs(end - *p[axis]) < 0.05f && std::fabs(speed) < 5) {
          *p[axis] = end;
          speed = 0;
        }
        if (std::fabs(speed) < 1) speed = 0;
        *v[axis] = inertia ? speed : 0;
      } else if (inertia) {
        *v[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
        *p[axis] += *v[axis] * dt;
      } else {
        *v[axis] = 0;
      }
    }
    // The glide may have carried pos past an end. The content has not moved yet, so the check
    // passes the pending movement as delta, and the speed is dropped on the axis that hit.
    if (movementType == MovementType::Clamped) {
      Vec2 o2 = CalculateOffset(pos - content->anchoredPosition);
      pos += o2;
      if (o2.x != 0) velocity.x = 0;
      if (o2.y != 0) velocity.y = 0;
    }
    SetContentPosition(pos);
  }
  // Blends towards the speed of this frame, by a sixth at 60 frames a second, so one uneven frame
  // before release does not decide the fling. The cap at 1 prevents overshoot on frames longer
  // than a tenth of a second.
  if (dragging_ && inertia) {
    Vec2 now = content->anchoredPosition;
    Vec2 inst = (now - prevPosition_) / dt;
    velocity = velocity + (inst - velocity) * std::min(1.0f, dt * 10);
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  prevPosition_ = content->anchoredPosition;
}

// A view 100 wide at 0 with content 300 wide starting at -50 gives 50 / 200 = 0.25. An axis whose
// content fits has no range to divide by and reports 0 for x, 1 for y.
Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return {0, 0};
  RectF v = View().Rect();
  RectF c = ContentBounds({0, 0});
  Vec2 n{0, 0};
  if (c.w > v.w) n.x = (v.x - c.x) / (c.w - v.w);
  if (c.h > v.h)
    n.y = (v.y - c.y) / (c.h - v.h);
  else
    n.y = 1;
  return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  RectF v = View().Rect();
  RectF c = ContentBounds({0, 0});
  Vec2 pos = content->anchoredPosition;
  // The inverse of NormalizedPosition: finds where the content's edge should be and shifts by the
  // difference. For 0.25 in the example there, the edge goes to -50.
  if (horizontal && c.w > v.w) pos.x += (v.x - (c.w - v.w) * Clamp01(n.x)) - c.x;
  if (vertical && c.h > v.h) pos.y += (v.y - (c.h - v.h) * Clamp01(n.y)) - c.y;
  // Otherwise a pending glide or leftover speed would carry the content away again on the next
  // step.
  StopMovement();
  SetContentPosition(pos);
}

void ScrollView::ScrollToPosition(Vec2 p, bool animate) {
  if (!content) return;
  // The target is limited to the ends up front, so Elastic does not glide past an end and spring
  // back.
  Vec2 off = CalculateOffset(p - content->anchoredPosition);
  if (movementType != MovementType::Unrestricted) p += off;
  velocity = {0, 0};
  if (animate) {
    hasTarget_ = true;
    target_ = {horizontal ? p.x : content->anchoredPosition.x,
               vertical ? p.y : content->anchoredPosition.y};
  } else {
    hasTarget_ = false;
    SetContentPosition(p);
  }
}

void ScrollView::ScrollTo(const RectTransform& element, bool animate) {
  if (!content) return;
  // Goes through the screen, so the element may sit at any depth; both transforms date from the
  // last layout pass.
  Affine2D toView = View().LocalToScreen().Inverse() * element.LocalToScreen();
  RectF r = element.Rect();
  Vec2 centre = toView.Apply({r.x + r.w / 2, r.y + r.h / 2});
  RectF v = View().Rect();
  Vec2 viewCentre{v.x + v.w / 2, v.y + v.h / 2};
  // Moving the content by the gap between the centres centres the element; ScrollToPosition limits
  // this near the ends.
  ScrollToPosition(content->anchoredPosition + (viewCentre - centre), animate);
}

}  // namespace engine
