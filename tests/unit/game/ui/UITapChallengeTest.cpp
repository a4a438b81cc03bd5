// The tap challenge's windows and the next-epoch choice: the victory pays exactly what it shows
// (the income counted once), by Take, by the back key and multiplied after a video; the loss
// offers the second chance with the same score and target; the challenge's end opens the right
// window and counts wins and losses except on a second chance; the epoch choice confirms only
// after a pick and drops the merge when closed otherwise.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/services/localization/Localization.h"
#include "game/state/PlayerData.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINextEpochChoose.h"
#include "game/ui/UITapChallenge.h"
#include "game/ui/UITapChallengeLost.h"
#include "game/ui/UITapChallengeVictory.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

class UITapChallengeTest : public UITest {
 protected:
  void TearDown() override {
    // The global pointer refers to the fixture's own texts member, so it is cleared before that
    // member is destroyed.
    Core::Localizator = nullptr;
    UITest::TearDown();
  }
  // Sets up fixed numbers that the tests can work out by hand: a reward of 120 times an income of
  // 50 times a tap multiplier of 2 gives 12000 coins, or 36000 when tripled. The gameplay hooks
  // only count or record their calls, so no real challenge runs. Texts, data and hooks are all in
  // place before the windows are built.
  UICore& BuildChallenge() {
    texts.Init(SystemLanguage::English);
    Core::Localizator = &texts;
    NewGame();
    data->TapChallenge.reward.type = RewardType::MoneySoftBySoftSpeed;
    data->TapChallenge.reward.value = BigInt(120);
    data->TapChallenge.rewardMultiplyRate = 3;
    data->TapChallenge.additionalTime = 10;
    data->Planets.planets[0].tapIncomeMultiplayer = 2;
    UIHooks& hooks = UIHooks::Get();
    hooks.MoneySoftSpeed = [] { return BigInt(50); };
    hooks.ActivateTapChallenge = [this] { ++activations; };
    hooks.StartTapChallenge = [this](const TapChallengeSave&) { ++starts; };
    hooks.RetryTapChallenge = [this](const TapChallengeResult& r) { retried = r; };
    hooks.DisableTapChallenge = [this] { ++disables; };
    hooks.IsRewardedReady = [] { return true; };
    // Records the placement before paying, then pays at once, as if the video had been watched to
    // the end. Tests that need a video without a reward replace this hook.
    hooks.ShowRewarded = [this](const std::string& placement, std::function<void()> reward) {
      placements.push_back(placement);
      reward();
    };
    return Build({Entry("tapChallenge", "UITapChallenge", false, AnimationType::Simple),
                  Entry("tapChallengeVictory", "UITapChallengeVictory"),
                  Entry("tapChallengeLost", "UITapChallengeLost"),
                  Entry("nextEpochSelection", "UINextEpochChoose"),
                  Entry("adsLoading", "UIAdsLoading", false)});
  }
  BigInt Soft() const { return player->MoneySoft; }
  Localization texts{Localization::FileTextLoader(ME_CONTENT_DIR)};
  int activations = 0, starts = 0, disables = 0;
  // Empty until a retry is asked for, which tells "no retry" apart from a retry with a zero score.
  std::optional<TapChallengeResult> retried;
  std::vector<std::string> placements;
};

TEST_F(UITapChallengeTest, TheVictoryPaysTheAmountItShowsWithTheIncomeCountedOnce) {
  UICore& core = BuildChallenge();
  const BigInt before = Soft();
  core.tapChallengeVictory->Show(data->TapChallenge.reward);
  Frame();  // the labels start: the texts written on opening stay
  // The income of 50 enters the product once, giving 12000. The label and the payment are both
  // compared with this one number, so they cannot drift apart.
  const BigInt shown(120 * 50 * 2);
  EXPECT_EQ(core.tapChallengeVictory->rewardField->GetText(), NUtils::FormatMoney(shown));
  EXPECT_EQ(core.tapChallengeVictory->takeMoreField->GetText(), "Take x3");
  core.tapChallengeVictory->takeBtn->Press();
  EXPECT_EQ(Soft() - before, shown);
  EXPECT_FALSE(core.tapChallengeVictory->Active());
}

TEST_F(UITapChallengeTest, TheBackKeyOnTheVictoryTakesTheReward) {
  UICore& core = BuildChallenge();
  const BigInt before = Soft();
  core.tapChallengeVictory->Show(data->TapChallenge.reward);
  // Calls the manager's back action directly. Leaving the window this way must pay the plain
  // reward, not lose it.
  core.backAction();
  EXPECT_EQ(Soft() - before, BigInt(12000));
  EXPECT_FALSE(core.tapChallengeVictory->Active());
}

