#pragma once
// The parameters of one analytics event: keys in the order they were added, each with a text, a
// 32-bit whole number, a bool, a fractional number or nothing (null). They become one compact
// JSON object whose keys keep that order, which is the form the analytics service receives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

class AnalyticsParameters {
 public:
  using Value = std::variant<std::nullptr_t, std::string, int32_t, bool, double>;

  AnalyticsParameters& Add(std::string key, std::string value);
  AnalyticsParameters& Add(std::string key, const char* value);
  AnalyticsParameters& Add(std::string key, std::string_view value);
  // A text that may be missing: null in the JSON.
  AnalyticsParameters& Add(std::string key, const std::optional<std::string>& value);
  AnalyticsParameters& Add(std::string key, int32_t value);
  AnalyticsParameters& Add(std::string key, bool value);
  AnalyticsParameters& Add(std::string key, double value);
  AnalyticsParameters& AddNull(std::string key);

  const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

  nlohmann::ordered_json ToJson() const;
  // No whitespace, keys in insertion order.
  std::string ToJsonText() const;

 private:
  std::vector<std::pair<std::string, Value>> entries_;
};
