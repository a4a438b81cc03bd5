// The slot machine: the outcome decided from the weighted sets, the reels landing on it at any
// frame rate, paying a spin, holding the button, the spins combo and closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/io/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/TimeManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/state/PlayerData.h"
#include "game/ui/SlotItemUI.h"
#include "game/ui/SlotLane.h"
#include "game/ui/SlotSpinOutcome.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UISlots.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// combo and tease are flags passed as 0 or 1. A drawn entry with combo wins three of its symbol,
// one with tease gives a near miss, and one with neither is a losing spin whose reels come from
// the no-combo table. The weight counts against the sum of its table: weights 3 and 1 come up
// three times in four and once in four.
SlotSetWeightedItem W(SlotItem s, int weight, int combo = 0, int tease = 0) {
  SlotSetWeightedItem w;
  w.itemType = s;
  w.weight = weight;
  w.hasCombo = combo;
  w.teasering = tease;
  return w;
}

// A reward keeps its figure in one of two places: spins and the creature offset in valueInt, money
// in the BigInt value. So three spins are R(..., 3) and ten gems are R(..., 0, 10).
SlotItemReward R(SlotItem s, RewardType type, int valueInt, int value = 0) {
  SlotItemReward r;
  r.itemType = s;
  r.reward.type = type;
  r.reward.valueInt = valueInt;
  r.reward.value = BigInt(value);
  return r;
}

// One set with the given main table, a no-combo table of every symbol and a teasing table.
SlotSet Set(std::vector<SlotSetWeightedItem> main, int spinsMin = 0, int spinsMax = 1000) {
  // The default range of 0 to 1000 spins covers the counts used by the tests that do not care
  // which set is picked.
  SlotSet set;
  set.conditions.spinsMin = spinsMin;
  set.conditions.spinsMax = spinsMax;
  set.mainRandom = std::move(main);
  // The cast relies on the six symbols being numbered 0 to 5 without a gap. Equal weights let each
  // of them turn up on a losing reel.
  for (int i = 0; i < 6; ++i) set.nocomboRandom.push_back(W(static_cast<SlotItem>(i), 10));
  set.teaseringRandom = {W(SlotItem::MoneyHard, 1), W(SlotItem::Creature1, 1)};
  return set;
}

// Each test starts with the slots window open and a table that can only lose. It then swaps in its
// own table with Main, sets the spins and gems held, calls spin() and drives frames until the
// reels stand still.
class SlotMachineTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The slots data is filled in before Init, and Init runs before the game and the windows are
    // built from it.
    SlotsData& s = data->Slots;
    s.spinsMaxCount = 10;
    s.restoreSpinsNumberByAds = 5;
    s.purchaseSpinsPrice.priceType = MoneyType::Hard;
    s.purchaseSpinsPrice.priceValue = BigInt(5);
    // The only main entry has neither flag, so by default no spin is a combo or a near miss.
    s.sets = {Set({W(SlotItem::MoneySoft1, 1)})};
    s.comboRewards = {R(SlotItem::Spin, RewardType::Spins, 3),
                      R(SlotItem::MoneyHard, RewardType::MoneyHard, 0, 10),
                      R(SlotItem::Creature1, RewardType::CreatureFromCollectionWithOffset, 0),
                      R(SlotItem::Creature2, RewardType::CreatureFromCollectionWithOffset, 1)};
    // Only the soft symbol pays on a losing spin. Spins and gems therefore change by the price
    // alone in the tests that keep the default table.
    s.noComboRewards = {R(SlotItem::MoneySoft1, RewardType::MoneySoft, 0, 7)};
    s.Init();
    NewGame();
    Build({Entry("slots", "UISlots"), Entry("notEnoughHardMoney", "UINotEnoughMoney", false),
           Entry("adsLoading", "UIAdsLoading", false)});
    ui->slots->Show();
  }
  // Replaces the whole list of sets after Init has run. The next spin decides from the new table,
  // while the rewards and the price stay as SetUp left them.
  void Main(std::vector<SlotSetWeightedItem> main) { data->Slots.sets = {Set(std::move(main))}; }
  // Frames of dt until the machine is idle again (or the time runs out).
  void RunUntilIdle(float dt, float maxSeconds = 10, float slowFrameAt = -1) {
    // t leaves out the first frame, which always runs. When the time runs out the function just
    // returns, so a test that depends on the stop has to assert finished itself.
    float t = 0;
    bool slowDone = false;
    Frame(dt);
    while (!ui->slots->finished && t < maxSeconds) {
      // One frame of 0.2 s stands in for a hitch, once per run, at the first frame where t has
      // reached slowFrameAt. At 60 frames a second that is twelve frames' worth of movement in one
      // step. A negative slowFrameAt leaves the hitch out.
      if (!slowDone && slowFrameAt >= 0 && t >= slowFrameAt) {
        Frame(0.2f);
        slowDone = true;
        t += 0.2f;
      } else {
        Frame(dt);
        t += dt;
      }
    }
  }
  void Wait(float seconds, float dt = 1.0f / 30) {
    // Runs whole frames, so the time played can pass the time asked for by up to one dt.
    for (float t = 0; t < seconds; t += dt) Frame(dt);
  }
};

