/*
 * Finds the country code by trying sources in order: a forced region, today's stored code, the
 * geo-IP service, and last the stored code whatever its age. AskService turns each failure it
 * detects into an unanswered Lookup, which makes Get fall back on the store. An accepted answer is
 * stored with its day, and that pair is what spares later calls the request.
 */
#include "game/services/consent/RegionCode.h"

#include <nlohmann/json.hpp>

#include "game/services/consent/ConsentDates.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/ConsentRequest.h"
#include "game/services/consent/CountryCodes.h"

namespace {

std::string& UrlStore() {
  static std::string url;
  return url;
}

std::optional<std::string> Stored() {
  engine::Preferences& prefs = ConsentEnvironment::Get().Prefs();
  if (!prefs.HasKey(RegionCode::PrefKey)) return std::nullopt;
  return prefs.GetString(RegionCode::PrefKey);
}

// Fills {0}, {1} and so on in turn, the first place of each mark only: "a={0} b={1}" with "x" and
// "y" gives "a=x b=y".
std::string Replace(std::string format, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    size_t at = format.find(mark);
    if (at != std::string::npos) format.replace(at, mark.size(), values[i]);
  }
  return format;
}

std::optional<std::string>& Forced() {
  static std::optional<std::string> forced;
  return forced;
}

struct Lookup {
  std::optional<std::string> code;  // a normalized two-letter code
  bool answered = false;            // false: fall back to the stored code
};

engine::Task<Lookup> AskService() {
  // A copy, because SetUrl may change the stored address while the request is awaited, and the
  // logs must name the one that was asked.
  const std::string url = RegionCode::Url();
  ConsentAnswer a = co_await ConsentRequest::Get(url, RegionCode::RequestTimeoutSeconds);
  std::string reason;
  if (a.timedOut)
    reason = "timeout";
  else if (!a.ok)
    reason = "request_failed";
  else if (country_codes::Trim(a.body).empty())
    reason = "empty_body";
  if (!reason.empty()) {
    ConsentLog::Error(
        Replace("GeoIP failure. reason={0} url={1} http={2} error={3} bodyPreview={4}",
                {reason, url, std::to_string(a.status), a.error.empty() ? "unknown" : a.error,
                 RegionCode::Preview(a.body)}));
    co_return Lookup{};
  }
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  nlohmann::json json = nlohmann::json::parse(a.body, nullptr, false);
  if (json.is_discarded()) {
    ConsentLog::Error("GeoIP parse error. url=" + url +
                      " msg=not a JSON document bodyPreview=" + RegionCode::Preview(a.body));
    co_return Lookup{};
  }
  std::string code;
  // The type is tested before the read because get<std::string> throws on a number or a null.
  if (json.is_object() && json.contains("country_code") && json["country_code"].is_string())
    code = country_codes::Trim(json["country_code"].get<std::string>());
  if (code.empty()) {
    ConsentLog::Error(Replace("GeoIP missing country_code. url={0} http={1} bodyPreview={2}",
                              {url, std::to_string(a.status), RegionCode::Preview(a.body)}));
    co_return Lookup{};
  }
  std::optional<std::string> normalized = country_codes::Normalize(code);
  if (!normalized) {
    // Only a two-letter code names a country; anything else must not decide the player's consent.
    ConsentLog::Error("GeoIP country_code is not a two-letter code. url=" + url +
                      " bodyPreview=" + RegionCode::Preview(a.body));
    co_return Lookup{};
  }
  co_return Lookup{normalized, true};
}

}  // namespace

void RegionCode::SetUrl(std::string url) {
  UrlStore() = std::move(url);
}

const std::string& RegionCode::Url() {
  return UrlStore();
}

void RegionCode::SetForcedRegion(std::optional<std::string> region) {
  // A region that cannot be normalized clears the forced one, so the lookup is used again.
  Forced() = region ? country_codes::Normalize(*region) : std::nullopt;
}

engine::Task<std::optional<std::string>> RegionCode::Get() {
  if (Forced()) {
    ConsentLog::Info("Region given by the consent settings: " + *Forced());
    co_return Forced();
  }
  ConsentEnvironment& env = ConsentEnvironment::Get();
  engine::Preferences& prefs = env.Prefs();
  // A development build does not take this shortcut and goes on to the service even on the same
  // day.
  if (!env.DevelopmentBuild() && prefs.HasKey(PrefKey)) {
    if (!prefs.HasKey(DateKey)) {
      ConsentLog::Info("No date saved for last successful geoip fetch.");
    } else {
      std::optional<int64_t> day = consent_dates::ParseDay(prefs.GetString(DateKey));
      // Calendar days are compared, not hours: an answer from 23:50 is out of date at 00:10.
      if (day && consent_dates::DayOf(*day) == consent_dates::Today()) {
        ConsentLog::Info(
            "Not fetching geoip, since last successful fetch was less than 1 day ago.");
        co_return Stored();
      }
    }
  }
  if (Url().empty()) {
    ConsentLog::Info("No address set for the geoip service, using the stored region.");
    co_return Stored();
  }
  // Declared outside the try, so after an exception it is still unanswered and the stored code is
  // returned.
  Lookup lookup;
  try {
    lookup = co_await AskService();
  } catch (const std::exception& e) {
    ConsentLog::Error("GeoIP request exception. url=" + Url() + " msg=" + e.what());
  }
  if (!lookup.answered) co_return Stored();
  if (IsValid(*lookup.code)) {
    // The code and its day are written together, since the shortcut above needs both.
    prefs.SetString(PrefKey, *lookup.code);
    prefs.SetString(DateKey, consent_dates::Today());
    prefs.Save();
  }
  co_return lookup.code;
}

// The date stays behind, but Get tests the code's key first, so the next call does not take the
// same-day shortcut.
void RegionCode::ClearCache() {
  ConsentEnvironment::Get().Prefs().DeleteKey(PrefKey);
}

bool RegionCode::IsValid(std::string_view code) {
  return code.size() == 2;
}

std::string RegionCode::Preview(std::string_view body) {
  if (body.empty()) return "<empty>";
  std::string text(body);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  // A body of 300 bytes is kept whole; one of 301 is cut to 300 and gets the dots.
  if (text.size() > LogBodyPreviewChars) text = text.substr(0, LogBodyPreviewChars) + "...";
  return text;
}
