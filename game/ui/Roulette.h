#pragma once
// Roulette: the chest's horizontal roulette. Eight cards run from right to left; the reward is
// decided before it turns (PreInit) and the roulette only shows it: at full speed for a fifth
// of spinTime, slowing a little for another fifth, then the card coming in at the right is given
// the reward and the roulette slows along speedCurve until that card stops a random 70 to 130
// units to one side of the centre line, still under it.
//
// The stop is exact at any frame rate: the last step is cut short where the card reaches its
// place, so a slow frame never carries it past the line onto a neighbour. Cards leaving at the
// left come back at the right with a new item: plain weighted draws (which leave the chest's
// no-repeat memory alone), and a rare one (reverse weights) for the first card after the reward.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

class RouletteItem;
struct ChestItem;
namespace engine {
class Node;
}

class Roulette : public engine::Component {
 public:
  static constexpr int kCells = 8;

  float minx = -900;
  float maxx = 900;
  float width = 300;
  float spinSpeed = 4500;
  float spinTime = 5;
  // Speed (0..1 of 0.3) for the part of the way still to go (1 at the start of the slowing).
  std::function<float(float)> speedCurve;

  std::vector<RouletteItem*> items;
  RouletteItem* lastItem = nullptr;
  RouletteItem* targetRewardItem = nullptr;
  const ChestItem* targetReward = nullptr;
  std::function<void()> callback;
  bool spin = false;
  float t = 0;
  float finishOffsetX = 0;
  float maxDist = 0;
  bool setGoodReward = false;
  float speed = 1;

  // Builds the cards under parent.
  void Setup(engine::Node* parent);
  void PreInit(const ChestItem* target, std::function<void()> onFinished);
  void StartSpin();
  // One frame of dt seconds (Update calls it).
  void Step(float dt);
  bool Finished() const { return finished_; }

 protected:
  void Update() override;

 private:
  const ChestItem* Filler() const;
  bool finished_ = false;
};
