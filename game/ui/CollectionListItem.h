#pragma once
// CollectionListItem: one row of the collection tree: its cells side by side, and the four
// branch decorations drawn where the evolution forks (circle_1_2 from one epoch into two,
// circle_1_3 into three, circle_2_4 from two into four, circle_3_6 from three into six).
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class HorizontalLayoutGroup;
class LayoutElement;
class Node;
}  // namespace engine
class CollectionSingleItem;
struct CollectionRow;

// Cells and decorations are made as the row first needs them.
class CollectionListItem : public engine::Component {
 public:
  static constexpr int kCells = 6;
  std::vector<CollectionSingleItem*> innerItems;
  engine::Node* circle_1_2 = nullptr;
  engine::Node* circle_1_3 = nullptr;
  engine::Node* circle_2_4 = nullptr;
  engine::Node* circle_3_6 = nullptr;
  engine::HorizontalLayoutGroup* layout = nullptr;
  engine::LayoutElement* lElement = nullptr;

  // Builds an empty row under the list.
  static CollectionListItem* Build(engine::Node& list);
  // The row's shape: height, spacing, which cells and which decoration show. The cells' content
  // is filled by the window's refresh.
  void Setup(const CollectionRow& row);
  // The decoration for a fork into that many epochs, or nullptr (none, or not made yet).
  engine::Node* Decoration(int epochs) const;
  // The width of a cell in a row of that many columns.
  static float CellWidth(size_t columns);
};
