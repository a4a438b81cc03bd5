// The shop window (boosters, free gems, products) and the coin-booster offer: where the page
// opens, one booster purchase path with its analytics and its extension of a running booster,
// the shortfall routes, product values, and the coin-booster variants fixed when it opens.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/numbers/NUtils.h"
#include "game/state/BoosterShop.h"
#include "game/state/PlayerData.h"
#include "game/ui/CoinsBoosterButton.h"
#include "game/ui/InGameProductButton.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICoinsBooster.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Runs the shop page and the coin-booster offer on a small price table of its own, so that each
// balance and timer can be worked out by hand. PriceOf and RewardOf fill that table in the
// fixture's SetUp, and BuildShop then starts a game and builds the windows over it. Tests give the
// player money, press a row or product, and read the result from the player's balances, the
// booster timers and the recorded analytics. Rewarded videos go through hooks set by Videos, which
// pay at once or keep the reward for later.
Price PriceOf(MoneyType type, int amount) {
  Price p;
  p.priceType = type;
  p.priceValue = BigInt(amount);
  p.priceValueStr = std::to_string(amount);
  return p;
}

// Money rewards use value and spins use valueInt, so ten spins are written as
// RewardOf(RewardType::Spins, 0, 10).
Reward RewardOf(RewardType type, int value, int valueInt = 0) {
  Reward r;
  r.type = type;
  r.value = BigInt(value);
  r.valueInt = valueInt;
  return r;
}

// Leaves building the windows to each test, so that a test can put its hooks in place first.
class ShopTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The stock boosters are removed so that the prices and durations below are the only ones in
    // the table.
    data->AppStore.boosters.clear();
    for (auto [type, price, seconds] :
         {std::tuple{BoosterType::Income, PriceOf(MoneyType::Hard, 30), 14400},
          std::tuple{BoosterType::BubbleTime, PriceOf(MoneyType::Soft, 500), 7200},
          std::tuple{BoosterType::CreaturesDiscount, PriceOf(MoneyType::Hard, 20), 3600},
          std::tuple{BoosterType::IncomeX4, PriceOf(MoneyType::Hard, 60), 3600}}) {
      BoosterData b;
      b.boosterType = type;
      b.price = price;
      b.durationSeconds = seconds;
      data->AppStore.boosters.push_back(b);
    }
    // Init follows the refilling, so that whatever it prepares matches the boosters now in the
    // list.
    data->AppStore.Init();
    data->AppStore.hardAdsBonusReward = RewardOf(RewardType::MoneyHard, 5);
    auto product = [](const char* id, Price price, std::vector<Reward> rewards) {
      InGameProduct p;
      p.id = id;
      p.price = price;
      p.rewards = std::move(rewards);
      return p;
    };
    // Between them the products cover coins by income, a flat sum of coins, a pair of rewards
    // bought for coins, and spins bought for gems.
    data->AppStore.inGameProducts = {
        product("coins_hours", PriceOf(MoneyType::Hard, 10),
                {RewardOf(RewardType::MoneySoftBySoftSpeed, 1800)}),
        product("coins_flat", PriceOf(MoneyType::Hard, 5), {RewardOf(RewardType::MoneySoft, 2500)}),
        product("gems_for_coins", PriceOf(MoneyType::Soft, 1000),
                {RewardOf(RewardType::MoneyHard, 7), RewardOf(RewardType::Spins, 0, 3)}),
        product("spins", PriceOf(MoneyType::Hard, 15), {RewardOf(RewardType::Spins, 0, 10)}),
    };
  }

  UICore& BuildShop() {
    NewGame();
    WindowEntry bank = Entry("bank", "UIBank");
    // The page's order differs from the order in the table, so the buttons have to find their
    // products by id.
    bank.items = {"spins", "gems_for_coins", "coins_hours", "coins_flat"};
    return Build({Entry("game", "UIGame", false, AnimationType::Simple), bank,
                  Entry("coinsBooster", "UICoinsBooster"),
                  Entry("notEnoughHardMoney", "UINotEnoughMoney"),
                  Entry("adsLoading", "UIAdsLoading", false)});
  }
  // Finds the button by its product id and returns null if the page has none for it.
  InGameProductButton* Product(const std::string& id) {
    for (InGameProductButton* p : ui->bank->products)
      if (p->productId == id) return p;
    return nullptr;
  }
  // A few frames with the page laid out, as the screen does before drawing.
  void Settle() {
    // The scroll position depends on the sizes of the page and its content, so the layout has to
    // run before each frame and not just once at the end.
    for (int i = 0; i < 3; ++i) {
      engine::UISystem::Layout({540, 960});
      Frame();
    }
  }
  // Returns null when no timer has the id; the tests use that to show that a booster was never
  // started.
  PlayerTimer* Timer(int id) { return player->Timers.GetTimerById(id); }
  // Rewarded videos that are always ready; the reward is paid at once, or kept in `pending`.
  void Videos(std::vector<std::string>* placements = nullptr,
              std::function<void()>* pending = nullptr) {
    UIHooks::Get().IsRewardedReady = [] { return true; };
    // The lambda copies the two pointers and not what they point to, so a test's list and callback
    // must live as long as videos may be shown.
    UIHooks::Get().ShowRewarded = [placements, pending](const std::string& placement,
                                                        std::function<void()> reward) {
      if (placements) placements->push_back(placement);
      // With pending given, the reward is not run; the test calls it later, as if the video had
      // just ended.
      if (pending)
        *pending = std::move(reward);
      else if (reward)
        reward();
    };
  }
};

