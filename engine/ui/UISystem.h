#pragma once
// Runs the UI: every frame it lays out each canvas (RectTransforms, layout groups, size
// fitters), draws the canvases in a render layer over the world, and routes touches. Created
// canvases install it on the running engine by themselves; tests can call the steps directly.
//
// Touch routing: at the start of the frame (the engine's input hook, before any Update) each
// new touch is hit-tested against the graphics drawn last, topmost first, honouring clipping
// masks and canvas groups. A touch that lands on a graphic that is a raycast target belongs to
// the UI for its whole life and is claimed, so the board's point queries never see it; touches
// no UI element takes go to the board. Handlers receive the events of PointerEvents.h.
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Engine;
class Renderer;
class Graphic;
class Node;
class Canvas;

class UISystem {
 public:
  static constexpr int kRenderOrder = 100;

  // Adds the render layer, the input hook and the automation point resolver (once per engine).
  static void Install(Engine& engine);
  static void Uninstall();

  // Lays out every enabled canvas for a screen of this size (pixels).
  static void Layout(Vec2 screenSize);
  // Lays out and draws every canvas.
  static void Draw(Renderer& renderer, Vec2 screenSize);
  // Lays out and routes this frame's touches (Input's current touches).
  static void ProcessInput(Vec2 screenSize);

  // Raycast-target graphics under a screen point, topmost first (after the last layout).
  static std::vector<Graphic*> RaycastAll(Vec2 screen);
  // The topmost one, or nullptr.
  static Graphic* Raycast(Vec2 screen);
  // Whether the finger's touch was taken by the UI.
  static bool IsPointerOverUI(Vec2 screen) { return Raycast(screen) != nullptr; }

  // The canvas scale of the layout in progress (or the last one), for measuring text.
  static float CurrentCanvasScale();

  // Movement in screen pixels after which a press becomes a drag.
  static float dragThreshold;

  // Forgets every touch in progress (tests, scene changes).
  static void ResetPointers();

  // Canvases announce themselves while enabled.
  static void RegisterCanvas(Canvas* canvas);
  static void UnregisterCanvas(Canvas* canvas);
};

}  // namespace engine
