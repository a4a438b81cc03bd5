#pragma once
// Places children in a grid of equal cells, row by row from the top left (or column by column),
// with a fixed column or row count or as many columns as fit.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vec2 PreferredSize(float widthHint) const override;
  // Columns and rows for a number of children at a given inner width.
  void GridShape(int children, float innerWidth, int& columns, int& rows) const;
};

}  // namespace engine
