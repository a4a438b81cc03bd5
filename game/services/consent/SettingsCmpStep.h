#pragma once
// The consent platform's privacy-options form, opened from the settings window: one at a time,
// its load waited for at most twenty seconds.
#include "game/services/consent/BaseStep.h"

class SettingsCmpStep : public BaseStep {
 public:
  static constexpr double MaxTimeWaitingFormLoad = 20;
  static inline bool isShowing = false;
  bool IsStepReadyToDo(const UserConsentContext& context) const override;
  engine::Task<engine::Unit> DoStep(UserConsentSettings& settings,
                                    UserConsentLocalization& localization,
                                    UserConsentContext& context) override;
  std::string Name() const override { return "SettingsCmpStep"; }
};