// Checks the rule from both sides: a table that forces three of a kind has its third reel changed,
// and in a mixed table three equal symbols appear exactly when the spin is a combo.
TEST(SlotSpinOutcomeTest, ThreeEqualSymbolsAreNeverShownWithoutACombo) {
  SlotsData slots;
  // A no-combo table that can only give one symbol: every draw would be three of a kind.
  SlotSet set = Set({W(SlotItem::MoneySoft1, 1)});
  set.nocomboRandom = {W(SlotItem::Spin, 1)};
  slots.sets = {set};
  // And a table of all symbols, where three of a kind happen by chance.
  SlotsData mixed;
  // Weights 3 and 1 make about a quarter of these spins real combos, so the comparison below meets
  // both outcomes.
  mixed.sets = {Set({W(SlotItem::MoneySoft1, 3), W(SlotItem::Spin, 1, 1)})};
  // A generator seeded per round makes a failure repeatable from its seed. The second Decide goes
  // on with the same generator, so its draws depend on those of the first.
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    engine::Random random(seed);
    SlotSpinOutcome a = SlotSpinOutcome::Decide(slots, 5, random);
    ASSERT_FALSE(a.isCombo);
    EXPECT_EQ(a.items[0], SlotItem::Spin);
    EXPECT_NE(a.items[2], SlotItem::Spin);
    EXPECT_TRUE(a.items[2] == SlotItem::Creature1 || a.items[2] == SlotItem::Creature2 ||
                a.items[2] == SlotItem::MoneyHard)
        << EnumName(a.items[2]);
    SlotSpinOutcome b = SlotSpinOutcome::Decide(mixed, 5, random);
    EXPECT_EQ(b.ThreeEqual(), b.isCombo) << "seed " << seed;
  }
}

// Each set holds a single combo symbol of its own, so the symbol won tells which set was used.
// Both ends of a range belong to it: 3 is still the first set and 4 already the second. A count
// that fits no range, 500 or -1, gets the last set.
TEST(SlotSpinOutcomeTest, TheSetFollowsTheSpinsHeldAndTheLastSetCoversTheRest) {
  SlotsData slots;
  slots.sets = {Set({W(SlotItem::MoneyHard, 1, 1)}, 0, 3),
                Set({W(SlotItem::Creature2, 1, 1)}, 4, 9), Set({W(SlotItem::Spin, 1, 1)}, 10, 12)};
  struct Case {
    int spins;
    SlotItem combo;
  } cases[] = {{0, SlotItem::MoneyHard}, {3, SlotItem::MoneyHard}, {4, SlotItem::Creature2},
               {9, SlotItem::Creature2}, {12, SlotItem::Spin},     {500, SlotItem::Spin},
               {-1, SlotItem::Spin}};
  engine::Random random(3);
  for (const Case& c : cases) {
    SlotSpinOutcome o = SlotSpinOutcome::Decide(slots, c.spins, random);
    EXPECT_TRUE(o.isCombo);
    EXPECT_EQ(o.comboItem, c.combo) << "spins " << c.spins;
    EXPECT_TRUE(o.ThreeEqual());
  }
}

