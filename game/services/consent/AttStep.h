#pragma once
// The tracking-authorization prompt of the other mobile platform: never run here, it only says
// so when asked.
#include "game/services/consent/BaseStep.h"

class AttStep : public BaseStep {
 public:
  bool callAttOnlyOnDemand = false;
  bool IsStepReadyToDo(const UserConsentContext&) const override { return false; }
  engine::Task<engine::Unit> DoStep(UserConsentSettings& settings,
                                    UserConsentLocalization& localization,
                                    UserConsentContext& context) override;
  std::string Name() const override { return "AttStep"; }
};

// The prompt with a preparatory check before it; skipped here like its parent.
class PrewarmedAttStep : public AttStep {
 public:
  std::string Name() const override { return "PrewarmedAttStep"; }
};
