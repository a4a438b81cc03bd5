#pragma once
// Whether an ad was there when the game asked for it. The names are wire text of analytics.
#include "game/config/EnumNames.h"

enum class AdsAvailable { success = 0, not_available = 1, waited = 2 };

template <>
struct EnumNames<AdsAvailable> {
  static constexpr const char* Type = "AdsAvailable";
  static constexpr std::array<std::string_view, 3> Names = {"success", "not_available", "waited"};
};
