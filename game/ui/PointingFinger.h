#pragma once
// PointingFinger: the hand of the tutorials' markers, by the side of its target it stands on:
// the picture of a finger pointing at the target from there, the edge of the picture that is
// the fingertip, and the way the finger points. The map tutorials' AttentionMarker and the shop
// hint's TutorialMarker draw the same hand from this one table.
#include "engine/scene/Math.h"

struct PointingFinger {
  enum class Side { Above, Below, Left, Right };

  const char* picture;
  // The fingertip, as a pivot of the picture (0..1 on each axis, y up).
  engine::Vec2 tip;
  // The direction the finger points, toward the target.
  engine::Vec2 towards;

  static PointingFinger For(Side side);
};
