/*
 * Turns the player record into two hints, a marker on the shop button and a delayed marker on a
 * board creature. Update subscribes once the player data is ready, and from then on each change
 * runs Evaluate, which gathers the facts, asks Decide and applies the answer. Evaluate only starts
 * or stops the idle count; Step advances it each frame and places the tap marker. Once the
 * collection outgrows the range, listening_ goes false and both Evaluate and Update return at
 * once.
 */
#include "game/ui/BuyCreatureTutorial.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/TutorialMarker.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

namespace {

// The round shop button is 160 across; the ring circles it and the finger comes from above.
constexpr float kShopRing = 200;
constexpr float kTapRing = 150;
constexpr float kTapReach = 20;

// The facts of the current planet; false while there is no planet to judge (loading, no data)
// or on an event planet, whose board sells no first creature.
bool Gather(BuyCreatureTutorial::Facts& facts) {
  // The order matters: the player record is read only after HasData, and its planets only once it
  // is initialized.
  if (!StateServices::HasData()) return false;
  PlayerData& player = StateServices::Player();
  if (!player.Initialized) return false;
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (planet == nullptr || planet->IsEvent()) return false;
  const int first = BuyCreatureTutorial::kFirstCreatureId;
  facts.collectionSize = static_cast<int>(planet->collection.size());
  facts.boughtFirstCreature = planet->GetCreaturePurchasesSoft(first) > 0;
  facts.enoughMoney = player.EnoughMoney(planet->GetCreatureSoftPriceWithMultiplayer(first));
  const EpochData* epoch = StateServices::Data().Epochs.FindByCreatureId(first);
  // The room is asked for by epoch id, with epoch 1 standing in when no epoch lists the creature.
  facts.roomInFirstEpoch = UIHooks::Get().CallEnoughSpaceForSpawn(epoch ? epoch->id : 1);
  return true;
}

}  // namespace

// Seven creatures stop the listening, three only wait. With five, no purchase and enough money,
// the shop marker shows if there is room; without room neither hint shows, since the idle hint is
// for missing money only.
BuyCreatureTutorial::Decision BuyCreatureTutorial::Decide(const Facts& facts) {
  Decision d;
  if (facts.collectionSize > kMaxCreatures) {
    d.stopListening = true;
    return d;
  }
  if (facts.collectionSize < kMinCreatures || facts.boughtFirstCreature) return d;
  if (facts.enoughMoney) {
    d.shopMarker = facts.roomInFirstEpoch;
  } else {
    d.idleHint = true;
  }
  return d;
}

BuyCreatureTutorial* BuyCreatureTutorial::Build(Node& layer, UIGame& game) {
  Node* holder = Ui(&layer, "BuyCreatureTutorial");
  Rt(holder)->Stretch();
  auto* tutorial = holder->AddComponent<BuyCreatureTutorial>();
  tutorial->CanvasRect = Rt(holder);
  // The shop marker is the button's own, so it stands on it at every screen size and hides
  // with it (the main screen hidden, the button not yet open on the first planet).
  if (game.creaturesBtn) {
    TutorialMarker* shop = TutorialMarker::Build(game.creaturesBtn->GetNode(), "BuyTutorialMarker",
                                                 TutorialMarker::From::Above,
                                                 {kShopRing, kShopRing}, kShopRing / 2, 130);
    tutorial->buyTutorialMarker = &shop->GetNode();
  }
  TutorialMarker* tap = TutorialMarker::Build(
      *holder, "TapTutorialMarker", TutorialMarker::From::Below, {kTapRing, kTapRing}, kTapReach);
  tutorial->tapTutorialMarker = &tap->GetNode();
  return tutorial;
}

void BuyCreatureTutorial::Start() {
  if (buyTutorialMarker) buyTutorialMarker->SetActive(false);
  if (tapTutorialMarker) tapTutorialMarker->SetActive(false);
}

// The player is touched only if Update got as far as subscribing, since the data may never have
// been ready.
void BuyCreatureTutorial::OnDestroy() {
  if (subscribed_) StateServices::Player().OnChanged.Unsubscribe(this);
  subscribed_ = false;
}

