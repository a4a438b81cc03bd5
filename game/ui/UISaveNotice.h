#pragma once
// A small notice at the top of the screen while progress cannot be saved (a full disk, a
// read-only folder): the game goes on, the last good save stays whole, and every later change
// tries to save again; the notice goes away by itself once a save succeeds.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class UISaveNotice : public engine::Component {
 public:
  // Builds the notice (hidden) under the interface's root.
  static UISaveNotice* Build(engine::Node& root);

 protected:
  void Update() override;

 private:
  engine::Node* banner_ = nullptr;
};
