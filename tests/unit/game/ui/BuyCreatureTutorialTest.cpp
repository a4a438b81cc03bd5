// The shop hint of a young planet: its rule as a table (creatures found, first creature bought,
// coins enough, room in its epoch), the hint on the built interface, from the first creatures
// to the purchase that ends it, a full epoch and a planet grown past it, and its markers'
// fingers, which stay on their side of the target while they bob.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/state/PlayerData.h"
#include "game/ui/BuyCreatureTutorial.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/TutorialMarker.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

using Facts = BuyCreatureTutorial::Facts;
using Decision = BuyCreatureTutorial::Decision;

struct RuleCase {
  const char* name;
  Facts facts;
  Decision expected;
};

constexpr Decision kNothing{};
constexpr Decision kShop{true, false, false};
constexpr Decision kIdle{false, true, false};
constexpr Decision kStop{false, false, true};

// Facts: found, bought with coins, coins enough, room in the first creature's epoch.
const RuleCase kRule[] = {
    {"ThreeFoundIsTooEarly", {3, false, true, true}, kNothing},
    {"ThreeFoundPoorIsTooEarly", {3, false, false, true}, kNothing},
    {"FourFoundWithCoinsShowsTheShop", {4, false, true, true}, kShop},
    {"FiveFoundWithCoinsShowsTheShop", {5, false, true, true}, kShop},
    {"SixFoundWithCoinsShowsTheShop", {6, false, true, true}, kShop},
    {"SevenFoundStopsForGood", {7, false, true, true}, kStop},
    {"SevenFoundPoorStopsForGood", {7, false, false, true}, kStop},
    {"FourFoundPoorRunsTheIdleHint", {4, false, false, true}, kIdle},
    {"SixFoundPoorRunsTheIdleHint", {6, false, false, true}, kIdle},
    {"AFullEpochShowsNoShopMarker", {5, false, true, false}, kNothing},
    {"AFullEpochPoorStillRunsTheIdleHint", {5, false, false, false}, kIdle},
    {"BoughtOnceWithCoinsIsDone", {5, true, true, true}, kNothing},
    {"BoughtOnceAndPoorIsDone", {4, true, false, true}, kNothing},
    {"BoughtAtSixIsDone", {6, true, true, true}, kNothing},
};

class BuyHintRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BuyHintRule, Decides) {
  const RuleCase& c = GetParam();
  Decision d = BuyCreatureTutorial::Decide(c.facts);
  EXPECT_EQ(d.shopMarker, c.expected.shopMarker);
  EXPECT_EQ(d.idleHint, c.expected.idleHint);
  EXPECT_EQ(d.stopListening, c.expected.stopListening);
}

INSTANTIATE_TEST_SUITE_P(Table, BuyHintRule, ::testing::ValuesIn(kRule),
                         [](const auto& info) { return std::string(info.param.name); });

class BuyCreatureTutorialTest : public UITest {
 protected:
  UICore& BuildGame() {
    NewGame();
    UICore& core = Build({Entry("game", "UIGame", false, AnimationType::Simple),
                          Entry("creatures", "UICreatures"), Entry("noSpace", "UINoSpace"),
                          Entry("bank", "UIBank"), Entry("adsLoading", "UIAdsLoading", false)});
    core.SetState(UIState::Game);
    Frame();
    return core;
  }
  PlanetSave& Planet() { return *player->PlanetsSave.CurrentPlanet(); }
  // The first `n` creatures of the first epoch found (none of them on the board).
  void Found(int n) {
    for (int id = 1; id <= n; ++id)
      if (std::find(Planet().collection.begin(), Planet().collection.end(), id) ==
          Planet().collection.end())
        Planet().collection.push_back(id);
    player->CallOnChanged();
  }
  void GiveCoinsForTheFirstCreature() {
    player->AddMoney(MoneyType::Soft, Planet().GetCreatureSoftPriceWithMultiplayer(1).priceValue);
  }
  BuyCreatureTutorial& Hint() { return *ui->buyCreatureTutorial; }
  bool ShopMarker() { return Hint().buyTutorialMarker->ActiveSelf(); }
  bool RowPointer() { return ui->creatures->itemsByCreature.at(1)->buyTutorialHand->ActiveSelf(); }
};

TEST_F(BuyCreatureTutorialTest, TheShopMarkerSitsOnTheShopButtonAndTheTapMarkerOverTheBoard) {
  UICore& core = BuildGame();
  ASSERT_NE(core.buyCreatureTutorial, nullptr);
  EXPECT_EQ(Hint().buyTutorialMarker->Parent(), &core.game->creaturesBtn->GetNode());
  EXPECT_EQ(Hint().tapTutorialMarker->Parent(), &Hint().GetNode());
  EXPECT_FALSE(ShopMarker());
  EXPECT_FALSE(Hint().tapTutorialMarker->ActiveSelf());
}

TEST_F(BuyCreatureTutorialTest,
       CoinsForTheFirstCreatureWithFourFoundPointAtTheShopUntilItIsBought) {
  BuildGame();
  Found(3);
  GiveCoinsForTheFirstCreature();
  EXPECT_FALSE(ShopMarker());
  Found(4);
  EXPECT_TRUE(ShopMarker());
  EXPECT_TRUE(RowPointer());
  EXPECT_TRUE(Hint().enoughMoney);
  ui->creatures->Show();
  ui->creatures->itemsByCreature.at(1)->softBtn->Press();
  ASSERT_EQ(Planet().GetCreaturePurchasesSoft(1), 1);
  EXPECT_FALSE(ShopMarker());
  EXPECT_FALSE(RowPointer());
  // Bought once on this planet: more coins do not bring the hint back.
  GiveCoinsForTheFirstCreature();
  GiveCoinsForTheFirstCreature();
  EXPECT_FALSE(ShopMarker());
  EXPECT_FALSE(Hint().IdleHintRunning());
}

