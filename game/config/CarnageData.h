#pragma once
// The battle mode table ("Data/Carnage"): waves, cooldown, length, the skip price and the combo
// modifiers by level.
#include <vector>

#include "game/config/Price.h"

class JsonIn;

struct CarnageModificatorData {
  int level = 0;
  int durationSec = 0;  // a pause longer than this drops the level by two
  float rewardModificator = 0;

  // The multiplier in whole tenths and hundredths, truncated (1.25 is 12 tenths, 125
  // hundredths). The table's decimal is first taken to four places, so the float it was read
  // into cannot push it below its own digits: 1.3 is 13 tenths, not 12.
  int RewardTenths() const;
  int RewardHundredths() const;

  void ReadJson(const JsonIn& in);
};

struct CarnageData {
  static constexpr const char* ResourcePath = "Data/Carnage";

  int creaturesAtStart = 0;
  int spawnIntervalSec = 0;
  int cooldownSec = 0;
  int duration = 0;
  Price skipPrice;
  int awailableSinceCreature = 0;
  std::vector<CarnageModificatorData> modificators;

  void ReadJson(const JsonIn& in);
  // The modifier at position level - 1, held between the first and the last. A table without
  // modifiers gives a zero modifier (the checker reports such a table).
  const CarnageModificatorData& GetModificator(int level) const;
};
