/*
 * Pays out a won event and closes it down in the player's save. Show rejects events listed in
 * completedEvents, and the OK handler adds the id to that list, so the two together stop a second
 * reward across openings. Within one opening, paid_ does the same job. Init needs the button that
 * BuildView stores.
 */
#include "game/ui/UIGameEventVictoryPanel.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/MoneyPicture.h"
#include "game/ui/PopupParts.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIGameEventVictoryPanel::Init() {
  if (wired_) return;
  wired_ = true;
  if (okBtn) okBtn->onClick.Add([this] { onClickOkBtn(); });
}

void UIGameEventVictoryPanel::Show(const GameEventData& event, int planet) {
  const auto& done = StateServices::Player().PlanetsSave.completedEvents;
  // Tested before any field is written, so a refused call leaves the panel's state untouched.
  if (std::find(done.begin(), done.end(), event.id) != done.end()) {
    engine::Log::Warning("[UI] the event " + std::to_string(event.id) +
                         " was already won; its victory is not paid again");
    return;
  }
  // A repeated call for the event already on screen must not reach the reset of paid_ below.
  if (Active() && eventData == &event) return;
  eventData = &event;
  planetId = planet;
  // The same panel serves later events, so each new opening starts unpaid.
  paid_ = false;
  if (rewardField)
    rewardField->SetText(UIText::Format("game_event_reward", {event.reward.priceValue.ToString()}));
  if (rewardIcon) rewardIcon->SetPicture(MoneyPicture(event.reward.priceType, event.coinId));
  UIBase::Show();
}

void UIGameEventVictoryPanel::onClickOkBtn() {
  // With nothing to pay, the click still closes the panel, so OK and the back key work in that
  // state too.
  if (!eventData || paid_) {
    Hide();
    return;
  }
  // Set before the money is added, so a nested or repeated call takes the branch above instead of
  // paying again.
  paid_ = true;
  const GameEventData& event = *eventData;
  PlayerData& player = StateServices::Player();
  PlanetsSave& planets = player.PlanetsSave;
  player.AddMoney(event.reward.priceType, event.reward.priceValue, GameCategory::game_event,
                  GameScreen::game, "gameEvent");
  planets.RemoveGameEventTimer(event.id);
  const auto& table = StateServices::Data().Planets.planets;
  // Moves the player off the event planet before it is removed; with an empty table the current
  // planet stays as it was.
  if (!table.empty()) planets.SetCurrentPlanet(table.front().id, true);
  planets.RemovePlanet(planetId, true);
  // Keeps each id in the list at most once.
  if (std::find(planets.completedEvents.begin(), planets.completedEvents.end(), event.id) ==
      planets.completedEvents.end())
    planets.completedEvents.push_back(event.id);
  // Runs once the reward, planets and completed list are all updated, so listeners see the
  // finished result.
  player.CallOnChanged();
  if (UIHooks::Get().SendGameEventEvent) UIHooks::Get().SendGameEventEvent("victory");
  Hide();
}

void UIGameEventVictoryPanel::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UIGameEventVictoryPanel>();
  Node* card = PopupFrame(&node, {900, 1080}, "game_event_victory_title", false);
  PopupParts::PictureDisc(card, "emoji:🏆", {0, 220}, 340, Color::Hex(0xfff1c2));
  PopupParts::Line(card, "Text", "game_event_victory_text", {0, -20}, {780, 150}, 40);
  w->rewardField = PopupParts::AmountPill(card, "Reward", {0, -150}, {520, 100}, w->rewardIcon);
  Button* ok = PillButton(card, "Ok", kGreen, kGreenTop, {420, 130}, "btn_take", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 56}, {420, 130});
  w->okBtn = ok;
}
