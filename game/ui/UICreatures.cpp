/*
 * Creates a shop row for each configured creature, then decides on every opening which rows are
 * visible. Init fills items in configuration order and indexes the same rows by creature id, and
 * the later methods only toggle and refresh them. BuildView has to supply itemTemplate and
 * itemParent first, because Init returns without them.
 */
#include "game/ui/UICreatures.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/UIHooks.h"

void UICreatures::Init() {
  if (built_ || !itemTemplate || itemParent == nullptr || !StateServices::HasData()) return;
  // Set only after the checks above pass, so a call that came too early can be repeated, while one
  // after success adds no duplicate rows.
  built_ = true;
  for (const CreatureData& c : StateServices::Data().Creatures.creatures) {
    CreaturesBankItem* row = itemTemplate(*itemParent);
    if (row == nullptr) continue;
    row->GetNode().SetLocalScale(1.0f);
    row->Init(c.id);
    items.push_back(row);
    itemsByCreature[c.id] = row;
  }
}

void UICreatures::Show() {
  UIBase::Show();
  UpdateButtons();
  for (CreaturesBankItem* row : items)
    if (row->GetNode().ActiveSelf()) row->updateData();
}

void UICreatures::Hide() {
  const bool wasOpen = Active();
  if (wasOpen && inited && UIHooks::Get().CallIsGameScene())
    UIHooks::Get().CallPeriodicAdsTrigger();
  UIBase::Hide();
}

void UICreatures::SetActiveBuyTutorial(bool active) {
  auto it = itemsByCreature.find(1);
  if (it != itemsByCreature.end() && it->second->buyTutorialHand)
    it->second->buyTutorialHand->SetActive(active);
}

void UICreatures::UpdateButtons() {
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (planet == nullptr) return;
  for (CreaturesBankItem* row : items) {
    row->GetNode().SetActive(false);
    row->SetAdsButtonActive(false);
  }
  for (int id : planet->GetAvailableForPurchaseCreatures()) {
    auto it = itemsByCreature.find(id);
    if (it != itemsByCreature.end()) it->second->GetNode().SetActive(true);
  }
  // Walking backwards finds the last visible row: with creatures 2 and 4 on offer, row 4 gets the
  // ad button.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->GetNode().ActiveSelf()) {
      (*it)->SetAdsButtonActive(true);
      break;
    }
}
