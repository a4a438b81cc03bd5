/*
 * Keeps the player's consent answers in the preferences under a key for each kind, and saves after
 * each write so that an answer is not left waiting for a later save. The questions read the store
 * each time they are asked. The consent platform's answer is stored as a moment and not as a flag,
 * which lets it expire.
 */
#include "game/services/consent/UserConsentContext.h"

#include <optional>

#include "engine/time/DeviceClock.h"
#include "game/services/consent/ConsentDates.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"

namespace {
engine::Preferences& Prefs() {
  return ConsentEnvironment::Get().Prefs();
}
}  // namespace

bool UserConsentContext::GdprConsent() const {
  return Prefs().GetInt("cons") > 0;
}

// Refusing removes the key instead of storing 0, so GdprEverAnswered is false afterwards.
void UserConsentContext::SetGdprConsent(bool consent) {
  if (consent)
    Prefs().SetInt("cons", 1);
  else
    Prefs().DeleteKey("cons");
  Prefs().Save();
}

bool UserConsentContext::GdprEverAnswered() const {
  return Prefs().HasKey("cons");
}

bool UserConsentContext::AttEverAnswered() const {
  return Prefs().HasKey("consatt");
}

void UserConsentContext::SetAttAnswered() {
  Prefs().SetInt("consatt", 1);
  Prefs().Save();
}

bool UserConsentContext::CmpEverShown() const {
  std::string stamp = Prefs().GetString("conscmp");
  if (stamp.empty()) return false;
  std::optional<int64_t> answered = consent_dates::ParseMoment(stamp);
  // A stamp that cannot be read is deleted, and the player counts as not yet asked.
  if (!answered) {
    Prefs().DeleteKey("conscmp");
    Prefs().Save();
    return false;
  }
  int64_t age = engine::DeviceClock::UtcNowTicks() - *answered;
  // The limit turns days into clock ticks through 86400 seconds a day; an answer exactly that old
  // no longer counts.
  return age < CmpAnswerValidDays * 86400 * engine::DeviceClock::kTicksPerSecond;
}

void UserConsentContext::SetCmpAnswered() {
  Prefs().SetString("conscmp", consent_dates::UtcNowText());
  Prefs().Save();
}

void UserConsentContext::ResetCmpAnswered() {
  Prefs().DeleteKey("conscmp");
  Prefs().Save();
}

void UserConsentContext::SaveVersionOfUcmAsCurrent() {
  Prefs().SetString("consver", version_);
  Prefs().Save();
  ConsentLog::Info("Save current version of UCM: " + version_ + "!");
}

bool UserConsentContext::IsTermsPrivacyVersionMatch(const std::string& version) const {
  std::string stored = Prefs().GetString("constpver");
  // The test for empty keeps a missing version from matching an empty argument.
  return !stored.empty() && stored == version;
}

void UserConsentContext::SaveTermsPrivacyVersion(const std::string& version) {
  Prefs().SetString("constpver", version);
  Prefs().Save();
}

std::string UserConsentContext::StatusName(int status) {
  switch (status) {
    case CmpConsentNotRequired:
      return "NotRequired";
    case CmpConsentRequired:
      return "Required";
    case CmpConsentObtained:
      return "Obtained";
    // Takes in the unknown status and any value that is not one of the three above.
    default:
      return "Unknown";
  }
}
