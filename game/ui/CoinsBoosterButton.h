#pragma once
// CoinsBoosterButton: the coin-booster offer on the main screen. It offers the x2 income
// booster for an ad while neither booster runs, the x4 while only the x2 runs, and nothing while
// the x4 runs; it shows only when it offers something, on a normal planet, to a player whose
// collection holds more than five creatures. Its look is checked when it starts, on ForceCheck,
// after every booster grant (wherever the booster came from) and on every 21st change of the
// player record. A click opens the coin-booster window.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class CoinsBoosterButton : public engine::Component {
 public:
  engine::Node* x2Part = nullptr;
  engine::Node* x4Part = nullptr;
  engine::Node* content = nullptr;  // the button's look, hidden when nothing is offered

  void ForceCheck();
  bool Offering() const { return offering_; }

 protected:
  void Awake() override;
  void Start() override { ForceCheck(); }
  void OnDestroy() override;

 private:
  int changes_ = 0;
  bool offering_ = false;
};
