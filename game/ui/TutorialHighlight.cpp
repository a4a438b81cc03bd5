/*
 * Puts a hold on one button and undoes it, through a record kept on the button's node. The first
 * Add creates the record and notes the canvas and marker state it found; later holds from other
 * highlights only raise its counts. Each Remove lowers the counts, and the last one puts the noted
 * state back and destroys the record. SetTarget only chooses the button, so Add has to follow it,
 * while TargetShown reads the layout and changes nothing.
 */
#include "game/ui/TutorialHighlight.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

using engine::Canvas;
using engine::Node;

namespace {

// Compares pointers only, so a canvas that was taken off the button or replaced is never written
// to through the record.
bool StillOurs(const HighlightRecord& r, Node& button) {
  return r.canvas != nullptr && button.GetComponent<Canvas>() == r.canvas;
}

// Acts only when the count of raising holds leaves or reaches zero. With two such holds, going
// from 2 to 1 changes nothing; going from 1 to 0 restores the sorting.
void ApplySorting(HighlightRecord& r, Node& button) {
  if (!StillOurs(r, button)) return;
  const bool want = r.aboveHolders > 0;
  if (want && !r.sortApplied) {
    r.canvas->overrideSorting = true;
    r.canvas->sortingOrder = TutorialHighlight::kAboveOverlay;
    r.sortApplied = true;
  } else if (!want && r.sortApplied) {
    // The window may have set a sorting of its own meanwhile: that one stays.
    if (r.canvas->overrideSorting && r.canvas->sortingOrder == TutorialHighlight::kAboveOverlay) {
      r.canvas->overrideSorting = r.hadOverrideSorting;
      r.canvas->sortingOrder = r.hadSortingOrder;
    }
    // Cleared even when the window's own sorting was kept, so a later raise is applied again.
    r.sortApplied = false;
  }
}

}  // namespace

void TutorialHighlight::SetTarget(Node* button, Node* marker, bool sortAbove) {
  if (button == button_ && marker == marker_ && sortAbove == above_) return;
  // Must run before the fields change: Remove finds the record through the old button_ and lowers
  // aboveHolders by the old above_.
  Remove();
  button_ = button;
  marker_ = marker;
  above_ = sortAbove;
}

bool TutorialHighlight::TargetShown() const {
  if (button_ == nullptr || !button_->ActiveInHierarchy()) return false;
  auto* rt = button_->GetComponent<engine::RectTransform>();
  if (rt == nullptr) return true;
  const engine::Vec2 c = rt->ScreenCenter();
  auto inside = [&c](engine::RectF r) {
    return c.x >= r.x && c.y >= r.y && c.x <= r.x + r.w && c.y <= r.y + r.h;
  };
  if (!inside({0, 0, static_cast<float>(engine::Screen::Width()),
               static_cast<float>(engine::Screen::Height())}))
    return false;
  // Every enabled mask up the tree must contain the centre; a disabled one, or one without a
  // rectangle, does not count.
  for (Node* n = button_->Parent(); n; n = n->Parent()) {
    auto* mask = n->GetComponent<engine::RectMask>();
    auto* area = mask && mask->Enabled() ? n->GetComponent<engine::RectTransform>() : nullptr;
    if (area && !inside(area->ScreenRect())) return false;
  }
  return true;
}

void TutorialHighlight::Add() {
  if (on_ || button_ == nullptr) return;
  on_ = true;
  auto* r = button_->GetComponent<HighlightRecord>();
  if (r == nullptr) {
    r = button_->AddComponent<HighlightRecord>();
    // The old sorting is read here because ApplySorting below overwrites it.
    if (Canvas* existing = button_->GetComponent<Canvas>()) {
      r->canvas = existing;
      r->hadOverrideSorting = existing->overrideSorting;
      r->hadSortingOrder = existing->sortingOrder;
    } else {
      r->canvas = button_->AddComponent<Canvas>();
      r->addedCanvas = true;
    }
    r->marker = marker_;
    if (marker_ && !marker_->ActiveSelf()) {
      marker_->SetActive(true);
      r->markerShownByHighlight = true;
    }
  }
  ++r->holders;
  if (above_) ++r->aboveHolders;
  ApplySorting(*r, *button_);
}

void TutorialHighlight::Remove() {
  if (!on_) return;
  on_ = false;
  auto* r = button_ ? button_->GetComponent<HighlightRecord>() : nullptr;
  if (r == nullptr) return;
  --r->holders;
  if (above_) --r->aboveHolders;
  ApplySorting(*r, *button_);
  if (r->holders > 0) return;
  if (r->addedCanvas && StillOurs(*r, *button_)) r->canvas->Destroy();
  // A marker the window hid meanwhile is already as it should be.
  if (r->marker && r->markerShownByHighlight && r->marker->ActiveSelf())
    r->marker->SetActive(false);
  r->Destroy();
}
