#pragma once
// MissionRewardMarkers: the row of reward chips of a mission (the list rows, the running mission
// and the rewards window). By index, as the mission windows number them: 0 coins (the reward's
// value times the current income per second), 1 gems, 2 a creature; the rewards window adds 3,
// the creature's big picture for missions of more than two rewards. Rewards of other kinds
// (spins, boosters) show on the extra chip `other`.
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
struct Reward;

struct MissionRewardMarkers {
  std::vector<engine::Node*> rewardObjects;  // by the index above
  engine::Text* softRewardField = nullptr;
  engine::Text* hardRewardField = nullptr;
  engine::Node* other = nullptr;
  engine::Text* otherField = nullptr;

  void HideAll();
  // Hides every chip, then shows one per reward of the list.
  void Show(const std::vector<Reward>& rewards);
  // Fills the coin and gem labels from the rewards.
  void FillLabels(const std::vector<Reward>& rewards);
  // The chip of one reward kind: 0, 1, 2, or -1 for the kinds without a marker.
  static int MarkerOf(const Reward& reward);
  // The text of a reward without a marker ("+2 spins", "Income x2 for 30 minutes").
  static std::string OtherText(const Reward& reward);

  // Builds the chips in a horizontal strip centred on `parent` at `pos`; `bigCreature` adds the
  // fourth marker of the rewards window.
  static MissionRewardMarkers Build(engine::Node* parent, engine::Vec2 anchor, engine::Vec2 pos,
                                    float height, bool bigCreature = false);
};
