#pragma once
// What the board's tutorial steps show over the board: the pointing hand, the picture of the
// creature being merged that travels with it, and the event tutorial's text. The interface's
// tutorial panel provides it; without one the steps run unseen. Points are world positions of
// the board; the panel places the hand over them.
#include "engine/scene/Math.h"

class TutorialPointer {
 public:
  virtual ~TutorialPointer() = default;
  virtual void SetHandActive(bool active) = 0;
  // The creature picture shows the creature of kind `creatureId` (0: the one shown before).
  virtual void SetCreatureActive(bool active, int creatureId = 0) = 0;
  virtual void ShowTutorialText() = 0;
  virtual void HideTutorialText() = 0;
  // The hand bobs just below the point, its finger on it.
  virtual void HandToPointPulse(engine::Vec3 world) = 0;
  // The hand glides from one point to the other, again and again.
  virtual void HandPointToFrom(engine::Vec3 from, engine::Vec3 to) = 0;
};
