// The main screen's unlocks and badges, and the creature shop's prices and purchases with the
// no-space and not-enough-money notices.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UINotEnoughMoney.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// The flag read belongs to the button's parent node, not the button itself, because locking a
// button hides the whole slot around it. The button must therefore have a parent.
bool ShownSlot(engine::Button* b) {
  return b->GetNode().Parent()->ActiveSelf();
}

class UIGameTest : public UITest {
 protected:
  // The new game comes first, so the windows are built over an existing player record. Discoveries
  // made after this call reach the windows as changes. A test that wants creatures owned from the
  // start must add them between NewGame and Build itself.
  UICore& BuildGame() {
    NewGame();
    return Build({Entry("game", "UIGame", false, AnimationType::Simple),
                  Entry("creatures", "UICreatures"), Entry("noSpace", "UINoSpace"),
                  Entry("notEnoughHardMoney", "UINotEnoughMoney"), Entry("bank", "UIBank"),
                  Entry("adsLoading", "UIAdsLoading", false), Entry("quit", "UIQuit")});
  }
  PlanetSave& Planet() { return *player->PlanetsSave.CurrentPlanet(); }
  // Adds the whole batch before raising the change by hand, so listeners to that notice see the
  // final collection. Needs a game in progress, since both the planet and the notice come from the
  // player.
  void Discover(std::initializer_list<int> ids) {
    for (int id : ids) Planet().AddCreature(id);
    player->CallOnChanged();
  }
  // Works only after Build has set ui. An id without a row makes at() throw, which fails the test
  // instead of handing back a null row.
  CreaturesBankItem* Row(int id) { return ui->creatures->itemsByCreature.at(id); }
};

TEST_F(UIGameTest, OnPlanetOneWithAnEmptyCollectionTheBigButtonsAreLocked) {
  UICore& core = BuildGame();
  core.SetState(UIState::Game);
  EXPECT_FALSE(ShownSlot(core.game->creaturesBtn));
  EXPECT_FALSE(ShownSlot(core.game->boostersBtn));
  EXPECT_FALSE(ShownSlot(core.game->mapBtn));
}

// No state is set here, unlike in the locked case, so the slots have to open from the change
// notice that Discover raises.
TEST_F(UIGameTest, TheButtonsUnlockWithTheirCreatures) {
  UICore& core = BuildGame();
  Discover({1, 2, 3, 4, 5});
  EXPECT_TRUE(ShownSlot(core.game->creaturesBtn));
  EXPECT_TRUE(ShownSlot(core.game->boostersBtn));  // creature 4 opens the boosters
  EXPECT_TRUE(ShownSlot(core.game->mapBtn));       // creature 5 opens the map
}

TEST_F(UIGameTest, NothingOwnedAtStartRaisesABadge) {
  NewGame();
  // These creatures go in before Build, so the window meets them as already owned. The same kind
  // of addition after Build counts as news and raises the badge, as the next test shows.
  Planet().AddCreature(1);
  Planet().AddCreature(2);
  Planet().AddCreature(3);
  Build({Entry("game", "UIGame", false, AnimationType::Simple)});
  EXPECT_FALSE(ui->game->attentionCreatures->ActiveSelf());
  EXPECT_FALSE(ui->game->attentionBoosters->ActiveSelf());
}

TEST_F(UIGameTest, ANewShopEntryRaisesTheCreaturesBadgeUntilTheShopIsOpened) {
  UICore& core = BuildGame();
  core.SetState(UIState::Game);
  Discover({1, 2});
  EXPECT_TRUE(core.game->attentionCreatures->ActiveSelf());
  // Pressing the button does two things at once: it opens the shop and marks the present offers as
  // seen, which puts the badge out.
  core.game->creaturesBtn->Press();
  EXPECT_FALSE(core.game->attentionCreatures->ActiveSelf());
  EXPECT_TRUE(core.creatures->Active());
  player->CallOnChanged();  // nothing new for sale: the badge stays out
  EXPECT_FALSE(core.game->attentionCreatures->ActiveSelf());
  // Discovering creature 3 puts creature 2 on sale, so there is an offer the player has not seen
  // and the badge returns.
  Discover({3});
  EXPECT_TRUE(core.game->attentionCreatures->ActiveSelf());
}

