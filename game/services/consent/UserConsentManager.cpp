/*
 * Runs the consent flow and serves the settings window afterwards. RunFlow() takes the steps in
 * order while Watchdog() counts the time spent waiting on services; whichever ends first gets
 * through FinishFlow(), and flowRunning_ makes the later call do nothing. The terms window reports
 * back through a closure that sets confirmed_, which ShowGdprWindow() polls each frame. Coroutines
 * can outlive the manager, so those that use members after a wait hold a weak pointer to alive_
 * and stop once it has expired.
 */
#include "game/services/consent/UserConsentManager.h"

#include <exception>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/services/consent/AnalyticsConsentManager.h"
#include "game/services/consent/AttStep.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/GDPRWindowController.h"
#include "game/services/consent/InitStep.h"
#include "game/services/consent/LocalConsentPlatform.h"
#include "game/services/consent/SettingsCmpStep.h"

namespace {
std::unique_ptr<UserConsentManager>& Slot() {
  static std::unique_ptr<UserConsentManager> manager;
  return manager;
}
}  // namespace

UserConsentManager::UserConsentManager(UserConsentSettings settings,
                                       UserConsentLocalization localization,
                                       std::unique_ptr<IConsentPlatform> platform,
                                       std::function<engine::Node*()> windowParent)
    : context_(ManagerVersion),
      settings_(std::move(settings)),
      localization_(std::move(localization)),
      platform_(std::move(platform)),
      windowParent_(std::move(windowParent)) {
  if (!platform_)
    platform_ =
        std::make_unique<LocalConsentPlatform>(LocalConsentPlatformSettings{}, windowParent_);
  // Throws when a required step is missing or out of order, so the manager is not built at all.
  settings_.CheckSteps();
  ConsentLog::Info(std::string(ManagerVersion) + " version initialized!");
  ConsentLog::Info(std::string(UmpVersion) + " consent platform version initialized!");
}

// alive_ is declared last and so destroyed first: the weak pointers held by waiting coroutines and
// window closures expire before the other members go.
UserConsentManager::~UserConsentManager() {
  *alive_ = false;
  SettingsCmpStep::isShowing = false;
}

UserConsentManager& UserConsentManager::Instance() {
  if (!Slot())
    Slot() = std::make_unique<UserConsentManager>(UserConsentSettings{}, UserConsentLocalization{},
                                                  nullptr, nullptr);
  return *Slot();
}

// Destroys the manager that was there, so references taken from Instance() earlier must not be
// used after this call. Null leaves none installed.
void UserConsentManager::Install(std::unique_ptr<UserConsentManager> manager) {
  Slot() = std::move(manager);
}

bool UserConsentManager::Installed() {
  return Slot() != nullptr;
}

void UserConsentManager::StartFlow(std::function<void()> onFlowFinished, bool isGpp) {
  onFlowFinished_ = std::move(onFlowFinished);
  flowRunning_ = true;
  flowFinished_ = false;
  context_.IsGpp = isGpp;
  ConsentLog::Info(std::string("StartFlow called with isGpp: ") + (isGpp ? "True" : "False"));
  // The state above has to be set first: with nothing to ask, the flow can run to its end inside
  // this call, and FinishFlow() does nothing unless flowRunning_ is true. Watchdog() then stops on
  // its first frame.
  RunFlow();
  Watchdog();
}