TEST(ShopScroll, EachStateOpensItsSection) {
  // Coins and boosters sit at the two ends of the page, with the gems at 0.59 between them.
  EXPECT_FLOAT_EQ(UIBank::ScrollPositionFor(UIState::BankSoft), 0.0f);
  EXPECT_FLOAT_EQ(UIBank::ScrollPositionFor(UIState::BankHard), 0.59f);
  EXPECT_FLOAT_EQ(UIBank::ScrollPositionFor(UIState::Boosters), 1.0f);
}

TEST_F(ShopTest, TheStatesOpenAndCloseThePageAndScrollItWhileOpen) {
  UICore& core = BuildShop();
  core.SetState(UIState::Boosters);
  EXPECT_TRUE(core.bank->Active());
  // The position is checked only once the frames have run, and with a small tolerance.
  Settle();
  EXPECT_NEAR(core.bank->scrollrect->NormalizedPosition().y, 1.0f, 0.01f);
  core.SetState(UIState::BankSoft);
  Settle();
  EXPECT_NEAR(core.bank->scrollrect->NormalizedPosition().y, 0.0f, 0.01f);
  core.SetState(UIState::BankHard);
  Settle();
  EXPECT_NEAR(core.bank->scrollrect->NormalizedPosition().y, 0.59f, 0.01f);
  core.bank->btnClose->Press();
  EXPECT_EQ(core.state(), UIState::Game);
  EXPECT_FALSE(core.bank->Active());
}

TEST_F(ShopTest, TheBoosterRowsShowHoursAndPlainPrices) {
  UICore& core = BuildShop();
  // Durations are shown in whole hours: 14400 / 3600 is 4, 7200 gives 2 and 3600 gives 1.
  EXPECT_EQ(core.bank->incomeBoosterBtn.durationField->GetText(), "4h");
  EXPECT_EQ(core.bank->incomeBoosterBtn.priceField->GetText(), "30");
  EXPECT_EQ(core.bank->bubbleBoosterBtn.durationField->GetText(), "2h");
  EXPECT_EQ(core.bank->discountBoosterBtn.durationField->GetText(), "1h");
  EXPECT_EQ(core.bank->hardAdsNumberField->GetText(), "5");
}

TEST_F(ShopTest, ABoosterBoughtIsPaidReportedAndRunsItsDuration) {
  UICore& core = BuildShop();
  player->AddMoney(MoneyType::Hard, BigInt(100));
  core.SetState(UIState::Boosters);
  core.bank->incomeBoosterBtn.btn->Press();
  // The income booster costs 30 of the 100 gems.
  EXPECT_EQ(player->MoneyHard, BigInt(70));
  PlayerTimer* income = Timer(player->Timers.incomeBoosterTimerId);
  ASSERT_NE(income, nullptr);
  EXPECT_EQ(income->SecondsLeft(), 14400);
  ASSERT_EQ(analytics.Named("booster_purchase").size(), 1u);
  EXPECT_EQ(analytics.Named("booster_purchase")[0].args, std::vector<std::string>{"Income"});
  // The money went out as a booster bought in the shop.
  const auto spent = analytics.Named("hard");
  ASSERT_FALSE(spent.empty());
  // The purchase is the latest change of gems, so the last event must be its own.
  EXPECT_EQ(spent.back().args[0], "booster");
  EXPECT_EQ(spent.back().args[2], "Income");
}

