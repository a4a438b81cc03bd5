#pragma once
// A scrolling list: the content (a child of the viewport, usually with a layout group and a
// size fitter) follows the finger, keeps gliding after release with inertia that slows by
// decelerationRate per second, and at the ends either stretches elastically and springs back
// (Elastic), stops hard (Clamped) or runs free (Unrestricted). The viewport clips the content.
// ScrollTo brings an element into view, ScrollToPosition moves the content to a position;
// both can glide there.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public PointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // default: this node's rect
  bool horizontal = false, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UIEvent<Vec2> onValueChanged;     // the normalized position

  Vec2 velocity{0, 0};  // canvas units per second

  // 0..1 on each axis: x 0 = left end, y 1 = top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  // Moves the content's anchored position there (clamped to the ends); animate glides.
  void ScrollToPosition(Vec2 contentPosition, bool animate = false);
  // Brings an element under the content into view, centred where the ends allow.
  void ScrollTo(const RectTransform& element, bool animate = false);
  void StopMovement();
  bool IsDragging() const { return dragging_; }

  // How far the content is past the ends (canvas units; zero when inside).
  Vec2 OverscrollOffset() const { return CalculateOffset({0, 0}); }
  // One step of the physics (LateUpdate calls it with the real frame time).
  void Step(float dt);

  bool TakesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  // How far the content may still move past an end while dragged: resistance grows with
  // the overstretch, approaching viewSize.
  static float RubberDelta(float overStretching, float viewSize);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  RectTransform& View() const;
  RectF ContentBounds(Vec2 delta) const;  // in the viewport's space
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  float CanvasScale() const;

  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, prevPosition_;
  bool hasTarget_ = false;
  Vec2 target_;
};

}  // namespace engine
