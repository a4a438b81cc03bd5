#pragma once
// TutorialPanel: what the board's tutorial shows over the board. A pointing hand that bobs under
// a bubble or a monster, or glides from one creature to its twin carrying that creature's
// picture, and the event tutorial's line of text at the top of the screen. It fades the hand in
// and out, lies over the board and the main screen and catches no taps. The window manager
// holds it as `tutorial`; the board drives it through the TutorialPointer it implements.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "game/board/TutorialPointer.h"

namespace engine {
class Node;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

class TutorialPanel : public engine::Component, public TutorialPointer {
 public:
  engine::Node* handObject = nullptr;
  engine::Node* creatureObject = nullptr;
  engine::CanvasGroup* handGroup = nullptr;
  engine::RectTransform* CanvasRect = nullptr;
  engine::Node* eventTutorText = nullptr;
  float targetAlpha = 0;
  float moveT = 0;
  float pulseT = 0;
  float pulseOffset = 0;

  // Builds the hidden panel under the interface's root.
  static TutorialPanel* Build(engine::Node& root);

  void SetHandActive(bool active) override;
  void SetCreatureActive(bool active, int creatureId = 0) override;
  void ShowTutorialText() override;
  void HideTutorialText() override;
  void HandToPointPulse(engine::Vec3 world) override;
  void HandPointToFrom(engine::Vec3 from, engine::Vec3 to) override;
  // The fade of one frame.
  void Step(float dt);
  // The hand's fingertip, in screen pixels (top left origin), where it was placed last.
  engine::Vec2 FingerScreenPoint() const { return finger_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Puts the fingertip at a world point.
  void PlaceFinger(engine::Vec3 world);
  engine::Image* creatureImage_ = nullptr;
  int creatureId_ = 0;
  engine::Vec2 finger_;
};
