// The missions: which missions the list offers in and after the tutorial, starting one, the
// running mission's countdown, the video's 30 minutes, collecting, the rewards shown one by one,
// and the two mended rules (a mission without rewards finishes; no mission over an uncollected
// one).
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/Reward.h"
#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/ui/MissionListItem.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMissionActive.h"
#include "game/ui/UIMissionEmpty.h"
#include "game/ui/UIMissionRewards.h"
#include "game/ui/UIMissionsList.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Plays the missions through their windows, on a player record and a mission table the fixture
// sets up. Start opens the list and presses a row's button, which leaves the running-mission
// window open. TimePasses then takes seconds off the record, Collect opens the rewards window, and
// Step presses through that window while noting what it showed. The order matters, because Collect
// does nothing until the mission's time is used up. Mission events reach the shared events list
// through a hook, so a test can check what was reported beside what was paid.
class MissionsTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Mission 3 brings gems, coins by income and spins; mission 4 only gems.
    MissionData three;
    three.id = 3;
    three.durationSeconds = 3600;
    three.missionName = "m3";
    three.rewards = {Hard(10), SoftBySpeed(100), SpinsReward(2)};
    MissionData four;
    four.id = 4;
    four.durationSeconds = 900;
    four.missionName = "m4";
    four.rewards = {Hard(5)};
    // Both are appended to the table from the base fixture, which is where the missions 1 and 2
    // used by the tests come from.
    data->Missions.missions.push_back(three);
    data->Missions.missions.push_back(four);
    data->Missions.Init();
    NewGame();
    // The same income goes into both hook tables so that the amount a row shows and the amount
    // paid agree: 100 seconds at 7 per second is 700 in both.
    UIHooks::Get().MoneySoftSpeed = [] { return BigInt(7); };
    StateHooks::Get().MoneySoftSpeed = [] { return BigInt(7); };
    // The lambda captures the fixture, so it must not be called once the test object is gone.
    UIHooks::Get().SendMissionEvent = [this](const std::string& id, int seconds,
                                             const std::string& rewards) {
      events.push_back(id + "|" + std::to_string(seconds) + "|" + rewards);
    };
    WindowEntry list = Entry("missionsList", "UIMissionsList");
    // A mission can be started in a test only if its id has a row here; for any other id Row finds
    // nothing.
    list.items = {"1", "2", "3", "4", "99"};
    Build({Entry("missionEmpty", "UIMissionEmpty"), list, Entry("missionActive", "UIMissionActive"),
           Entry("missionRewards", "UIMissionRewards"),
           Entry("adsLoading", "UIAdsLoading", false)});
    ui->SetState(UIState::Game);
    time->requestTime();
  }
  static Reward Hard(int n) {
    Reward r;
    r.type = RewardType::MoneyHard;
    r.value = BigInt(n);
    return r;
  }
  // The number is seconds of income, not coins.
  static Reward SoftBySpeed(int n) {
    Reward r;
    r.type = RewardType::MoneySoftBySoftSpeed;
    r.value = BigInt(n);
    return r;
  }
  // Spins carry their count in valueInt, while the money rewards above use the BigInt value.
  static Reward SpinsReward(int n) {
    Reward r;
    r.type = RewardType::Spins;
    r.valueInt = n;
    return r;
  }
  // The ids of the rows the list shows.
  std::vector<int> ListedIds() {
    // Rows that are not offered stay in items, so the active flag is what separates them, and it
    // is read while the list is open.
    ui->missionsList->Show();
    std::vector<int> ids;
    for (MissionListItem* item : ui->missionsList->items)
      if (item->GetNode().ActiveSelf()) ids.push_back(item->missionId);
    ui->missionsList->Hide();
    return ids;
  }
  // Finds a row whether or not it is visible, and returns null for an id without one. Start uses
  // the result unchecked, so its id must have a row.
  MissionListItem* Row(int id) {
    for (MissionListItem* item : ui->missionsList->items)
      if (item->missionId == id) return item;
    return nullptr;
  }
  void Start(int id) {
    ui->missionsList->Show();
    Row(id)->startBtn->Press();
  }
  // Only the player's record is moved on here. A test that looks at the open window afterwards
  // gives it a Tick first.
  void TimePasses(int seconds) { player->Missions.MinusTime(seconds); }
  // Presses collect on the rewards window and says what it shows.
  std::string Step() {
    UIMissionRewards& w = *ui->missionRewards;
    // The text is put together before the press, so it describes the screen the player was looking
    // at and not the one the press leads to. A hidden progress field marks the closing summary and
    // reads as "all".
    std::string shown =
        w.progressField->GetNode().ActiveSelf() ? w.progressField->GetText() : "all";
    for (size_t i = 0; i < w.markers.rewardObjects.size(); ++i)
      if (w.markers.rewardObjects[i]->ActiveSelf()) shown += " m" + std::to_string(i);
    if (w.markers.other->ActiveSelf()) shown += " other";
    w.collectBtn->Press();
    return shown;
  }
  std::vector<std::string> events;
};