// The main entry has only the tease flag, so each seed gives a near miss. Its symbol is drawn from
// the teasing table, here gems or the first creature, and is then kept off the third reel.
TEST(SlotSpinOutcomeTest, ANearMissTeasesOnTwoReelsAndStopsTheThirdOnAnother) {
  SlotsData slots;
  slots.sets = {Set({W(SlotItem::MoneySoft1, 1, 0, 1)})};
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    engine::Random random(seed);
    SlotSpinOutcome o = SlotSpinOutcome::Decide(slots, 5, random);
    ASSERT_TRUE(o.teaser.has_value());
    EXPECT_EQ(o.items[0], *o.teaser);
    EXPECT_EQ(o.items[1], *o.teaser);
    EXPECT_NE(o.items[2], *o.teaser);
  }
}

// Decide has to return a full losing result even when there is nothing to draw from, whether the
// list of sets is empty or the only symbol left is the excluded one.
TEST(SlotSpinOutcomeTest, EmptyOrAllExcludedTablesFallBackToALosingSpin) {
  engine::Random random(11);
  SlotsData none;  // no sets at all
  SlotSpinOutcome a = SlotSpinOutcome::Decide(none, 3, random);
  EXPECT_FALSE(a.isCombo);
  EXPECT_FALSE(a.ThreeEqual());
  SlotsData excluded;  // a near miss whose third reel has nothing left once the teaser is out
  SlotSet set = Set({W(SlotItem::MoneySoft1, 1, 0, 1)});
  set.teaseringRandom = {W(SlotItem::MoneyHard, 1)};
  // Gems are the only symbol in both tables. With them teased on two reels the third has no
  // candidate in the table, and must still show something else.
  set.nocomboRandom = {W(SlotItem::MoneyHard, 5)};
  excluded.sets = {set};
  for (int i = 0; i < 50; ++i) {
    SlotSpinOutcome b = SlotSpinOutcome::Decide(excluded, 3, random);
    EXPECT_EQ(b.items[0], SlotItem::MoneyHard);
    EXPECT_NE(b.items[2], SlotItem::MoneyHard);
  }
}

// A reel that is moved by the frame time could overshoot or stop between symbols when dt is large
// or uneven. The cases mix steady rates with a single 0.2 s hitch at different moments of the
// spin.
TEST_F(SlotMachineTest, TheReelsLandOnTheDecidedSymbolsAtAnyFrameRate) {
  struct Case {
    float dt;
    float slowFrameAt;
  } cases[] = {{1.0f / 20, -1},   {1.0f / 60, -1},   {1.0f / 144, -1},
               {1.0f / 60, 0.3f}, {1.0f / 60, 1.7f}, {1.0f / 144, 2.05f}};
  Main({W(SlotItem::MoneySoft1, 1, 0, 1)});  // near misses: the hardest landing
  // Ten spins cover the six cases, so none of them has to be bought with gems.
  player->SpinsNumber = 10;
  for (const Case& c : cases) {
    ui->slots->spin();
    ASSERT_FALSE(ui->slots->finished);
    RunUntilIdle(c.dt, 10, c.slowFrameAt);
    ASSERT_TRUE(ui->slots->finished) << "dt " << c.dt;
    for (size_t i = 0; i < 3; ++i) {
      const SlotItemUI* onLine = ui->slots->lanes[i]->ItemOnPayline();
      ASSERT_NE(onLine, nullptr) << "reel " << i << " dt " << c.dt;
      EXPECT_EQ(onLine->symbol, ui->slots->noComboItems[i]) << "reel " << i << " dt " << c.dt;
      // Comparing pointers is stricter than comparing symbols: another item with the same picture
      // on the line would pass the check above but fail here.
      EXPECT_EQ(onLine, ui->slots->lanes[i]->TargetItem());
    }
    // The teasing symbol passed the line just before the third reel stopped.
    EXPECT_EQ(ui->slots->lanes[2]->TargetItem()->prevItem->symbol, ui->slots->noComboItems[0]);
    Wait(1);
  }
}

