#pragma once
// The save's two notices at the top of the screen.
// - While progress cannot be saved (a full disk, a read-only folder): the game goes on, the last
//   good save stays whole, and every later change tries to save again; the notice goes away by
//   itself once a save succeeds. It tells and does not block: taps go through to the game.
// - When the save and its backup could not be read and a new game began: a card saying so and
//   naming the folder where the unreadable files were kept, until tapped or for 15 seconds.
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class UISaveNotice : public engine::Component {
 public:
  static constexpr float kStartedOverSeconds = 15;

  // Builds the notices (hidden) under the interface's root.
  static UISaveNotice* Build(engine::Node& root);

 protected:
  void Update() override;

 private:
  engine::Node* banner_ = nullptr;
  engine::Node* startedOver_ = nullptr;
  engine::Text* startedOverText_ = nullptr;
  bool startedOverShown_ = false;
  float startedOverLeft_ = 0;
};
