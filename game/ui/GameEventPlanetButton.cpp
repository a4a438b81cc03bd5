/*
 * Keeps one event's place on the map in step with the saved game. Whether the event is locked,
 * completed, running or out of time is not stored here: it is worked out anew from the event
 * table, the collection, the completed list and the event's timer at each repaint and each tap.
 * Init wires the handlers once and then repaints through UpdateUI, which ends in SetupTimer. A
 * change in the player's data refreshes just the here sign.
 */
#include "game/ui/GameEventPlanetButton.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/Timer.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIGameEventWelcomePanel.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIText.h"

namespace {

void Show(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// Null before the services hold data, so callers test the result before using it.
const GameEventData* GameEventPlanetButton::Data() const {
  return StateServices::HasData() ? StateServices::Data().GameEvents.FindEventById(eventId)
                                  : nullptr;
}

// An event that can't be found counts as locked, so a tap on it goes nowhere. The threshold itself
// is enough: with startAfterCreatureLevel 12, 11 collected creatures leave it locked and 12 open
// it. Events without isStartByCreatureLevel skip the count.
bool GameEventPlanetButton::IsLocked() const {
  const GameEventData* event = Data();
  if (!event) return true;
  const auto collected =
      static_cast<int64_t>(StateServices::Player().PlanetsSave.collection.size());
  return event->isStartByCreatureLevel && collected < event->startAfterCreatureLevel;
}

bool GameEventPlanetButton::IsCompleted() const {
  const auto& done = StateServices::Player().PlanetsSave.completedEvents;
  return std::find(done.begin(), done.end(), eventId) != done.end();
}

void GameEventPlanetButton::Init() {
  // Later calls only repaint. Adding the handlers again would run OnClick twice for one tap.
  if (!initialized_) {
    initialized_ = true;
    Show(eventDone, false);
    if (btn) btn->onClick.Add([this] { OnClick(); });
    // Core::UI and its welcome panel have to exist by the first Init, as this subscription is not
    // tried again.
    if (Core::UI && Core::UI->gameEventWelcome)
      Core::UI->gameEventWelcome->OnEventStarted.Subscribe(this, [this] { UpdateUI(); });
    StateServices::Player().OnChanged.Subscribe(this, [this] { RefreshHere(); });
  }
  UpdateUI();
}

// The handlers capture this, so they must be gone before the button is. The panel may already have
// been taken down, hence the test.
void GameEventPlanetButton::OnDestroy() {
  if (Core::UI && Core::UI->gameEventWelcome)
    Core::UI->gameEventWelcome->OnEventStarted.Unsubscribe(this);
  StateServices::Player().OnChanged.Unsubscribe(this);
}

void GameEventPlanetButton::RefreshHere() {
  Show(youAreHereSign, StateServices::Player().PlanetsSave.currentPlanetId == planetId);
}

void GameEventPlanetButton::UpdateUI() {
  const bool locked = IsLocked();
  if (planetImage) {
    planetImage->SetPicture(locked ? inactiveSprite : activeSprite);
    planetImage->color = locked ? engine::Color(120, 118, 150, 255) : engine::Color::White();
  }
  RefreshHere();
  if (titleField)
    if (const GameEventData* event = Data()) titleField->SetText(UIText::Get(event->name));
  const bool completed = IsCompleted();
  Show(eventDone, completed);
  // Completion wins over the lock, so the lock and the done mark are not shown together.
  Show(lockObject, locked && !completed);
  if (lockField && locked) {
    if (const GameEventData* event = Data())
      lockField->SetText(
          UIText::Format("game_event_locked", {std::to_string(event->startAfterCreatureLevel)}));
  }
  SetupTimer();
}

// A missing timer record means the event was never started, and the chip stays hidden. A record
// whose inner timer is absent or finished reads as time up.
void GameEventPlanetButton::SetupTimer() {
  if (IsCompleted()) {
    Show(timerObject, false);
    return;
  }
  if (IsLocked()) {
    Show(timerObject, false);
    return;
  }
  const GameEventTimer* timer = StateServices::Player().PlanetsSave.GetTimerByEventId(eventId);
  if (timer && timer->timer && !timer->timer->IsFinished() && timerField) {
    Show(timerObject, true);
    // The countdown takes an end moment, not a duration: server time 1000 with 300 ticks left ends
    // at 1300.
    timerField->Init(StateServices::Time().serverTime() + timer->timer->TicksLeft(),
                     [](engine::Text* label) {
                       if (label) label->SetText(UIText::Get("event_time_out"));
                     });
  } else if (timer && timerField) {
    // The time is up: the player still has to continue or give up.
    Show(timerObject, true);
    if (timerField->label) timerField->label->SetText(UIText::Get("event_time_out"));
  } else {
    Show(timerObject, false);
  }
}

void GameEventPlanetButton::OnClick() {
  // Raised before any check, so listeners also hear taps on a locked or completed event.
  OnEventButtonClick.Raise();
  if (IsCompleted() || IsLocked()) return;
  const GameEventData* event = Data();
  UICore* ui = Core::UI;
  if (!event || !ui) return;
  PlanetsSave& planets = StateServices::Player().PlanetsSave;
  const GameEventTimer* timer = planets.GetTimerByEventId(eventId);
  if (!timer) {
    if (ui->gameEventWelcome) ui->gameEventWelcome->Show(*event, planetId);
  } else if (!timer->timer || timer->timer->IsFinished()) {
    if (ui->gameEventLost) ui->gameEventLost->Show(*event, planetId);
  } else {
    planets.SetCurrentPlanet(planetId, false);
    ui->SetState(UIState::Game);
    UIHooks::Get().CallPlayUI(UISoundType::UIToMap);
  }
}