engine::Task<engine::Unit> UserConsentManager::RunFlow() {
  std::weak_ptr<bool> alive = alive_;
  try {
    // Initialisation starts first but is awaited last, so it runs alongside the steps instead of
    // holding up the first window.
    engine::Future<engine::Unit> init =
        settings_.initStep->DoStep(settings_, localization_, context_).GetFuture();
    for (const std::shared_ptr<BaseStep>& step : settings_.steps) {
      if (step->IsStepReadyToDo(context_)) {
        // Work that is already done costs no frame: a start with nothing to ask goes on at once.
        engine::Future<engine::Unit> done =
            step->DoStep(settings_, localization_, context_).GetFuture();
        if (!done.IsReady()) co_await done;
        done.Get();
        // The manager may be gone after a wait, so this has to come before any member is touched,
        // the callback and the step list included.
        if (alive.expired()) co_return engine::Unit{};
        if (UcmStepFinishedCallback) UcmStepFinishedCallback(step->Name());
      } else {
        ConsentLog::Info(step->Name() + " is skipped!");
      }
    }
    if (!init.IsReady()) co_await init;
    init.Get();
    if (alive.expired()) co_return engine::Unit{};
    ConsentLog::Info("UCM flow finished!");
  } catch (const std::exception& e) {
    if (alive.expired()) co_return engine::Unit{};
    // A failing step drops the remaining ones but does not hold up the game: control falls through
    // to FinishFlow().
    ConsentLog::Error(std::string("UCM flow exception: ") + e.what());
  }
  FinishFlow();
  co_return engine::Unit{};
}

engine::Task<engine::Unit> UserConsentManager::Watchdog() {
  std::weak_ptr<bool> alive = alive_;
  double waited = 0;
  while (true) {
    co_await NextFrame();
    if (alive.expired() || !flowRunning_) co_return engine::Unit{};
    // Time the player spends reading a window is theirs; only the services' waits count.
    if (activeWindow_ || platform_->IsFormShown()) continue;
    waited += engine::Time::UnscaledDeltaTime();
    if (waited > MaxFlowWaitSeconds) {
      ConsentLog::Error("UCM flow took too long waiting for its services; the game goes on.");
      // RunFlow() is not cancelled: its steps may still finish later, and its own FinishFlow()
      // then has no effect.
      FinishFlow();
      co_return engine::Unit{};
    }
  }
}

void UserConsentManager::FinishFlow() {
  if (!flowRunning_) return;
  flowRunning_ = false;
  flowFinished_ = true;
  NotifyOutcome();
  // Moved out and cleared before the call, so the callback may start a new flow without its fresh
  // callback being wiped.
  std::function<void()> done = std::move(onFlowFinished_);
  onFlowFinished_ = nullptr;
  if (done) done();
}

// Both later branches need the terms accepted. Where the region asks for no consent that is
// enough; for any other status, unknown included, the stored purposes must also start with '1':
// "10" passes, "01" and an empty string do not.
bool UserConsentManager::AdConsent() const {
  if (context_.IsGpp) return false;
  if (context_.CmpConsentStatus == UserConsentContext::CmpConsentNotRequired)
    return context_.GdprConsent();
  std::string purposes =
      ConsentEnvironment::Get().Prefs().GetString(AnalyticsConsentManager::PurposeConsentsKey);
  return context_.GdprConsent() && !purposes.empty() && purposes[0] == '1';
}

void UserConsentManager::NotifyOutcome() {
  if (OnOutcome) OnOutcome(AdConsent());
}

