/*
 * Reads the advertising settings from JSON and answers the interstitial interval for a creature
 * rank. Parse lays the given keys over a base record and checks them, but leaves parsedTimeouts
 * empty; Init then fills it from the rank list, and GetTimeoutByCreature searches it. A record
 * from Parse therefore needs Init before its rank rules apply; until then the lookup gives
 * defaultTimeout.
 */
#include "game/services/remote/RemoteConfigs.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace {

using nlohmann::json;

bool ReadInt(const json& j, const char* key, int& out, std::string& error) {
  auto it = j.find(key);
  // An absent or null key is no error: out keeps the value it came with, which is how the base
  // record shows through.
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_number_integer()) {
    error = std::string(key) + " must be a whole number";
    return false;
  }
  const auto value = it->get<int64_t>();
  // Read as 64 bits first, so that a value such as 3000000000 is refused and not cut to fit an
  // int.
  if (value < INT32_MIN || value > INT32_MAX) {
    error = std::string(key) + " is out of range";
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool ReadString(const json& j, const char* key, std::string& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string(key) + " must be a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

std::optional<std::vector<int>> RemoteConfigs::ParseTimeouts(const std::string& list,
                                                             std::string& error) {
  std::vector<int> out;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    const std::string part = Trim(std::string_view(list).substr(
        start, comma == std::string::npos ? std::string::npos : comma - start));
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill the whole part. "60s" stops before its end and fails, as does the empty
    // part left by "1,,60" or by a comma at the end; " 60 " passes because it was trimmed.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) {
      error = "\"" + part + "\" in \"" + list + "\" is not a whole number";
      return std::nullopt;
    }
    out.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

std::optional<RemoteConfigs> RemoteConfigs::Parse(const std::string& text,
                                                  const RemoteConfigs& base, std::string& error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the ads config is not a JSON object";
    return std::nullopt;
  }
  // Works on a copy, so a failure halfway through the keys leaves the base untouched.
  RemoteConfigs c = base;
  // Pairs copied from the base could belong to another list. The text of the list is still
  // inherited when its key is absent, and Init reads it again.
  c.parsedTimeouts.clear();
  // The chain stops at the first bad key, so error names that one.
  if (!ReadString(j, "groupName", c.groupName, error) ||
      !ReadInt(j, "defaultTimeout", c.defaultTimeout, error) ||
      !ReadInt(j, "startTimeout", c.startTimeout, error) ||
      !ReadInt(j, "rewardVideoTimeout", c.rewardVideoTimeout, error) ||
      !ReadString(j, "timeoutByCreatureRank", c.timeoutByCreatureRank, error) ||
      !ReadInt(j, "timeoutBetweenRewardedAds", c.timeoutBetweenRewardedAds, error) ||
      !ReadInt(j, "instertialRewardType", c.instertialRewardType, error) ||
      !ReadInt(j, "rateUsCreatureId", c.rateUsCreatureId, error) ||
      !ReadInt(j, "adsEvolveBonusCreatureId", c.adsEvolveBonusCreatureId, error) ||
      !ReadInt(j, "chestCreatureId", c.chestCreatureId, error) ||
      !ReadInt(j, "spinsRestorePeriod", c.spinsRestorePeriod, error))
    return std::nullopt;
  // An answer whose rank list does not read is not a whole answer: the record in force stays.
  if (!c.timeoutByCreatureRank.empty() && !ParseTimeouts(c.timeoutByCreatureRank, error))
    return std::nullopt;
  return c;
}

bool RemoteConfigs::Init() {
  std::string error;
  // An empty list is valid and gives no pairs, so defaultTimeout applies to each rank.
  std::optional<std::vector<int>> parsed = timeoutByCreatureRank.empty()
                                               ? std::optional<std::vector<int>>(std::vector<int>{})
                                               : ParseTimeouts(timeoutByCreatureRank, error);
  if (!parsed) {
    engine::Log::Error("Cannot parse remote ads settings: " + error);
    return false;
  }
  parsedTimeouts = std::move(*parsed);
  engine::Log::Info("Remote settings updated " + groupName);
  return true;
}

int RemoteConfigs::GetTimeoutByCreature(int lastCreatureRank) const {
  // Pairs need an even count; an odd list would mix ranks with seconds, so it is ignored as a
  // whole.
  if (parsedTimeouts.size() < 2 || parsedTimeouts.size() % 2 != 0) return defaultTimeout;
  // Walks from the last pair back, so the highest matching rank wins if ranks rise. With
  // "1,60,5,90", rank 7 gives 90, rank 3 gives 60 and rank 0 falls through to defaultTimeout.
  // Stopping at 2 keeps the unsigned index from going below zero.
  for (size_t i = parsedTimeouts.size(); i >= 2; i -= 2)
    if (parsedTimeouts[i - 2] <= lastCreatureRank) return parsedTimeouts[i - 1];
  return defaultTimeout;
}
