#pragma once
// The consent flow's state: this run's consent-platform status, error and shown-this-time flags,
// and the answers kept in the preference store ("cons", "consatt", "conscmp", "consver",
// "constpver"). Every write or delete is flushed at once.
#include <string>

class UserConsentContext {
 public:
  static constexpr int CmpConsentUnknown = 0;
  static constexpr int CmpConsentNotRequired = 1;
  static constexpr int CmpConsentRequired = 2;
  static constexpr int CmpConsentObtained = 3;
  static constexpr int CmpAnswerValidDays = 30;

  explicit UserConsentContext(std::string managerVersion) : version_(std::move(managerVersion)) {}

  int CmpConsentStatus = CmpConsentUnknown;
  bool CmpInitializationError = false;
  bool IsGpp = false;
  bool IsGdprShownThisTime = false;
  bool IsCmpShownThisTime = false;
  bool IsAttShownThisTime = false;

  bool GdprConsent() const;
  void SetGdprConsent(bool consent);
  bool GdprEverAnswered() const;
  bool AttEverAnswered() const;
  void SetAttAnswered();
  // The consent form was answered less than thirty days ago; an unreadable stamp is deleted.
  bool CmpEverShown() const;
  void SetCmpAnswered();
  void ResetCmpAnswered();
  void SaveVersionOfUcmAsCurrent();
  bool IsTermsPrivacyVersionMatch(const std::string& version) const;
  void SaveTermsPrivacyVersion(const std::string& version);

  static std::string StatusName(int status);

 private:
  std::string version_;
};
