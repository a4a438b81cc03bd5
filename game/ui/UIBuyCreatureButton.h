#pragma once
// UIBuyCreatureButton: a button that buys one creature as a bubble on the board (the event
// planet's panel of the main screen). Soft prices are paid in the planet's event money. With
// money enough it asks the bubble epoch for room (the no-space notice opens when there is none),
// shows the bubble, spends, records the purchase and refreshes its price; with too little it
// opens the shop (coins), the not-enough-gems notice (gems) or nothing (event money).
#include <optional>

#include "engine/scene/Component.h"
#include "game/config/MoneyType.h"
#include "game/config/Price.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
struct CreatureData;

class UIBuyCreatureButton : public engine::Component {
 public:
  int creatureId = 1;
  MoneyType moneyType = MoneyType::Soft;
  engine::Text* priceTextField = nullptr;
  const CreatureData* creatureData = nullptr;

  std::optional<Price> GetPrice() const;
  void UpdatePrice();
  void tryToBuy(const std::optional<Price>& price);

 protected:
  void Awake() override;

 private:
  // The record is looked up when first needed: the button is built before the tables load.
  const CreatureData* Data();
  engine::Button* button_ = nullptr;
};
