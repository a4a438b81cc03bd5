#pragma once
// Country codes as the consent services accept them from outside (a downloaded list, a geo-IP
// answer, the store): blanks trimmed, lower case, exactly two ASCII letters. Anything else, an
// HTML error page say, is refused rather than read as a list of countries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace country_codes {

std::string Trim(std::string_view text);
// The trimmed, lower-cased code, or nothing when it is not two ASCII letters.
std::optional<std::string> Normalize(std::string_view code);
// A list "at,be, de": every part must be a code, and there must be at least one.
std::optional<std::vector<std::string>> ParseList(std::string_view text);
std::string Join(const std::vector<std::string>& codes);

}  // namespace country_codes
