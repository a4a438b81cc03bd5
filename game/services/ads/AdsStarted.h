#pragma once
// Whether a shown ad started or was called off. The names are wire text of analytics.
#include "game/config/EnumNames.h"

enum class AdsStarted { start = 0, cancel = 1 };

template <>
struct EnumNames<AdsStarted> {
  static constexpr const char* Type = "AdsStarted";
  static constexpr std::array<std::string_view, 2> Names = {"start", "cancel"};
};
