#pragma once
// GameEventTutorial: once the board's event tutorial is behind a player whose collection has
// opened the game event, the screen dims and the map button lights up; on the map the event
// planet lights up too, and a tap on it ends the highlight (the event's welcome follows). The
// map is marked as seen (TutorSave.isEventMapTutorShow) as soon as it opens under the
// highlight, so the dimmed start is offered once per player; until the event planet is tapped
// it stays lit on every visit of the map in this run. Step 2005 goes to analytics at the start.
//
// Steps (Next): from (active?, what shows) and a signal, what shows next.
//   not active, start conditions hold -> active; overlay, map button, event planet; event 2005
//   active, map shown                 -> the event planet lit; the map is marked seen
//   active, map hidden                -> nothing lit, no overlay (still active: no new start)
//   active, event planet tapped       -> nothing lit, not active
// The start conditions (ShouldStart) are checked every frame in the game scene.
#include "engine/scene/Component.h"
#include "game/ui/TutorialHighlight.h"

namespace engine {
class Node;
}  // namespace engine
class TutorialOverlay;

class GameEventTutorial : public engine::Component {
 public:
  // A highlight is under way (for the whole run, once started, until the event planet is tapped).
  static inline bool Active = false;

  struct Shows {
    bool overlay = false;
    bool mapButton = false;
    bool eventButton = false;
    bool operator==(const Shows&) const = default;
  };
  enum class Signal { StartConditionsHold, MapShown, MapHidden, EventButtonClicked };
  struct Step {
    bool active = false;
    Shows shows;
    bool sendStartEvent = false;
    bool markMapSeen = false;
  };
  static Step Next(bool active, Shows shows, Signal signal);

  struct Facts {
    bool playerInitialized = false;
    int collected = 0;
    int eventOpensAt = 0;  // game event 1's startAfterCreatureLevel
    bool mapSeen = false;  // isEventMapTutorShow
    bool newCreatureShowing = false;
    bool eventTutorialShown = false;  // isEventTutorShown
    bool windowShowing = false;
    int boardTutorialState = 0;
    bool eventPlanet = false;
    bool active = false;
  };
  static bool ShouldStart(const Facts& facts);

  static constexpr int kStartEvent = 2005;

  TutorialOverlay* overlay = nullptr;

  static GameEventTutorial* Build(engine::Node& root, TutorialOverlay* overlay);
  // What shows now (before stepping aside).
  const Shows& Showing() const { return shows_; }
  // The tutorial's signals as the map raises them (tests and the map's events).
  void OnSignal(Signal signal);
  // One frame: the start check, then what shows is put on screen.
  void Tick();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Listen(bool listen);
  void Apply();
  Shows shows_;
  bool listening_ = false;
  TutorialHighlight mapHighlight_;
  TutorialHighlight eventHighlight_;
};
