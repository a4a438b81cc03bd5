#pragma once
// TutorialHighlight: one tutorial's hold on one button it points the player at. While held, the
// button draws in a canvas of its own (a new one, or the one it already had) and, when asked,
// above the tutorial's dim overlay (sorting order 100), so it stays bright and takes taps while
// the rest of the screen is dimmed; its attention marker is shown.
//
// Several tutorials may point at the same button (the map button is on every map tutorial's
// path), so the button keeps one record of what the highlights changed (a HighlightRecord on
// its node): whether the canvas was added or already there and with which sorting, whether the
// marker was hidden. When the last hold goes, exactly that is put back and nothing else: a
// canvas the button had keeps living, a sorting the window changed meanwhile is left as the
// window set it, a marker that was showing before stays shown, and a marker the window hid
// meanwhile stays hidden. Then the record itself goes.
//
// The buttons and markers are parts of windows that live as long as the interface; a highlight
// never outlives them. Dropping a highlight without Remove() leaves the button as it is (the
// interface is being torn down).
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

class TutorialHighlight {
 public:
  // The sorting order of a button raised above the overlay.
  static constexpr int kAboveOverlay = 100;

  TutorialHighlight() = default;
  TutorialHighlight(const TutorialHighlight&) = delete;
  TutorialHighlight& operator=(const TutorialHighlight&) = delete;

  // Which button, its marker (may be none) and whether it is raised above the overlay. A
  // different target removes the current highlight first.
  void SetTarget(engine::Node* button, engine::Node* marker, bool sortAbove);
  void Add();
  void Remove();
  void Set(bool on) { on ? Add() : Remove(); }
  bool IsOn() const { return on_; }
  engine::Node* Button() const { return button_; }
  // The button can be seen and tapped: its window is open, it is shown, and its middle lies on
  // the screen and inside the masks above it (a planet scrolled out of the map's view is not).
  // As of the last layout.
  bool TargetShown() const;
  engine::Node* Marker() const { return marker_; }

 private:
  engine::Node* button_ = nullptr;
  engine::Node* marker_ = nullptr;
  bool above_ = false;
  bool on_ = false;
};

// What the highlights of one button changed, on the button's node while any holds it.
class HighlightRecord : public engine::Component {
 public:
  int holders = 0;
  int aboveHolders = 0;
  engine::Canvas* canvas = nullptr;
  bool addedCanvas = false;
  bool hadOverrideSorting = false;
  int hadSortingOrder = 0;
  bool sortApplied = false;
  engine::Node* marker = nullptr;
  bool markerShownByHighlight = false;
};
