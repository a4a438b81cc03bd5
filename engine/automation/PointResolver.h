#pragma once
// How the automation driver finds where a node is on screen, so that a script can tap a node by
// its name path. Each module that draws nodes (sprites, the UI toolkit) adds a resolver; the
// first that answers wins.
#include <functional>
#include <optional>

#include "engine/scene/Math.h"

namespace engine {

class Node;

class PointResolvers {
 public:
  using Resolver = std::function<std::optional<Vec2>(const Node&)>;
  static void Add(Resolver resolver);
  // The screen point (pixels, top left origin) of the node's centre, or nothing.
  static std::optional<Vec2> Resolve(const Node& node);
};

}  // namespace engine
