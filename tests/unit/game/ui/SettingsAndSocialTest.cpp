// The settings switches and entries, the rating request's rules, the quit question, and the
// social buttons and windows (shown by language, paid once and saved before the page opens, the
// automatic popup's late close button).
#include <gtest/gtest.h>

#include "engine/io/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/LocalSettings.h"
#include "game/state/PlayerData.h"
#include "game/ui/SocialButton.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIInstagramReward.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UIReset.h"
#include "game/ui/UISettings.h"
#include "game/ui/UISocialReward.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Presses the buttons of the settings, reset, rating, quit and social windows and checks what they
// leave in the stored preferences and in the player record. Calls that would leave the game, such
// as consent forms and link reports, go to hooks that count or collect them, and the opener
// command for web pages is emptied. The rating rules run as a table over one sequence: set the
// stored state, trigger, let frames pass. SetUp builds the settings object before the windows, and
// TearDown puts back the global state.
class SettingsAndSocialTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::SetUrlOpenerCommand({});  // only logs the address
    NewGame();
    settings = std::make_unique<LocalSettings>(*prefs);
    Core::LocalSettings = settings.get();
    WindowEntry social = Entry("socialReward", "UISocialReward");
    // Each entry gives the network, its reward in gems and the languages it is shown in, with a
    // star for every language.
    social.items = {"VK 10 Russian", "FB 10 *"};
    WindowEntry photo = Entry("instagramReward", "UIInstagramReward");
    photo.items = {"Instagram 10 *"};
    Build({Entry("settings", "UISettings"), Entry("reset", "UIReset"), Entry("rateus", "UIRateUs"),
           Entry("quit", "UIQuit"), social, photo});
  }
  void TearDown() override {
    Core::LocalSettings = nullptr;
    // The opener is shared by the whole process, so the usual command is put back for whatever
    // runs next.
    engine::SetUrlOpenerCommand({"xdg-open"});
    UITest::TearDown();
  }
  // Looks a button up by its network and returns null when the window has none for it.
  SocialButton* Button(UISocialReward& w, SocialButton::SocialNetworkType t) {
    for (SocialButton* b : w.buttons)
      if (b->network == t) return b;
    return nullptr;
  }
  std::unique_ptr<LocalSettings> settings;
};

TEST_F(SettingsAndSocialTest, EachSwitchShowsItsStateAndFlipsIt) {
  UISettings& w = *ui->settings;
  w.Show();
  // Of each pair only the button for the current state is visible, and pressing it switches to the
  // other state. Pressing soundOn therefore turns the sound off.
  EXPECT_TRUE(w.soundOn->GetNode().ActiveSelf());
  EXPECT_FALSE(w.soundOff->GetNode().ActiveSelf());
  w.soundOn->Press();
  EXPECT_FALSE(settings->Sound());
  // The fallback is 1, so reading 0 proves that the choice was really stored.
  EXPECT_EQ(prefs->GetInt("SOUND", 1), 0);
  EXPECT_TRUE(w.soundOff->GetNode().ActiveSelf());
  EXPECT_FALSE(w.soundOn->GetNode().ActiveSelf());
  w.soundOff->Press();
  EXPECT_TRUE(settings->Sound());

  w.musicOn->Press();
  w.vibroOn->Press();
  EXPECT_FALSE(settings->Music());
  EXPECT_FALSE(settings->Vibro());
  EXPECT_TRUE(w.musicOff->GetNode().ActiveSelf());
  EXPECT_TRUE(w.vibroOff->GetNode().ActiveSelf());
}

TEST_F(SettingsAndSocialTest, ThePrivacyEntriesAnswerThroughTheConsentHooks) {
  int privacy = 0, cmp = 0;
  bool offered = false;
  UIHooks::Get().ShowPrivacySettings = [&] { ++privacy; };
  UIHooks::Get().ShowCmpFromSettings = [&] { ++cmp; };
  // Reads the local variable at each call, so the test can change the answer between two openings
  // of the window.
  UIHooks::Get().NeedShowCmpButton = [&] { return offered; };
  UISettings& w = *ui->settings;
  w.Show();
  EXPECT_FALSE(w.consentSettings->GetNode().ActiveSelf());
  EXPECT_FALSE(w.mediationDebuggerButton->GetNode().ActiveSelf());
  EXPECT_FALSE(w.idContainer->ActiveSelf());
  w.privacySettings->Press();
  EXPECT_EQ(privacy, 1);
  w.Hide();
  // Changed while the window is closed: the consent entry follows the answer given at the next
  // Show.
  offered = true;
  w.Show();
  ASSERT_TRUE(w.consentSettings->GetNode().ActiveSelf());
  w.consentSettings->Press();
  EXPECT_EQ(cmp, 1);
  w.resetBtn->Press();
  EXPECT_TRUE(ui->reset->Active());
  ui->reset->noBtn->Press();
  EXPECT_FALSE(ui->reset->Active());
}

// The stored and per-run state before the trigger, and whether the request may open from it.
struct RateCase {
  const char* name;
  int shown;   // "rateus"
  bool rated;  // "rateusgood"
  bool firedThisRun;
  bool opens;
};

