#pragma once
// How touches reach UI components. The UI system hit-tests each new touch against the drawn
// graphics, topmost first; from the graphic hit it walks up the hierarchy to the first handler
// that takes presses (a button) and the first that takes drags (a scroll view). The touch is
// then claimed (Input::Claim), so the board ignores it. Handlers hear, in order: down, then
// enter / exit as the finger moves in and out of the pressed element, begin drag / drag / end
// drag once it moved past the drag threshold (the press is then cancelled unless the same
// handler takes both), up, and click when the finger lifts inside the pressed element.
#include <unordered_set>

#include "engine/scene/Math.h"

namespace engine {

class Component;

struct PointerEventData {
  int fingerId = 0;
  Vec2 position;       // screen pixels, top left origin
  Vec2 pressPosition;  // where the touch began
  Vec2 delta;          // movement since the previous frame, screen pixels
};

class PointerHandler {
 public:
  PointerHandler();
  virtual ~PointerHandler();
  PointerHandler(const PointerHandler&) = delete;
  PointerHandler& operator=(const PointerHandler&) = delete;

  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }

  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  // The press went to a drag handler: no click will follow.
  virtual void OnPointerCancel(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

  // Whether this handler still exists (a pressed button may be destroyed mid-touch).
  static bool Alive(const PointerHandler* h);

 private:
  static std::unordered_set<const PointerHandler*>& Registry();
};

}  // namespace engine
