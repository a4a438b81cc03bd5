#pragma once
// The date texts the consent store keeps: the local day "yyyy-MM-dd" of a daily fetch, and the
// UTC moment "MM/dd/yyyy HH:mm:ss" of the last consent-form answer. Parsers refuse anything that
// is not exactly such a text naming a real date.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace consent_dates {

// The local day of the device clock.
std::string Today();
std::string DayOf(int64_t ticks);
std::optional<int64_t> ParseDay(std::string_view text);  // ticks of that day's midnight

std::string UtcNowText();
std::string MomentOf(int64_t ticks);
std::optional<int64_t> ParseMoment(std::string_view text);

}  // namespace consent_dates
