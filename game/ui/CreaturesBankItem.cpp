/*
 * Shows one creature for sale and carries out its purchase. Init must bind a creature first; until
 * then updateData and the purchase methods return without doing anything. Coin and gem clicks go
 * through tryToBuy, which places the creature, takes the money, records the purchase and redraws
 * the row. The ad path checks for space, plays the video and grants the creature in the reward
 * callback.
 */
#include "game/ui/CreaturesBankItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UIText.h"

void CreaturesBankItem::Awake() {
  // Init may run the wiring before the engine calls Awake. The flag keeps the handlers from being
  // added twice, which would buy two creatures per click.
  if (wired_) return;
  wired_ = true;
  if (softBtn)
    softBtn->onClick.Add([this] {
      // The price is read at the moment of the click, so it reflects the purchases made so far and
      // not the text drawn earlier.
      if (PlanetSave* p = StateServices::Player().PlanetsSave.CurrentPlanet(); p && creatureData)
        tryToBuy(p->GetCreatureSoftPriceWithMultiplayer(creatureData->id));
    });
  if (hardBtn)
    hardBtn->onClick.Add([this] {
      if (PlanetSave* p = StateServices::Player().PlanetsSave.CurrentPlanet(); p && creatureData)
        tryToBuy(p->GetCreatureHardPriceWithMultiplayer(creatureData->id));
    });
  if (adsBtn) adsBtn->onClick.Add([this] { BuyForAds(); });
}

void CreaturesBankItem::OnEnable() {
  if (adsBtn) adsBtn->interactable = true;
}

void CreaturesBankItem::Init(int creatureId) {
  // A row can be filled before it has woken up, so the buttons are wired here if needed.
  if (!wired_) Awake();
  creatureData = StateServices::Data().Creatures.Get(creatureId);
  if (creatureData == nullptr) return;
  if (nameField) nameField->SetText(UIText::Get(creatureData->creatureName));
  if (iconImage && Core::GameSettings)
    if (auto icon = Core::GameSettings->creaturesIcons.GetIcon(creatureId))
      iconImage->SetPicture(*icon);
}

void CreaturesBankItem::updateData() {
  if (creatureData == nullptr) return;
  PlayerData& player = StateServices::Player();
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (planet == nullptr) return;
  const int id = creatureData->id;
  // Coin and gem purchases are counted separately on the planet and shown as one total.
  const int bought = planet->GetCreaturePurchasesSoft(id) + planet->GetCreaturePurchasesHard(id);
  if (purchasesNumberField)
    purchasesNumberField->SetText(
        UIText::Format("monster_purchases_number", {std::to_string(bought)}));
  const GameData& data = StateServices::Data();
  if (softSpeedField) {
    // If the planet is not in the table, the default value is what gets formatted.
    BigInt perSecond;
    if (const PlanetData* pd = data.Planets.FindPlanet(planet->planetId))
      perSecond =
          creatureData->GetSoftPerSecond(*pd, StateHooks::Get().CallVipActive(), data.AppStore.vip);
    softSpeedField->SetText(UIText::Format("monster_soft_speed", {NUtils::FormatMoney(perSecond)}));
  }
  auto setPrice = [](engine::Text* field, const Price& price) {
    if (field == nullptr) return;
    field->SetText(NUtils::FormatMoney(price.priceValue));
    // Longer prices get a smaller font to fit: a text of length 4 is set at 30, one of length 5 at
    // 25.
    field->fontSize = field->GetText().size() < 5 ? 30 : 25;
  };
  setPrice(softPriceField, planet->GetCreatureSoftPriceWithMultiplayer(id));
  setPrice(hardPriceField, planet->GetCreatureHardPriceWithMultiplayer(id));
  // The coin button stays pressable even when the player is short of coins, because tryToBuy then
  // leads to the coin bank.
  if (softBtn) softBtn->interactable = true;
}

void CreaturesBankItem::SetAdsButtonActive(bool active) {
  if (adsBtn == nullptr) return;
  // Without game data the limit is 0, so the button stays hidden. With a limit of 3 it shows for
  // counts 0 to 2 and goes away after the third ad.
  const int limit =
      StateServices::HasData() ? StateServices::Data().Gameplay.adsCreaturePurchasesPerSession : 0;
  adsBtn->GetNode().SetActive(active && adsPurchases < limit);
}

void CreaturesBankItem::tryToBuy(const Price& price) {
  if (creatureData == nullptr) return;
  PlayerData& player = StateServices::Player();
  UIHooks& hooks = UIHooks::Get();
  if (player.EnoughMoney(price)) {
    // The creature is placed before any money is taken, so a failed placement costs nothing and
    // leads to the no-space window instead.
    if (hooks.CallAddCreatureRandomPosition(creatureData->id, true)) {
      hooks.CallPlayUI(UISoundType::CreaturePurchase);
      player.SpendMoney(price, GameCategory::monster, GameScreen::monsters,
                        creatureData->creatureName);
      PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
      // The purchase must be recorded before updateData, which reads the count and the next price
      // back from the planet.
      if (planet != nullptr)
        planet->AddCreaturePurchase(creatureData->id, price.priceType == MoneyType::Soft);
      updateData();
      if (hooks.SendMonsterEvent && planet != nullptr)
        hooks.SendMonsterEvent(price.priceType, price.priceValue, creatureData->creatureName,
                               std::to_string(planet->planetId), creatureData->creatureRank);
    } else if (Core::UI && Core::UI->noSpace) {
      Core::UI->noSpace->Show(StateServices::Data().Epochs.GetByCreatureId(creatureData->id).id);
    }
    return;
  }
  // Reached only when the money is short: coins open the coin bank, gems open the shortage window,
  // and any other price type does nothing.
  if (price.priceType == MoneyType::Soft) {
    if (Core::UI) Core::UI->SetState(UIState::BankSoft);
  } else if (price.priceType == MoneyType::Hard) {
    if (Core::UI && Core::UI->notEnoughHardMoney) Core::UI->notEnoughHardMoney->Show();
  }
}

void CreaturesBankItem::BuyForAds() {
  if (creatureData == nullptr) return;
  const int epochId = StateServices::Data().Epochs.GetByCreatureId(creatureData->id).id;
  // Space is checked before the video, so the player is not asked to watch an ad for a creature
  // that has no room.
  if (!UIHooks::Get().CallEnoughSpaceForSpawn(epochId)) {
    if (Core::UI && Core::UI->noSpace) Core::UI->noSpace->Show(epochId);
    return;
  }
  if (Core::UI == nullptr || Core::UI->adsLoading == nullptr) return;
  // The id is copied for the callback, so the reward is the creature that was asked for even if
  // the row is bound to another one while the video plays.
  const int id = creatureData->id;
  Core::UI->adsLoading->ShowAds(
      [this, id] {
        if (adsBtn) adsBtn->interactable = true;
        ++adsPurchases;
        // Passing true does not force the button on: the raised count is compared with the limit
        // again, and the button disappears once it is reached.
        SetAdsButtonActive(true);
        UIHooks& hooks = UIHooks::Get();
        // The room was there when the video was asked for; if the board filled up while it
        // played, the creature the player watched for still arrives, boxed, over the limit.
        if (!hooks.CallAddCreatureRandomPosition(id, true))
          hooks.CallAddCreatureRandomPosition(id, false);
        hooks.CallPlayUI(UISoundType::Upgrade);
      },
      "monster", creatureData->creatureName);
}
