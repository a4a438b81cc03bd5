/*
 * Logs that the prompt is ignored and completes at once, leaving settings, localization and
 * context untouched.
 */
#include "game/services/consent/AttStep.h"

#include "game/services/consent/ConsentLog.h"

engine::Task<engine::Unit> AttStep::DoStep(UserConsentSettings&, UserConsentLocalization&,
                                           UserConsentContext&) {
  ConsentLog::Info("ATT dialog is ignored on Desktop");
  co_return engine::Unit{};
}
