/*
 * Looks up the hand's picture, fingertip and direction by the side it stands on.
 */
#include "game/ui/PointingFinger.h"

PointingFinger PointingFinger::For(Side side) {
  switch (side) {
    case Side::Below:
      return {"emoji:\xF0\x9F\x91\x86", {0.5f, 1}, {0, 1}};  // pointing up
    case Side::Left:
      return {"emoji:\xF0\x9F\x91\x89", {1, 0.5f}, {1, 0}};  // pointing right
    case Side::Right:
      return {"emoji:\xF0\x9F\x91\x88", {0, 0.5f}, {-1, 0}};  // pointing left
    case Side::Above:
      break;
  }
  // Above leaves the switch to land here, making this the fallback too.
  return {"emoji:\xF0\x9F\x91\x87", {0.5f, 0}, {0, -1}};  // pointing down
}
