#pragma once
// BoardViewContext: what every view of the board is given when it is set up: the model it
// shows and asks, the board view that holds it, the scene's camera and the two modes. The game
// manager fills it once for the scene; the board view hands it to each entity it spawns.
#include "engine/scene/Math.h"

class EpochsController;
class EntityHost;
class CarnageMode;
class TapChallengeMode;
namespace engine {
class Camera;
}

struct BoardViewContext {
  EpochsController* model = nullptr;
  EntityHost* host = nullptr;
  engine::Camera* camera = nullptr;
  CarnageMode* carnage = nullptr;
  TapChallengeMode* tapChallenge = nullptr;

  // The scene's camera, or the main camera when the scene has none.
  engine::Camera* Camera() const;
  // A random point of the board inside the camera's view, where creatures walk and appear:
  // the lower part of the board is narrower than the upper.
  engine::Vec3 RandomPointInView() const;
  bool CarnageActive() const;
  bool TapChallengeActive() const;
  bool TapChallengeInProgress() const;
};
