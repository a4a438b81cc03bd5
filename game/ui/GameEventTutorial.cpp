/*
 * Runs the map highlight as a small state machine. Tick gathers the facts and, when ShouldStart
 * accepts them, sends a signal; the map's events send the others. OnSignal asks Next for the
 * following state, carries out its side effects and stores the result in Active and shows_. Apply
 * then puts shows_ on screen every frame, and may hold it back behind another window without
 * changing the state.
 */
#include "game/ui/GameEventTutorial.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/board/BoardContext.h"
#include "game/board/GameManager.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/AttentionMarker.h"
#include "game/ui/GameEventPlanetButton.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/TutorialWindows.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIStyle.h"

using engine::Node;

// Touches no save, hook or interface: side effects are only asked for through the step's flags. A
// signal that doesn't suit the state hands back what came in, so MapShown while not active marks
// nothing.
GameEventTutorial::Step GameEventTutorial::Next(bool active, Shows shows, enum Signal signal) {
  Step step{active, shows};
  switch (signal) {
    case Signal::StartConditionsHold:
      if (!active) {
        step.active = true;
        step.shows = {true, true, true};
        step.sendStartEvent = true;
      }
      break;
    case Signal::MapShown:
      if (active) {
        // Just the planet is switched on here. On the first visit the overlay is still on from the
        // start; after MapHidden has cleared everything, the next visit gives the lit planet
        // alone, without the dimming.
        step.shows.eventButton = true;
        step.markMapSeen = true;
      }
      break;
    case Signal::MapHidden:
      // Active is left as it is, so the map's events are still heard and the next MapShown can
      // light the planet again.
      step.shows = {};
      break;
    case Signal::EventButtonClicked:
      if (active) {
        step.active = false;
        step.shows = {};
      }
      break;
  }
  return step;
}

// Reaching the threshold exactly is enough: 12 collected for an event that opens at 12 passes.
// f.active keeps a running highlight from starting over.
bool GameEventTutorial::ShouldStart(const Facts& f) {
  return f.playerInitialized && f.collected >= f.eventOpensAt && !f.mapSeen &&
         !f.newCreatureShowing && f.eventTutorialShown && !f.windowShowing &&
         f.boardTutorialState == 0 && !f.eventPlanet && !f.active;
}

GameEventTutorial* GameEventTutorial::Build(Node& root, TutorialOverlay* overlay) {
  Node* node = UIStyle::Ui(&root, "GameEventTutorial");
  auto* t = node->AddComponent<GameEventTutorial>();
  t->overlay = overlay;
  return t;
}

void GameEventTutorial::Start() {
  shows_ = {};
  Apply();
}

void GameEventTutorial::Update() {
  Tick();
}

// The map's events hold handlers that capture this, so they are removed before the component goes.
void GameEventTutorial::OnDestroy() {
  Listen(false);
}

void GameEventTutorial::OnSignal(enum Signal signal) {
  const Step step = Next(Active, shows_, signal);
  if (step.sendStartEvent && UIHooks::Get().SendTutorialEvent)
    UIHooks::Get().SendTutorialEvent(kStartEvent);
  if (step.markMapSeen) {
    PlayerData& player = StateServices::Player();
    // Next asks for the mark on every visit while active; the test keeps the flag change and its
    // notification to the first one.
    if (!player.PlanetsSave.TutorSave.isEventMapTutorShow) {
      player.PlanetsSave.TutorSave.isEventMapTutorShow = true;
      player.CallOnChanged();
    }
  }
  // It hears the map from its start until the event planet is tapped.
  if (step.active != Active) Listen(step.active);
  // The map opens on the event planet while it is pointed out.
  if (Core::UI && Core::UI->map && step.shows.eventButton != shows_.eventButton)
    Core::UI->map->ScrollToItem(step.shows.eventButton && Core::UI->map->startEventButton
                                    ? &Core::UI->map->startEventButton->GetNode()
                                    : nullptr);
  // Stored only now, because the listening and scrolling tests above compare the step with the old
  // values. Apply below needs the new ones.
  Active = step.active;
  shows_ = step.shows;
  Apply();
}