TEST_F(UITapChallengeTest, TakeMoreMultipliesAfterTheVideoAndAPressBlocksTheOtherButton) {
  UICore& core = BuildChallenge();
  const BigInt before = Soft();
  core.tapChallengeVictory->Show(data->TapChallenge.reward);
  core.tapChallengeVictory->takeMoreBtn->Press();
  ASSERT_EQ(placements, std::vector<std::string>{"tap_challenge_multiply_reward"});
  // Three times the shown 12000, paid as one sum: the plain reward is not added on top.
  EXPECT_EQ(Soft() - before, BigInt(36000));
  EXPECT_FALSE(core.tapChallengeVictory->Active());

  core.tapChallengeVictory->Show(data->TapChallenge.reward);
  // From here the video ends without calling its reward, so the window stays open and only the
  // block on the other button is tested.
  UIHooks::Get().ShowRewarded = [](const std::string&, std::function<void()>) {};
  core.tapChallengeVictory->takeMoreBtn->Press();  // the video never pays
  core.tapChallengeVictory->takeBtn->Press();      // blocked for a second
  EXPECT_TRUE(core.tapChallengeVictory->Active());
  // Seventy frames of 1/60 s are about 1.17 s, just past the one-second block.
  for (int i = 0; i < 70; ++i) Frame();
  core.tapChallengeVictory->takeBtn->Press();
  // The starting balance was taken before the first victory, so both payments count: 36000 from
  // the video and 12000 from the plain take.
  EXPECT_EQ(Soft() - before, BigInt(36000 + 12000));
}

TEST_F(UITapChallengeTest, TheEndOfTheChallengeOpensItsWindowAndCountsOutsideTheSecondChance) {
  UICore& core = BuildChallenge();
  core.tapChallenge->Show();
  EXPECT_TRUE(core.tapChallenge->Active());
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(starts, 1);
  // The start hook only counts, so the test raises the started event itself. The saved count of
  // challenges depends on this event, not on showing the window.
  UIHooks::Get().OnTapChallengeStarted.Raise();
  EXPECT_EQ(player->TapChallengeSave.challengesStarted, 1);
  core.tapChallenge->Show();  // a merge bonus during the challenge does not restart it
  EXPECT_EQ(starts, 1);

  // The result's values are: won or lost, score, target, and whether this was the second chance.
  // Wins and losses are running totals over the whole table, not per case, so the order of the
  // rows matters. The first two rows bring them to 1 and 1, and the two second-chance rows must
  // leave them there.
  struct Case {
    TapChallengeResult result;
    int wins, losses;
    bool victory;
  };
  const Case cases[] = {
      {{true, 40, 40, false}, 1, 0, true},
      {{false, 12, 40, false}, 1, 1, false},
      {{true, 40, 40, true}, 1, 1, true},
      {{false, 30, 40, true}, 1, 1, false},
  };
  for (const Case& c : cases) {
    // Both result windows are closed first, so the checks below see only what this result opens.
    // The challenge window is shown again because the previous finish closed it.
    core.tapChallengeVictory->Hide();
    core.tapChallengeLost->Hide();
    core.tapChallenge->Show();
    UIHooks::Get().OnTapChallengeFinished.Raise(c.result);
    EXPECT_FALSE(core.tapChallenge->Active());
    EXPECT_EQ(player->TapChallengeSave.challengesWinedCount, c.wins);
    EXPECT_EQ(player->TapChallengeSave.challengesLostCount, c.losses);
    EXPECT_EQ(core.tapChallengeVictory->Active(), c.victory);
    EXPECT_EQ(core.tapChallengeLost->Active(), !c.victory);
  }
  // One call for each finished challenge in the table, second chances included.
  EXPECT_EQ(disables, 4);
}

