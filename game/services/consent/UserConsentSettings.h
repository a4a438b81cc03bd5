#pragma once
// The consent manager's settings: the company and its two legal addresses, the version of the
// terms, the consent services' addresses, and the two country lists. The list of countries in
// which the consent platform is used starts as the built-in one and is refreshed from the
// company's server at most once per local day; the GDPR region list never changes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Task.h"

class BaseStep;
class InitStep;
class PrewarmedAttStep;
class SettingsCmpStep;

class UserConsentSettings {
 public:
  static constexpr const char* CountryCodesKey = "CMP_CountryCodes";
  static constexpr const char* CountryCodesDateKey = "CMP_CountryCodesDate";
  static constexpr double CountriesTimeoutSeconds = 7;

  UserConsentSettings();

  std::string companyName = "Orrisk";
  std::string termsLink = "https://orrisk.com/terms";
  std::string privacyLink = "https://orrisk.com/privacy";
  std::string TermsPrivacyVersion = "1.0";
  // The header's pictures (references for the UI's images; empty: none).
  std::string companyLogo = "emoji:🌍";
  std::string secondLogo;
  // The plain-text list of consent-platform countries (empty: none reachable, the stored or
  // built-in list applies).
  std::string countriesUrl;

  // The steps the flow runs in order (by default the terms window, the consent form and the
  // tracking prompt), the init step that runs beside them and the settings' privacy options.
  std::vector<std::shared_ptr<BaseStep>> steps;
  std::shared_ptr<InitStep> initStep;
  std::shared_ptr<PrewarmedAttStep> prewarmedAttUcmStep;
  std::shared_ptr<SettingsCmpStep> settingsCmpStep;
  // Throws std::runtime_error naming the first fault of the step list.
  void CheckSteps() const;

  bool IsCmpRequiredForCountry(std::string_view countryIso) const;
  bool IsCountryInGdprRegion(std::string_view countryIso) const;
  engine::Task<engine::Unit> UpdateCountries();
  void UseCachedCmpCountriesList();

  const std::vector<std::string>& CmpCountryCodes() const { return _cmpCountryCodes; }
  const std::vector<std::string>& GdprRegionCountryCodes() const { return _gdprRegionCountryCodes; }

 private:
  std::vector<std::string> _cmpCountryCodes;
  std::vector<std::string> _gdprRegionCountryCodes;
};
