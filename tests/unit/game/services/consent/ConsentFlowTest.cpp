// The consent flow on the virtual clock: the terms window, the consent platform's form, the
// stored answers, the thirty days, the countries outside the list, a silent platform, and the
// callback that comes exactly once so the game always starts.
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/services/consent/ConsentFormWindow.h"
#include "game/services/consent/GDPRWindowController.h"
#include "game/services/consent/LocalConsentPlatform.h"
#include "game/services/consent/SettingsCmpStep.h"
#include "game/services/consent/UserConsentManager.h"
#include "tests/unit/game/services/consent/ConsentTestSupport.h"

namespace {

using engine::LogLevel;

// Plays whole consent flows by stepping simulated frames until a window, a form or the final
// callback appears. Make() installs a manager for a chosen region and starts its flow. The tests
// then press the buttons of the terms window and the form, and read the stored preferences, the
// log and the advertising consent reported through OnOutcome. The manager and the forced region
// are global, so they are replaced for each flow and cleared at the end. Preferences live on
// between flows within a test, which is how a later start is imitated.
class ConsentFlow : public ConsentTest {
 protected:
  void SetUp() override {
    ConsentTest::SetUp();
    canvas = scenes.CreateNode("ConsentCanvas");
  }
  // The manager's callbacks capture this fixture and its canvas, so it is removed before the base
  // class tears anything down. The forced region is cleared so that it does not leak into other
  // tests.
  void TearDown() override {
    UserConsentManager::Install(nullptr);
    RegionCode::SetForcedRegion(std::nullopt);
    ConsentTest::TearDown();
  }

  // A manager as the start-up makes it, for a player in `region` (empty: unknown).
  void Make(const std::string& region, LocalConsentPlatformSettings platform = {}) {
    // The previous manager goes first, so that the platform it owns is out of the way before the
    // next one is created.
    UserConsentManager::Install(nullptr);
    RegionCode::SetForcedRegion(region.empty() ? std::nullopt : std::optional<std::string>(region));
    auto parent = [this] { return canvas; };
    auto p = std::make_unique<LocalConsentPlatform>(platform, parent);
    UserConsentManager::Install(std::make_unique<UserConsentManager>(
        UserConsentSettings{}, UserConsentLocalization(std::string("{}"), "en_US.UTF-8"),
        std::move(p), parent));
    // Set before the flow starts, so an outcome reported early is not missed.
    manager().OnOutcome = [this](bool consent) { adConsent = consent; };
    finished = 0;
    manager().StartFlow([this] { ++finished; });
  }
  UserConsentManager& manager() { return UserConsentManager::Instance(); }
  LocalConsentPlatform& platform() { return *LocalConsentPlatform::Current(); }

  // The calls follow the order of a frame: the base fixture's frame first, then starts, updates,
  // late updates and the end of the frame. A component created in one frame therefore gets its
  // start before its first update.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      scenes.RunStarts();
      scenes.RunUpdate();
      scenes.RunLateUpdate();
      scenes.EndOfFrame();
    }
  }
  // The condition is tested before each frame, so one that already holds costs no frames, and once
  // more at the end. The limit turns a flow that hangs into a failed assertion instead of an
  // endless loop.
  bool FramesUntil(const std::function<bool()>& done, int max = 4000) {
    for (int i = 0; i < max && !done(); ++i) Frames(1);
    return done();
  }
  GDPRWindowController* Terms() { return manager().ActiveWindow(); }
  ConsentFormWindow* Form() { return platform().OpenForm(); }

  engine::SceneManager scenes;
  engine::Node* canvas = nullptr;
  int finished = 0;
  std::optional<bool> adConsent;
};

