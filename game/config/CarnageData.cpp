#include "game/config/CarnageData.h"

#include <algorithm>

void CarnageModificatorData::ReadJson(const JsonIn& in) {
  in.Get("level", level);
  in.Get("durationSec", durationSec);
  in.Get("rewardModificator", rewardModificator);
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
  int index = std::clamp(level - 1, 0, static_cast<int>(modificators.size()) - 1);
  return modificators[static_cast<size_t>(index)];
}
