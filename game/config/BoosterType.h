#pragma once
// Timed boosters: income x2, creature discount, faster bubbles, income x4.
#include "game/config/EnumNames.h"

enum class BoosterType { Income = 0, CreaturesDiscount = 1, BubbleTime = 2, IncomeX4 = 3 };

template <>
struct EnumNames<BoosterType> {
  static constexpr const char* Type = "BoosterType";
  static constexpr std::array<std::string_view, 4> Names = {"Income", "CreaturesDiscount",
                                                            "BubbleTime", "IncomeX4"};
};
