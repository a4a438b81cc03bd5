#pragma once
// The consent manager's log: every line carries the manager's prefix, so the whole consent
// conversation of a run can be read out of the game's log in one search.
#include <string_view>

class ConsentLog {
 public:
  static constexpr std::string_view kPrefix = "[Orrisk User Consent Manager] ";
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
};
