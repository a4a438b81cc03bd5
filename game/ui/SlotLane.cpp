#include "game/ui/SlotLane.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/state/StateServices.h"
#include "game/ui/SlotItemUI.h"

namespace {

// Each tick a little higher or lower, so a spinning reel rattles instead of droning. A source of
// its own: the reels' symbols keep drawing from the game's seeded source as before.
float TickPitch() {
  static engine::Random pitches(0x51u);
  return pitches.Range(0.9f, 1.1f);
}

// The slowing covers its distance along 1 - (1 - u)^2: it starts near full speed and ends at
// rest.
float EaseOut(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return 1 - (1 - u) * (1 - u);
}

// Height of the bounce at x in [0, 1] of its time: one damped swing below the line and back.
float Bounce(float x) {
  return -std::sin(x * 3.14159265f) * (1 - x);
}

}  // namespace

void SlotLane::Setup(engine::Node* cellsParent) {
  container = cellsParent;
  minY = targetY - 3 * itemSize;
  maxY = minY + kCells * itemSize;
  items.clear();
  for (int b = 0; b < kCells; ++b) {
    SlotItemUI* cell = SlotItemUI::Create(cellsParent, "item" + std::to_string(b));
    cell->y = minY + static_cast<float>(b) * itemSize;
    items.push_back(cell);
  }
  for (int b = 0; b < kCells; ++b) items[b]->prevItem = items[(b + kCells - 1) % kCells];
  for (SlotItemUI* cell : items) SetSymbol(cell, RandomFiller());
  Layout(0);
}

SlotItem SlotLane::RandomFiller() const {
  return static_cast<SlotItem>(StateServices::Rng().Range(0, 6));
}

void SlotLane::SetSymbol(SlotItemUI* cell, SlotItem s) {
  cell->SetSymbol(s, pictureOf ? pictureOf(s) : std::string());
}

void SlotLane::Spin(SlotItem target) {
  target_ = target;
  teaser_.reset();
  timer_ = 0;
  bounceTimer_ = 0;
  endingFrom_ = endingDone_ = 0;
  targetItem_ = nullptr;
  bouncing_ = false;
  spinning_ = true;
}

void SlotLane::Spin(SlotItem target, SlotItem teasering) {
  Spin(target);
  teaser_ = teasering;
}

void SlotLane::Move(float distance) {
  for (SlotItemUI* cell : items) {
    cell->y -= distance;
    while (cell->y <= minY) {
      cell->y += kCells * itemSize;
      if (cell != targetItem_) SetSymbol(cell, RandomFiller());
      if (playClip) playClip("SlotTick", TickPitch());
    }
  }
}

void SlotLane::Step(float dt) {
  if (dt < 0) dt = 0;
  if (spinning_) {
    const float before = timer_;
    timer_ += dt;
    const float start = delayTime;
    const float endingAt = delayTime + std::max(0.0f, spinTime - spinEndingTime);
    const float stopAt = delayTime + spinTime;
    float moved = 0;
    // Full speed up to the slowing (a long frame may cross into it).
    if (timer_ > start && before < endingAt) {
      const float from = std::max(before, start), to = std::min(timer_, endingAt);
      moved += spinSpeed * (to - from);
      Move(spinSpeed * (to - from));
    }
    if (timer_ >= endingAt && targetItem_ == nullptr) {
      // The stopping cell: the nearest one above the pay line that is still out of sight, with
      // the teasing symbol (or a filler) on the cell that passes just before it.
      SlotItemUI* best = nullptr;
      for (SlotItemUI* cell : items) {
        const float d = cell->y - targetY;
        if (d >= 3 * itemSize - 0.5f && (best == nullptr || d < best->y - targetY)) best = cell;
      }
      if (best == nullptr) best = items.back();
      targetItem_ = best;
      SetSymbol(best, target_);
      SetSymbol(best->prevItem, teaser_.value_or(RandomFiller()));
      endingFrom_ = best->y - targetY;
      endingDone_ = 0;
    }
    if (targetItem_ != nullptr) {
      const float u = spinEndingTime > 0 ? (timer_ - endingAt) / spinEndingTime : 1;
      const float want = endingFrom_ * EaseOut(u);
      moved += want - endingDone_;
      Move(want - endingDone_);
      endingDone_ = want;
      if (timer_ >= stopAt) {
        // Exactly on the line, whatever rounding the steps left.
        const float fix = targetItem_->y - targetY;
        for (SlotItemUI* cell : items) cell->y -= fix;
        spinning_ = false;
        bouncing_ = true;
        bounceTimer_ = 0;
        if (playClip) playClip("SlotStop", 1.0f);
        if (vibrate) vibrate();
      }
    }
    Layout(dt > 0 ? moved / dt : 0);
    return;
  }
  if (bouncing_) {
    bounceTimer_ += dt;
    const float x = bouncingTime > 0 ? bounceTimer_ / bouncingTime : 1;
    if (container) {
      container->GetComponent<engine::RectTransform>()->anchoredPosition.y =
          x >= 1 ? 0 : Bounce(x) * bouncingPower * 6;
    }
    if (x >= 1) {
      bouncing_ = false;
      onFinished.Raise();
    }
  }
}

void SlotLane::Layout(float speed) {
  // Blur from the speed in units per second: full blur at 60 units a frame at 60 frames a second.
  const float b = std::clamp(speed / 3600.0f, 0.0f, 1.0f);
  for (SlotItemUI* cell : items) {
    const float x = offsetX * std::fabs(targetY - cell->y);
    cell->Apply(x, itemSize, spinning_, b, speed / 60.0f * 0.3f);
  }
}

const SlotItemUI* SlotLane::ItemOnPayline() const {
  for (const SlotItemUI* cell : items)
    if (std::fabs(cell->y - targetY) < 0.5f) return cell;
  return nullptr;
}

std::vector<SlotItem> SlotLane::VisibleSymbols() const {
  std::vector<const SlotItemUI*> shown;
  for (const SlotItemUI* cell : items)
    if (std::fabs(cell->y - targetY) < 1.5f * itemSize) shown.push_back(cell);
  std::sort(shown.begin(), shown.end(),
            [](const SlotItemUI* a, const SlotItemUI* b) { return a->y > b->y; });
  std::vector<SlotItem> out;
  for (const SlotItemUI* c : shown) out.push_back(c->symbol);
  return out;
}

void SlotLane::Update() {
  Step(engine::Time::DeltaTime());
}
