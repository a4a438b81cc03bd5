/*
 * Reads rewards and supplies the display name and picture of the few kinds that have one. The
 * derived records read the shared fields first, then their own.
 */
#include "game/config/Reward.h"

#include "game/config/GameSettings.h"
#include "game/config/JsonIn.h"

void Reward::ReadJson(const JsonIn& in) {
  in.Get("type", type);
  // Optional, because many kinds carry their amount in valueInt instead.
  in.GetBig("valueStr", valueStr, value, false);
  in.Get("valueInt", valueInt);
}

std::string Reward::name() const {
  switch (type) {
    case RewardType::MoneySoft:
      return "Coins";
    case RewardType::MoneyHard:
      return "Gems";
    case RewardType::NoAds:
      return "No ads";
    default:
      return "";
  }
}

std::optional<std::string> Reward::icon(const UIIcons& icons) const {
  if (type == RewardType::MoneySoft) return icons.SoftMoneyBig;
  if (type == RewardType::MoneyHard) return icons.HardMoneyBig;
  return std::nullopt;
}

void ChestItem::ReadJson(const JsonIn& in) {
  // Same JSON object: id and weight sit beside the reward's own fields.
  Reward::ReadJson(in);
  in.Get("id", id);
  in.Get("weight", weight);
}

void InstertialReward::ReadJson(const JsonIn& in) {
  Reward::ReadJson(in);
  in.Get("id", id);
  in.Get("weight", weight);
}
