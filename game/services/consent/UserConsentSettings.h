#pragma once
// The consent manager's settings: the company and its two legal addresses, the version of the
// terms, the consent services' addresses, and the two country lists. The list of countries in
// which the consent platform is used starts as the built-in one and is refreshed from the
// company's server at most once per local day; the GDPR region list never changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Task.h"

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
  // The plain-text list of consent-platform countries (empty: none reachable, the stored or
  // built-in list applies).
  std::string countriesUrl;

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
