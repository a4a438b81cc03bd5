#pragma once
// PlanetsTutorial: the second planet, pointed out once. When a player with a long collection
// (25 creatures) still lives on a single planet, has no mission under way and is not looking at
// a new creature, the map button lights up (raised) and, on the map, the second planet lights
// up too (its marker only; it is not dimmed around, there is no overlay). Opening the map marks
// the hint as seen (the preference "uewytn86b382txr7b2z23ex23"); closing it puts both lights out.
//
// Steps (Next): from (active?, what shows) and a signal, what shows next.
//   conditions hold -> active; map button and planet lit; hearing the map
//   map shown       -> the hint is seen (stored); the lights stay while the map is open
//   map hidden      -> nothing lit
#include "engine/scene/Component.h"
#include "game/ui/TutorialHighlight.h"

namespace engine {
class Node;
}  // namespace engine

class PlanetsTutorial : public engine::Component {
 public:
  static inline bool Active = false;
  // How many creatures the collection holds before the second planet is pointed out.
  static constexpr int kCollectionSize = 25;

  struct Facts {
    bool playerInitialized = false;
    int collected = 0;
    int planetsOwned = 0;
    bool seen = false;  // the preference is present
    bool missionActive = false;
    bool newCreatureShowing = false;
  };
  static bool ConditionsHold(const Facts& facts);

  struct Shows {
    bool mapButton = false;
    bool planetButton = false;
    bool operator==(const Shows&) const = default;
  };
  enum class Signal { ConditionsHold, MapShown, MapHidden };
  struct Step {
    bool active = false;
    Shows shows;
    bool markSeen = false;
  };
  static Step Next(bool active, Shows shows, Signal signal);

  static PlanetsTutorial* Build(engine::Node& root);
  const Shows& Showing() const { return shows_; }
  void OnSignal(Signal signal);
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
  TutorialHighlight planetHighlight_;
};
