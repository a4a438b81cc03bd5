#pragma once
// The terms-and-privacy window, shown until the player has accepted the current version of the
// terms once.
#include "game/services/consent/BaseStep.h"

class GdprStep : public BaseStep {
 public:
  bool IsStepReadyToDo(const UserConsentContext&) const override { return true; }
  engine::Task<engine::Unit> DoStep(UserConsentSettings& settings,
                                    UserConsentLocalization& localization,
                                    UserConsentContext& context) override;
  std::string Name() const override { return "GdprStep"; }
};
