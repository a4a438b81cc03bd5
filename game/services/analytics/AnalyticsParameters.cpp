/*
 * Collects typed key/value pairs in call order and writes them out as one JSON object. Each Add
 * appends an entry and returns the same object for chaining; ToJson later replays the entries.
 */
#include "game/services/analytics/AnalyticsParameters.h"

AnalyticsParameters& AnalyticsParameters::Add(std::string key, std::string value) {
  entries_.emplace_back(std::move(key), std::move(value));
  return *this;
}

// Needed for literals: without this overload a const char* would convert to bool in preference to
// std::string, and "start" would be sent as true.
AnalyticsParameters& AnalyticsParameters::Add(std::string key, const char* value) {
  if (value == nullptr) return AddNull(std::move(key));
  return Add(std::move(key), std::string(value));
}

AnalyticsParameters& AnalyticsParameters::Add(std::string key, std::string_view value) {
  return Add(std::move(key), std::string(value));
}

AnalyticsParameters& AnalyticsParameters::Add(std::string key,
                                              const std::optional<std::string>& value) {
  if (!value) return AddNull(std::move(key));
  return Add(std::move(key), *value);
}

AnalyticsParameters& AnalyticsParameters::Add(std::string key, int32_t value) {
  entries_.emplace_back(std::move(key), value);
  return *this;
}

AnalyticsParameters& AnalyticsParameters::Add(std::string key, bool value) {
  entries_.emplace_back(std::move(key), value);
  return *this;
}

AnalyticsParameters& AnalyticsParameters::Add(std::string key, double value) {
  entries_.emplace_back(std::move(key), value);
  return *this;
}

AnalyticsParameters& AnalyticsParameters::AddNull(std::string key) {
  entries_.emplace_back(std::move(key), nullptr);
  return *this;
}

nlohmann::ordered_json AnalyticsParameters::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries_) {
    // Assigning by key means a repeated key keeps its first position and takes the last value:
    // a=1, b=2, a=3 gives {"a":3,"b":2}.
    std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
  }
  return object;
}

std::string AnalyticsParameters::ToJsonText() const {
  // Texts come from the game and the content; a broken UTF-8 sequence must not stop the event.
  return ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