TEST_F(ConsentFlow, AFirstStartInAListedCountryAsksBothAndTheNextGoesStraightIn) {
  // With the client marked as initialized, the answer reaches it during the flow, which the check
  // of AdPersonalizationGranted() below relies on.
  CloudAnalyticsClient::Get().SetInitialized(true);
  Make("de");
  ASSERT_TRUE(FramesUntil([&] { return Terms() != nullptr; }));
  GDPRWindowController* window = Terms();
  // The window exists before it can be seen: its alpha stays 0 until kHiddenFrames have passed.
  EXPECT_EQ(window->Alpha(), 0);
  Frames(GDPRWindowController::kHiddenFrames);
  EXPECT_EQ(window->Alpha(), 1);
  EXPECT_EQ(finished, 0);
  window->Accept();
  Frames(3);
  EXPECT_EQ(prefs->GetString("constpver"), "1.0");
  EXPECT_EQ(prefs->GetInt("cons"), 1);

  ASSERT_TRUE(FramesUntil([&] { return Form() != nullptr; }));
  // Purposes count from zero and each is one digit of the stored string: granting 0 and 3 gives
  // 1001000000.
  Form()->SetPurpose(0, true);
  Form()->SetPurpose(3, true);
  Form()->SaveChoices();
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }));
  // Runs on after the callback, so a second call would be caught by the count.
  Frames(60);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(prefs->GetString(AnalyticsConsentManager::PurposeConsentsKey), "1001000000");
  EXPECT_EQ(prefs->GetString("conscmp"), "01/01/2025 12:00:00");
  EXPECT_TRUE(manager().Context().IsCmpShownThisTime);
  EXPECT_EQ(adConsent, true);
  EXPECT_TRUE(CloudAnalyticsClient::Get().AdPersonalizationGranted());

  // Ten days later the stored answers are still fresh, so the second flow must finish without
  // opening the terms window or the form.
  engine::DeviceClock::Freeze(kStart + 10 * kDay);
  Make("de");
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }, 600));
  EXPECT_EQ(Terms(), nullptr);
  EXPECT_FALSE(manager().Context().IsGdprShownThisTime);
  EXPECT_FALSE(manager().Context().IsCmpShownThisTime);
  EXPECT_EQ(manager().Context().CmpConsentStatus, UserConsentContext::CmpConsentObtained);
  EXPECT_EQ(log.Count(LogLevel::Info, "CMP step skipped because consent status: 3"), 1);
  EXPECT_TRUE(manager().NeedShowCmpButton());
}

TEST_F(ConsentFlow, ThirtyDaysLaterTheFormShowsAgain) {
  prefs->SetString("constpver", "1.0");
  prefs->SetInt("cons", 1);
  // Dates are stored month first. The distance is exactly thirty days, so the limit itself already
  // counts as expired, even with an answer and all purposes stored.
  prefs->SetString("conscmp", "12/02/2024 12:00:00");  // 30 days before the start
  prefs->SetInt(LocalConsentPlatform::AnsweredKey, 1);
  prefs->SetString(AnalyticsConsentManager::PurposeConsentsKey, "1111111111");
  Make("fr");
  ASSERT_TRUE(FramesUntil([&] { return Form() != nullptr; }));
  EXPECT_EQ(log.Count(LogLevel::Info, "Force init CMP"), 1);
  Form()->RejectAll();
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }));
  EXPECT_EQ(prefs->GetString(AnalyticsConsentManager::PurposeConsentsKey), "0000000000");
  EXPECT_EQ(adConsent, false);
}

TEST_F(ConsentFlow, OutsideTheListNothingIsAskedButTheTerms) {
  // The empty string makes Make() force no region, so an unknown country is treated like one
  // outside the list.
  for (const char* region : {"us", ""}) {
    prefs->SetString("constpver", "1.0");
    prefs->SetInt("cons", 1);
    Make(region);
    ASSERT_TRUE(FramesUntil([&] { return finished > 0; }, 60)) << region;
    EXPECT_EQ(manager().Context().CmpConsentStatus, UserConsentContext::CmpConsentNotRequired);
    EXPECT_EQ(Form(), nullptr);
    // Where no form is required, accepted terms are enough for the outcome to be positive.
    EXPECT_EQ(adConsent, true);
    EXPECT_TRUE(AnalyticsConsentManager::HasPending());  // applied once analytics has started
  }
}

