#pragma once
// HardMoneyBonus: the gem that flies to the money bar when one is earned on the main screen (the
// merge bonus, a creature found). It moves in a straight line from one screen point to another
// in a second, growing to three times its size at the middle of the way and back, then hides;
// the gem itself is paid by whoever started the flight. It lies over every window and catches
// no taps.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class Node;
}

class HardMoneyBonus : public engine::Component {
 public:
  engine::Node* movingObject = nullptr;
  bool showing = false;
  float t = 0;
  engine::Vec2 from;
  engine::Vec2 to;
  float speed = 1;
  float maxScale = 2;

  // Builds the hidden effect under the interface's root.
  static HardMoneyBonus* Build(engine::Node& root);
  // Starts a flight between two screen points (pixels, top left origin).
  void Show(engine::Vec2 fromScreen, engine::Vec2 toScreen);
  // The scale curve: 0 at both ends, 1 half way.
  static float ScaleCurve(float t);
  void Step(float dt);

 protected:
  void Update() override;

 private:
  void Place(float at);
};
