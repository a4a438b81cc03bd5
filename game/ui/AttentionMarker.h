#pragma once
// AttentionMarker: what a tutorial shows on the thing it wants tapped: a golden ring that
// breathes around it and a hand that bobs beside it, pointing at it. It is a child of its
// target, stretched over it, so it follows the target wherever the layout puts it at any screen
// size; it catches no taps. Built hidden; a TutorialHighlight (or a tutorial of its own) shows
// and hides it.
//
// One marker per target: For() finds the one already on the target or builds it, so every
// tutorial that points at the same button shows the same marker. A marker that must stand free
// (over a creature on the board) is built under any parent with Build() and placed by its owner.
//
// The shop hint's TutorialMarker is a marker of another look (a fixed ring that swells and
// fades, a finger that eases in): the two share the hand (PointingFinger), not their animation.
#include "game/ui/PointingFinger.h"

namespace engine {
class Node;
}  // namespace engine

class AttentionMarker {
 public:
  // Where the hand stands, pointing at the target.
  using Side = PointingFinger::Side;
  // The ring around the target: none (the hand alone), a rounded box (buttons) or a circle
  // (planets).
  enum class Ring { None, Rounded, Round };
  static constexpr const char* kNodeName = "TutorialMarker";

  // The target's marker, built hidden the first time.
  static engine::Node* For(engine::Node* target, Side side = Side::Above,
                           Ring ring = Ring::Rounded);
  // A hidden marker under `parent`, stretched over it (resize it to the target's size).
  static engine::Node* Build(engine::Node* parent, Side side = Side::Above,
                             Ring ring = Ring::Rounded);
};