class RateUsRules : public SettingsAndSocialTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUsRules, OpenAfterTheTriggerOnlyWhenAllowed) {
  const RateCase& c = GetParam();
  // The key is written only for a count above zero, so the never-shown case runs with the key
  // absent, as on a first start.
  if (c.shown > 0) prefs->SetInt("rateus", c.shown);
  if (c.rated) prefs->SetInt("rateusgood", 1);
  ui->rateus->triggeredThisSession = c.firedThisRun;
  ui->rateus->Trigger();
  ui->rateus->Trigger();  // twice in the same second opens it once
  // Half a second passes, less than the one-second delay, so the request must still be closed in
  // every case.
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_FALSE(ui->rateus->Active());
  for (int i = 0; i < 20; ++i) Frame(0.1f);  // the second, then the queue of openings
  EXPECT_EQ(ui->rateus->Active(), c.opens);
  // The count goes up by one only when the window opens. ShownOnce goes from 1 to 2, and
  // ShownTwice stays at 2 although it was triggered twice.
  EXPECT_EQ(prefs->GetInt("rateus", 0), c.shown + (c.opens ? 1 : 0));
}

// Each of the last three cases has a single thing in the way: two earlier showings, a good rating,
// or a request already made in this run.
INSTANTIATE_TEST_SUITE_P(Conditions, RateUsRules,
                         ::testing::Values(RateCase{"NeverShown", 0, false, false, true},
                                           RateCase{"ShownOnce", 1, false, false, true},
                                           RateCase{"ShownTwice", 2, false, false, false},
                                           RateCase{"RatedWell", 0, true, false, false},
                                           RateCase{"AlreadyThisRun", 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsAndSocialTest, OnlyTheFifthStarSendsToTheStoreAndIsRemembered) {
  UIRateUs& w = *ui->rateus;
  w.Show();
  w.okBtn->Press();  // no star pressed
  EXPECT_FALSE(prefs->HasKey("rateusgood"));
  EXPECT_FALSE(w.Active());
  w.Show();
  // Stars count from zero, so index 3 is the fourth star and the rating kept is 3.
  w.starsBtn[3]->Press();
  EXPECT_EQ(w.selectedRating, 3);
  EXPECT_EQ(w.stars[3]->color.a, 255);
  // Stars up to the pressed one are fully opaque, and the next one is fainter.
  EXPECT_LT(w.stars[4]->color.a, 255);
  w.okBtn->Press();
  EXPECT_FALSE(prefs->HasKey("rateusgood")) << "four stars may ask again later";
  w.Show();
  w.starsBtn[4]->Press();
  w.okBtn->Press();
  EXPECT_TRUE(prefs->HasKey("rateusgood"));
}

TEST_F(SettingsAndSocialTest, NoClosesTheQuitQuestion) {
  ui->quit->Show();
  ui->quit->noBtn->Press();
  EXPECT_FALSE(ui->quit->Active());
}

TEST_F(SettingsAndSocialTest, ASocialButtonPaysOnceAndIsSavedBeforeThePageOpens) {
  UISocialReward& w = *ui->socialReward;
  w.Show(true);
  SocialButton* fb = Button(w, SocialButton::SocialNetworkType::FB);
  ASSERT_NE(fb, nullptr);
  std::vector<std::string> links;
  // Joins the network and the window it was pressed in, so one comparison checks both and the
  // number of calls.
  UIHooks::Get().SendSocialLink = [&](const std::string& n, const std::string& source) {
    links.push_back(n + "@" + source);
  };
  fb->GetNode().GetComponent<engine::Button>()->Press();
  fb->GetNode().GetComponent<engine::Button>()->Press();  // twice quickly
  // Paid and flagged at the press, before the one-second wait for the page.
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  EXPECT_TRUE(player->Timers.IsSocialRewardTaken());
  EXPECT_FALSE(w.Active()) << "a button closes its window";
  // Two quick presses give a single report, because the first one closes the window.
  EXPECT_EQ(links, std::vector<std::string>{"FB@UISocialReward"});

  // Pressed again after the window opens again: the page, but no second reward.
  w.Show(true);
  fb->GetNode().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  EXPECT_EQ(links.size(), 2u);

  // The photo network has its own reward.
  ui->instagramReward->Show();
  ui->instagramReward->button->GetNode().GetComponent<engine::Button>()->Press();
  // The 10 gems from before plus 10 for the photo network, whose taken flag is kept apart from the
  // first one.
  EXPECT_EQ(player->MoneyHard, BigInt(20));
  EXPECT_TRUE(player->Timers.IsInstagramRewardTaken());
  EXPECT_FALSE(ui->instagramReward->Active());
}

TEST_F(SettingsAndSocialTest, ButtonsShowOnlyInTheirLanguages) {
  UISocialReward& w = *ui->socialReward;
  SocialButton* vk = Button(w, SocialButton::SocialNetworkType::VK);
  SocialButton* fb = Button(w, SocialButton::SocialNetworkType::FB);
  // Without a localization no language is current: only the buttons for every language show.
  w.Show(true);
  EXPECT_FALSE(vk->ShownInCurrentLanguage());
  EXPECT_TRUE(fb->ShownInCurrentLanguage());
}

TEST_F(SettingsAndSocialTest, TheAutomaticPopupShowsItsCloseButtonAfterTwoSeconds) {
  UISocialReward& w = *ui->socialReward;
  w.ShowAutomaticForm();
  EXPECT_FALSE(w.closeBtn->ActiveSelf());
  // 1.5 s is short of the two seconds; with the 0.6 s below the total is 2.1 s and the close
  // button appears.
  w.Tick(1.5f);
  EXPECT_FALSE(w.closeBtn->ActiveSelf());
  w.Tick(0.6f);
  EXPECT_TRUE(w.closeBtn->ActiveSelf());
  w.Hide();
  // Opened from a button, the same window offers its close button at once, without any Tick.
  w.ShowButtonForm();
  EXPECT_TRUE(w.closeBtn->ActiveSelf());
}

}  // namespace
