#pragma once
// The player's country from the geo-IP service, asked at most once per local day; the last
// good answer is kept in the store and answers whenever the service cannot. The caller gets a
// lower-case two-letter code, or nothing (unknown: treated as a country where the consent
// platform is not used).
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/Task.h"

class RegionCode {
 public:
  static constexpr const char* PrefKey = "CMP_region_code";
  static constexpr const char* DateKey = "CMP_date_country_fetched";
  static constexpr double RequestTimeoutSeconds = 7;
  static constexpr size_t LogBodyPreviewChars = 300;

  // The geo-IP service's address (empty: no service, the stored code answers).
  static void SetUrl(std::string url);
  static const std::string& Url();

  // A region given by the consent settings instead of the lookup (a test device abroad).
  static void SetForcedRegion(std::optional<std::string> region);

  static engine::Task<std::optional<std::string>> Get();
  static void ClearCache();
  static bool IsValid(std::string_view code);
  static std::string Preview(std::string_view body);
};
