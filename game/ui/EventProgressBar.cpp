#include "game/ui/EventProgressBar.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"

int EventProgressBar::Depth(const EpochsData& epochs, int eventEpochId) {
  int depth = 0;
  std::unordered_set<int> seen;
  const EpochData* epoch = epochs.FindById(eventEpochId);
  // A table whose epochs lead back into themselves would walk for ever; the loop ends at the
  // first epoch met twice.
  while (epoch && seen.insert(epoch->id).second) {
    depth += static_cast<int>(epoch->creatures.size());
    if (epoch->nextEpochs.empty()) break;
    epoch = epochs.FindById(epoch->nextEpochs.front());
  }
  return depth;
}

float EventProgressBar::Fill(int mergeCount, int depth) {
  // In doubles: 2^depth leaves every integer type behind long before a real table's depth does,
  // and ldexp simply reaches infinity (a fill of 0) instead of wrapping.
  const double whole = std::ldexp(1.0, std::clamp(depth, 0, 2000));
  const double fill = static_cast<double>(std::max(mergeCount, 0)) / whole;
  return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

float EventProgressBar::PointerPlace(int i, int n) {
  return static_cast<float>(std::clamp(std::ldexp(1.0, std::clamp(i - n, -2000, 0)), 0.0, 1.0));
}

void EventProgressBar::Start() {
  for (size_t i = 0; i < pointers.size(); ++i) {
    auto* rt = pointers[i] ? pointers[i]->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    const float x = PointerPlace(static_cast<int>(i), static_cast<int>(pointers.size()));
    rt->anchorMin = {x, rt->anchorMin.y};
    rt->anchorMax = {x, rt->anchorMax.y};
  }
  Refresh();
}

void EventProgressBar::Refresh() {
  if (!StateServices::HasData() || !progressImage) return;
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (!planet || !planet->IsEvent()) return;
  const GameData& data = StateServices::Data();
  const GameEventData* event = data.GameEvents.FindByPlanetId(planet->planetId);
  if (!event) return;
  const float fill = Fill(planet->GetMergeCount(), Depth(data.Epochs, event->eventEpochId));
  progressImage->anchorMax = {fill, progressImage->anchorMax.y};
  progressImage->sizeDelta = {0, progressImage->sizeDelta.y};
}
