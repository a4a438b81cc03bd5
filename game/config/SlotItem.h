/*
 * Numbers the reel symbols and names them in the same order, 0 to 5, so a new symbol must be added
 * to both lists.
 */
#pragma once
// The symbols on the slot machine's reels.
#include "game/config/EnumNames.h"

enum class SlotItem {
  MoneySoft1 = 0,
  MoneySoft2 = 1,
  Spin = 2,
  MoneyHard = 3,
  Creature1 = 4,
  Creature2 = 5,
};

template <>
struct EnumNames<SlotItem> {
  static constexpr const char* Type = "SlotItem";
  static constexpr std::array<std::string_view, 6> Names = {
      "MoneySoft1", "MoneySoft2", "Spin", "MoneyHard", "Creature1", "Creature2"};
};
