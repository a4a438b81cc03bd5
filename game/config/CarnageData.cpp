/*
 * Reads the battle table and turns its combo entries into values for whole-number arithmetic.
 * GetModificator picks an entry by level; RewardTenths and RewardHundredths then give its
 * multiplier as integers, both by way of TenThousandths.
 */
#include "game/config/CarnageData.h"

#include "game/config/JsonIn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void CarnageModificatorData::ReadJson(const JsonIn& in) {
  in.Get("level", level);
  in.Get("durationSec", durationSec);
  in.Get("rewardModificator", rewardModificator);
}

namespace {

int64_t TenThousandths(float value) {
  // Converting NaN or infinity to an integer has no defined result, so both count as 0. The clamp
  // below keeps llround within int64_t.
  if (!std::isfinite(value)) return 0;
  double scaled = std::clamp(static_cast<double>(value) * 10000.0, -1e15, 1e15);
  return std::llround(scaled);
}

}  // namespace

int CarnageModificatorData::RewardTenths() const {
  return static_cast<int>(
      std::clamp<int64_t>(TenThousandths(rewardModificator) / 1000, INT32_MIN, INT32_MAX));
}

int CarnageModificatorData::RewardHundredths() const {
  return static_cast<int>(
      std::clamp<int64_t>(TenThousandths(rewardModificator) / 100, INT32_MIN, INT32_MAX));
}

void CarnageData::ReadJson(const JsonIn& in) {
  in.Get("creaturesAtStart", creaturesAtStart);
  in.Get("spawnIntervalSec", spawnIntervalSec);
  in.Get("cooldownSec", cooldownSec);
  in.Get("duration", duration);
  in.GetObject("skipPrice", skipPrice, [](const JsonIn& p, Price& d) { d.ReadJson(p); });
  in.Get("awailableSinceCreature", awailableSinceCreature);
  in.GetList("modificators", modificators,
             [](const JsonIn& m, CarnageModificatorData& d) { d.ReadJson(m); });
}

const CarnageModificatorData& CarnageData::GetModificator(int level) const {
  static const CarnageModificatorData none;
  if (modificators.empty()) return none;
  // With three entries, level 0 gives index 0, level 2 gives index 1 and level 9 gives index 2.
  int index = std::clamp(level - 1, 0, static_cast<int>(modificators.size()) - 1);
  return modificators[static_cast<size_t>(index)];
}