void GameEventTutorial::Tick() {
  // The developer's M: the map is unseen again, so the highlight can be watched once more.
  if (GameManager::developerKeys && engine::Input::GetKeyDown('m')) {
    // Ends a running highlight first, as a tap on the planet would. With Active off and the flag
    // cleared, the check below can start it again in this same frame.
    OnSignal(Signal::EventButtonClicked);
    PlayerData& player = StateServices::Player();
    player.PlanetsSave.TutorSave.isEventMapTutorShow = false;
    player.CallOnChanged();
  }
  if (!Active && TutorialWindows::InGame() && StateServices::HasData()) {
    const PlayerData& player = StateServices::Player();
    const PlanetsSave& planets = player.PlanetsSave;
    const GameEventData* event = StateServices::Data().GameEvents.FindEventById(1);
    const PlanetSave* current = planets.CurrentPlanet();
    Facts f;
    f.playerInitialized = player.Initialized;
    f.collected = static_cast<int>(planets.collection.size());
    f.eventOpensAt = event ? event->startAfterCreatureLevel : 0;
    f.mapSeen = planets.TutorSave.isEventMapTutorShow;
    f.newCreatureShowing = TutorialWindows::NewCreatureShowing();
    f.eventTutorialShown = planets.TutorSave.isEventTutorShown;
    f.windowShowing = Core::UI && Core::UI->IsSomethingShowing();
    f.boardTutorialState = std::max(0, board::TutorialState());  // nothing stored: none runs
    f.eventPlanet = current && current->IsEvent();
    f.active = Active;
    // Without the event the threshold above falls back to 0, which any collection meets, so the
    // event is tested here as well.
    if (event && ShouldStart(f)) OnSignal(Signal::StartConditionsHold);
  }
  Apply();
}

void GameEventTutorial::Listen(bool listen) {
  UIMap* map = Core::UI ? Core::UI->map : nullptr;
  // Repeated calls change nothing, which prevents double subscriptions. With no map, listening_
  // keeps its value, so it records only what was really done.
  if (map == nullptr || listen == listening_) return;
  listening_ = listen;
  if (listen) {
    map->onShow.Subscribe(this, [this] { OnSignal(Signal::MapShown); });
    map->onHide.Subscribe(this, [this] { OnSignal(Signal::MapHidden); });
    map->OnEventButtonClicked.Subscribe(this, [this] { OnSignal(Signal::EventButtonClicked); });
  } else {
    map->onShow.Unsubscribe(this);
    map->onHide.Unsubscribe(this);
    map->OnEventButtonClicked.Unsubscribe(this);
  }
}

void GameEventTutorial::Apply() {
  UICore* ui = Core::UI;
  if (ui == nullptr) return;
  // The targets are bound on the first pass that finds the buttons, since the interface may be
  // built after this component.
  if (ui->game && ui->game->mapBtn && !mapHighlight_.Button()) {
    Node* button = &ui->game->mapBtn->GetNode();
    mapHighlight_.SetTarget(button, AttentionMarker::For(button), true);
  }
  if (ui->map && ui->map->startEventButton && !eventHighlight_.Button()) {
    Node* button = &ui->map->startEventButton->GetNode();
    Node* picture = button->Find("Planet");
    eventHighlight_.SetTarget(
        button,
        AttentionMarker::For(picture ? picture : button, AttentionMarker::Side::Above,
                             AttentionMarker::Ring::Round),
        true);
  }
  // The overlay takes every tap but those of the lit buttons: it stands only while one of them
  // is on screen, as a fresh layout places them (not looked at while another window is over it).
  bool aside = TutorialWindows::StepAside({ui->map});
  if (!aside) {
    if (shows_.overlay) TutorialWindows::FreshLayout();
    // One visible lit button is enough: on the map the overlay stays for the planet even if the
    // map button is out of sight. With neither visible it is let go, or it would block taps with
    // nothing left to tap.
    aside = !((shows_.mapButton && mapHighlight_.TargetShown()) ||
              (shows_.eventButton && eventHighlight_.TargetShown()));
  }
  if (overlay) overlay->Hold(this, shows_.overlay && !aside);
  mapHighlight_.Set(shows_.mapButton && !aside);
  eventHighlight_.Set(shows_.eventButton && !aside);
}