TEST_F(UIGameTest, TheShopShowsOnlyWhatThePlanetOffersAndTheAdOnTheHighestRow) {
  UICore& core = BuildGame();
  Discover({1, 2, 3});  // creatures 1 and 2 are on sale
  core.creatures->Show();
  EXPECT_TRUE(Row(1)->GetNode().ActiveSelf());
  EXPECT_TRUE(Row(2)->GetNode().ActiveSelf());
  // The highest discovered creature is not for sale itself: with 1, 2 and 3 discovered, the offers
  // stop at 2. Row 2 is then the highest visible one and carries the ad button.
  EXPECT_FALSE(Row(3)->GetNode().ActiveSelf());
  EXPECT_FALSE(Row(1)->adsBtn->GetNode().ActiveSelf());
  EXPECT_TRUE(Row(2)->adsBtn->GetNode().ActiveSelf());
}

TEST_F(UIGameTest, WithNoAdPurchasesAllowedNoAdButtonShows) {
  // Set before the windows are built, so the limit of zero is in force from the first time the
  // shop is filled.
  data->Gameplay.adsCreaturePurchasesPerSession = 0;
  UICore& core = BuildGame();
  Discover({1, 2, 3});
  core.creatures->Show();
  for (CreaturesBankItem* row : core.creatures->items)
    EXPECT_FALSE(row->adsBtn->GetNode().ActiveSelf());
}

TEST_F(UIGameTest, ABuyWithCoinsSpendsPlacesTheCreatureAndRaisesTheNextPrice) {
  UICore& core = BuildGame();
  Discover({1, 2});
  core.creatures->Show();
  const Price before = Planet().GetCreatureSoftPriceWithMultiplayer(1);
  // Funds for exactly one hundred purchases at the starting price. One buy must leave ninety-nine,
  // which also relies on a new game starting with no coins.
  player->AddMoney(MoneyType::Soft, before.priceValue * BigInt(100));
  const size_t onBoard = Planet().creatures.size();
  Row(1)->softBtn->Press();
  EXPECT_EQ(player->MoneySoft, before.priceValue * BigInt(99));
  EXPECT_EQ(Planet().creatures.size(), onBoard + 1);
  EXPECT_EQ(Planet().GetCreaturePurchasesSoft(1), 1);
  // The price factor is a whole number: 1.15 to the power of the purchases, cut, doubles at 5.
  for (int i = 0; i < 4; ++i) Row(1)->softBtn->Press();
  // The cut factor stays 1 up to four purchases (1.15^4 is about 1.75) and becomes 2 at five
  // (about 2.01). All five buys here cost the starting price, and the sixth would cost double.
  EXPECT_EQ(Planet().GetCreaturePurchasesSoft(1), 5);
  EXPECT_GT(Planet().GetCreatureSoftPriceWithMultiplayer(1).priceValue, before.priceValue);
  // The label has to follow the purchase without the shop being reopened, and in the same money
  // format.
  EXPECT_EQ(Row(1)->softPriceField->GetText(),
            NUtils::FormatMoney(Planet().GetCreatureSoftPriceWithMultiplayer(1).priceValue));
}

// The board is filled through the save, not the shop, so no purchases are counted and the price is
// still the starting one. The loop ends because each added creature 1 raises the count for epoch
// 1.
TEST_F(UIGameTest, ABuyOnAFullBoardSpendsNothingAndShowsTheNoSpaceNotice) {
  UICore& core = BuildGame();
  Discover({1, 2});
  while (UIHooks::EntitiesInEpochOfSave(1) < UIHooks::MAX_CREATURES) Planet().AddCreature(1);
  core.creatures->Show();
  const Price before = Planet().GetCreatureSoftPriceWithMultiplayer(1);
  // Exactly one price's worth of coins makes the buy affordable, so only the lack of space can
  // refuse it.
  player->AddMoney(MoneyType::Soft, before.priceValue);
  Row(1)->softBtn->Press();
  EXPECT_EQ(player->MoneySoft, before.priceValue);
  EXPECT_TRUE(core.noSpace->Active());
  EXPECT_EQ(core.noSpace->epochId, 1);
  EXPECT_EQ(Planet().GetCreatureSoftPriceWithMultiplayer(1).priceValue, before.priceValue);
}

TEST_F(UIGameTest, OkOnTheNoSpaceNoticeClosesShopAndNoticeThenShowsTheFullEpoch) {
  UICore& core = BuildGame();
  int selected = 0;
  UIHooks::Get().SelectEpoch = [&](int epoch, bool) { selected = epoch; };
  core.creatures->Show();
  core.noSpace->Show(3);
  core.noSpace->okBtn->Press();
  // Twenty frames of 0.01 s give 0.2 s of game time for the windows to close and the epoch to be
  // selected. Checking straight after the press would be too early to rely on.
  for (int i = 0; i < 20; ++i) Frame(0.01f);
  EXPECT_FALSE(core.creatures->Active());
  EXPECT_FALSE(core.noSpace->Active());
  EXPECT_EQ(selected, 3);
}