TEST_F(ConsentFlow, TermsClosedWithoutAcceptanceAreAskedAgainNextTime) {
  Make("us");
  ASSERT_TRUE(FramesUntil([&] { return Terms() != nullptr; }));
  Terms()->Close();
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }));
  EXPECT_FALSE(prefs->HasKey("constpver"));
  EXPECT_FALSE(prefs->HasKey("cons"));
  // The same country gives a positive outcome once the terms are accepted, so here it is the
  // closed window that makes it negative.
  EXPECT_EQ(adConsent, false);
  EXPECT_EQ(log.Count(LogLevel::Info, "Terms & Privacy version not saved."), 1);
}

TEST_F(ConsentFlow, FromTheSettingsTheTermsChangeNothing) {
  // Only the version is stored and "cons" is left out, so a window that wrote the acceptance would
  // show up in the check below.
  prefs->SetString("constpver", "1.0");
  Make("us");
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }));
  auto shown = manager().ShowGdprWindow(true).GetFuture();
  ASSERT_TRUE(FramesUntil([&] { return Terms() != nullptr; }));
  EXPECT_TRUE(manager().CloseGdprWindow());
  ASSERT_TRUE(FramesUntil([&] { return shown.IsReady(); }));
  EXPECT_FALSE(prefs->HasKey("cons"));
  // A second close finds no open window and says so by returning false.
  EXPECT_FALSE(manager().CloseGdprWindow());
  EXPECT_EQ(finished, 1);
}

// A platform that never answers, or fails, costs bounded time and the game still starts.
TEST_F(ConsentFlow, ASilentOrFailingPlatformStillLetsTheGameStart) {
  struct Case {
    LocalConsentPlatformSettings::Mode mode;
    const char* line;
  } cases[] = {{LocalConsentPlatformSettings::Mode::Silent,
                "Init step timed out waiting for Google UMP response."},
               {LocalConsentPlatformSettings::Mode::Fail, "Error updating consent information: "}};
  for (const Case& c : cases) {
    prefs->SetString("constpver", "1.0");
    prefs->SetInt("cons", 1);
    // A capture for each case, so that every count of one covers that case alone.
    engine::testing::LogCapture caseLog;
    Make("de", {c.mode, 0.1});
    ASSERT_TRUE(FramesUntil([&] { return finished > 0; }, 60 * 30)) << c.line;
    EXPECT_EQ(caseLog.Count(LogLevel::Error, c.line), 1);
    EXPECT_EQ(caseLog.Count(LogLevel::Error, "CMP step skipped. Ump initialization error!"), 1);
    // A failed step leaves no answer time behind, so it does not pass for an answer at the next
    // start.
    EXPECT_FALSE(prefs->HasKey("conscmp"));
    EXPECT_EQ(adConsent, false);
  }
}

// The form closed with the back key leaves the status at "required"; its closing ends the wait.
TEST_F(ConsentFlow, AFormDismissedWithoutAnAnswerEndsItsWait) {
  prefs->SetString("constpver", "1.0");
  prefs->SetInt("cons", 1);
  Make("it");
  ASSERT_TRUE(FramesUntil([&] { return Form() != nullptr; }));
  Form()->Dismiss();
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }, 120));
  // A dismissal stores no purposes, and the outcome is negative, not left open.
  EXPECT_FALSE(prefs->HasKey(AnalyticsConsentManager::PurposeConsentsKey));
  EXPECT_EQ(adConsent, false);
}

// A platform whose form never reports its answer (a bound the platform itself does not keep):
// the flow's own bound calls back, once, and the game starts.
class StuckPlatform : public IConsentPlatform {
 public:
  // The update and the load both report back at once without an error, so the flow gets as far as
  // showing the form.
  void RequestConsentInfoUpdate(Done done) override { done(std::nullopt); }
  int ConsentStatus() const override { return 2; }
  int PrivacyOptionsRequirementStatus() const override { return 1; }
  void LoadConsentForm(Done loaded) override { loaded(std::nullopt); }
  // The callback is dropped without being called, so nothing from the platform can end the wait.
  void ShowConsentForm(Done) override {}
  void ShowPrivacyOptionsForm(Done) override {}
  void ResetConsent() override {}
  bool IsFormShown() const override { return false; }
};

