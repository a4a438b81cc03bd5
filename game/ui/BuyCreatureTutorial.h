#pragma once
// BuyCreatureTutorial: the shop hint of a young planet. While the current planet has found four
// to six creatures and its first creature was never bought there with coins, the hint teaches
// the loop of the game: once the coins pay for that creature (and its epoch has room for it), a
// marker bobs on the main screen's creature-shop button and the shop points at the creature's
// row; until then, after three seconds without a touch, a marker shows the selected epoch's
// highest creature to tap for coins. A touch hides that marker and starts the count again.
// The hint ends with the first such purchase on the planet (the planet's save keeps it, so it
// never comes back there); beyond six creatures it stops listening for the rest of the run.
//
// The decision is re-made on every change of the player record (Decide, a plain rule); only the
// idle count runs every frame. The window manager holds it as `buyCreatureTutorial`.
#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine
class TutorialMarker;
class UIGame;

class BuyCreatureTutorial : public engine::Component {
 public:
  static constexpr int kFirstCreatureId = 1;
  static constexpr int kMinCreatures = 4;
  static constexpr int kMaxCreatures = 6;
  static constexpr float kIdleSeconds = 3;

  // What the rule looks at.
  struct Facts {
    int collectionSize = 0;
    bool boughtFirstCreature = false;  // with coins, on this planet
    bool enoughMoney = false;          // the coins pay for the first creature
    bool roomInFirstEpoch = false;
  };
  // What the hint does about it.
  struct Decision {
    bool shopMarker = false;
    // The idle count runs (and may show the tap marker); when it does not, the tap marker hides.
    bool idleHint = false;
    // The planet is past the hint's range: it stops listening for the rest of the run.
    bool stopListening = false;
    bool operator==(const Decision&) const = default;
  };
  static Decision Decide(const Facts& facts);

  engine::Node* buyTutorialMarker = nullptr;
  engine::Node* tapTutorialMarker = nullptr;
  engine::RectTransform* CanvasRect = nullptr;
  bool enoughMoney = false;
  float timeWithoutTouches = 0;

  // The hint's markers: one on the main screen's shop button, one over the board in `layer` (a
  // node that covers the screen).
  static BuyCreatureTutorial* Build(engine::Node& layer, UIGame& game);

  // Re-made from the player record (on every change).
  void Evaluate();
  // One frame of the idle count: `touching` while a finger is on the screen.
  void Step(float dt, bool touching);
  bool Listening() const { return listening_; }
  bool IdleHintRunning() const { return idleHint_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetShopMarker(bool shown);
  void StopIdleHint();
  // Puts the tap marker on the selected epoch's highest creature; false when none is drawn.
  bool PlaceTapMarker();
  bool listening_ = true;
  bool subscribed_ = false;
  bool idleHint_ = false;
  bool shopMarker_ = false;
};
