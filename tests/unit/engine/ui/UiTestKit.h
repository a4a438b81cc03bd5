#pragma once
// Small helpers shared by the UI tests: a scene with a 1080 x 1920 canvas laid out for a
// 540 x 960 screen, nodes with rects, and scripted touches.
#include <string>

#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

inline constexpr engine::Vec2 kScreen{540, 960};

struct Scene {
  engine::SceneManager scenes;
  engine::Node* canvas = nullptr;
  Scene() {
    engine::Input::Reset();
    engine::UISystem::ResetPointers();
    canvas = scenes.CreateNode("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
  }
  ~Scene() {
    engine::UISystem::ResetPointers();
    engine::Input::Reset();
  }
  void Layout() { engine::UISystem::Layout(kScreen); }
  // Runs the component hooks of one frame (Start, Update, LateUpdate).
  void Tick() {
    scenes.RunStarts();
    scenes.RunUpdate();
    scenes.RunLateUpdate();
  }
};

// A node with a rect pinned at its parent's centre by default.
inline engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size) {
  engine::Node* n = parent->CreateChild(name);
  n->AddComponent<engine::RectTransform>()->Place(anchor, pos, size);
  return n;
}

// Queues pointer events and routes them like one frame of the engine does.
inline void Touch(engine::Input::PointerAction a, engine::Vec2 p, int finger = 0) {
  engine::Input::QueuePointer(finger, a, p);
  engine::Input::BeginFrame();
  engine::UISystem::ProcessInput(kScreen);
}

inline void Tap(engine::Vec2 p, int finger = 0) {
  Touch(engine::Input::PointerAction::Down, p, finger);
  Touch(engine::Input::PointerAction::Up, p, finger);
  engine::Input::BeginFrame();
  engine::UISystem::ProcessInput(kScreen);
}

}  // namespace uitest
