#pragma once
// One step of the consent flow: whether it runs in this context, and its work.
#include <string>

#include "engine/time/Task.h"

class UserConsentSettings;
class UserConsentLocalization;
class UserConsentContext;

class BaseStep {
 public:
  virtual ~BaseStep() = default;
  virtual bool IsStepReadyToDo(const UserConsentContext& context) const = 0;
  virtual engine::Task<engine::Unit> DoStep(UserConsentSettings& settings,
                                            UserConsentLocalization& localization,
                                            UserConsentContext& context) = 0;
  // The type's short name, as the flow reports it ("GdprStep").
  virtual std::string Name() const = 0;
};