// One state of the tutorial and the rows expected in it. The name becomes part of the test's name,
// so it must be unique and hold only letters, digits or underscores.
struct ListingCase {
  const char* name;
  bool tutorialDone;
  std::vector<int> listed;
};

class MissionListing : public MissionsTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(MissionListing, OffersOnlyTheTutorialMissionUntilOneIsCollected) {
  player->Missions.tutorialMissionComplete = GetParam().tutorialDone ? 1 : 0;
  // 99 is in the scene's list but not in the missions table: never shown.
  EXPECT_EQ(ListedIds(), GetParam().listed);
  // ListedIds closed the list again, so it has to be reopened before its titles are checked.
  ui->missionsList->Show();
  EXPECT_EQ(ui->missionsList->tutorialTitle->ActiveSelf(), !GetParam().tutorialDone);
  EXPECT_EQ(ui->missionsList->simpleTitle->ActiveSelf(), GetParam().tutorialDone);
}

INSTANTIATE_TEST_SUITE_P(Tutorial, MissionListing,
                         ::testing::Values(ListingCase{"InTheTutorial", false, {1}},
                                           ListingCase{"AfterTheTutorial", true, {2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionsTest, ARowShowsItsDurationAndRewards) {
  player->Missions.tutorialMissionComplete = 1;
  ui->missionsList->Show();
  MissionListItem* row = Row(3);
  EXPECT_EQ(row->timeField->GetText(), "01h 00m 00s");
  EXPECT_TRUE(row->rewards.rewardObjects[0]->ActiveSelf());
  EXPECT_TRUE(row->rewards.rewardObjects[1]->ActiveSelf());
  // Index 0 marks gems and index 1 coins. The spins of mission 3 are its third reward but do not
  // light the marker at index 2.
  EXPECT_FALSE(row->rewards.rewardObjects[2]->ActiveSelf());
  EXPECT_EQ(row->rewards.hardRewardField->GetText(), "10");
  EXPECT_EQ(row->rewards.softRewardField->GetText(), "700") << "100 s of a 7 per second income";
  // Hours are not folded into days: 360000 / 3600 is 100. In the next case 3725 is 3600 + 2 * 60 +
  // 5.
  EXPECT_EQ(MissionListItem::FormatDuration(360000), "100h 00m 00s");
  EXPECT_EQ(MissionListItem::FormatDuration(3725), "01h 02m 05s");
}

TEST_F(MissionsTest, ChooseOpensTheListWithoutStartingAMission) {
  ui->missionEmpty->Show();
  ui->missionEmpty->chooseBtn->Press();
  EXPECT_TRUE(ui->missionsList->Active());
  EXPECT_FALSE(ui->missionEmpty->Active());
  // Pressing choose only swaps the windows; the record changes when a row's own button is pressed.
  EXPECT_FALSE(player->Missions.HasActiveMission());
}

TEST_F(MissionsTest, AStartedMissionCountsDownAndCollectsOnlyWhenOver) {
  player->Missions.tutorialMissionComplete = 1;
  Start(3);
  ASSERT_TRUE(player->Missions.HasActiveMission());
  UIMissionActive& active = *ui->missionActive;
  EXPECT_TRUE(active.Active());
  EXPECT_FALSE(ui->missionsList->Active());
  EXPECT_EQ(active.timeField->GetText(), "01h 00m 00s");
  EXPECT_TRUE(active.timeObject->ActiveSelf());
  EXPECT_FALSE(active.completeObject->ActiveSelf());
  EXPECT_FALSE(active.collectBtn->interactable);
  EXPECT_FLOAT_EQ(active.collectBtnCnv->alpha, 0.4f);
  // Called directly, past the disabled button, so that the window's own check is tested as well as
  // the button's state.
  active.Collect();
  EXPECT_FALSE(ui->missionRewards->Active()) << "nothing to collect while it runs";

  TimePasses(3600);
  // The time is already used up in the record, and this Tick lets the open window catch up before
  // its buttons are checked.
  active.Tick(1.5f);
  EXPECT_TRUE(active.completeObject->ActiveSelf());
  EXPECT_FALSE(active.adsBtn->GetNode().ActiveSelf());
  EXPECT_TRUE(active.collectBtn->interactable);
  active.collectBtn->Press();
  EXPECT_TRUE(ui->missionRewards->Active());
  EXPECT_FALSE(active.Active());
}

TEST_F(MissionsTest, TheVideoTakesThirtyMinutesAndWithLessLeftFinishesTheMission) {
  UIHooks::Get().IsRewardedReady = [] { return true; };
  std::string placement;
  // The reward callback runs inside the call, so the time is already taken off when Press returns.
  // The lambda holds a local by reference and is good only within this test.
  UIHooks::Get().ShowRewarded = [&](const std::string& p, std::function<void()> done) {
    placement = p;
    done();
  };
  player->Missions.tutorialMissionComplete = 1;
  Start(3);
  ui->missionActive->adsBtn->Press();
  EXPECT_EQ(placement, "mission");
  // One video takes 1800 of the 3600 seconds, which leaves 1800.
  EXPECT_EQ(ui->missionActive->timeField->GetText(), "00h 30m 00s");
  EXPECT_TRUE(player->Missions.IsInProgress());
  ui->missionActive->adsBtn->Press();
  // The second video takes the remaining 1800 and reaches zero. The mission is then over but still
  // waits to be collected, so the window shows it as complete.
  EXPECT_FALSE(player->Missions.IsInProgress());
  EXPECT_TRUE(ui->missionActive->completeObject->ActiveSelf());
}

TEST_F(MissionsTest, ThreeRewardsAreGrantedAtOnceThenShownOneByOneThenTogether) {
  player->Missions.tutorialMissionComplete = 1;
  Start(3);
  TimePasses(3600);
  // Taken before collecting because a new game may already hold spins, and the total is capped at
  // MaxSpinsNumber, which the expectation below allows for.
  const int spinsBefore = player->SpinsNumber;
  ui->missionActive->Collect();
  // Granted at the opening, whatever the player presses next.
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  EXPECT_EQ(player->MoneySoft, BigInt(700));
  EXPECT_EQ(player->SpinsNumber, std::min(spinsBefore + 2, player->MaxSpinsNumber()));
  EXPECT_FALSE(player->Missions.HasActiveMission());
  ASSERT_EQ(events.size(), 1u);
  // The coins are reported as the amount worked out, 100 * 7 = 700, and not as the 100 seconds in
  // the mission table.
  EXPECT_EQ(events[0], "3|3600|MoneyHard10/700/");

  // The coins come first although the mission lists its gems first, and whatever is neither coins
  // nor gems comes last under the "other" marker.
  EXPECT_EQ(Step(), "1/3 m1");
  EXPECT_EQ(Step(), "2/3 m0");
  EXPECT_EQ(Step(), "3/3 other");
  EXPECT_TRUE(ui->missionRewards->Active());
  EXPECT_EQ(Step(), "all m0 m1 other");  // the press after the summary closes it
  EXPECT_FALSE(ui->missionRewards->Active());
  EXPECT_TRUE(ui->missionEmpty->Active());
  EXPECT_EQ(player->MoneyHard, BigInt(10)) << "paid once";
}

TEST_F(MissionsTest, AMissionWithoutRewardsStillFinishesAndEndsTheTutorial) {
  Start(1);
  TimePasses(60);
  ui->missionActive->Collect();
  EXPECT_FALSE(player->Missions.HasActiveMission());
  // Collecting mission 1 is what ends the tutorial, so the list moves from offering only 1 to
  // offering 2, 3 and 4.
  EXPECT_FALSE(player->Missions.IsTutorial());
  EXPECT_EQ(ListedIds(), (std::vector<int>{2, 3, 4}));
}

TEST_F(MissionsTest, NoMissionStartsOverOneNotYetCollected) {
  player->Missions.tutorialMissionComplete = 1;
  Start(4);
  TimePasses(900);  // finished, not collected
  // Kept so that the test also notices a mission that has the same id but was given a fresh timer.
  const int timerId = player->Missions.missionInProgress->timerId;
  // Goes straight to the record, past the windows, so the refusal has to come from CreateMission
  // itself.
  player->Missions.CreateMission(3);
  EXPECT_EQ(player->Missions.missionInProgress->missionId, 4);
  EXPECT_EQ(player->Missions.missionInProgress->timerId, timerId);
  ui->missionActive->Collect();
  EXPECT_EQ(player->MoneyHard, BigInt(5)) << "its rewards were kept";
}

TEST_F(MissionsTest, ClosingTheRewardsEarlyKeepsThemAndASecondOpeningPaysNothing) {
  player->Missions.tutorialMissionComplete = 1;
  Start(4);
  TimePasses(900);
  ui->missionActive->Collect();
  // Closed before a single press on collect; the 5 gems were already paid when the window opened.
  ui->missionRewards->Hide();
  EXPECT_EQ(player->MoneyHard, BigInt(5));
  // Mission 4 is no longer active, so this opening must neither pay its rewards again nor leave
  // the window open.
  ui->missionRewards->Show(4, data->Missions.GetMission(4)->rewards);
  EXPECT_EQ(player->MoneyHard, BigInt(5));
  EXPECT_FALSE(ui->missionRewards->Active());
}

TEST_F(MissionsTest, TheMapOpensTheRunningMissionOrTheEmptyWindow) {
  UIMissionEmpty::OpenMissions();
  EXPECT_TRUE(ui->missionEmpty->Active());
  ui->missionEmpty->Hide();
  Start(1);
  // Closed first, so that finding it open below can only be the work of OpenMissions.
  ui->missionActive->Hide();
  UIMissionEmpty::OpenMissions();
  EXPECT_TRUE(ui->missionActive->Active());
}

}  // namespace
