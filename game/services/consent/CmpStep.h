#pragma once
// The consent platform's form, in countries that need it and when it was not answered in the
// last thirty days: waits for the platform's status (at most twenty seconds), loads the form
// (at most twenty seconds) and waits for the player's answer; then hands the stored answer to
// the analytics client.
#include "game/services/consent/BaseStep.h"

class CmpStep : public BaseStep {
 public:
  static constexpr double MaxTimeWaitingCmp = 20;
  bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
  engine::Task<engine::Unit> DoStep(UserConsentSettings& settings,
                                    UserConsentLocalization& localization,
                                    UserConsentContext& context) override;
  std::string Name() const override { return "CmpStep"; }

 private:
  double waiting_ = 0;
};
