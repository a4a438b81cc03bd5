/*
 * Numbers the upgrade kinds and gives each one its text name through EnumNames.
 */
#pragma once
// The per-planet upgrade kinds.
#include "game/config/EnumNames.h"

enum class UpgradeType {
  BubbleTime = 0,
  MoneyBox = 1,
  Magnet = 2,
  MergeBonus = 3,
  BubbleCreature = 4,
  PlayerDamage = 5,
  EventBubbleTime = 6,
  EventBubbleMaxCharge = 7,
  EnemiesLevel = 8,
  TapChallengeMergeBonus = 9,
};

// Names[i] belongs to the kind with value i, so a new kind needs its name at the same position and
// a larger array size.
template <>
struct EnumNames<UpgradeType> {
  static constexpr const char* Type = "UpgradeType";
  static constexpr std::array<std::string_view, 10> Names = {
      "BubbleTime",      "MoneyBox",
      "Magnet",          "MergeBonus",
      "BubbleCreature",  "PlayerDamage",
      "EventBubbleTime", "EventBubbleMaxCharge",
      "EnemiesLevel",    "TapChallengeMergeBonus"};
};
