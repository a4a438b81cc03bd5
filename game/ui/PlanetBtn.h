#pragma once
// PlanetBtn: one planet on the map. An owned planet shows its name and its bright picture, and a
// tap travels there; a locked one shows its name in the lock style, its price and the dimmed
// picture, and a tap buys it (the player stays on the map). The "you are here" sign marks the
// planet on the board; the tap bonus chip shows the planet's tap income factor.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class PlanetBtn : public engine::Component {
 public:
  int planetId = 0;
  engine::Text* priceField = nullptr;
  engine::Node* priceObject = nullptr;  // the price pill around priceField
  engine::Button* btn = nullptr;
  engine::Node* youAreHere = nullptr;
  engine::Text* titleField = nullptr;
  engine::Text* lockTitleField = nullptr;
  engine::Node* lockSign = nullptr;
  engine::Image* planetImage = nullptr;
  std::string activeSprite;
  std::string disabledSprite;
  engine::Text* tapBonusField = nullptr;  // optional

  // Writes the entry from the planet's table row and the player's record.
  void Refresh();
  bool Owned() const;
};
