#pragma once
// SlotLane: one reel of the slot machine. Spin(target) turns the reel and stops it exactly on
// the target symbol at the pay line; Spin(target, teasering) also puts the teasing symbol on the
// cell just below the target, so that it crosses the pay line a moment before the reel stops on
// the target (the near miss). onFinished is raised once the reel has stopped and bounced.
//
// The motion is a function of the reel's own clock, not of the frames it is drawn in: after
// delayTime the reel turns at spinSpeed; when spinEndingTime is left, the cell that will stop on
// the pay line is picked among those still out of sight (three to four cells above it), given
// the target symbol, and the reel then slows along an ease-out curve that covers exactly that
// distance by spinTime. A slow frame therefore moves the reel further but never past the target,
// and any frame rate lands on the same cell. Cells that fall below minY wrap to the top with a
// random filler symbol and a tick.
//
// The reel's window shows three cells: the pay line and one cell above and below it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/config/SlotItem.h"
#include "game/core/Event.h"

class SlotItemUI;
namespace engine {
class Node;
}

class SlotLane : public engine::Component {
 public:
  static constexpr int kCells = 7;

  float spinTime = 2;
  float spinEndingTime = 0.5f;
  float spinSpeed = 2400;  // canvas units per second
  float delayTime = 0;
  float bouncingTime = 0.35f;
  float bouncingPower = 4;
  float targetY = 0;
  float itemSize = 190;
  float offsetX = 0;
  float minY = 0;
  float maxY = 0;

  std::vector<SlotItemUI*> items;
  // The node moved by the bounce; the cells are its children.
  engine::Node* container = nullptr;
  // The picture of a symbol (set by the slot machine: creatures follow the collection).
  std::function<std::string(SlotItem)> pictureOf;
  // Sounds by clip name (tick, stop) at a pitch, and the haptic tick of a stop; may be empty.
  std::function<void(const std::string&, float pitch)> playClip;
  std::function<void()> vibrate;

  Event<> onFinished{"SlotLane.onFinished"};

  // Builds the cells under container and lays them out with random fillers.
  void Setup(engine::Node* cellsParent);
  void Spin(SlotItem target);
  void Spin(SlotItem target, SlotItem teasering);
  // One frame of dt seconds (Update calls it with the frame time).
  void Step(float dt);

  bool IsSpinning() const { return spinning_; }
  bool IsBouncing() const { return bouncing_; }
  // The cell whose centre sits on the pay line, or nullptr while none does.
  const SlotItemUI* ItemOnPayline() const;
  const SlotItemUI* TargetItem() const { return targetItem_; }
  // The symbols shown from the top of the window to the bottom (for the automation's checks).
  std::vector<SlotItem> VisibleSymbols() const;

 protected:
  void Update() override;

 private:
  void Move(float distance);
  void Layout(float speed);
  SlotItem RandomFiller() const;
  void SetSymbol(SlotItemUI* cell, SlotItem s);

  bool spinning_ = false;
  bool bouncing_ = false;
  float timer_ = 0;  // seconds since Spin, the delay included
  float bounceTimer_ = 0;
  float endingFrom_ = 0;  // distance to the pay line when the slowing began
  float endingDone_ = 0;  // of it, covered so far
  SlotItem target_ = SlotItem::MoneySoft1;
  std::optional<SlotItem> teaser_;
  SlotItemUI* targetItem_ = nullptr;
};
