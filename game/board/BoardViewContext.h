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
  // Where creatures walk and bubbles land, in world units around the camera: from a quarter of
  // the visible height below the middle to a little under a third above it; the lower half of
  // that band is wider (two fifths of the visible width to each side) than the upper (a little
  // over a fifth), so the side columns of the interface keep the upper corners.
  struct SpawnRegion {
    float visibleWidth = 0, visibleHeight = 0;
    float MinY() const { return -0.25f * visibleHeight; }
    float MaxY() const { return visibleHeight / 3.25f; }
    float HalfWidthAt(float y) const { return visibleWidth / (y < 0 ? 2.5f : 4.75f); }
    bool Contains(engine::Vec2 p) const {
      return p.y >= MinY() && p.y <= MaxY() && p.x >= -HalfWidthAt(p.y) &&
             p.x <= HalfWidthAt(p.y);
    }
  };
  SpawnRegion Region() const;
  // A random point of the region.
  engine::Vec3 RandomPointInView() const;
  bool CarnageActive() const;
  bool TapChallengeActive() const;
  bool TapChallengeInProgress() const;
};
