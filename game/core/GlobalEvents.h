#pragma once
// GlobalEvents: frame events for code that needs a tick without being a scene object. One
// GlobalEvents object is made by Core during start-up and lives under it for the whole run; the
// lists are class-wide and live as long as the program.
//
// Within one frame, in this order:
//   onFixedStep       once per fixed step that falls in this frame (the engine's fixed step on
//                     scaled time, at most 8 per frame), before the frame's updates;
//   onFrame           once, in the update pass;
//   onFrameDelta      right after, with the frame's scaled duration (0 while the time scale is 0);
//   onLateFrame       once, in the late pass, after every update of the frame;
//   onLateFrameDelta  right after, with the same duration as onFrameDelta.
// No gameplay rule depends on these. A subscriber that throws is logged with the event's name
// and ends that raise; the frame goes on.
#include "engine/scene/Component.h"
#include "game/core/Event.h"

class GlobalEvents : public engine::Component {
 public:
  static inline Event<> onFrame{"onFrame"};
  static inline Event<float> onFrameDelta{"onFrameDelta"};
  static inline Event<> onLateFrame{"onLateFrame"};
  static inline Event<float> onLateFrameDelta{"onLateFrameDelta"};
  static inline Event<> onFixedStep{"onFixedStep"};

  // Drops every subscription of the five lists (a fresh start of the engine, tests).
  static void ClearAll();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  static constexpr int kMaxFixedStepsPerFrame = 8;
  double fixedAccumulator_ = 0;
};
