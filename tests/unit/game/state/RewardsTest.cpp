/*
 * Hands a fresh player one reward at a time through Rewards::Take and compares the player, the
 * analytics log and the recorded board with what that reward should leave behind. The fixture
 * starts a new game and replaces the board hook with one that writes creature ids to a list, so a
 * test can tell creatures sent to the board from those stored on the planet. Tests set further
 * hooks for the screen, income speed or epoch just before the Take that reads them. The player's
 * Version serves as a count of change notifications, so its exact value shows whether a reward
 * notified, and how often.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "game/state/Rewards.h"

using statetest::StateTest;

namespace {

Reward Make(RewardType type, const char* value = "", int valueInt = 0) {
  Reward r;
  r.type = type;
  r.valueStr = value;
  // An empty text leaves the amount at BigInt's default, which suits kinds such as NoAds that
  // carry none; valueStr is set either way.
  if (*value) r.value = BigInt::Parse(value);
  r.valueInt = valueInt;
  return r;
}

class RewardsTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    NewGame();
    // Ids are kept in order of arrival, and a request to put the creature in a box fails the test.
    StateHooks::Get().AddCreatureRandomPosition = [this](int id, bool inBox) {
      board.push_back(id);
      EXPECT_FALSE(inBox);
    };
  }
  // Looked up anew on each call, so after SetCurrentPlanet the same expression means the new
  // planet.
  PlanetSave& Current() { return *player->PlanetsSave.CurrentPlanet(); }
  std::vector<int> board;
};

TEST_F(RewardsTest, CoinsAreAddedWithoutAnalytics) {
  EXPECT_TRUE(Rewards::Take(Make(RewardType::MoneySoft, "250"), "chest"));
  EXPECT_EQ(player->MoneySoft, BigInt(250));
  EXPECT_TRUE(analytics.Named("hard").empty());
  EXPECT_EQ(player->Version, 1);
}

TEST_F(RewardsTest, GemsAreAddedAndReportedWithTheScreenAndSource) {
  StateHooks::Get().CurrentGameScreen = [] { return GameScreen::missions; };
  Rewards::Take(Make(RewardType::MoneyHard, "12"), "mission_1");
  EXPECT_EQ(player->MoneyHard, BigInt(12));
  // The second argument is the screen, the third the source passed to Take, the fourth the amount
  // as text.
  EXPECT_EQ(analytics.Named("hard").at(0).args,
            (std::vector<std::string>{"empty", "missions", "mission_1", "12"}));
}

TEST_F(RewardsTest, GemsWithoutAWindowManagerComeFromTheEmptyScreen) {
  Rewards::Take(Make(RewardType::MoneyHard, "3000000000"), "shop");
  // Three billion does not fit a signed 32-bit int, so the amount has to travel as a BigInt.
  EXPECT_EQ(player->MoneyHard, BigInt::Parse("3000000000"));
  EXPECT_EQ(analytics.Named("hard").at(0).args.at(1), "empty");
}

TEST_F(RewardsTest, NoAdsTakenTwiceStaysOnWithoutANotification) {
  Rewards::Take(Make(RewardType::NoAds), "shop");
  Rewards::Take(Make(RewardType::NoAds), "shop");
  // The reward sets a flag rather than counting: two purchases still give 1.
  EXPECT_EQ(player->NoAds, 1);
  EXPECT_EQ(player->Version, 0);
}

TEST_F(RewardsTest, CoinsBySoftSpeedUseTheBoardIncomeOrOne) {
  Rewards::Take(Make(RewardType::MoneySoftBySoftSpeed, "60"), "welcome");
  EXPECT_EQ(player->MoneySoft, BigInt(60));
  StateHooks::Get().MoneySoftSpeed = [] { return BigInt(7); };
  Rewards::Take(Make(RewardType::MoneySoftBySoftSpeed, "60"), "welcome");
  // The amount is seconds times income. Without a speed hook the speed counts as 1, giving 60; at
  // 7 a second the next 60 seconds add 420, for 480 in total.
  EXPECT_EQ(player->MoneySoft, BigInt(60 + 420));
}

// Planet 101 is current, yet 5, the highest id collected on planet 1, goes to planet 1. It is
// stored in both creatures and creaturesInBox, and the current planet is refreshed exactly once.
TEST_F(RewardsTest, MaxCreatureRewardsTheLastNormalPlanetEvenFromAnEventPlanet) {
  int rebuilt = 0;
  StateHooks::Get().UpdateCurrentPlanet = [&] { ++rebuilt; };
  Current().collection = {1, 2, 5};
  player->PlanetsSave.AddPlanet(101);
  player->PlanetsSave.SetCurrentPlanet(101);
  Rewards::Take(Make(RewardType::MaxCreature), "chest");
  PlanetSave& first = *player->PlanetsSave.GetPlanet(1);
  EXPECT_EQ(first.creatures, std::vector<int>{5});
  EXPECT_EQ(*first.creaturesInBox, std::vector<int>{5});
  EXPECT_TRUE(player->PlanetsSave.GetPlanet(101)->creatures.empty());
  EXPECT_EQ(rebuilt, 1);
}

TEST_F(RewardsTest, MaxCreatureWithAnEmptyCollectionGivesNothing) {
  Rewards::Take(Make(RewardType::MaxCreature), "chest");
  EXPECT_TRUE(Current().creatures.empty());
}

TEST_F(RewardsTest, VipHasNoEffect) {
  Rewards::Take(Make(RewardType::Vip), "shop");
  EXPECT_EQ(player->Version, 0);
}

// Creature 7 belongs to epoch 2 and 3 is the last one collected, so neither may be drawn for epoch
// 1. If 3 were an equally likely third choice, 40 draws would miss it with odds of (2/3)^40, about
// one in ten million.
TEST_F(RewardsTest, RandomCreatureComesFromTheSelectedEpochAndNotTheNewestWhenOthersExist) {
  Current().collection = {1, 2, 7, 3};
  StateHooks::Get().SelectedEpochId = [] { return 1; };
  for (int i = 0; i < 40; ++i)
    Rewards::Take(Make(RewardType::RandomCreatureFromCurrentEpoch), "ad");
  // Without this count, an empty board would let the loop below pass with nothing checked.
  ASSERT_EQ(board.size(), 40u);
  for (int id : board) EXPECT_TRUE(id == 1 || id == 2) << id;
  board.clear();
  // Epoch 2 has only the newest creature, which counts when it is the first one found.
  StateHooks::Get().SelectedEpochId = [] { return 2; };
  Current().collection = {1, 7};
  Rewards::Take(Make(RewardType::RandomCreatureFromCurrentEpoch), "ad");
  EXPECT_EQ(board, std::vector<int>{7});
}

// Epoch 3 has no creature in the collection {1, 2}, so there is nothing to draw from and the
// reward must not fall back to another epoch.
TEST_F(RewardsTest, RandomCreatureOfAnEpochWithoutCreaturesHereAddsNothing) {
  Current().collection = {1, 2};
  StateHooks::Get().SelectedEpochId = [] { return 3; };
  Rewards::Take(Make(RewardType::RandomCreatureFromCurrentEpoch), "ad");
  EXPECT_TRUE(board.empty());
}

struct BoosterCase {
  RewardType kind;
  BoosterType booster;
};

class BoosterRewards : public RewardsTest, public ::testing::WithParamInterface<BoosterCase> {};

// The second reward extends the running timer instead of starting another: 90 + 30 = 120 seconds
// on a single timer.
TEST_P(BoosterRewards, BoosterRewardsAddTheirSeconds) {
  Rewards::Take(Make(GetParam().kind, "", 90), "chest");
  Rewards::Take(Make(GetParam().kind, "", 30), "chest");
  PlayerTimers& t = player->Timers;
  int id = 0;
  switch (GetParam().booster) {
    case BoosterType::Income:
      id = t.incomeBoosterTimerId;
      break;
    case BoosterType::IncomeX4:
      id = t.incomeX4BoosterTimerId;
      break;
    case BoosterType::CreaturesDiscount:
      id = t.discountBoosterTimerId;
      break;
    case BoosterType::BubbleTime:
      id = t.bubbleBoosterTimerId;
      break;
  }
  // Stops here when the booster's id leads to no timer, since the next line dereferences the
  // result.
  ASSERT_NE(t.GetTimerById(id), nullptr);
  EXPECT_EQ(t.GetTimerById(id)->SecondsLeft(), 120);
  EXPECT_EQ(t.timers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoosterRewards,
    ::testing::Values(BoosterCase{RewardType::BoosterIncomeX2, BoosterType::Income},
                      BoosterCase{RewardType::BoosterIncomeX4, BoosterType::IncomeX4},
                      BoosterCase{RewardType::BoosterCreaturesDiscount,
                                  BoosterType::CreaturesDiscount}));

struct SpinsRewardCase {
  int start;
  int valueInt;
  int expected;
};

class SpinsRewards : public RewardsTest, public ::testing::WithParamInterface<SpinsRewardCase> {};

TEST_P(SpinsRewards, SpinsStayWithinTheLimits) {
  player->SpinsNumber = GetParam().start;
  Rewards::Take(Make(RewardType::Spins, "", GetParam().valueInt), "slots");
  EXPECT_EQ(player->SpinsNumber, GetParam().expected);
}

// Both limits and the open middle: 3 - 5 = -2 is raised to 0, 3 + 5 = 8 passes unchanged, and 19 +
// 5 = 24 is cut to the starting maximum of 20.
INSTANTIATE_TEST_SUITE_P(Table, SpinsRewards,
                         ::testing::Values(SpinsRewardCase{3, -5, 0}, SpinsRewardCase{3, 5, 8},
                                           SpinsRewardCase{19, 5, 20}));

// Offset 1 steps back from 4 to 3. Offset 10 reaches past the start of the list and stops at the
// oldest creature, 1.
TEST_F(RewardsTest, CollectionCreatureWithOffsetCountsFromTheNewest) {
  Current().collection = {1, 2, 3, 4};
  Rewards::Take(Make(RewardType::CreatureFromCollectionWithOffset, "", 1), "chest");
  Rewards::Take(Make(RewardType::CreatureFromCollectionWithOffset, "", 10), "chest");
  EXPECT_EQ(board, (std::vector<int>{3, 1}));
}

// With 1 to 6 collected the reward is 4, since the shop's newest offer trails the newest creature
// found. An empty collection gives nothing.
TEST_F(RewardsTest, LastShopCreatureIsTheNewestOffered) {
  Current().collection = {1, 2, 3, 4, 5, 6};
  Rewards::Take(Make(RewardType::LastShopCreature), "chest");
  EXPECT_EQ(board, std::vector<int>{4});
  board.clear();
  Current().collection.clear();
  Rewards::Take(Make(RewardType::LastShopCreature), "chest");
  EXPECT_TRUE(board.empty());
}

TEST_F(RewardsTest, FirstCreatureOfferGivesTheRequestedCreatureSixTimes) {
  Rewards::Take(Make(RewardType::FirstCreatureOffer), "offer", 3);
  // Parentheses matter here: they build six copies of 3, where braces would build the two-element
  // list {6, 3}.
  EXPECT_EQ(board, std::vector<int>(6, 3));
}

// Only the missing ids 3 to 9 are added, so 1 and 2 are not doubled. Two creatures of the highest
// id reach the board, and the whole offer counts as one change.
TEST_F(RewardsTest, SkipEpochsOfferOpensTheFirstTwoEpochs) {
  Current().collection = {1, 2};
  Rewards::Take(Make(RewardType::SkipEpochsOffer), "offer");
  EXPECT_EQ(Current().collection, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Current().epochs, (std::vector<int>{1, 2}));
  EXPECT_EQ(board, (std::vector<int>{9, 9}));
  EXPECT_EQ(player->Version, 1);
}

// The offers add up: 20 + 5 = 25, then 25 + 10 = 35. Each also fills the spins to the new maximum,
// and the first is seen to clear the used count.
TEST_F(RewardsTest, SpinsOffersRaiseTheMaximumAndFillIt) {
  player->SpinsNumber = 2;
  player->SpinsUsed() = 9;
  Rewards::Take(Make(RewardType::SpinsOffer1), "offer");
  EXPECT_EQ(player->MaxSpinsNumber(), 25);
  EXPECT_EQ(player->SpinsNumber, 25);
  EXPECT_EQ(player->SpinsUsed(), 0);
  Rewards::Take(Make(RewardType::SpinsOffer2), "offer");
  EXPECT_EQ(player->MaxSpinsNumber(), 35);
  EXPECT_EQ(player->SpinsNumber, 35);
}

TEST_F(RewardsTest, EventMoneyGoesToTheCurrentEventPlanetAndIsRefusedOnANormalOne) {
  Rewards::Take(Make(RewardType::MoneyEventSoft, "40"), "event");
  EXPECT_EQ(Current().eventMoneySoft, BigInt(0));
  player->PlanetsSave.AddPlanet(101);
  player->PlanetsSave.SetCurrentPlanet(101);
  Rewards::Take(Make(RewardType::MoneyEventSoft, "40"), "event");
  EXPECT_EQ(Current().eventMoneySoft, BigInt(40));
}

// With the hook empty, the six creatures are stored on the planet and also listed in its box, so
// they are not lost while no board exists.
TEST_F(RewardsTest, WithoutABoardCreaturesWaitInTheBox) {
  StateHooks::Get().AddCreatureRandomPosition = nullptr;
  Rewards::Take(Make(RewardType::FirstCreatureOffer), "offer", 2);
  EXPECT_EQ(Current().creatures.size(), 6u);
  EXPECT_EQ(Current().creaturesInBox->size(), 6u);
}

}  // namespace