TEST_F(BuyCreatureTutorialTest, AFullFirstEpochHidesTheShopMarkerUntilThereIsRoom) {
  BuildGame();
  Found(5);
  while (UIHooks::EntitiesInEpochOfSave(1) < UIHooks::MAX_CREATURES) Planet().AddCreature(1);
  GiveCoinsForTheFirstCreature();
  EXPECT_FALSE(ShopMarker());
  EXPECT_FALSE(RowPointer());
  Planet().creatures.pop_back();
  player->CallOnChanged();
  EXPECT_TRUE(ShopMarker());
}

TEST_F(BuyCreatureTutorialTest, ShortOfCoinsTheIdleHintCountsUntouchedTimeAndATouchStartsAgain) {
  BuildGame();
  Found(5);
  EXPECT_FALSE(ShopMarker());
  ASSERT_TRUE(Hint().IdleHintRunning());
  for (int i = 0; i < 7; ++i) Hint().Step(0.5f, false);
  EXPECT_FLOAT_EQ(Hint().timeWithoutTouches, 3.5f);
  Hint().Step(0.5f, true);
  EXPECT_FLOAT_EQ(Hint().timeWithoutTouches, 0.0f);
  EXPECT_FALSE(Hint().tapTutorialMarker->ActiveSelf());
  // Coins enough: the idle hint gives way to the shop marker.
  GiveCoinsForTheFirstCreature();
  EXPECT_FALSE(Hint().IdleHintRunning());
  EXPECT_TRUE(ShopMarker());
}

TEST_F(BuyCreatureTutorialTest, APlanetPastSixCreaturesEndsTheHintForTheRun) {
  BuildGame();
  Found(5);
  GiveCoinsForTheFirstCreature();
  ASSERT_TRUE(ShopMarker());
  Found(7);
  EXPECT_FALSE(ShopMarker());
  EXPECT_FALSE(RowPointer());
  EXPECT_FALSE(Hint().Listening());
  // It no longer listens: a planet that seemed young again would not bring it back.
  Planet().collection.resize(5);
  player->CallOnChanged();
  EXPECT_FALSE(ShopMarker());
}

TEST_F(BuyCreatureTutorialTest, AnEventPlanetShowsNoHint) {
  BuildGame();
  Found(5);
  GiveCoinsForTheFirstCreature();
  ASSERT_TRUE(ShopMarker());
  const GameEventData& event = data->GameEvents.gameEvents.front();
  int eventPlanet = 0;
  for (const PlanetData& p : data->Planets.planets)
    if (p.isEvent) eventPlanet = p.id;
  ASSERT_NE(eventPlanet, 0);
  player->PlanetsSave.AddPlanet(eventPlanet, false, event.eventEpochId);
  player->PlanetsSave.SetCurrentPlanet(eventPlanet);
  player->CallOnChanged();
  EXPECT_FALSE(ShopMarker());
  EXPECT_FALSE(Hint().IdleHintRunning());
}

struct MarkerCase {
  const char* name;
  TutorialMarker::From from;
  // The fingertip's offset from the target along its one axis, +1 or -1 per unit of reach.
  float x, y;
};

const MarkerCase kMarkers[] = {
    {"FromBelowPointsUp", TutorialMarker::From::Below, 0, -1},
    {"FromAbovePointsDown", TutorialMarker::From::Above, 0, 1},
    {"FromTheLeftPointsRight", TutorialMarker::From::Left, -1, 0},
    {"FromTheRightPointsLeft", TutorialMarker::From::Right, 1, 0},
};

class TutorialMarkerSides : public UITest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(TutorialMarkerSides, TheFingertipBobsOnItsSideWithinReachAndFadesInOnEveryShow) {
  const MarkerCase& c = GetParam();
  engine::Node* parent = UIStyle::Ui(&scenes.SceneRoot(), "Target");
  constexpr float kReach = 50;
  TutorialMarker* marker = TutorialMarker::Build(*parent, "Marker", c.from, {100, 100}, kReach);
  EXPECT_FALSE(marker->GetNode().ActiveSelf());
  marker->GetNode().SetActive(true);
  float nearest = 1e9f, farthest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    marker->Step(1.0f / 60);
    engine::Vec2 tip = marker->FingertipOffset();
    // On its axis only, and on its own side of the target.
    float along = tip.x * c.x + tip.y * c.y;
    EXPECT_FLOAT_EQ(tip.x * c.y + tip.y * c.x, 0.0f);
    nearest = std::min(nearest, along);
    farthest = std::max(farthest, along);
  }
  EXPECT_GE(nearest, kReach - 0.01f);
  EXPECT_LE(farthest, kReach + 16.01f);
  EXPECT_GT(farthest - nearest, 8.0f);  // it does bob
  EXPECT_FLOAT_EQ(marker->group->alpha, 1.0f);
  marker->GetNode().SetActive(false);
  marker->GetNode().SetActive(true);
  EXPECT_FLOAT_EQ(marker->group->alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialMarkerSides, ::testing::ValuesIn(kMarkers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
