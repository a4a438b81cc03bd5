#pragma once
// CollectionSingleItem: one cell of a collection row. On a creature row it shows the creature's
// picture (a question mark until it is found), its name once found, and the line down to the
// next creature of its epoch; on a names row only the name of an epoch that follows.
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class CollectionSingleItem : public engine::Component {
 public:
  engine::Button* btn = nullptr;
  engine::Image* iconImage = nullptr;
  engine::Node* iconDisc = nullptr;
  engine::Image* lineImage = nullptr;
  engine::Text* epochNameField = nullptr;
  engine::Text* creatureNameField = nullptr;

  // Builds an empty cell under a row.
  static CollectionSingleItem* Build(engine::Node& row, int index);
  // The cell as a creature (found or not), or as an epoch name.
  void ShowCreature(int creatureId, bool found, bool line);
  void ShowEpochName(int epochId);
  // A column whose epoch is used up: the cell keeps its place and shows nothing.
  void ShowEmpty();
};
