#pragma once
// Touches and keys of the current frame. The backends (and the automation driver) queue raw
// pointer and key events; at the start of each frame the queue becomes this frame's touches, each
// with its phase. The mouse is finger 0. Screen points are pixels with the origin at the top left
// and y growing downwards.
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Key codes: letters and digits are their lowercase ASCII characters ('a', 'd', '0').
using KeyCode = int;
constexpr KeyCode kKeyEscape = 27;
constexpr KeyCode kKeyBack = kKeyEscape;  // the phone's back key
constexpr KeyCode kKeyReturn = 13;
constexpr KeyCode kKeySpace = 32;
constexpr KeyCode kKeyLeft = 1001;
constexpr KeyCode kKeyRight = 1002;
constexpr KeyCode kKeyUp = 1003;
constexpr KeyCode kKeyDown = 1004;

class Input {
 public:
  enum class PointerAction { Down, Move, Up, Cancel };

  // The frame's touches.
  static int TouchCount() { return static_cast<int>(touches_.size()); }
  static const Touch& GetTouch(int index) { return touches_[static_cast<size_t>(index)]; }
  static const std::vector<Touch>& Touches() { return touches_; }
  static const Touch* FindTouch(int fingerId);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool BackPressed() { return GetKeyDown(kKeyBack); }

  // A touch taken by the UI (pressed on a button, a scroll view, a click shield) is claimed for
  // its whole life, from Began to Ended; the board ignores claimed touches.
  static void Claim(int fingerId);
  static bool IsClaimed(int fingerId);

  // Queued by the backends and the automation driver.
  static void QueuePointer(int fingerId, PointerAction action, Vec2 position);
  static void QueueKey(KeyCode key, bool down);

  // Turns the queue into this frame's touches and key edges. Called once per frame by the loop.
  static void BeginFrame();
  static void Reset();

 private:
  struct PointerEvent {
    int finger;
    PointerAction action;
    Vec2 position;
  };
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  static inline std::vector<PointerEvent> pointerQueue_;
  static inline std::vector<KeyEvent> keyQueue_;
  static inline std::vector<Touch> touches_;
  static inline std::vector<KeyCode> held_, downs_, ups_;
  static inline std::vector<int> claimed_;
};

}  // namespace engine
