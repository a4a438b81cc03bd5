#pragma once
// The region, the country list and the consent platform's status, run beside the other steps:
// outside the consent-platform countries (or in GPP mode) the platform is not asked at all;
// within, it is asked and waited for at most fifteen seconds.
#include "game/services/consent/BaseStep.h"

class InitStep : public BaseStep {
 public:
  static constexpr double MaxTimeWaitingInit = 15;
  bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
  engine::Task<engine::Unit> DoStep(UserConsentSettings& settings,
                                    UserConsentLocalization& localization,
                                    UserConsentContext& context) override;
  std::string Name() const override { return "InitStep"; }

 private:
  bool timedOut_ = false;
  UserConsentContext* context_ = nullptr;
};
