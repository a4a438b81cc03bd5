/*
 * Collects raw pointer and key events and, once a frame, turns them into state that stays fixed
 * until the next frame. Queueing only appends, so an event has no visible effect until BeginFrame
 * replays the queues in arrival order over the touches and held keys left by the previous frame.
 * The queries then read those vectors by linear search. Everything is static state with no locking
 * here, so queueing and BeginFrame must not overlap.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

const Touch* Input::FindTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::GetKey(KeyCode key) { return std::find(held_.begin(), held_.end(), key) != held_.end(); }
bool Input::GetKeyDown(KeyCode key) {
  return std::find(downs_.begin(), downs_.end(), key) != downs_.end();
}
bool Input::GetKeyUp(KeyCode key) { return std::find(ups_.begin(), ups_.end(), key) != ups_.end(); }

void Input::QueuePointer(int fingerId, PointerAction action, Vec2 position) {
  pointerQueue_.push_back({fingerId, action, position});
}

void Input::QueueKey(KeyCode key, bool down) { keyQueue_.push_back({key, down}); }

// The finger need not have a touch yet. A claim goes away when BeginFrame drops an ended or
// cancelled touch with that id, or on Reset.
void Input::Claim(int fingerId) {
  if (!IsClaimed(fingerId)) claimed_.push_back(fingerId);
}

bool Input::IsClaimed(int fingerId) {
  return std::find(claimed_.begin(), claimed_.end(), fingerId) != claimed_.end();
}

void Input::BeginFrame() {
  // Touches that ended last frame are gone (and so are their claims); the rest are stationary
  // until an event moves them.
  for (auto& t : touches_)
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) std::erase(claimed_, t.fingerId);
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // A finger that goes down and up within one frame still shows a Began frame first: events
  // after an Up or a Down of the same finger wait for the next frame.
  std::vector<PointerEvent> later;
  std::vector<int> finished;
  // With Down and Up queued together, Down creates the touch and marks the finger finished, so Up
  // moves to later and ends the touch next frame.
  for (auto& e : pointerQueue_) {
    if (std::find(finished.begin(), finished.end(), e.finger) != finished.end()) {
      later.push_back(e);
      continue;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.finger; });
    switch (e.action) {
      case PointerAction::Down:
        if (it == touches_.end()) {
          touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
          finished.push_back(e.finger);
        }
        break;
      case PointerAction::Move:
        if (it != touches_.end()) {
          // Several moves in one frame add up: from x 10 to 14 and then to 20 gives a delta of 4 +
          // 6 = 10.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        break;
      case PointerAction::Up:
      case PointerAction::Cancel:
        if (it != touches_.end()) {
          if (it->phase == TouchPhase::Began) {
            later.push_back(e);  // let the Began frame be seen first
          } else {
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
          }
          finished.push_back(e.finger);
        }
        break;
    }
  }
  pointerQueue_.swap(later);

  downs_.clear();
  ups_.clear();
  for (auto& k : keyQueue_) {
    // A down for a held key or an up for a key not held makes no edge. Unlike touches, a key
    // pressed and released in one frame appears in both downs_ and ups_ while GetKey already
    // returns false.
    bool held = std::find(held_.begin(), held_.end(), k.key) != held_.end();
    if (k.down && !held) {
      held_.push_back(k.key);
      downs_.push_back(k.key);
    } else if (!k.down && held) {
      std::erase(held_, k.key);
      ups_.push_back(k.key);
    }
  }
  keyQueue_.clear();
}

void Input::Reset() {
  pointerQueue_.clear();
  keyQueue_.clear();
  touches_.clear();
  held_.clear();
  downs_.clear();
  ups_.clear();
  claimed_.clear();
}

}  // namespace engine