engine::Task<engine::Unit> UserConsentManager::ShowGdprWindow(bool fromSettings,
                                                              std::string languageCode) {
  // The switch lasts beyond this window; an unknown code changes nothing.
  if (!languageCode.empty()) localization_.SetLanguage(languageCode);
  confirmed_ = false;
  LastGdprWindowAccepted = false;
  engine::Node* parent = windowParent_ ? windowParent_() : nullptr;
  if (!parent) throw std::runtime_error("there is no screen to show the terms window on");
  GDPRWindowController* window = GDPRWindowController::Create(*parent);
  activeWindow_ = window;
  activeWindowFromSettings_ = fromSettings;
  std::weak_ptr<bool> alive = alive_;
  auto close = [this, alive, window, fromSettings](bool accepted) {
    if (alive.expired()) return;
    // Set for a refusal as well, so the wait below ends whichever answer the window reports.
    confirmed_ = true;
    LastGdprWindowAccepted = accepted;
    if (activeWindow_ == window) {
      activeWindow_ = nullptr;
      activeWindowFromSettings_ = false;
    }
    // From the settings the answer is kept only in LastGdprWindowAccepted; the stored consent is
    // neither given nor withdrawn.
    if (!fromSettings) {
      if (accepted) {
        context_.SetGdprConsent(true);
        ConsentLog::Info("GDPR consent received!");
      } else {
        ConsentLog::Info(
            "GDPR window closed without acceptance (destroyed); consent not recorded.");
      }
    }
    window->GetNode().Destroy();
  };
  GDPRWindowTexts texts;
  texts.headerText = localization_.GetGDPRHeaderLocalized(false);
  texts.mainText = localization_.GetGDPRDescriptionLocalized(settings_.companyName, false);
  texts.termsButton = localization_.GetGDPRTermsButtonTextLocalized(false);
  texts.privacyButton = localization_.GetGDPRPrivacyButtonTextLocalized(false);
  texts.accept = localization_.GetAcceptText(false);
  texts.linkTerms = settings_.termsLink;
  texts.linkPrivacy = settings_.privacyLink;
  texts.isHindi = localization_.GetIsHindi();
  texts.goesOverflow = localization_.IsOverflowRequired();
  texts.isThai = localization_.GetIsThai();
  texts.isArabic = localization_.GetIsArabic();
  texts.companyName = settings_.companyName;
  texts.companyLogo = settings_.companyLogo;
  texts.secondLogo = settings_.secondLogo;
  texts.languageCode = localization_.currentLanguage();
  window->Initialize(close, texts);
  if (!fromSettings) ConsentLog::Info("GDPR window is shown! Wait for confirmation");
  while (!confirmed_) {
    co_await NextFrame();
    if (alive.expired()) co_return engine::Unit{};
  }
  co_return engine::Unit{};
}

bool UserConsentManager::CloseGdprWindow() {
  if (!activeWindow_) {
    ConsentLog::Info("GDPR window controller not initialized!");
    return false;
  }
  // The flow's own window waits for the player's answer, so only one opened from the settings may
  // be closed through here.
  if (!activeWindowFromSettings_) {
    ConsentLog::Info("Active GDPR window was not opened from settings!");
    return false;
  }
  activeWindow_->Close();
  return true;
}

engine::Task<engine::Unit> UserConsentManager::ShowCmpFromSettings() {
  return settings_.settingsCmpStep->DoStep(settings_, localization_, context_);
}

// CmpEverShown() holds only while the last answer is under thirty days old, so the button goes
// away once that answer lapses.
bool UserConsentManager::NeedShowCmpButton() const {
  return platform_->PrivacyOptionsRequirementStatus() == 2 && !context_.CmpInitializationError &&
         ConsentEnvironment::Get().NetworkReachable() && context_.CmpEverShown();
}

// An answer that has passed its thirty days counts as not shown, so the form can come up again.
// Status 0 is CmpConsentUnknown.
bool UserConsentManager::CmpIsReadyButNotShown() const {
  return context_.CmpConsentStatus != 0 && !context_.CmpInitializationError &&
         !context_.CmpEverShown();
}

engine::Task<engine::Unit> UserConsentManager::TryShowCmpIfNeverShown() {
  if (CmpIsReadyButNotShown())
    co_await settings_.settingsCmpStep->DoStep(settings_, localization_, context_).GetFuture();
  co_return engine::Unit{};
}

// AdConsent() needs the terms in every region, so withdrawing them here is enough to turn it off.
void UserConsentManager::RemoveConsent() {
  context_.SetGdprConsent(false);
  context_.ResetCmpAnswered();
  platform_->ResetConsent();
}

engine::Task<engine::Unit> UserConsentManager::ShowAtt() {
  co_await settings_.prewarmedAttUcmStep->DoStep(settings_, localization_, context_).GetFuture();
  co_return engine::Unit{};
}
