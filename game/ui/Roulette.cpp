/*
 * Moves a ring of cards leftward and stops it on a reward chosen beforehand. Setup builds the
 * cards once, PreInit resets them and takes the reward and callback, StartSpin lets Step run, and
 * Step picks the speed, moves the cards, recycles those that left and finally calls back. A
 * finished roulette ignores StartSpin until PreInit is called again.
 */
#include "game/ui/Roulette.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/config/GameData.h"
#include "game/state/StateServices.h"
#include "game/ui/RouletteItem.h"

void Roulette::Setup(engine::Node* parent) {
  items.clear();
  for (int i = 0; i < kCells; ++i) {
    RouletteItem* cell = RouletteItem::Create(parent, "item" + std::to_string(i), width);
    cell->minx = minx;
    cell->maxx = maxx;
    items.push_back(cell);
  }
  // A curve set by the caller is kept. The default brakes late: with a quarter of the way left it
  // still gives half.
  if (!speedCurve) speedCurve = [](float x) { return std::sqrt(std::clamp(x, 0.0f, 1.0f)); };
}

const ChestItem* Roulette::Filler() const {
  if (!StateServices::HasData()) return nullptr;
  return StateServices::Data().Chest.GetFiller(StateServices::Rng());
}

void Roulette::PreInit(const ChestItem* target, std::function<void()> onFinished) {
  targetReward = target;
  callback = std::move(onFinished);
  t = 0;
  spin = false;
  finished_ = false;
  targetRewardItem = nullptr;
  setGoodReward = false;
  speed = 1;
  // With the default sizes the eight cards start at -900, -600 and so on up to 1200, so the last
  // one waits beyond maxx.
  float x = minx;
  for (RouletteItem* cell : items) {
    cell->SetItem(Filler());
    cell->SetX(x);
    cell->GetNode().SetActive(true);
    x += width;
  }
  lastItem = items.empty() ? nullptr : items.back();
}

void Roulette::StartSpin() {
  if (finished_ || items.empty()) return;
  spin = true;
}

void Roulette::Step(float dt) {
  if (!spin || dt <= 0) return;
  t += dt / spinTime;
  if (t <= 0.2f) {
    speed = 1;
  } else if (t <= 0.4f) {
    // With spinTime 5 this phase lasts one second, just enough to fall from 1 to 0.3.
    speed = std::clamp(speed - 0.7f * dt, 0.3f, 1.0f);
  } else if (targetRewardItem == nullptr) {
    targetRewardItem = lastItem;
    targetRewardItem->SetItem(targetReward);
    // The card stops at minus this offset. Half a card is 150 at the default width, so 130 still
    // leaves the centre line on it.
    const float magnitude = StateServices::Rng().Range(70.0f, 130.0f);
    finishOffsetX = StateServices::Rng().Range(0, 2) == 0 ? -magnitude : magnitude;
    // The lower bound of 1 keeps the division below away from zero.
    maxDist = std::max(1.0f, std::fabs(targetRewardItem->x + finishOffsetX));
    setGoodReward = true;
  } else {
    const float left = std::fabs(targetRewardItem->x + finishOffsetX) / maxDist;
    // The floor of 0.02 keeps the card moving, 90 units a second at the default spinSpeed, so it
    // does reach its place.
    speed = std::clamp(speedCurve(std::clamp(left, 0.0f, 1.0f)) * 0.3f, 0.02f, 0.3f);
  }

  float step = dt * speed * spinSpeed;
  bool stop = false;
  if (targetRewardItem != nullptr) {
    const float toGo = targetRewardItem->x + finishOffsetX;
    if (toGo - step <= 0) {
      step = std::max(0.0f, toGo);
      stop = true;
    }
  }
  // All cards move before any is recycled, because a recycled card is placed from lastItem's new
  // position.
  for (RouletteItem* cell : items) cell->SetX(cell->x - step);
  for (RouletteItem* cell : items) {
    // The reward card is exempt, so its item cannot be replaced.
    if (cell->x >= minx || cell == targetRewardItem) continue;
    if (setGoodReward) {
      cell->SetItem(StateServices::HasData() ? const_cast<ChestData&>(StateServices::Data().Chest)
                                                   .GetRandomReverse(StateServices::Rng())
                                             : nullptr);
      setGoodReward = false;
    } else {
      cell->SetItem(Filler());
    }
    cell->SetX(lastItem->x + width);
    lastItem = cell;
  }
  if (stop) {
    spin = false;
    finished_ = true;
    targetRewardItem->Light();
    if (callback) {
      // The callback is emptied before the call, so it runs once and may itself call PreInit with
      // a new one.
      auto cb = std::move(callback);
      callback = {};
      cb();
    }
  }
}

void Roulette::Update() {
  Step(engine::Time::DeltaTime());
}