TEST_F(SlotMachineTest, EachReelTicksAtAVaryingPitchAndStopsWithASoundAndATick) {
  std::vector<std::pair<std::string, float>> clips;
  int vibrations = 0;
  // The hooks record every clip and vibration instead of playing them, so one whole spin can be
  // counted afterwards.
  UIHooks::Get().PlayClip = [&](const std::string& clip, float pitch) {
    clips.emplace_back(clip, pitch);
  };
  UIHooks::Get().Vibrate = [&] { ++vibrations; };
  Main({W(SlotItem::MoneySoft1, 1, 0, 1)});
  player->SpinsNumber = 10;
  ui->slots->spin();
  RunUntilIdle(1.0f / 60, 10, -1);
  ASSERT_TRUE(ui->slots->finished);
  int ticks = 0, stops = 0;
  // A set keeps each pitch once, so a size above one proves that the ticks do not all sound alike.
  std::set<float> pitches;
  for (const auto& [clip, pitch] : clips) {
    if (clip == "SlotTick") {
      ++ticks;
      pitches.insert(pitch);
      EXPECT_GE(pitch, 0.9f);
      EXPECT_LE(pitch, 1.1f);
    } else if (clip == "SlotStop") {
      ++stops;
      EXPECT_EQ(pitch, 1.0f);
    }
  }
  EXPECT_GT(ticks, 3);
  EXPECT_GT(pitches.size(), 1u);
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(vibrations, 3);
  // Both hooks hold references to locals of this test, so they are emptied before those locals go
  // away.
  UIHooks::Get().PlayClip = {};
  UIHooks::Get().Vibrate = {};
}

// Every win's sound is a clip the game has: the gems' and the creatures' wins named sound kinds
// ("CrystalOpen", "NewCreature") where a clip's name belongs, and played nothing.
TEST_F(SlotMachineTest, EveryWinSoundIsAClipOfTheGame) {
  namespace fs = std::filesystem;
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(ui->slots->winEffects.empty());
  for (const WinEffects& e : ui->slots->winEffects) {
    ASSERT_FALSE(e.sound.empty());
    // The resource path comes without an extension, so either audio format counts as found.
    const fs::path base = fs::path(ME_CONTENT_DIR) / AudioManager::ResourcePath(e.sound);
    EXPECT_TRUE(fs::exists(base.string() + ".wav") || fs::exists(base.string() + ".ogg"))
        << e.sound;
  }
}

// The first spin takes one of the two held. The second finds none and pays 5 of the 12 gems,
// leaving 7. SpinsUsed counts both kinds.
TEST_F(SlotMachineTest, ASpinCostsOneSpinOrTheGemPriceAtZero) {
  player->SpinsNumber = 2;
  ui->slots->spin();
  EXPECT_EQ(player->SpinsNumber, 1);
  EXPECT_EQ(ui->slots->spinCurrency, "spins");
  RunUntilIdle(1.0f / 30);
  player->SpinsNumber = 0;
  player->MoneyHard = BigInt(12);
  Wait(1);
  ui->slots->spin();
  EXPECT_EQ(player->SpinsNumber, 0);
  EXPECT_EQ(player->MoneyHard, BigInt(7));
  EXPECT_EQ(ui->slots->spinCurrency, "hard");
  EXPECT_EQ(ui->slots->currencyNumber, 5);
  EXPECT_EQ(player->SpinsUsed(), 2);
}

TEST_F(SlotMachineTest, WithoutSpinsAndGemsTheNoticeOpensAndNothingElseChanges) {
  player->SpinsNumber = 0;
  // One gem short of the price of 5, the closest case that must still be refused.
  player->MoneyHard = BigInt(4);
  const int used = player->SpinsUsed();
  ui->slots->spin();
  EXPECT_TRUE(ui->notEnoughHardMoney->Active());
  EXPECT_TRUE(ui->slots->finished);
  EXPECT_EQ(player->MoneyHard, BigInt(4));
  EXPECT_EQ(player->SpinsUsed(), used);
  // A refused press must not be remembered as the player's first spin either.
  EXPECT_FALSE(prefs->HasKey(UISlots::kFirstSpinKey));
}

// The hold is simulated by calling the press and release handlers and letting frames run between
// them.
TEST_F(SlotMachineTest, HoldingKeepsSpinningButNeverKeepsBuyingWithGems) {
  player->SpinsNumber = 2;
  player->MoneyHard = BigInt(100);
  Wait(1);
  ui->slots->onSpinBtnIn();
  // Long enough for both spins to finish and for the held button to try again at zero.
  Wait(20);
  // The two spins held are played; running out does not turn the hold into purchases.
  EXPECT_EQ(player->SpinsUsed(), 2);
  EXPECT_EQ(player->MoneyHard, BigInt(100));
  ui->slots->onSpinBtnOut();
  // A fresh press at zero buys one spin, and holding on buys no more.
  ui->slots->onSpinBtnIn();
  Wait(12);
  EXPECT_EQ(player->SpinsUsed(), 3);
  EXPECT_EQ(player->MoneyHard, BigInt(95));
}

