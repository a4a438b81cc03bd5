#pragma once
// The interface sounds a window or the board asks for by kind. The audio manager maps each kind
// to its clip of the settings asset (AudioManager::ClipsFor); the names table below names the
// kinds in logs and scripts.
#include <array>
#include <string_view>

#include "game/config/EnumNames.h"

enum class UISoundType {
  Click = 0,
  PopupShow = 1,
  PopupHide = 2,
  BubbleOpen = 3,
  CreatureClick = 4,
  CreatureMerge = 5,
  NewEpoch = 6,
  NewCreature = 7,
  Upgrade = 8,
  UIToMap = 9,
  CreaturePassiveClick = 10,
  CrystalOpen = 11,
  CreaturePurchase = 12,
  KillableCreatureDeath = 13,
  DropPodLand = 14,
};

template <>
struct EnumNames<UISoundType> {
  static constexpr const char* Type = "UISoundType";
  static constexpr std::array<std::string_view, 15> Names = {"Click",
                                                             "PopupShow",
                                                             "PopupHide",
                                                             "BubbleOpen",
                                                             "CreatureClick",
                                                             "CreatureMerge",
                                                             "NewEpoch",
                                                             "NewCreature",
                                                             "Upgrade",
                                                             "UIToMap",
                                                             "CreaturePassiveClick",
                                                             "CrystalOpen",
                                                             "CreaturePurchase",
                                                             "KillableCreatureDeath",
                                                             "DropPodLand"};
};
