#pragma once
// BubbleView: a bubble drops from above the board onto a random point, lands, idles, and opens
// into a creature when pressed. States: 0 falling, 1 landing, 2 starting to idle, 3 idle. A
// bubble spawned while another epoch is shown sits at its place already idle. Opening asks the
// model (AddCreatureFromBubble), which decides what comes out.
#include "engine/scene/Math.h"
#include "game/board/EntityView.h"

class BubbleView : public EntityView {
 public:
  float moveTime = 1;
  float moveLerp = 0;
  // Seconds of game time since the bubble came to the board (scripts and tests).
  float age = 0;
  engine::Vec3 startPosition;
  engine::Vec3 targetPosition;
  float startAnimationTimer = -1;
  bool animateLanding = false;
  int state = 3;

  void StartMovingTo(engine::Vec3 position);
  void SetupSprite();
  void RemoveView();

 protected:
  void mouseDown(int touchId) override;
  void OnDestroy() override;
  void Step(float dt) override;
};
