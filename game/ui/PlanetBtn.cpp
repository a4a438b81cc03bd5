/*
 * Fills one map entry from the planet table and the player's save. Refresh writes the widgets of
 * both the owned and the locked look and then shows one set, so calling it again after a purchase
 * is enough to switch the entry over.
 */
#include "game/ui/PlanetBtn.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIText.h"

namespace {

// Both overloads accept null, so Refresh can pass widgets that were not set.
void SetVisible(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetVisible(engine::Text* text, bool shown) {
  if (text) text->GetNode().SetActive(shown);
}

}  // namespace

// Reads the save directly, so data must be present; Refresh checks that first.
bool PlanetBtn::Owned() const {
  return StateServices::Player().PlanetsSave.HasPlanet(planetId);
}

void PlanetBtn::Refresh() {
  if (!StateServices::HasData()) return;
  const GameData& data = StateServices::Data();
  const PlanetData* planet = data.Planets.FindPlanet(planetId);
  // An id missing from the table hides the whole entry before any field is written.
  if (!planet) {
    GetNode().SetActive(false);
    return;
  }
  PlayerData& player = StateServices::Player();
  const std::string name = UIText::Get(planet->planetName);
  if (titleField) titleField->SetText(name);
  if (lockTitleField) lockTitleField->SetText(name);
  if (priceField)
    priceField->SetText(NUtils::FormatMoney(data.Planets.GetPrice(*planet).priceValue));
  SetVisible(youAreHere, player.PlanetsSave.currentPlanetId == planetId);
  const bool owned = Owned();
  SetVisible(titleField, owned);
  SetVisible(lockTitleField, !owned);
  // The pill is preferred because hiding it takes the price along; without one the price label's
  // own node is switched.
  SetVisible(priceObject ? priceObject : priceField ? &priceField->GetNode() : nullptr, !owned);
  SetVisible(lockSign, !owned);
  if (planetImage) {
    planetImage->SetPicture(owned ? activeSprite : disabledSprite);
    planetImage->color = owned ? engine::Color::White() : engine::Color(120, 118, 150, 255);
  }
  if (tapBonusField) tapBonusField->SetText("x" + std::to_string(planet->tapIncomeMultiplayer));
}
