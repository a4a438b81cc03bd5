/*
 * Each tick reads the save and the open windows into a plain Facts value, Wanted turns it into a
 * list of what should be lit, and Apply carries that out through four highlights and the shared
 * overlay. Wanted touches no globals, so its rules depend on the Facts alone. Apply also looks for
 * the buttons to light, since it can run before they exist. Between frames only the targets
 * already found matter, because shows_ and Active are written anew each tick.
 */
#include "game/ui/MissionTutorial.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/AttentionMarker.h"
#include "game/ui/MissionListItem.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/TutorialWindows.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMissionEmpty.h"
#include "game/ui/UIMissionsList.h"
#include "game/ui/UIStyle.h"

using engine::Node;

MissionTutorial::Shows MissionTutorial::Wanted(const Facts& f) {
  Shows s;
  // One failed condition is enough to return the all-false Shows, which Apply turns into
  // everything being put out.
  if (!f.playerInitialized || f.missionInProgress || !f.tutorialPhase || f.missionActive ||
      f.newCreatureShowing || !f.collectedMapCreature)
    return s;
  s.active = true;
  s.overlay = true;
  // With the map open and no missions window, mapButton is false and missionsButton true. The two
  // requests below do not look at the windows at all; Apply checks whether their targets are on
  // screen.
  s.mapButton = !f.mapShowing;
  s.missionsButton = !f.missionWindowShowing;
  s.tutorialMission = true;
  s.getMission = true;
  return s;
}

MissionTutorial* MissionTutorial::Build(Node& root, TutorialOverlay* overlay) {
  Node* node = UIStyle::Ui(&root, "MissionTutorial");
  auto* t = node->AddComponent<MissionTutorial>();
  t->overlay = overlay;
  return t;
}

void MissionTutorial::Start() {
  // Active is static and outlives the component, so a value left by an earlier scene is cleared
  // before the first tick.
  shows_ = {};
  Active = false;
  Apply();
}

void MissionTutorial::Update() {
  Tick();
}

void MissionTutorial::Tick() {
  UICore* ui = Core::UI;
  // The defaults have playerInitialized false, so outside the game scene or without data Wanted
  // answers with nothing. Apply still runs then, and what was lit goes out.
  Facts f;
  if (ui && TutorialWindows::InGame() && StateServices::HasData()) {
    const PlayerData& player = StateServices::Player();
    const MissionsSave& missions = player.Missions;
    const std::vector<int>& collection = player.PlanetsSave.collection;
    f.playerInitialized = player.Initialized;
    f.missionInProgress = missions.IsInProgress();
    f.tutorialPhase = missions.IsTutorial();
    f.missionActive = missions.HasActiveMission();
    f.newCreatureShowing = TutorialWindows::NewCreatureShowing();
    f.collectedMapCreature =
        std::find(collection.begin(), collection.end(),
                  StateServices::Data().Gameplay.mapCreatureLock) != collection.end();
    f.mapShowing = TutorialWindows::Open(ui->map);
    f.missionWindowShowing =
        TutorialWindows::Open(ui->missionEmpty) || TutorialWindows::Open(ui->missionsList);
  }
  shows_ = Wanted(f);
  // Active tells what the tutorial wants, not what is on screen: it stays true while Apply holds
  // the lights back for another window.
  Active = shows_.active;
  Apply();
}

void MissionTutorial::FindTargets() {
  UICore* ui = Core::UI;
  if (ui == nullptr) return;
  // A highlight is given its target only while it has none, so this can run every frame without
  // building a new marker each time. A button that does not exist yet is tried again on the next
  // tick.
  if (ui->game && ui->game->mapBtn && !mapHighlight_.Button()) {
    Node* button = &ui->game->mapBtn->GetNode();
    mapHighlight_.SetTarget(button, AttentionMarker::For(button), true);
  }
  if (ui->map && ui->map->missionsBtn && !missionsHighlight_.Button()) {
    Node* button = &ui->map->missionsBtn->GetNode();
    missionsHighlight_.SetTarget(button, AttentionMarker::For(button), true);
  }
  if (ui->missionEmpty && ui->missionEmpty->chooseBtn && !getMissionHighlight_.Button()) {
    Node* button = &ui->missionEmpty->chooseBtn->GetNode();
    // Beside it: above, the hand would cover the window's line of text.
    getMissionHighlight_.SetTarget(
        button, AttentionMarker::For(button, AttentionMarker::Side::Right), true);
  }
  if (ui->missionsList && !missionHighlight_.Button()) {
    for (MissionListItem* item : ui->missionsList->items) {
      // Null rows are skipped, and if the list has no row for the tutorial mission yet, the
      // highlight stays without a target and the search repeats next tick.
      if (item == nullptr || item->missionId != kTutorialMissionId) continue;
      // The whole row comes up bright; the hand points at its start button.
      Node* start = item->startBtn ? &item->startBtn->GetNode() : &item->GetNode();
      missionHighlight_.SetTarget(&item->GetNode(),
                                  AttentionMarker::For(start, AttentionMarker::Side::Left), true);
      break;
    }
  }
}

void MissionTutorial::Apply() {
  UICore* ui = Core::UI;
  if (ui == nullptr) return;
  FindTargets();
  // These three windows are part of the path the player is led along, so they are named here as
  // the tutorial's own.
  const bool aside = TutorialWindows::StepAside({ui->map, ui->missionEmpty, ui->missionsList});
  // The overlay takes every tap but those of the lit buttons: without one of them on screen (the
  // map button is not on an event planet's main screen) it would leave the player stuck. That is
  // judged on a fresh layout, and only when the tutorial would show (not under another window).
  bool on = shows_.active && !aside;
  if (on) {
    // This must come before the TargetShown calls below, which would otherwise judge positions
    // from an older layout.
    if (shows_.overlay) TutorialWindows::FreshLayout();
    // A target counts only if it is also wanted. With the map open, a map button still on screen
    // beneath it does not keep the overlay up, since mapButton is false by then.
    on = (shows_.mapButton && mapHighlight_.TargetShown()) ||
         (shows_.missionsButton && missionsHighlight_.TargetShown()) ||
         (shows_.tutorialMission && missionHighlight_.TargetShown()) ||
         (shows_.getMission && getMissionHighlight_.TargetShown());
  }
  // Called on every pass with true or false, so the same line takes the overlay and gives it back,
  // with this component as the holder.
  if (overlay) overlay->Hold(this, on && shows_.overlay);
  mapHighlight_.Set(on && shows_.mapButton);
  missionsHighlight_.Set(on && shows_.missionsButton);
  missionHighlight_.Set(on && shows_.tutorialMission);
  getMissionHighlight_.Set(on && shows_.getMission);
}
