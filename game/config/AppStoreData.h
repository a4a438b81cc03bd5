#pragma once
// The in-game shop table ("Data/AppStore"): products bought with in-game money, the gems of a
// watched ad, the boosters and their prices, and the VIP values.
#include <string>
#include <vector>

#include "game/config/BoosterType.h"
#include "game/config/IdIndex.h"
#include "game/config/Price.h"
#include "game/config/Reward.h"

class JsonIn;

struct InGameProduct {
  std::vector<Reward> rewards;
  std::string id;
  Price price;

  void ReadJson(const JsonIn& in);
};

struct BoosterData {
  BoosterType boosterType = BoosterType::Income;
  Price price;
  int durationSeconds = 0;

  void ReadJson(const JsonIn& in);
};

struct VipData {
  int softMoneyIncomeBonus = 0;  // multiplier of creature income while VIP is active
  int hardMoneyDailyBonus = 0;   // gems of the VIP daily reward
  float hardMoneyBonus = 0;

  void ReadJson(const JsonIn& in);
};

struct AppStoreData {
  static constexpr const char* ResourcePath = "Data/AppStore";

  std::vector<InGameProduct> inGameProducts;
  Reward hardAdsBonusReward;
  std::vector<BoosterData> boosters;
  VipData vip;

  void ReadJson(const JsonIn& in);
  // Indexes the boosters by type; a type listed twice is a ContentError.
  void Init();

  // The booster offer; a type without entry throws KeyNotFoundError.
  const BoosterData& GetBooster(BoosterType type) const;
  // The first product with that id (exact comparison), or nullptr.
  const InGameProduct* GetInGameProductById(const std::string& id) const;

 private:
  IdIndex<BoosterType> boostersByType;
};