TEST_F(ShopTest, BuyingARunningBoosterExtendsItAndAFinishedOneStartsAgain) {
  UICore& core = BuildShop();
  player->AddMoney(MoneyType::Hard, BigInt(100));
  core.SetState(UIState::Boosters);
  core.bank->discountBoosterBtn.btn->Press();
  // Ten minutes are used up first, so that extending and starting again give different results:
  // 3600 - 600 + 3600 = 6600 against a plain 3600.
  Timer(player->Timers.discountBoosterTimerId)->MinusSeconds(600);
  core.bank->discountBoosterBtn.btn->Press();
  EXPECT_EQ(Timer(player->Timers.discountBoosterTimerId)->SecondsLeft(), 3600 - 600 + 3600);

  PlayerTimer* t = Timer(player->Timers.discountBoosterTimerId);
  // Taking off exactly what is left finishes the booster, so the next purchase has nothing to
  // extend.
  t->MinusSeconds(t->SecondsLeft());
  const int oldId = player->Timers.discountBoosterTimerId;
  core.bank->discountBoosterBtn.btn->Press();
  EXPECT_EQ(Timer(player->Timers.discountBoosterTimerId)->SecondsLeft(), 3600);
  // If the finished booster got a new timer, the old one must be gone. If the id was reused, -1 is
  // looked up instead, which is expected to match no timer.
  EXPECT_EQ(Timer(oldId == player->Timers.discountBoosterTimerId ? -1 : oldId), nullptr);
  // Three purchases at 20 gems each leave 40 of the 100.
  EXPECT_EQ(player->MoneyHard, BigInt(40));
}

TEST_F(ShopTest, ShortGemsOpenTheGemNoticeAndShortCoinsTheCoinsSection) {
  UICore& core = BuildShop();
  core.SetState(UIState::Boosters);
  core.bank->incomeBoosterBtn.btn->Press();  // 30 gems
  EXPECT_TRUE(core.notEnoughHardMoney->Active());
  EXPECT_EQ(core.state(), UIState::Boosters);
  core.notEnoughHardMoney->Hide();
  // Coins are sold on this very page: a booster priced in coins scrolls there.
  core.bank->bubbleBoosterBtn.btn->Press();  // 500 coins
  EXPECT_EQ(core.state(), UIState::BankSoft);
  EXPECT_FALSE(core.notEnoughHardMoney->Active());
  // The failed purchase must leave nothing behind: no timer, and no purchase event from either
  // attempt.
  EXPECT_EQ(Timer(player->Timers.bubbleBoosterTimerId), nullptr);
  EXPECT_TRUE(analytics.Named("booster_purchase").empty());

  // Moves back to the boosters first, so that the switch to the coins section is seen to happen
  // again for a product.
  core.SetState(UIState::Boosters);
  Product("gems_for_coins")->Buy();  // 1000 coins
  EXPECT_EQ(core.state(), UIState::BankSoft);
  Product("spins")->Buy();  // 15 gems
  EXPECT_TRUE(core.notEnoughHardMoney->Active());
}

TEST_F(ShopTest, ProductsShowWhatTheirFirstRewardPays) {
  BigInt income;
  // Holds the local by reference, so each case below can change the income without setting the
  // hook again.
  UIHooks::Get().MoneySoftSpeed = [&income] { return income; };
  UICore& core = BuildShop();
  core.SetState(UIState::BankSoft);
  Frame();
  struct Case {
    const char* id;
    BigInt income;
    std::string value;
  };
  // At 7 per second, 1800 seconds give 12600 coins. The third income is too large for 64 bits, so
  // the label has to be worked out in BigInt. The flat product ignores the income and stays at
  // 2500.
  const Case cases[] = {
      // With no income yet the grant counts 1 per second, and so does the label.
      {"coins_hours", BigInt(0), NUtils::FormatMoney(BigInt(1800))},
      {"coins_hours", BigInt(7), NUtils::FormatMoney(BigInt(1800 * 7))},
      {"coins_hours", BigInt::Parse("1000000000000000000000000000000"),
       NUtils::FormatMoney(BigInt::Parse("1800000000000000000000000000000000"))},
      {"coins_flat", BigInt(7), NUtils::FormatMoney(BigInt(2500))},
  };
  for (const Case& c : cases) {
    income = c.income;
    // The event alone must refresh the labels, since the page stays open and is not shown again.
    UIHooks::Get().OnMoneySoftSpeedUpdated.Raise();
    EXPECT_EQ(Product(c.id)->valueField->GetText(), c.value) << c.id;
  }
  EXPECT_EQ(Product("coins_hours")->priceField->GetText(), "10");
  EXPECT_EQ(Product("spins")->valueField, nullptr);  // offers have no value label
}