void BuyCreatureTutorial::Evaluate() {
  if (!listening_) return;
  Facts facts;
  // With nothing to judge both hints are hidden, but listening goes on, so a later change can
  // bring them back.
  if (!Gather(facts)) {
    SetShopMarker(false);
    StopIdleHint();
    return;
  }
  enoughMoney = facts.enoughMoney;
  Decision d = Decide(facts);
  if (!d.idleHint) StopIdleHint();
  SetShopMarker(d.shopMarker);
  // The count is reset only when the hint starts. Player changes while it runs leave the time
  // already counted alone.
  if (d.idleHint && !idleHint_) {
    idleHint_ = true;
    timeWithoutTouches = 0;
  }
  // Decide leaves both hints off along with stopListening, so the markers are already hidden here.
  // This may run from inside OnChanged itself, which removes its own subscriber while it is being
  // raised.
  if (d.stopListening) {
    listening_ = false;
    if (subscribed_) StateServices::Player().OnChanged.Unsubscribe(this);
    subscribed_ = false;
  }
}

void BuyCreatureTutorial::SetShopMarker(bool shown) {
  if (buyTutorialMarker && buyTutorialMarker->ActiveSelf() != shown)
    buyTutorialMarker->SetActive(shown);
  // The shop is told only when the state changes, as Evaluate runs on every change of the record.
  if (shown != shopMarker_ && Core::UI && Core::UI->creatures)
    Core::UI->creatures->SetActiveBuyTutorial(shown);
  shopMarker_ = shown;
}

void BuyCreatureTutorial::StopIdleHint() {
  idleHint_ = false;
  timeWithoutTouches = 0;
  if (tapTutorialMarker && tapTutorialMarker->ActiveSelf()) tapTutorialMarker->SetActive(false);
}

void BuyCreatureTutorial::Step(float dt, bool touching) {
  if (!idleHint_) return;
  if (touching) {
    timeWithoutTouches = 0;
    if (tapTutorialMarker && tapTutorialMarker->ActiveSelf()) tapTutorialMarker->SetActive(false);
    return;
  }
  timeWithoutTouches += dt;
  // The marker appears only after more than three seconds. From then on it is placed again each
  // frame, so it follows the creature, or hides when there is none to point at.
  if (timeWithoutTouches <= kIdleSeconds) return;
  if (!PlaceTapMarker() && tapTutorialMarker && tapTutorialMarker->ActiveSelf())
    tapTutorialMarker->SetActive(false);
}

bool BuyCreatureTutorial::PlaceTapMarker() {
  EpochsView* view = GameManager::gameView;
  Camera* camera = GameManager::Camera();
  if (!view || !camera || !tapTutorialMarker) return false;
  CreatureView* creature = view->GetTopActiveCreature();
  if (!creature || !creature->GetNode().ActiveInHierarchy()) return false;
  Vec3 screen = camera->WorldToScreenPoint(creature->GetNode().Position());
  // The layer covers the screen, so the creature's place on the screen is its place in it.
  const float w = static_cast<float>(std::max(1, Screen::Width()));
  const float h = static_cast<float>(std::max(1, Screen::Height()));
  RectTransform* rt = Rt(tapTutorialMarker);
  // Screen y is turned over because anchors count from the bottom: on a 1080 x 1920 screen the
  // point (540, 480) gives the anchor (0.5, 0.75).
  rt->anchorMin = rt->anchorMax = {screen.x / w, 1.0f - screen.y / h};
  rt->anchoredPosition = {0, 0};
  if (!tapTutorialMarker->ActiveSelf()) tapTutorialMarker->SetActive(true);
  return true;
}

void BuyCreatureTutorial::Update() {
  if (!listening_) return;
  // Evaluate runs once right after subscribing, because the record may already call for a hint and
  // no change need follow soon.
  if (!subscribed_ && StateServices::HasData() && StateServices::Player().Initialized) {
    StateServices::Player().OnChanged.Subscribe(this, [this] { Evaluate(); });
    subscribed_ = true;
    Evaluate();
  }
  // A window over the board, or another screen, is not the board left idle.
  const bool covered =
      !Core::UI || Core::UI->IsSomethingShowing() || Core::UI->state() != UIState::Game;
  // A covered board counts as a touch, so the count starts from zero when the board is free again.
  Step(Time::DeltaTime(), !Input::Touches().empty() || covered);
}
