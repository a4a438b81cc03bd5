#pragma once
// BoardPreview: what the Game scene shows while the game has no board of its own: the current
// epoch's sky and the creatures saved on the planet, drawn still where the board would put them.
// It reads the save only and takes no touches; the real board replaces it by filling the Game
// scene's content.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class BoardPreview : public engine::Component {
 public:
  void Refresh();
  // Builds the camera, the sky and the preview into the Game scene.
  static void Build(engine::Node& sceneRoot);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Node* creatures_ = nullptr;
};