TEST_F(UIGameTest, ShortCoinsOpenTheShopAndShortGemsTheGemNotice) {
  UICore& core = BuildGame();
  Discover({1, 2});
  core.creatures->Show();
  // The player has no money of either kind. Missing coins change the interface state to the bank,
  // while missing gems, below, open a notice window.
  Row(1)->softBtn->Press();
  EXPECT_EQ(core.state(), UIState::BankSoft);
  Row(1)->hardBtn->Press();
  EXPECT_TRUE(core.notEnoughHardMoney->Active());
}

TEST_F(UIGameTest, AnAdPurchaseAddsTheCreatureWithoutSpendingOrRaisingThePrice) {
  UICore& core = BuildGame();
  UIHooks::Get().IsRewardedReady = [] { return true; };
  // Stands in for a video watched to the end: the reward runs inside the call, so its effects can
  // be checked right after the press.
  UIHooks::Get().ShowRewarded = [](const std::string&, std::function<void()> reward) {
    if (reward) reward();
  };
  Discover({1, 2, 3});
  core.creatures->Show();
  const Price before = Planet().GetCreatureSoftPriceWithMultiplayer(2);
  const size_t onBoard = Planet().creatures.size();
  Row(2)->adsBtn->Press();
  EXPECT_EQ(Planet().creatures.size(), onBoard + 1);
  // The counter is static, shared by all rows and not tied to one window. Expecting exactly 1
  // holds only if it is zero when the test starts.
  EXPECT_EQ(CreaturesBankItem::adsPurchases, 1);
  EXPECT_EQ(Planet().GetCreatureSoftPriceWithMultiplayer(2).priceValue, before.priceValue);
}

TEST_F(UIGameTest, AfterTheAdLimitReopeningTheShopStillHidesTheAdButton) {
  data->Gameplay.adsCreaturePurchasesPerSession = 1;
  UICore& core = BuildGame();
  UIHooks::Get().IsRewardedReady = [] { return true; };
  UIHooks::Get().ShowRewarded = [](const std::string&, std::function<void()> reward) { reward(); };
  Discover({1, 2, 3});
  core.creatures->Show();
  // Stops the test here if the button is missing, since the later checks for a hidden button would
  // then prove nothing.
  ASSERT_TRUE(Row(2)->adsBtn->GetNode().ActiveSelf());
  Row(2)->adsBtn->Press();
  EXPECT_FALSE(Row(2)->adsBtn->GetNode().ActiveSelf());
  // Showing the shop again refreshes its rows, and that path must respect the used-up limit as
  // well as the refresh after the purchase does.
  core.creatures->Hide();
  core.creatures->Show();
  EXPECT_FALSE(Row(2)->adsBtn->GetNode().ActiveSelf());
}

TEST_F(UIGameTest, WithoutAnAdLayerTheVideoWindowSaysNoneIsAvailableAndGrantsNothing) {
  UICore& core = BuildGame();
  bool rewarded = false;
  core.adsLoading->ShowAds([&] { rewarded = true; }, "monster", "x");
  EXPECT_TRUE(core.adsLoading->Active());
  EXPECT_TRUE(core.adsLoading->closeButton->ActiveSelf());
  // Three hundred steps of 0.02 s make six seconds of waiting. Without a video the progress must
  // stop at 0.8 at most, so the bar never looks finished.
  for (int i = 0; i < 300; ++i) core.adsLoading->Step(0.02f, 1.0f);
  EXPECT_LE(core.adsLoading->progress, 0.8f);
  // Closing the window must drop the callback, not run it: rewarded is still false afterwards.
  core.adsLoading->Close();
  EXPECT_FALSE(core.adsLoading->Active());
  EXPECT_FALSE(rewarded);
}

TEST_F(UIGameTest, EachWatchedVideoOfTheGemNoticeAddsTheRewardAndTheNoticeStaysOpen) {
  UICore& core = BuildGame();
  UIHooks::Get().IsRewardedReady = [] { return true; };
  UIHooks::Get().ShowRewarded = [](const std::string&, std::function<void()> reward) { reward(); };
  core.notEnoughHardMoney->Show();
  const BigInt reward = data->AppStore.hardAdsBonusReward.value;
  // Each press pays within the call, so the second one needs no frame in between. Twice the reward
  // in total shows that the first payment did not use up the offer.
  core.notEnoughHardMoney->adsBtn->Press();
  core.notEnoughHardMoney->adsBtn->Press();
  EXPECT_EQ(player->MoneyHard, reward * BigInt(2));
  EXPECT_TRUE(core.notEnoughHardMoney->Active());
}

}  // namespace
