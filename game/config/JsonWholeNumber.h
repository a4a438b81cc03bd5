#pragma once
// Reading a whole number out of a JSON value within a range: the one rule that the content
// tables and the save file share. Each reader words its own errors from the outcome.
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

enum class WholeNumberOutcome { Ok, NotANumber, NotWhole, OutOfRange };

struct WholeNumber {
  WholeNumberOutcome outcome = WholeNumberOutcome::NotANumber;
  int64_t value = 0;
};

// Integers and whole floats ("5.0") within [min, max]; 5.5, infinities and NaN are not whole.
inline WholeNumber ReadWholeNumber(const nlohmann::json& v, int64_t min, int64_t max) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) return {WholeNumberOutcome::OutOfRange, 0};
    return {WholeNumberOutcome::Ok, static_cast<int64_t>(u)};
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < min || i > max) return {WholeNumberOutcome::OutOfRange, 0};
    return {WholeNumberOutcome::Ok, i};
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::floor(d) != d) return {WholeNumberOutcome::NotWhole, 0};
    // static_cast<double>(INT64_MAX) rounds up to 2^63, which no int64 holds.
    double hi = static_cast<double>(max);
    bool above = max == std::numeric_limits<int64_t>::max() ? d >= hi : d > hi;
    if (d < static_cast<double>(min) || above) return {WholeNumberOutcome::OutOfRange, 0};
    return {WholeNumberOutcome::Ok, static_cast<int64_t>(d)};
  }
  return {WholeNumberOutcome::NotANumber, 0};
}
