#pragma once
// The game's currencies: soft money (coins earned by creatures on normal planets), hard money
// (gems), spins of the slot machine and the currency of the current event planet.
#include "game/config/EnumNames.h"

enum class MoneyType { Soft = 0, Hard = 1, Spins = 2, EventSoft = 3 };

template <>
struct EnumNames<MoneyType> {
  static constexpr const char* Type = "MoneyType";
  static constexpr std::array<std::string_view, 4> Names = {"Soft", "Hard", "Spins", "EventSoft"};
};
