/*
 * Sells one creature for the current planet's money. A tap asks the planet for the price, checks
 * the balance, asks the spawn hook for a bubble, and only then spends and records the purchase.
 * The price is never stored: taps and label updates both go through GetPrice. The creature's
 * record is kept once it is found.
 */
#include "game/ui/UIBuyCreatureButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UINotEnoughMoney.h"

void UIBuyCreatureButton::Awake() {
  button_ = GetNode().GetComponent<engine::Button>();
  // The price is worked out inside the handler, so a tap pays the price of that moment even if the
  // label is older.
  if (button_) button_->onClick.Add([this] { tryToBuy(GetPrice()); });
  if (StateServices::HasData()) creatureData = StateServices::Data().Creatures.Get(creatureId);
}

const CreatureData* UIBuyCreatureButton::Data() {
  if (creatureData == nullptr && StateServices::HasData())
    creatureData = StateServices::Data().Creatures.Get(creatureId);
  return creatureData;
}

// Without a current planet, or for another money type, there is no price: tryToBuy then does
// nothing and UpdatePrice leaves the old text.
std::optional<Price> UIBuyCreatureButton::GetPrice() const {
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (planet == nullptr) return std::nullopt;
  switch (moneyType) {
    case MoneyType::Soft:
    case MoneyType::EventSoft: {
      Price p = planet->GetCreatureSoftPriceWithMultiplayer(creatureId);
      // Both soft kinds are charged as event money, so the balance check and the spending use that
      // purse.
      p.priceType = MoneyType::EventSoft;
      return p;
    }
    case MoneyType::Hard:
      return planet->GetCreatureHardPriceWithMultiplayer(creatureId);
    default:
      return std::nullopt;
  }
}

void UIBuyCreatureButton::UpdatePrice() {
  if (Data() == nullptr || priceTextField == nullptr) return;
  if (auto price = GetPrice()) priceTextField->SetText(NUtils::FormatMoney(price->priceValue));
}

void UIBuyCreatureButton::tryToBuy(const std::optional<Price>& price) {
  if (!price) return;
  PlayerData& player = StateServices::Player();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  const CreatureData* creature = Data();
  if (planet == nullptr || creature == nullptr) return;
  UIHooks& hooks = UIHooks::Get();
  if (player.EnoughMoney(*price)) {
    // The bubble comes before the payment: when the hook refuses, the method leaves with the money
    // untouched.
    if (!hooks.CallSpawnBubble(planet->StartEpoch())) {
      if (Core::UI && Core::UI->noSpace)
        Core::UI->noSpace->Show(StateServices::Data().Epochs.GetByCreatureId(creatureId).id);
      return;
    }
    hooks.CallPlayUI(UISoundType::CreaturePurchase);
    player.SpendMoney(*price, GameCategory::monster, GameScreen::monsters, creature->creatureName);
    const bool isSoft =
        price->priceType == MoneyType::Soft || price->priceType == MoneyType::EventSoft;
    // Recorded before UpdatePrice, so the new label is computed with this purchase counted.
    planet->AddCreaturePurchase(creatureId, isSoft);
    UpdatePrice();
    if (hooks.SendMonsterEvent)
      hooks.SendMonsterEvent(price->priceType, price->priceValue, creature->creatureName,
                             std::to_string(planet->planetId), creature->creatureRank);
    hooks.CallPeriodicAdsTrigger();
    return;
  }
  if (price->priceType == MoneyType::Soft) {
    if (Core::UI) Core::UI->SetState(UIState::BankSoft);
  } else if (price->priceType == MoneyType::Hard) {
    if (Core::UI && Core::UI->notEnoughHardMoney) Core::UI->notEnoughHardMoney->Show();
  }
}
