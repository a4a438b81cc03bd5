/*
 * Converts between screen pixels and canvas units, finds the outermost enabled canvas, and
 * registers with the UI system while enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
uint64_t g_canvasOrder = 0;
}

Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
  // Flips y: with scale 0.5 and height 960, screen (270, 0) becomes canvas (540, 1920).
  return {s.x / scale_, (screenHeight_ - s.y) / scale_};
}
Vec2 Canvas::CanvasToScreen(Vec2 c) const {
  return {c.x * scale_, screenHeight_ - c.y * scale_};
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = GetNode().Parent(); n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root;
}

bool Canvas::IsRoot() const {
  for (Node* n = GetNode().Parent(); n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

void Canvas::OnEnable() {
  // Enabling again takes a fresh, higher number, moving this canvas behind none of its earlier
  // equals.
  enableOrder_ = ++g_canvasOrder;
  UISystem::RegisterCanvas(this);
  if (Engine* e = Engine::Current()) UISystem::Install(*e);
}

void Canvas::OnDisable() {
  UISystem::UnregisterCanvas(this);
}

}  // namespace engine
