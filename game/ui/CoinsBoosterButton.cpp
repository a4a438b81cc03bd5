/*
 * Turns the state of two income timers, the current planet and the collection size into one offer,
 * then applies it to the button's parts, its click and its hit area. ForceCheck does all of this
 * from scratch, so it can run at any time and in any order. Awake only wires the triggers that
 * call it, and OnDestroy removes them.
 */
#include "game/ui/CoinsBoosterButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/Core.h"
#include "game/state/BoosterShop.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"

void CoinsBoosterButton::Awake() {
  if (auto* b = GetNode().GetComponent<engine::Button>())
    b->onClick.Add([] {
      if (Core::UI && Core::UI->coinsBooster) Core::UI->coinsBooster->Show();
    });
  StateServices::Player().OnChanged.Subscribe(this, [this] {
    // The counter is raised before the test, so the check runs on changes 21, 42, 63 and so on,
    // not on the first.
    if (++changes_ % 21 == 0) ForceCheck();
  });
  BoosterShop::OnGranted().Subscribe(this, [this](BoosterType) { ForceCheck(); });
}

// Both handlers capture this, so they must be gone before the component is.
void CoinsBoosterButton::OnDestroy() {
  StateServices::Player().OnChanged.Unsubscribe(this);
  BoosterShop::OnGranted().Unsubscribe(this);
}

void CoinsBoosterButton::ForceCheck() {
  PlayerData& player = StateServices::Player();
  auto running = [&player](int id) {
    const PlayerTimer* t = player.Timers.GetTimerById(id);
    // A timer that was never created counts as not running, the same as a finished one.
    return t != nullptr && !t->IsFinished();
  };
  const bool x2 = running(player.Timers.incomeBoosterTimerId);
  const bool x4 = running(player.Timers.incomeX4BoosterTimerId);
  const PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  const bool normalPlanet = planet != nullptr && !planet->IsEvent();
  const bool offerX2 = !x2 && !x4 && normalPlanet;
  const bool offerX4 = x2 && !x4 && normalPlanet;
  if (x2Part) x2Part->SetActive(offerX2);
  if (x4Part) x4Part->SetActive(offerX4);
  // The parts above follow the timers and planet alone; the collection rule is applied here and
  // takes effect through the content node.
  offering_ = (offerX2 || offerX4) && player.PlanetsSave.collection.size() > 5;
  if (content) content->SetActive(offering_);
  if (auto* b = GetNode().GetComponent<engine::Button>()) b->interactable = offering_;
  // The hit area stays on the node so the checks keep running; it must not catch board taps.
  if (auto* g = GetNode().GetComponent<engine::Graphic>()) g->raycastTarget = offering_;
}