// The player's own count changes as soon as the spin is decided, while ShownSpins holds the win
// back so the screen does not give the result away. From 4 spins, one paid and three won make 6
// held, but 3 shown.
TEST_F(SlotMachineTest, ASpinsComboIsGrantedWhenDecidedAndShownAfterTheReelsStop) {
  Main({W(SlotItem::Spin, 1, 1)});
  player->SpinsNumber = 4;
  ui->slots->spin();
  // Paid one, won three: saved at once, so quitting now keeps them.
  EXPECT_EQ(player->SpinsNumber, 6);
  EXPECT_NE(SaveText().find("\"SpinsNumber\":6"), std::string::npos);
  EXPECT_EQ(ui->slots->ShownSpins(), 3);
  RunUntilIdle(1.0f / 60);
  EXPECT_EQ(ui->slots->ShownSpins(), 3);
  EXPECT_EQ(player->SpinsNumber, 6);  // not granted a second time
  // The extra 0.1 s carries the wait safely past the delay after which the window shows the spins
  // won.
  Wait(UISlots::kSpinsComboDelay + 0.1f);
  EXPECT_EQ(ui->slots->ShownSpins(), 6);
  EXPECT_EQ(player->SpinsNumber, 6);
}

TEST_F(SlotMachineTest, ComboAndNoComboRewardsPayWhenTheThirdReelStops) {
  Main({W(SlotItem::MoneyHard, 1, 1)});
  player->SpinsNumber = 5;
  player->MoneyHard = BigInt(0);
  ui->slots->spin();
  // Unlike spins, gems are not granted at the decision: the balance moves only once the reels have
  // stopped.
  EXPECT_EQ(player->MoneyHard, BigInt(0));
  RunUntilIdle(1.0f / 60);
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  EXPECT_FLOAT_EQ(ui->slots->finishTimeout, 2);

  // Three soft symbols that are not a combo: the no-combo table breaks the third.
  data->Slots.sets = {Set({W(SlotItem::MoneySoft1, 1)})};
  // Only the soft symbol can be drawn, so the first two reels show it and the third is forced to
  // another.
  data->Slots.sets[0].nocomboRandom = {W(SlotItem::MoneySoft1, 1)};
  const BigInt before = player->MoneySoft;
  Wait(1);
  ui->slots->spin();
  RunUntilIdle(1.0f / 60);
  EXPECT_EQ(player->MoneySoft, before + BigInt(14));  // two soft symbols, 7 each
}

// A request to close is dropped, not kept for later: the window is still open after the reels
// stop, and needs a new back action once the win's two seconds have passed.
TEST_F(SlotMachineTest, CloseAndBackWaitForTheReelsAndTheWinTimeout) {
  Main({W(SlotItem::MoneyHard, 1, 1)});
  player->SpinsNumber = 5;
  Wait(3);
  ui->slots->spin();
  Frame();
  ui->slots->Show();  // opened again while open: the spin goes on
  EXPECT_FALSE(ui->slots->finished);
  ui->slots->onClickClose();
  ui->backAction();
  EXPECT_TRUE(ui->slots->Active());
  RunUntilIdle(1.0f / 60);
  ui->backAction();
  EXPECT_TRUE(ui->slots->Active());  // two seconds after a win
  Wait(2.2f);
  ui->backAction();
  EXPECT_FALSE(ui->slots->Active());
}
}  // namespace

