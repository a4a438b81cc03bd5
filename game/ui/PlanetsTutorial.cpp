/*
 * A small state machine for a hint that lights two things at once, the map button and a planet on
 * the map. Tick gathers facts and raises ConditionsHold, while the map's show and hide events
 * raise the other two signals. All three pass through OnSignal, which asks Next for the new state,
 * stores the seen mark, starts listening to the map and redraws.
 */
#include "game/ui/PlanetsTutorial.h"

#include "engine/io/Preferences.h"
#include "engine/platform/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/GameManager.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/core/PrefKeys.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/AttentionMarker.h"
#include "game/ui/PlanetBtn.h"
#include "game/ui/TutorialWindows.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIStyle.h"

using engine::Node;

bool PlanetsTutorial::ConditionsHold(const Facts& f) {
  // The seen mark and the planet count end the hint for good, while a mission or a new creature
  // only puts it off.
  return f.playerInitialized && f.collected >= kCollectionSize && f.planetsOwned == 1 && !f.seen &&
         !f.missionActive && !f.newCreatureShowing;
}

PlanetsTutorial::Step PlanetsTutorial::Next(bool active, Shows shows, enum Signal signal) {
  Step step{active, shows};
  switch (signal) {
    case Signal::ConditionsHold:
      step.active = true;
      step.shows = {true, true};
      break;
    case Signal::MapShown:
      // Opening the map uses the hint up only if it was active.
      if (active) step.markSeen = true;
      break;
    case Signal::MapHidden:
      // Only the lights go out; active is carried over, so the map subscription stays in place.
      step.shows = {};
      break;
  }
  return step;
}

PlanetsTutorial* PlanetsTutorial::Build(Node& root) {
  Node* node = UIStyle::Ui(&root, "PlanetsTutorial");
  return node->AddComponent<PlanetsTutorial>();
}

void PlanetsTutorial::Start() {
  shows_ = {};
  Apply();
}

void PlanetsTutorial::Update() {
  Tick();
}

void PlanetsTutorial::OnDestroy() {
  // The map's handlers capture this, so they are removed before the component is gone.
  Listen(false);
}

void PlanetsTutorial::OnSignal(enum Signal signal) {
  const Step step = Next(Active, shows_, signal);
  if (step.markSeen) Core::Prefs().SetInt(PrefKeys::kPlanetsTutorialSeen, 1);
  // Compares with the old Active, so it has to run before the assignment below; later signals then
  // do not subscribe again.
  if (step.active && !Active) Listen(true);
  Active = step.active;
  shows_ = step.shows;
  Apply();
}

void PlanetsTutorial::Tick() {
  // The developer's M: the hint is unseen again.
  if (GameManager::developerKeys && engine::Input::GetKeyDown('m')) {
    // The lights go out first, then the state and the stored mark are cleared. If the conditions
    // hold, the check below can light the hint again within this same tick.
    OnSignal(Signal::MapHidden);
    Listen(false);
    Active = false;
    Core::Prefs().DeleteKey(PrefKeys::kPlanetsTutorialSeen);
  }
  if (TutorialWindows::InGame()) {
    const PlayerData& player = StateServices::Player();
    Facts f;
    f.playerInitialized = player.Initialized;
    f.collected = static_cast<int>(player.PlanetsSave.collection.size());
    f.planetsOwned = static_cast<int>(player.PlanetsSave.planets.size());
    f.seen = Core::Prefs().HasKey(PrefKeys::kPlanetsTutorialSeen);
    f.missionActive = player.Missions.HasActiveMission();
    f.newCreatureShowing = TutorialWindows::NewCreatureShowing();
    // The comparison keeps the signal from being raised every frame while both lights are already
    // on.
    if (ConditionsHold(f) && shows_ != Shows{true, true}) OnSignal(Signal::ConditionsHold);
  }
  // Runs even without a signal, since windows open and close and targets may appear between
  // signals.
  Apply();
}

void PlanetsTutorial::Listen(bool listen) {
  UIMap* map = Core::UI ? Core::UI->map : nullptr;
  // listening_ keeps subscriptions in pairs, and without a map it is left unchanged, so it does
  // not claim a subscription that was not made.
  if (map == nullptr || listen == listening_) return;
  listening_ = listen;
  if (listen) {
    map->onShow.Subscribe(this, [this] { OnSignal(Signal::MapShown); });
    map->onHide.Subscribe(this, [this] { OnSignal(Signal::MapHidden); });
  } else {
    map->onShow.Unsubscribe(this);
    map->onHide.Unsubscribe(this);
  }
}

void PlanetsTutorial::Apply() {
  UICore* ui = Core::UI;
  if (ui == nullptr) return;
  if (ui->game && ui->game->mapBtn && !mapHighlight_.Button()) {
    Node* button = &ui->game->mapBtn->GetNode();
    mapHighlight_.SetTarget(button, AttentionMarker::For(button), true);
  }
  if (ui->map && !planetHighlight_.Button()) {
    // The second planet of the table: the first one to travel to after the home planet.
    const PlanetsData* table = StateServices::HasData() ? &StateServices::Data().Planets : nullptr;
    // The order of the table decides, not the size of the id, and index 1 is read only when there
    // are at least two rows.
    const int second = table && table->planets.size() > 1 ? table->planets[1].id : 0;
    for (PlanetBtn* item : ui->map->planetItems) {
      if (item == nullptr || item->planetId != second) continue;
      Node* picture = item->planetImage ? &item->planetImage->GetNode() : &item->GetNode();
      // The marker rings the round picture when there is one, while the target is the whole entry.
      planetHighlight_.SetTarget(
          &item->GetNode(),
          AttentionMarker::For(picture, AttentionMarker::Side::Above, AttentionMarker::Ring::Round),
          false);
    }
  }
  // Stepping aside leaves shows_ alone, so the lights return by themselves once the other window
  // is gone.
  const bool aside = TutorialWindows::StepAside({ui->map});
  mapHighlight_.Set(shows_.mapButton && !aside);
  planetHighlight_.Set(shows_.planetButton && !aside);
}