TEST_F(ShopTest, ABoughtProductGrantsEveryRewardInOrder) {
  UICore& core = BuildShop();
  player->AddMoney(MoneyType::Soft, BigInt(1500));
  core.SetState(UIState::BankSoft);
  const int spins = player->SpinsNumber;
  Product("gems_for_coins")->Buy();
  // 1000 of the 1500 coins are spent; the gems and the spins then both arrive from the one
  // purchase.
  EXPECT_EQ(player->MoneySoft, BigInt(500));
  EXPECT_EQ(player->MoneyHard, BigInt(7));
  // Spins stop at the player's maximum, so the full 3 are expected only if there is room for them.
  EXPECT_EQ(player->SpinsNumber, std::min(spins + 3, player->MaxSpinsNumber()));
  const auto spent = analytics.Named("soft");
  ASSERT_FALSE(spent.empty());
  EXPECT_EQ(spent.back().args[0], "coins");
  EXPECT_EQ(spent.back().args[2], "gems_for_coins");
}

TEST_F(ShopTest, FreeGemsForAVideoKeepThePageOpen) {
  std::vector<std::string> placements;
  Videos(&placements);
  UICore& core = BuildShop();
  core.SetState(UIState::BankHard);
  core.bank->hardAdsBtn->Press();
  core.bank->hardAdsBtn->Press();
  // Two videos at 5 gems each. The button must work again after the first, or the second press
  // would pay nothing.
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  EXPECT_EQ(placements, (std::vector<std::string>{"crystal_bank", "crystal_bank"}));
  EXPECT_TRUE(core.bank->Active());
  EXPECT_TRUE(core.bank->hardAdsBtn->interactable);
}

TEST_F(ShopTest, ClosingTheOpenShopInTheGameSceneIsAMomentForAnInterstitial) {
  int triggers = 0;
  UIHooks::Get().PeriodicAdsTrigger = [&] { ++triggers; };
  UIHooks::Get().IsGameScene = [] { return true; };
  UICore& core = BuildShop();
  core.SetState(UIState::Game);
  // Entering the game state with the shop closed is not a closing, so it must not count.
  EXPECT_EQ(triggers, 0);
  core.SetState(UIState::Boosters);
  core.SetState(UIState::BankSoft);  // still open
  EXPECT_EQ(triggers, 0);
  // The back action leaves the open shop and counts once, though the page went through two of its
  // states.
  core.backAction();
  EXPECT_EQ(triggers, 1);
  EXPECT_EQ(core.state(), UIState::Game);
}

// Which boosters run, and what the window should then do. The offer is not looked at when the
// window stays closed.
struct VariantCase {
  const char* name;
  bool x2Running, x4Running;
  bool opens;
  BoosterType offer;
};

class CoinsBoosterVariants : public ShopTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(CoinsBoosterVariants, TheOfferFollowsWhatRuns) {
  const VariantCase& c = GetParam();
  UICore& core = BuildShop();
  // Grant starts a booster without a price, so the player needs no money here.
  if (c.x2Running) BoosterShop::Grant(BoosterType::Income, 100);
  if (c.x4Running) BoosterShop::Grant(BoosterType::IncomeX4, 100);
  core.coinsBooster->Show();
  EXPECT_EQ(core.coinsBooster->Active(), c.opens);
  if (!c.opens) return;
  const bool x4 = c.offer == BoosterType::IncomeX4;
  EXPECT_EQ(core.coinsBooster->offer, c.offer);
  EXPECT_EQ(core.coinsBooster->x2Part->ActiveSelf(), !x4);
  EXPECT_EQ(core.coinsBooster->x4Part->ActiveSelf(), x4);
  const int seconds = x4 ? data->Gameplay.incomeX4Seconds : data->Gameplay.incomeX2Seconds;
  // The formatter may leave spaces around the time; the loops below trim them because the label
  // has none.
  std::string time = NUtils::FormatSecondsToTime(seconds);
  while (!time.empty() && time.back() == ' ') time.pop_back();
  while (!time.empty() && time.front() == ' ') time.erase(time.begin());
  EXPECT_EQ(core.coinsBooster->timeField->GetText(), time);
  // The literal is split before the 4 because a hex escape takes in every hex digit that follows
  // it, and the digit would otherwise become part of the escape.
  EXPECT_EQ(core.coinsBooster->descField->GetText(), x4 ? "bonus_gold_desc_\xD1\x85"
                                                          "4"
                                                        : "bonus_gold_desc");
  EXPECT_EQ(core.coinsBooster->forTimeField->GetText(), x4 ? "for_n_minutes" : "for_n_hours");
}

