/*
 * Presents an event and, on Start, turns the invitation into a running event. Show copies the
 * event's texts into the widgets and remembers the event and planet; OnClickEventStart uses them
 * to prepare the planet, switch the UI to the game, start the timer and then notify the rest of
 * the program. The widget pointers come from BuildView, which must precede Init.
 */
#include "game/ui/UIGameEventWelcomePanel.h"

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
#include "game/ui/Timer.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIGameEventWelcomePanel::Init() {
  // Stops a repeated Init from subscribing again, which would run the whole start sequence twice
  // per click.
  if (wired_) return;
  wired_ = true;
  if (startBtn) startBtn->onClick.Add([this] { OnClickEventStart(); });
}

void UIGameEventWelcomePanel::Show(const GameEventData& event, int planet) {
  // The event is held by pointer and read again on Start, so it must outlive the open window.
  eventData = &event;
  planetId = planet;
  if (nameField) nameField->SetText(UIText::Get(event.name));
  if (rewardField)
    rewardField->SetText(UIText::Format("game_event_reward", {event.reward.priceValue.ToString()}));
  if (rewardIcon) rewardIcon->SetPicture(MoneyPicture(event.reward.priceType, event.coinId));
  // The same eventDuration is passed to the timer on Start, so the length shown is the length
  // given.
  if (durationField) durationField->SetText(Timer::Format(event.eventDuration));
  UIBase::Show();
}

void UIGameEventWelcomePanel::OnClickEventStart() {
  if (!eventData) return;
  const GameEventData& event = *eventData;
  PlanetsSave& planets = StateServices::Player().PlanetsSave;
  // A planet already in the save is not added again; either way it exists before the next line
  // makes it current.
  if (!planets.HasPlanet(planetId)) planets.AddPlanet(planetId, true, event.eventEpochId);
  planets.SetCurrentPlanet(planetId, false);
  if (Core::UI) Core::UI->SetState(UIState::Game);
  planets.CreateGameEventTimer(event.id, planetId, event.eventDuration);
  // Raised after the timer is created, so handlers that look for the running event can find it.
  OnEventStarted.Raise();
  if (UIHooks::Get().SendGameEventEvent) UIHooks::Get().SendGameEventEvent("start");
  // Runs last before hiding, when the event planet is current and its timer exists; an unset hook
  // is skipped.
  if (UIHooks::Get().SetupEventPlanet) UIHooks::Get().SetupEventPlanet();
  Hide();
}

void UIGameEventWelcomePanel::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  // The component must already be on the node, since the result is used without a null check.
  auto* w = node.GetComponent<UIGameEventWelcomePanel>();
  Node* card = PopupFrame(&node, {900, 1180}, "game_event_title");
  PopupParts::PictureDisc(card, "emoji:👾", {0, 260}, 320, Color::Hex(0xffe3ea));
  Text* name = Label(card, "Name", "", 56, kPurple, TextAnchor::MiddleCenter, true);
  Place(&name->GetNode(), {0.5f, 0.5f}, {0, 50}, {780, 80});
  FitOneLine(name, 30);
  PopupParts::Line(card, "Text", "game_event_welcome_text", {0, -70}, {780, 150}, 38);
  Node* length = Ui(card, "Length");
  Place(length, {0.5f, 0.5f}, {0, -180}, {420, 64});
  Icon(length, "Icon", "emoji:⏱️", {0, 0.5f}, {0, 0}, {56, 56});
  Text* duration = Label(length, "Duration", "", 40, kMuted, TextAnchor::MiddleCenter, true);
  // The icon takes the first 56 units; starting at 64 leaves a gap of 8 and 420 - 64 = 356 for the
  // text.
  Rt(&duration->GetNode())->Stretch(64, 0, 0, 0);
  w->rewardField = PopupParts::AmountPill(card, "Reward", {0, -280}, {520, 96}, w->rewardIcon);
  Button* start = PillButton(card, "Start", kGreen, kGreenTop, {440, 130}, "btn_start", 50);
  Place(&start->GetNode(), {0.5f, 0}, {0, 56}, {440, 130});
  // Show skips null fields, so a widget not stored here would silently stay blank.
  w->nameField = name;
  w->durationField = duration;
  w->startBtn = start;
}
