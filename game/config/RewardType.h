/*
 * Numbers the reward kinds and gives each its text name, so that a table can state a kind either
 * way.
 */
#pragma once
// The kinds of reward: what a chest, a mission, the slot machine, a product or an ad bonus grants.
#include "game/config/EnumNames.h"

// The numbers are part of the table format: renumbering a kind would change what existing rows
// grant.
enum class RewardType {
  MoneySoft = 0,
  MoneyHard = 1,
  NoAds = 2,
  MoneySoftBySoftSpeed = 3,
  MaxCreature = 4,
  Vip = 5,
  RandomCreatureFromCurrentEpoch = 6,
  BoosterIncomeX4 = 7,
  BoosterCreaturesDiscount = 8,
  Spins = 9,
  CreatureFromCollectionWithOffset = 10,
  LastShopCreature = 11,
  BoosterIncomeX2 = 12,
  FirstCreatureOffer = 13,
  SkipEpochsOffer = 14,
  SpinsOffer1 = 15,
  SpinsOffer2 = 16,
  MoneyEventSoft = 17,
};

template <>
struct EnumNames<RewardType> {
  static constexpr const char* Type = "RewardType";
  // Same order as the enumeration, whose values run from 0 to 17 without gaps, so position 9 holds
  // "Spins". A new kind needs an entry here and a larger array size.
  static constexpr std::array<std::string_view, 18> Names = {
      "MoneySoft",
      "MoneyHard",
      "NoAds",
      "MoneySoftBySoftSpeed",
      "MaxCreature",
      "Vip",
      "RandomCreatureFromCurrentEpoch",
      "BoosterIncomeX4",
      "BoosterCreaturesDiscount",
      "Spins",
      "CreatureFromCollectionWithOffset",
      "LastShopCreature",
      "BoosterIncomeX2",
      "FirstCreatureOffer",
      "SkipEpochsOffer",
      "SpinsOffer1",
      "SpinsOffer2",
      "MoneyEventSoft",
  };
};
