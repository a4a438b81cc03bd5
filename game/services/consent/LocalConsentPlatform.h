#pragma once
// The game's own consent platform. It answers the update request after a short delay (the
// player's answer obtained, or required when there is none), shows its consent form as an
// in-game window (accept all, reject all, a switch per purpose) and stores the per-purpose
// answer under "IABTCF_PurposeConsents". Its settings can make it slow, failing or silent, to
// play the flow's time-outs and failures.
#include <functional>
#include <memory>
#include <string>

#include "game/services/consent/IConsentPlatform.h"

namespace engine {
class Node;
}
class ConsentFormWindow;

struct LocalConsentPlatformSettings {
  enum class Mode { Answer, Fail, Silent };
  Mode mode = Mode::Answer;
  double delaySeconds = 0.2;  // before each answer
};

class LocalConsentPlatform : public IConsentPlatform {
 public:
  static constexpr const char* AnsweredKey = "LCP_consent_answered";
  static constexpr int PurposeCount = 10;

  // `windowParent` gives the node the form is shown under (none: the form cannot be shown).
  LocalConsentPlatform(LocalConsentPlatformSettings settings,
                       std::function<engine::Node*()> windowParent);
  ~LocalConsentPlatform() override;

  void RequestConsentInfoUpdate(Done done) override;
  int ConsentStatus() const override { return status_; }
  int PrivacyOptionsRequirementStatus() const override;
  void LoadConsentForm(Done loaded) override;
  void ShowConsentForm(Done closed) override;
  void ShowPrivacyOptionsForm(Done closed) override;
  void ResetConsent() override;
  bool IsFormShown() const override { return form_ != nullptr; }

  // The open form, if any (tests and scripts press its buttons).
  ConsentFormWindow* OpenForm() const { return form_; }
  static LocalConsentPlatform* Current();

 private:
  void Later(std::function<void()> action);
  void Show(Done closed, bool privacyOptions);

  LocalConsentPlatformSettings settings_;
  std::function<engine::Node*()> windowParent_;
  int status_ = 0;
  ConsentFormWindow* form_ = nullptr;
  std::shared_ptr<bool> alive_;
};