TEST_F(UITapChallengeTest, TheSecondChanceGoesOnWithTheSameScoreAndTargetOnce) {
  UICore& core = BuildChallenge();
  core.tapChallengeLost->Show(TapChallengeResult{false, 17, 40, false});
  Frame();
  // The ten seconds come from additionalTime in BuildChallenge, and the score line from the result
  // passed to Show.
  EXPECT_EQ(core.tapChallengeLost->retryField->GetText(), "Try again with +10 s");
  EXPECT_EQ(core.tapChallengeLost->scoreField->GetText(), "You tapped 17 of 40");
  core.tapChallengeLost->retryBtn->Press();
  EXPECT_EQ(placements, std::vector<std::string>{"tap_challenge_try_again"});
  // Must hold before the value is read below, as the optional is empty when the retry hook was not
  // called.
  ASSERT_TRUE(retried.has_value());
  EXPECT_EQ(retried->Score, 17);
  EXPECT_EQ(retried->TargetScore, 40);
  EXPECT_TRUE(core.tapChallenge->Active());
  EXPECT_FALSE(core.tapChallengeLost->Active());
  // A lost second chance only closes.
  core.tapChallengeLost->Show(TapChallengeResult{false, 30, 40, true});
  // The last value of the result marks a second chance already used, so no further retry is
  // offered.
  EXPECT_FALSE(core.tapChallengeLost->retryBtn->GetNode().ActiveSelf());
  const BigInt before = Soft();
  core.backAction();
  EXPECT_FALSE(core.tapChallengeLost->Active());
  EXPECT_EQ(Soft(), before);
}

TEST_F(UITapChallengeTest, TheTimeLabelKeepsTwoDigitsAndAddsHoursFromAnHourOn) {
  EXPECT_EQ(UITapChallenge::FormatTime(20), "00m 20s");
  // Fractions are cut, not rounded, so 9.7 shows as 9.
  EXPECT_EQ(UITapChallenge::FormatTime(9.7f), "00m 09s");
  EXPECT_EQ(UITapChallenge::FormatTime(0), "00m 00s");
  // Time below zero is shown as zero, so an overrun gives no minus sign.
  EXPECT_EQ(UITapChallenge::FormatTime(-3), "00m 00s");
  EXPECT_EQ(UITapChallenge::FormatTime(3599), "59m 59s");
  EXPECT_EQ(UITapChallenge::FormatTime(3600), "01h 00m 00s");
  // 27 hours take 97200 s, and the 2800 s left are 46 minutes and 40 seconds. Hours are not
  // wrapped into days.
  EXPECT_EQ(UITapChallenge::FormatTime(100000), "27h 46m 40s");
}

TEST_F(UITapChallengeTest, TheEpochChoiceConfirmsOnlyAfterAPick) {
  UICore& core = BuildChallenge();
  std::vector<int> chosen;
  // The list holds epoch ids, but the callback receives the position in the list: picking epoch 3
  // reports 1.
  core.nextEpochSelection->Show([&chosen](int i) { chosen.push_back(i); }, {2, 3});
  UINextEpochChoose& w = *core.nextEpochSelection;
  EXPECT_TRUE(w.Active());
  EXPECT_FALSE(w.okBtn->interactable);
  EXPECT_TRUE(w.epochBtns[0].btn->GetNode().ActiveSelf());
  EXPECT_TRUE(w.epochBtns[1].btn->GetNode().ActiveSelf());
  // Only two epochs are offered, so the remaining button is hidden.
  EXPECT_FALSE(w.epochBtns[2].btn->GetNode().ActiveSelf());
  EXPECT_EQ(w.epochBtns[1].nameField->GetText(), "e3");
  // Calls the handler directly, past the disabled button. Without a pick it must neither report a
  // choice nor close the window.
  w.OnOk();
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(w.Active());
  w.epochBtns[0].btn->Press();
  // A second pick replaces the first, so only one mark is lit and only the last choice is
  // reported.
  w.epochBtns[1].btn->Press();
  EXPECT_FALSE(w.epochBtns[0].chosenImg->ActiveSelf());
  EXPECT_TRUE(w.epochBtns[1].chosenImg->ActiveSelf());
  EXPECT_TRUE(w.okBtn->interactable);
  w.okBtn->Press();
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_FALSE(w.Active());
}

TEST_F(UITapChallengeTest, ClosingTheEpochChoiceWithoutOkMakesNoMerge) {
  UICore& core = BuildChallenge();
  int calls = 0;
  core.nextEpochSelection->Show([&calls](int) { ++calls; }, {2, 3});
  // With a pick made, OK would be accepted, so it is the closing alone that has to cancel the
  // merge.
  core.nextEpochSelection->Choose(0);
  core.backAction();
  EXPECT_FALSE(core.nextEpochSelection->Active());
  // A late OK after closing must find no callback left to run.
  core.nextEpochSelection->OnOk();
  EXPECT_EQ(calls, 0);
}

}  // namespace
