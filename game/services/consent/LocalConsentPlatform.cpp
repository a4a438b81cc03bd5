/*
 * Plays the consent service inside the game: the answer lives in the preferences, and callbacks
 * arrive through a delayed scheduler call or when the form closes. The update request sets
 * status_, a form closed with an answer stores it and sets status_ to 3, and a reset removes both
 * keys. Callbacks that may outlive the object test alive_ before they touch it.
 */
#include "game/services/consent/LocalConsentPlatform.h"

#include <memory>

#include "engine/time/Scheduler.h"
#include "game/services/consent/AnalyticsConsentManager.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentFormWindow.h"

namespace {
LocalConsentPlatform*& CurrentPlatform() {
  static LocalConsentPlatform* current = nullptr;
  return current;
}
}  // namespace

LocalConsentPlatform::LocalConsentPlatform(LocalConsentPlatformSettings settings,
                                           std::function<engine::Node*()> windowParent)
    : settings_(settings),
      windowParent_(std::move(windowParent)),
      alive_(std::make_shared<bool>(true)) {
  CurrentPlatform() = this;
}

LocalConsentPlatform::~LocalConsentPlatform() {
  *alive_ = false;
  // A newer instance may have registered since, and its entry must survive the end of this one.
  if (CurrentPlatform() == this) CurrentPlatform() = nullptr;
}

LocalConsentPlatform* LocalConsentPlatform::Current() {
  return CurrentPlatform();
}

void LocalConsentPlatform::Later(std::function<void()> action) {
  // In Silent mode the action is dropped, so the caller's callback does not run and its own
  // timeout has to end the wait.
  if (settings_.mode == LocalConsentPlatformSettings::Mode::Silent) return;
  std::weak_ptr<bool> alive = alive_;
  engine::Scheduler::After(
      static_cast<float>(settings_.delaySeconds),
      [alive, action = std::move(action)] {
        // The weak pointer expires with the platform, so an action still queued then does not
        // reach a destroyed object.
        if (auto a = alive.lock(); a && *a) action();
      },
      true);
}

void LocalConsentPlatform::RequestConsentInfoUpdate(Done done) {
  Later([this, done] {
    if (settings_.mode == LocalConsentPlatformSettings::Mode::Fail) {
      done(std::string("the consent service cannot be reached"));
      return;
    }
    status_ = ConsentEnvironment::Get().Prefs().HasKey(AnsweredKey) ? 3 : 2;
    done(std::nullopt);
  });
}

// Read from the store and not from status_, so the result does not depend on an earlier update
// request.
int LocalConsentPlatform::PrivacyOptionsRequirementStatus() const {
  return ConsentEnvironment::Get().Prefs().HasKey(AnsweredKey) ? 2 : 1;
}

void LocalConsentPlatform::LoadConsentForm(Done loaded) {
  Later([this, loaded] {
    if (settings_.mode == LocalConsentPlatformSettings::Mode::Fail)
      loaded(std::string("the consent form cannot be loaded"));
    else
      loaded(std::nullopt);
  });
}

void LocalConsentPlatform::Show(Done closed, bool) {
  engine::Node* parent = windowParent_ ? windowParent_() : nullptr;
  if (!parent) {
    closed(std::string("there is no screen to show the consent form on"));
    return;
  }
  if (form_) {
    closed(std::string("the consent form is already shown"));
    return;
  }
  engine::Preferences& prefs = ConsentEnvironment::Get().Prefs();
  std::string current = prefs.GetString(AnalyticsConsentManager::PurposeConsentsKey);
  std::weak_ptr<bool> alive = alive_;
  form_ = ConsentFormWindow::Create(
      *parent, PurposeCount, current, [this, alive, closed](std::optional<std::string> purposes) {
        if (auto a = alive.lock(); !a || !*a) return;
        // Cleared before closed runs, so IsFormShown is already false there and the callback can
        // open the form again.
        form_ = nullptr;
        // No purposes means the form closed without an answer: nothing is stored, yet closed still
        // gets no error.
        if (purposes) {
          engine::Preferences& p = ConsentEnvironment::Get().Prefs();
          p.SetString(AnalyticsConsentManager::PurposeConsentsKey, *purposes);
          p.SetInt(AnsweredKey, 1);
          p.Save();
          status_ = 3;
        }
        closed(std::nullopt);
      });
}

void LocalConsentPlatform::ShowConsentForm(Done closed) {
  Show(std::move(closed), false);
}

void LocalConsentPlatform::ShowPrivacyOptionsForm(Done closed) {
  Show(std::move(closed), true);
}

void LocalConsentPlatform::ResetConsent() {
  engine::Preferences& prefs = ConsentEnvironment::Get().Prefs();
  prefs.DeleteKey(AnsweredKey);
  prefs.DeleteKey(AnalyticsConsentManager::PurposeConsentsKey);
  prefs.Save();
  // The status stays unknown until the next update request, which finds no stored answer and sets
  // 2.
  status_ = 0;
}