// The double income is offered first and the fourfold only while the double runs. A running
// fourfold closes the offer whatever else runs.
INSTANTIATE_TEST_SUITE_P(
    Offers, CoinsBoosterVariants,
    ::testing::Values(VariantCase{"NothingRunsOffersX2", false, false, true, BoosterType::Income},
                      VariantCase{"X2RunsOffersX4", true, false, true, BoosterType::IncomeX4},
                      VariantCase{"X4RunsRefuses", false, true, false, BoosterType::Income},
                      VariantCase{"BothRunRefuses", true, true, false, BoosterType::Income}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, TheAdBoosterTwiceGivesX2ThenX4BesideIt) {
  std::vector<std::string> placements;
  Videos(&placements);
  UICore& core = BuildShop();
  core.coinsBooster->Show();
  core.coinsBooster->takeBtn->Press();
  EXPECT_FALSE(core.coinsBooster->Active());
  ASSERT_NE(Timer(player->Timers.incomeBoosterTimerId), nullptr);
  EXPECT_EQ(Timer(player->Timers.incomeBoosterTimerId)->SecondsLeft(),
            data->Gameplay.incomeX2Seconds);
  // With the double income now running, the second opening offers the fourfold, and taking it must
  // leave the first timer as it was.
  core.coinsBooster->Show();
  core.coinsBooster->takeBtn->Press();
  EXPECT_EQ(Timer(player->Timers.incomeX4BoosterTimerId)->SecondsLeft(),
            data->Gameplay.incomeX4Seconds);
  EXPECT_EQ(Timer(player->Timers.incomeBoosterTimerId)->SecondsLeft(),
            data->Gameplay.incomeX2Seconds);
  EXPECT_EQ(placements, (std::vector<std::string>{"gold_booster", "gold_booster"}));
  EXPECT_EQ(core.adsLoading->objectId, "gold_booster");
  // Ad boosters are not purchases.
  EXPECT_TRUE(analytics.Named("booster_purchase").empty());
}

TEST_F(ShopTest, TheAdPaysTheOfferThatWasShownEvenIfX2StartedMeanwhile) {
  std::function<void()> pending;
  // Keeps the reward back, which leaves time to change the player's boosters while the video is
  // still playing.
  Videos(nullptr, &pending);
  UICore& core = BuildShop();
  player->AddMoney(MoneyType::Hard, BigInt(100));
  core.coinsBooster->Show();
  ASSERT_EQ(core.coinsBooster->offer, BoosterType::Income);
  core.coinsBooster->takeBtn->Press();
  ASSERT_TRUE(pending);
  // While the ad plays, the double income is bought in the shop.
  core.SetState(UIState::Boosters);
  core.bank->incomeBoosterBtn.btn->Press();
  // Opened now, the window would offer the fourfold income. The reward still pays the double one
  // it was shown with, which adds to the 14400 seconds just bought.
  pending();
  EXPECT_EQ(Timer(player->Timers.incomeBoosterTimerId)->SecondsLeft(),
            14400 + data->Gameplay.incomeX2Seconds);
  EXPECT_EQ(Timer(player->Timers.incomeX4BoosterTimerId), nullptr);
}

TEST_F(ShopTest, AnyGrantMovesTheMainScreensOfferOn) {
  UICore& core = BuildShop();
  for (int id : {1, 2, 3, 4, 5, 6}) player->PlanetsSave.CurrentPlanet()->AddCreature(id);
  player->CallOnChanged();
  core.SetState(UIState::Game);
  Frame();
  CoinsBoosterButton* button = core.game->coinsBoosterButton;
  // Makes the button decide now instead of waiting for its own next check.
  button->ForceCheck();
  ASSERT_TRUE(button->Offering());
  ASSERT_TRUE(button->x2Part->ActiveSelf());
  player->AddMoney(MoneyType::Hard, BigInt(100));
  core.SetState(UIState::Boosters);
  core.bank->incomeBoosterBtn.btn->Press();
  // No forced check this time: the purchase itself has to move the button on to the next offer.
  EXPECT_TRUE(button->x4Part->ActiveSelf());
  EXPECT_FALSE(button->x2Part->ActiveSelf());
  BoosterShop::Grant(BoosterType::IncomeX4, 60);
  // With both boosters running there is nothing left to offer, as in the window's own cases above.
  EXPECT_FALSE(button->Offering());
}

}  // namespace
