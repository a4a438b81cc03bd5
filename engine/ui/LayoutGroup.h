#pragma once
// Places the active children of a node in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), inside the padding, with spacing between them; the group as a whole
// sits in the rect by childAlignment. With childControlWidth / Height the group sets the
// children's sizes to their preferred sizes (growing flexible children into spare room when
// childForceExpand is set); otherwise children keep their own sizes. Children are laid out
// top to bottom and left to right; the layout pass calls Arrange after the node's rect is known.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children in the node's rect (its RectTransform as of this layout pass).
  virtual void Arrange() = 0;
  // The size the group needs for its children, padding included (canvas units).
  virtual Vec2 PreferredSize(float widthHint) const = 0;
  virtual Vec2 MinSize() const { return PreferredSize(-1); }

 protected:
  // Sets a child's rect to (x, y from the group's top left, down; w, h) in canvas units.
  static void SetChildRect(Node& child, float x, float yDown, float w, float h);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Arrange() override;
  Vec2 PreferredSize(float widthHint) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
