#pragma once
// MissionTutorial: the first mission, shown the way. Once the player has found the creature that
// opens the map (GameplayData.mapCreatureLock) and has never collected a mission, the screen
// dims and the path lights up one button at a time as the player walks it: the map button, the
// map's missions button, the empty missions window's button to choose one, and the tutorial
// mission in the list. Starting the mission ends it: a mission is active, and after it is
// collected the missions leave their tutorial phase for good.
//
// It has no state of its own: every frame in the game scene Wanted() says from the player's
// missions and the windows what shows. The map button is not lit while the map covers it, the
// map's missions button not while a missions window is open over the map. When the tutorial is
// not wanted, nothing of it shows.
#include "engine/scene/Component.h"
#include "game/ui/TutorialHighlight.h"

namespace engine {
class Node;
}  // namespace engine
class TutorialOverlay;

class MissionTutorial : public engine::Component {
 public:
  static inline bool Active = false;
  // The mission the tutorial phase offers alone.
  static constexpr int kTutorialMissionId = 1;

  struct Facts {
    bool playerInitialized = false;
    bool missionInProgress = false;  // MissionsSave.IsInProgress
    bool tutorialPhase = false;      // MissionsSave.IsTutorial
    bool missionActive = false;      // MissionsSave.HasActiveMission
    bool newCreatureShowing = false;
    bool collectedMapCreature = false;  // the collection holds mapCreatureLock
    bool mapShowing = false;
    bool missionWindowShowing = false;  // UIMissionEmpty or UIMissionsList
  };
  struct Shows {
    bool active = false;
    bool overlay = false;
    bool mapButton = false;
    bool missionsButton = false;
    bool tutorialMission = false;
    bool getMission = false;
    bool operator==(const Shows&) const = default;
  };
  static Shows Wanted(const Facts& facts);

  TutorialOverlay* overlay = nullptr;

  static MissionTutorial* Build(engine::Node& root, TutorialOverlay* overlay);
  const Shows& Showing() const { return shows_; }
  // One frame: what is wanted, put on screen.
  void Tick();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindTargets();
  void Apply();
  Shows shows_;
  TutorialHighlight mapHighlight_;
  TutorialHighlight missionsHighlight_;
  TutorialHighlight missionHighlight_;
  TutorialHighlight getMissionHighlight_;
};
