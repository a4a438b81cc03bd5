#pragma once
// Sizes a node asks of the layout group it sits in. Values below zero are "not set". Without a
// LayoutElement a node's wishes come from its layout group, text or picture, and otherwise
// from its current size.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Node;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  // The preferred size of any node in canvas units (see above). widthHint: the width the node
  // will get, for text that wraps (< 0: unknown).
  static Vec2 PreferredOf(const Node& node, float widthHint = -1);
  static Vec2 MinOf(const Node& node);
  static Vec2 FlexibleOf(const Node& node);
  static bool Ignored(const Node& node);
};

}  // namespace engine
