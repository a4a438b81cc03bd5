/*
 * Holds the flow's steps and two country lists: one says where the platform's form is needed, the
 * other which countries count as the GDPR region. Both start from built-in codes, and only the
 * first is replaced here, by a downloaded or stored list. UpdateCountries() tries today's stored
 * copy, then the download, then a stored copy of any age; if all of them fail, the list in memory
 * stays in use. CheckSteps() guards the order of the steps.
 */
#include "game/services/consent/UserConsentSettings.h"

#include <algorithm>
#include <optional>

#include <stdexcept>

#include "game/services/consent/AttStep.h"
#include "game/services/consent/CmpStep.h"
#include "game/services/consent/ConsentDates.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/ConsentRequest.h"
#include "game/services/consent/CountryCodes.h"
#include "game/services/consent/GdprStep.h"
#include "game/services/consent/InitStep.h"
#include "game/services/consent/SettingsCmpStep.h"

namespace {

const std::vector<std::string>& CommonCountries() {
  static const std::vector<std::string> codes = {"at", "be", "bg", "hr", "cy", "cz", "dk", "ee",
                                                 "fi", "fr", "de", "gr", "hu", "ie", "it", "lv",
                                                 "lt", "lu", "mt", "nl", "pl", "pt", "ro", "sk",
                                                 "si", "es", "se", "uk", "gb", "no", "li", "is"};
  return codes;
}

// An exact match, and the built-in codes are in lower case, so callers have to pass lower case
// too: "de" is found, "DE" is not.
bool Contains(const std::vector<std::string>& codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

UserConsentSettings::UserConsentSettings() {
  _cmpCountryCodes = CommonCountries();
  // The built-in lists differ only by this code: "br" gets the form without counting as part of
  // the GDPR region, while "ch" is added to both.
  _cmpCountryCodes.push_back("br");
  _cmpCountryCodes.push_back("ch");
  _gdprRegionCountryCodes = CommonCountries();
  _gdprRegionCountryCodes.push_back("ch");
  initStep = std::make_shared<InitStep>();
  prewarmedAttUcmStep = std::make_shared<PrewarmedAttStep>();
  settingsCmpStep = std::make_shared<SettingsCmpStep>();
  steps = {std::make_shared<GdprStep>(), std::make_shared<CmpStep>(), std::make_shared<AttStep>()};
}

// Steps of other types are ignored, though one at the front means the GDPR step is no longer
// first. Only the first fault in the chain is reported. For the order GDPR, ATT, CMP, the ATT step
// is met while cmpSeen is still false, so attAfterCmp stays false and the last fault is thrown.
void UserConsentSettings::CheckSteps() const {
  bool gdpr = false, gdprFirst = false, cmp = false, cmpAfterGdpr = false, att = false,
       attAfterCmp = false, cmpSeen = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    BaseStep* step = steps[i].get();
    if (dynamic_cast<GdprStep*>(step)) {
      gdpr = true;
      if (i == 0) gdprFirst = true;
    } else if (dynamic_cast<CmpStep*>(step)) {
      cmp = true;
      cmpSeen = true;
      if (!steps.empty() && dynamic_cast<GdprStep*>(steps[0].get())) cmpAfterGdpr = true;
    } else if (dynamic_cast<AttStep*>(step)) {
      att = true;
      if (cmpSeen) attAfterCmp = true;
    }
  }
  const char* fault = nullptr;
  if (!gdpr)
    fault = "GDPR step is required!";
  else if (!gdprFirst)
    fault = "GDPR step should be first!";
  else if (!cmp)
    fault = "CMP step is required!";
  else if (!cmpAfterGdpr)
    fault = "CMP step should be after GDPR step!";
  else if (!att)
    fault = "ATT step is required for IOS 14.5+!";
  else if (!attAfterCmp)
    fault = "ATT step should be after CMP step!";
  if (fault) throw std::runtime_error(std::string(ConsentLog::kPrefix) + fault);
}

bool UserConsentSettings::IsCmpRequiredForCountry(std::string_view countryIso) const {
  return Contains(_cmpCountryCodes, countryIso);
}

bool UserConsentSettings::IsCountryInGdprRegion(std::string_view countryIso) const {
  return Contains(_gdprRegionCountryCodes, countryIso);
}

// The stored list is taken whatever its age. When it is missing or can't be parsed,
// _cmpCountryCodes is left as it was.
void UserConsentSettings::UseCachedCmpCountriesList() {
  engine::Preferences& prefs = ConsentEnvironment::Get().Prefs();
  std::optional<std::vector<std::string>> stored;
  if (prefs.HasKey(CountryCodesKey))
    stored = country_codes::ParseList(prefs.GetString(CountryCodesKey));
  if (!stored) {
    ConsentLog::Info("Using built-in CMP countries list");
    return;
  }
  _cmpCountryCodes = *stored;
  ConsentLog::Info("Using cached CMP countries list from PlayerPrefs: " +
                   country_codes::Join(*stored));
}

// The code after the download writes to this object, so the settings have to outlive the returned
// task.
engine::Task<engine::Unit> UserConsentSettings::UpdateCountries() {
  ConsentEnvironment& env = ConsentEnvironment::Get();
  engine::Preferences& prefs = env.Prefs();
  ConsentLog::Info("Try update CMP countries list.");
  // A list stored today saves the download; development builds skip this shortcut and go on to ask
  // the server.
  if (!env.DevelopmentBuild() && prefs.HasKey(CountryCodesKey) &&
      prefs.HasKey(CountryCodesDateKey)) {
    // Both stored values have to be readable; a damaged date or list just leads on to the
    // download.
    std::optional<int64_t> day = consent_dates::ParseDay(prefs.GetString(CountryCodesDateKey));
    std::optional<std::vector<std::string>> stored =
        country_codes::ParseList(prefs.GetString(CountryCodesKey));
    if (day && stored && consent_dates::DayOf(*day) == consent_dates::Today()) {
      _cmpCountryCodes = *stored;
      ConsentLog::Info("Using cached CMP countries list, since last update was today");
      co_return engine::Unit{};
    }
  }
  if (countriesUrl.empty()) {
    ConsentLog::Info("No address set for the CMP countries list, using cached one");
    UseCachedCmpCountriesList();
    co_return engine::Unit{};
  }
  if (!env.NetworkReachable()) {
    ConsentLog::Info("Can't download CMP countries list, no internet connection, using cached one");
    UseCachedCmpCountriesList();
    co_return engine::Unit{};
  }
  ConsentAnswer a = co_await ConsentRequest::Get(countriesUrl, CountriesTimeoutSeconds);
  // Tested before `ok` so that a timeout gets its own log line; the fallback is the same as for
  // the other failures.
  if (a.timedOut) {
    ConsentLog::Warning("UpdateCountries: manual timeout");
    UseCachedCmpCountriesList();
    co_return engine::Unit{};
  }
  if (!a.ok) {
    ConsentLog::Warning("Failed to download CMP countries list: " + a.error);
    UseCachedCmpCountriesList();
    co_return engine::Unit{};
  }
  // Trimmed first, so a body of nothing but blanks counts as empty.
  std::string text = country_codes::Trim(a.body);
  if (text.empty()) {
    ConsentLog::Warning("Downloaded CMP countries list is empty");
    UseCachedCmpCountriesList();
    co_return engine::Unit{};
  }
  std::optional<std::vector<std::string>> codes = country_codes::ParseList(text);
  if (!codes) {
    // An error page or a broken answer would otherwise empty the list and switch consent off.
    ConsentLog::Warning("Downloaded CMP countries list is not a list of country codes: " +
                        text.substr(0, 300));
    UseCachedCmpCountriesList();
    co_return engine::Unit{};
  }
  _cmpCountryCodes = *codes;
  std::string joined = country_codes::Join(*codes);
  ConsentLog::Info("Using downloaded country list: " + joined);
  // The parsed codes are stored, not the raw body, so the cache holds only what passed
  // ParseList().
  prefs.SetString(CountryCodesKey, joined);
  // Failed attempts return before this point and write no date, so they don't make an old list
  // look like today's and the next call can try again.
  prefs.SetString(CountryCodesDateKey, consent_dates::Today());
  prefs.Save();
  ConsentLog::Info("CMP countries list updated and stored in PlayerPrefs.");
  co_return engine::Unit{};
}
