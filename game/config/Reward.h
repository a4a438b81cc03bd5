#pragma once
// Reward: one thing the player receives. In the tables:
//   { "type": <RewardType>, "valueStr": "<decimal>", "valueInt": <int> }
// `valueStr` carries big amounts of money (absent or empty means 0), `valueInt` small amounts:
// spins, seconds of a booster, an offset into the collection.
//
// ChestItem and InstertialReward are rewards with an id and a weight for the weighted choice;
// `ReverseWeight` is filled by the reverse choice and never read from a table.
//
// Granting a reward (Take) belongs to the player state, which applies these records.
#include <optional>
#include <string>

#include "game/config/RewardType.h"
#include "game/numbers/BigInt.h"

class JsonIn;

struct UIIcons;

struct Reward {
  RewardType type = RewardType::MoneySoft;
  std::string valueStr;
  int valueInt = 0;
  BigInt value;

  void ReadJson(const JsonIn& in);
  void BeforeWrite() { valueStr = value.ToString(); }

  // "Coins", "Gems", "No ads" for those kinds, empty text for every other kind.
  std::string name() const;
  // The big coin or gem picture of the settings asset for MoneySoft and MoneyHard, none otherwise.
  std::optional<std::string> icon(const UIIcons& icons) const;
};

struct ChestItem : Reward {
  int id = 0;
  int weight = 0;
  int ReverseWeight = 0;

  void ReadJson(const JsonIn& in);
  int GetWeight() const { return weight; }
};

struct InstertialReward : Reward {
  int id = 0;
  int weight = 0;
  int ReverseWeight = 0;

  void ReadJson(const JsonIn& in);
  int GetWeight() const { return weight; }
};
