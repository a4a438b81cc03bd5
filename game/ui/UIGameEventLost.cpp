/*
 * Runs the popup for an event whose time has run out. Show stores the event and planet, and both
 * button handlers later act on that stored pair. BuildView has to fill the widget pointers before
 * Init runs, because Init subscribes only to buttons that are already set. Each handler changes
 * the saved planets and then hides the window, except when the player cannot afford to continue.
 */
#include "game/ui/UIGameEventLost.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/MoneyPicture.h"
#include "game/ui/PopupParts.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIGameEventLost::Init() {
  // A second subscription would run OnContinue twice per click and charge the extension cost
  // twice.
  if (wired_) return;
  wired_ = true;
  if (continueBtn) continueBtn->onClick.Add([this] { OnContinue(); });
  if (okBtn) okBtn->onClick.Add([this] { OnGiveUp(); });
}

void UIGameEventLost::Show(const GameEventData& event, int planet) {
  // Only the address is kept, so the event must stay alive until a button is clicked.
  eventData = &event;
  planetId = planet;
  if (continueRewardTxt) continueRewardTxt->SetText(event.extensionCost.priceValueStr);
  if (continueIcon)
    continueIcon->SetPicture(MoneyPicture(event.extensionCost.priceType, event.coinId));
  UIBase::Show();
}

void UIGameEventLost::OnContinue() {
  // The inherited Show can open the window with no event stored; the click then does nothing.
  if (!eventData) return;
  const GameEventData& event = *eventData;
  PlayerData& player = StateServices::Player();
  // Checked before anything changes; the early return keeps eventData, so the player can press
  // Continue again.
  if (!player.EnoughMoney(event.extensionCost)) {
    if (Core::UI && Core::UI->notEnoughHardMoney) Core::UI->notEnoughHardMoney->Show();
    return;
  }
  player.SpendMoney(event.extensionCost, GameCategory::game_event, GameScreen::game, "");
  player.PlanetsSave.CreateGameEventTimer(event.id, planetId, event.eventDuration);
  // Comes after the payment and the new timer, so listeners find both in place.
  player.CallOnChanged();
  if (UIHooks::Get().SendGameEventEvent) UIHooks::Get().SendGameEventEvent("continue");
  Hide();
}

void UIGameEventLost::OnGiveUp() {
  if (!eventData) return;
  PlanetsSave& planets = StateServices::Player().PlanetsSave;
  planets.RemoveGameEventTimer(eventData->id);
  const auto& table = StateServices::Data().Planets.planets;
  // The current planet is switched before the event planet is removed; the empty check protects
  // front().
  if (!table.empty()) planets.SetCurrentPlanet(table.front().id, true);
  planets.RemovePlanet(planetId, true);
  if (UIHooks::Get().SendGameEventEvent) UIHooks::Get().SendGameEventEvent("defeat");
  Hide();
}

void UIGameEventLost::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UIGameEventLost>();
  Node* card = PopupFrame(&node, {900, 1080}, "game_event_lost_title", false);
  PopupParts::PictureDisc(card, "emoji:⏰", {0, 230}, 320, Color::Hex(0xe3ecff));
  PopupParts::Line(card, "Text", "game_event_lost_text", {0, 0}, {780, 170}, 38);
  Button* cont = PillButton(card, "Continue", kGreen, kGreenTop, {560, 130});
  Place(&cont->GetNode(), {0.5f, 0}, {0, 220}, {560, 130});
  Text* label = KeyLabel(&cont->GetNode(), "Label", "btn_continue", 46, Color::White(),
                         TextAnchor::MiddleLeft, true);
  // The right inset of 220 is the price chip's width of 200 plus its offset of 20, leaving 560 -
  // 40 - 220 = 300 for the label.
  Rt(&label->GetNode())->Stretch(40, 0, 220, 0);
  FitOneLine(label, 26);
  Node* price = Ui(&cont->GetNode(), "Price");
  Place(price, {1, 0.5f}, {-20, 0}, {200, 90});
  Panel(price, Color(0, 0, 0, 60), 45, Color(0, 0, 0, 0));
  w->continueIcon = Icon(price, "Icon", "emoji:💎", {0, 0.5f}, {6, 0}, {70, 70});
  Text* amount = Label(price, "Amount", "0", 42, Color::White(), TextAnchor::MiddleCenter, true);
  // The icon starts at 6 and is 70 wide, so the amount begins at 76.
  Rt(&amount->GetNode())->Stretch(76, 0, 10, 0);
  FitOneLine(amount, 22);
  Button* giveUp = PillButton(card, "GiveUp", Color::Hex(0xa7a3bd), Color::Hex(0xc9c6da),
                              {420, 110}, "btn_give_up", 40);
  Place(&giveUp->GetNode(), {0.5f, 0}, {0, 70}, {420, 110});
  w->continueBtn = cont;
  w->continueRewardTxt = amount;
  w->okBtn = giveUp;
}
