/*
 * Holds the shared set of hooks and skips empty sound hooks, since calling an empty std::function
 * throws.
 */
#include "game/board/BoardHooks.h"

BoardHooks& BoardHooks::Get() {
  static BoardHooks hooks;
  return hooks;
}

void BoardHooks::Reset() {
  Get() = BoardHooks{};
}

void BoardHooks::CallPlayUI(UISoundType type) const {
  if (PlayUI) PlayUI(type);
}

void BoardHooks::CallPlayClip(const std::string& clip) const {
  if (PlayClip) PlayClip(clip);
}