TEST_F(ConsentFlow, AStuckPlatformMeetsTheFlowsBound) {
  prefs->SetString("constpver", "1.0");
  prefs->SetInt("cons", 1);
  RegionCode::SetForcedRegion("de");
  // Built by hand because Make() always installs the local platform.
  UserConsentManager::Install(std::make_unique<UserConsentManager>(
      UserConsentSettings{}, UserConsentLocalization(std::string("{}"), "en"),
      std::make_unique<StuckPlatform>(), [this] { return canvas; }));
  manager().StartFlow([this] { ++finished; });
  // One second before the limit the flow must still be waiting; the callback is then due within
  // the next 120 frames. The 600 frames after it would reveal a second call.
  RunSeconds(UserConsentManager::MaxFlowWaitSeconds - 1);
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }, 120));
  Frames(600);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "UCM flow took too long"), 1);
}

TEST_F(ConsentFlow, AnUnreadableAnswerStampCountsAsNeverAnswered) {
  prefs->SetString("conscmp", "not a date");
  UserConsentContext context(UserConsentManager::ManagerVersion);
  EXPECT_FALSE(context.CmpEverShown());
  // The unreadable stamp is also erased, not just ignored.
  EXPECT_FALSE(prefs->HasKey("conscmp"));
  prefs->SetString("conscmp", "12/03/2024 12:00:00");  // 29 days before the start
  // The same context object now gives the other answer, so it reads the stored stamp on each call
  // and does not keep the first result.
  EXPECT_TRUE(context.CmpEverShown());
}

TEST_F(ConsentFlow, TwoPressesOfTheConsentButtonShowOneForm) {
  prefs->SetString("constpver", "1.0");
  prefs->SetInt("cons", 1);
  Make("us");
  ASSERT_TRUE(FramesUntil([&] { return finished > 0; }));
  auto first = manager().ShowCmpFromSettings().GetFuture();
  // Pressed before any frame has run, while the first request is still pending. Both futures must
  // complete, so the refused press does not leave its caller waiting.
  auto second = manager().ShowCmpFromSettings().GetFuture();
  ASSERT_TRUE(FramesUntil([&] { return Form() != nullptr; }));
  EXPECT_EQ(log.Count(LogLevel::Info, "Another instance of CMP settings is showing"), 1);
  Form()->AcceptAll();
  ASSERT_TRUE(FramesUntil([&] { return first.IsReady() && second.IsReady(); }));
  EXPECT_EQ(prefs->GetString(AnalyticsConsentManager::PurposeConsentsKey), "1111111111");
  EXPECT_EQ(adConsent, true);
}

TEST(ConsentSteps, TheStepListIsChecked) {
  // Each kind is an index into the default step list, so the numbers depend on that list keeping
  // its order. A missing terms step is reported as missing and not as misplaced; the last row has
  // every step but the tracking one too early.
  struct Case {
    std::vector<int> kinds;  // 0 terms, 1 form, 2 tracking
    const char* error;
  } cases[] = {{{0, 1, 2}, nullptr},
               {{1, 2}, "GDPR step is required!"},
               {{1, 0, 2}, "GDPR step should be first!"},
               {{0, 2}, "CMP step is required!"},
               {{0, 1}, "ATT step is required for IOS 14.5+!"},
               {{0, 2, 1}, "ATT step should be after CMP step!"}};
  for (const Case& c : cases) {
    UserConsentSettings s;
    // The default steps are copied before the list is cleared, since they are the pool the case
    // picks from.
    std::vector<std::shared_ptr<BaseStep>> all = s.steps;
    s.steps.clear();
    for (int k : c.kinds) s.steps.push_back(all[static_cast<size_t>(k)]);
    if (!c.error) {
      EXPECT_NO_THROW(s.CheckSteps());
      continue;
    }
    try {
      s.CheckSteps();
      // Reached only when the check throws nothing, which would otherwise let a bad list pass
      // unnoticed.
      ADD_FAILURE() << c.error;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("[Orrisk User Consent Manager] ") + c.error);
    }
  }
}

}  // namespace
