#pragma once
// RouletteItem: one cell of the chest roulette: the reward's icon and amount on a card. Cells
// alternate between two card colours as they are given items; the cell the roulette stops on
// lights up ("rouletteLight"), and a cell given a new item puts its light out
// ("rouletteLightHide").
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
class Node;
class Text;
}  // namespace engine
struct ChestItem;

class RouletteItem : public engine::Component {
 public:
  engine::Image* iconImage = nullptr;
  engine::Text* numberField = nullptr;
  engine::Image* background = nullptr;
  engine::Animator* lightAnimation = nullptr;
  const ChestItem* item = nullptr;
  float minx = -900;
  float maxx = 900;
  float x = 0;

  void SetItem(const ChestItem* chestItem);
  void SetX(float newX);
  void Light();

  // The amount text of a chest reward, as the roulette and the chest labels show it.
  static std::string NumberText(const ChestItem& item);

  // Builds a cell under parent.
  static RouletteItem* Create(engine::Node* parent, const std::string& name, float width);

 private:
  static inline bool alternate_ = false;
};
