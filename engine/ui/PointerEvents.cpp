/*
 * Keeps a set of live handlers, entered on construction and left on destruction, so a stored
 * pointer can be tested by address alone.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

std::unordered_set<const PointerHandler*>& PointerHandler::Registry() {
  static std::unordered_set<const PointerHandler*> r;
  return r;
}

PointerHandler::PointerHandler() {
  Registry().insert(this);
}
PointerHandler::~PointerHandler() {
  Registry().erase(this);
}
bool PointerHandler::Alive(const PointerHandler* h) {
  return h && Registry().count(h) > 0;
}

}  // namespace engine
