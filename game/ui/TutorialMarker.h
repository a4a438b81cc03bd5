#pragma once
// TutorialMarker: the look of a hint that points at something without a word: a finger that
// bobs toward its target over a ring that swells and fades around it, fading in when shown.
// The shop hint puts one on the main screen's creature-shop button, one over the creature to
// tap and one on the shop's row of the first creature.
//
// The marker's node is the target's place: the ring sits on its centre, and the fingertip rests
// `reach` canvas units from it on the side the finger comes from (from below it points up, from
// above down, from the left to the right, from the right to the left), bobbing toward it. The
// ring is round, or a pill around a pill-shaped button.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "game/ui/PointingFinger.h"

namespace engine {
class Node;
class Image;
class CanvasGroup;
}  // namespace engine

class TutorialMarker : public engine::Component {
 public:
  // The side the finger comes from.
  using From = PointingFinger::Side;

  engine::Node* finger = nullptr;
  engine::Image* ring = nullptr;
  engine::CanvasGroup* group = nullptr;
  From from = From::Below;
  engine::Vec2 ringSize;
  float reach = 0;
  float time = 0;

  // A hidden marker under `parent`, centred on the parent's centre, its ring `ringSize` across.
  static TutorialMarker* Build(engine::Node& parent, std::string_view name, From from,
                               engine::Vec2 ringSize, float reach, float fingerSize = 120);
  // One frame of the animation; the fade-in starts again whenever the marker is shown.
  void Step(float dt);
  // Where the fingertip is drawn, relative to the marker's centre (canvas units, y up).
  engine::Vec2 FingertipOffset() const;

 protected:
  void OnEnable() override;
  void Update() override;
};
