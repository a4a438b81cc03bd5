/*
 * Maps points between world units, screen pixels and viewport fractions, with one scale for both
 * axes taken from the screen's height. World and viewport points convert by way of screen pixels,
 * so the camera's position and scale enter in one pair of methods only. Enabled cameras share a
 * list whose front is the main one.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

void Camera::OnEnable() {
  Cameras().push_back(this);
}
void Camera::OnDisable() {
  // A camera disabled and enabled again joins at the back, so another enabled one becomes the main
  // camera.
  std::erase(Cameras(), this);
}

Camera* Camera::Main() {
  return Cameras().empty() ? nullptr : Cameras().front();
}

float Camera::PixelsPerUnit() const {
  // With size 5 and a screen 1080 pixels high: 1080 / 10 = 108.
  return static_cast<float>(Screen::Height()) / (2 * orthographicSize);
}

float Camera::VisibleWidth() const {
  return VisibleHeight() * static_cast<float>(Screen::Width()) /
         static_cast<float>(Screen::Height());
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = GetNode().Position();
  float ppu = PixelsPerUnit();
  return {Screen::Width() * 0.5f + (w.x - c.x) * ppu, Screen::Height() * 0.5f - (w.y - c.y) * ppu,
          w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Vec3 c = GetNode().Position();
  float ppu = PixelsPerUnit();
  return {c.x + (s.x - Screen::Width() * 0.5f) / ppu, c.y - (s.y - Screen::Height() * 0.5f) / ppu,
          c.z + s.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  return ScreenToViewportPoint(WorldToScreenPoint(w));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(Screen::Width()),
          1.0f - s.y / static_cast<float>(Screen::Height()), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  return ScreenToWorldPoint({v.x * Screen::Width(), (1.0f - v.y) * Screen::Height(), v.z});
}

}  // namespace engine