namespace {

// One call of the spin report hook, kept so the order and the figures can be checked after several
// spins.
struct SpinEvent {
  std::string currency;
  int number;
  std::string symbol;
  int64_t value;
};

TEST_F(SlotMachineTest, EachResultIsReportedWithWhatItPaid) {
  std::vector<SpinEvent> events;
  UIHooks::Get().SendSlotSpinEvent = [&](const std::string& c, int n, const std::string& s,
                                         int64_t v) {
    events.push_back({c, n, s, v});
  };
  // An income of 3 separates the two kinds of win: the soft reward becomes 7 x 3 = 21, while the
  // gem win stays 10.
  UIHooks::Get().MoneySoftSpeed = [] { return BigInt(3); };
  player->SpinsNumber = 5;
  Main({W(SlotItem::MoneyHard, 1, 1)});
  ui->slots->spin();
  RunUntilIdle(1.0f / 60);
  // Losing spins: one report per soft symbol (7 a symbol, times the income), or "empty".
  Main({W(SlotItem::MoneySoft1, 1)});
  data->Slots.sets[0].nocomboRandom = {W(SlotItem::MoneySoft1, 1)};
  Wait(1);
  ui->slots->spin();
  RunUntilIdle(1.0f / 60);
  // Weight 0 keeps the creature entry from being drawn, so this is a plain loss. No soft symbol
  // lands, nothing is paid, and a single "empty" report is sent.
  Main({W(SlotItem::Creature1, 0), W(SlotItem::MoneySoft1, 1)});
  data->Slots.sets[0].nocomboRandom = {W(SlotItem::Creature2, 1)};
  player->SpinsNumber = 0;
  // Exactly the price of one spin, which makes the last report name gems as the currency and 5 as
  // the number.
  player->MoneyHard = BigInt(5);
  Wait(1);
  ui->slots->spin();
  RunUntilIdle(1.0f / 60);
  // One report for the combo, two for the soft symbols and one for the empty spin, in that order.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].symbol, "MoneyHard");
  EXPECT_EQ(events[0].value, 10);
  EXPECT_EQ(events[0].currency, "spins");
  EXPECT_EQ(events[1].symbol, "MoneySoft1");
  EXPECT_EQ(events[1].value, 21);
  EXPECT_EQ(events[2].symbol, "MoneySoft1");
  EXPECT_EQ(events[3].symbol, "empty");
  EXPECT_EQ(events[3].value, 0);
  EXPECT_EQ(events[3].currency, "hard");
  EXPECT_EQ(events[3].number, 5);
}

TEST_F(SlotMachineTest, TheCountdownShowsBelowTheMaximumAndHidesAtIt) {
  UIHooks::Get().SpinsRestorePeriod = [] { return std::optional<int>(600); };
  time->requestTime();
  player->SpinsNumber = 4;
  // The stamp is in ticks, so the 100 seconds are multiplied before they are taken off the server
  // time.
  player->Timers.lsr = time->serverTime() - 100 * TimeManager::kTicksPerSecond;
  Frame();
  ASSERT_TRUE(ui->slots->timerField->GetNode().ActiveSelf());
  EXPECT_EQ(ui->slots->lastSecondsLeft, 500);  // 600 s a spin, 100 s gone
  player->SpinsNumber = player->MaxSpinsNumber();
  Frame();
  EXPECT_FALSE(ui->slots->timerField->GetNode().ActiveSelf());
  // Without the remote period nothing is restored by time, so no countdown either.
  UIHooks::Get().SpinsRestorePeriod = {};
  player->SpinsNumber = 1;
  Frame();
  EXPECT_FALSE(ui->slots->timerField->GetNode().ActiveSelf());
}

// The video is answered at once by calling done inside the hook, so the refill has already
// happened when OnAdsButton returns.
TEST_F(SlotMachineTest, TheVideoRefillFillsUpToTheMaximumAndNotesTheDay) {
  time->requestTime();
  UIHooks::Get().IsRewardedReady = [] { return true; };
  std::string placement;
  UIHooks::Get().ShowRewarded = [&](const std::string& p, std::function<void()> done) {
    placement = p;
    done();
  };
  player->SpinsNumber = 0;
  // The count was written straight into the field, so the change is announced by hand for the
  // button to appear.
  player->CallOnChanged();
  EXPECT_TRUE(ui->slots->adsBtn->GetNode().ActiveSelf());
  // Fifty is far above the maximum of 10 set in SetUp, so only a capped refill can end at the
  // maximum.
  data->Slots.restoreSpinsNumberByAds = 50;
  ui->slots->OnAdsButton();
  EXPECT_EQ(placement, "spins_restore");
  EXPECT_EQ(player->SpinsNumber, player->MaxSpinsNumber());
  EXPECT_EQ(player->Timers.sdid, time->DayUniqId());
  EXPECT_FALSE(ui->slots->adsBtn->GetNode().ActiveSelf());
}

}  // namespace
