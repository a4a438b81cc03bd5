/*
 * Builds and animates a ring and a pointing finger from a single clock, the time field. Build
 * creates the nodes, sets the first pose and leaves the marker hidden; showing it runs OnEnable,
 * which restarts the clock, and Update then advances it each frame through Step. Finger position,
 * ring size and opacity are all computed afresh from that clock, so no frame depends on the values
 * drawn before it.
 */
#include "game/ui/TutorialMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr float kBobSpeed = 6;    // radians a second
constexpr float kBobHeight = 16;  // canvas units
constexpr float kRingPeriod = 1.2f;
constexpr float kFadeInSeconds = 0.25f;
constexpr Color kRingColor = Color::Hex(0xffe27a);

}  // namespace

TutorialMarker* TutorialMarker::Build(Node& parent, std::string_view name, From from, Vec2 ringSize,
                                      float reach, float fingerSize) {
  Node* node = Ui(&parent, name);
  Place(node, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* marker = node->AddComponent<TutorialMarker>();
  marker->from = from;
  marker->ringSize = ringSize;
  marker->reach = reach;
  marker->group = node->AddComponent<CanvasGroup>();
  // The group covers both ring and finger, so taps reach the target underneath.
  marker->group->blocksRaycasts = false;

  Node* ringNode = Ui(node, "Ring");
  Place(ringNode, {0.5f, 0.5f}, {0, 0}, ringSize);
  auto* ring = ringNode->AddComponent<Image>();
  ring->shape = Image::Shape::RoundedRect;
  ring->color = kRingColor.WithAlpha(0.18f);
  ring->outlineWidth = 8;
  ring->outlineColor = kRingColor;
  ring->shadow = {Color(255, 200, 60, 120), {0, 0}, 24, 0};
  ring->raycastTarget = false;
  marker->ring = ring;

  const PointingFinger pose = PointingFinger::For(from);
  Image* finger =
      Icon(node, "Finger", pose.picture, {0.5f, 0.5f}, {0, 0}, {fingerSize, fingerSize});
  // With the pivot at the picture's tip, the anchored position set in Step places the fingertip
  // itself, whatever the finger's size.
  Rt(&finger->GetNode())->pivot = pose.tip;
  marker->finger = &finger->GetNode();
  marker->Step(0);
  node->SetActive(false);
  return marker;
}

// The sine is mapped from -1..1 to 0..1, so the distance runs from reach to reach + 16 and the tip
// never comes closer than reach. At time 0 it is reach + 8. The minus signs put the finger on the
// side opposite to its pointing direction.
Vec2 TutorialMarker::FingertipOffset() const {
  float bob = (std::sin(time * kBobSpeed) * 0.5f + 0.5f) * kBobHeight;
  const float distance = reach + bob;
  const Vec2 towards = PointingFinger::For(from).towards;
  return {-towards.x * distance, -towards.y * distance};
}

void TutorialMarker::Step(float dt) {
  time += dt;
  if (finger) Rt(finger)->anchoredPosition = FingertipOffset();
  if (ring) {
    // The ring swells from the target's size and fades as it grows, once every period.
    float phase = std::fmod(time, kRingPeriod) / kRingPeriod;
    // It grows by the same margin on every side, so a pill stays a pill.
    float grow = std::min(ringSize.x, ringSize.y) * (0.35f * phase - 0.15f);
    // For a 100 by 60 ring the margin runs from 60 * -0.15 = -9 to nearly 60 * 0.2 = 12, so the
    // ring goes from 91 by 51 to about 112 by 72 before it starts over.
    Vec2 size{ringSize.x + grow, ringSize.y + grow};
    Rt(&ring->GetNode())->sizeDelta = size;
    ring->cornerRadius = std::min(size.x, size.y) / 2;
    ring->outlineColor = kRingColor.WithAlpha(1.0f - phase);
    ring->color = kRingColor.WithAlpha(0.22f * (1.0f - phase));
  }
  if (group) group->alpha = std::min(1.0f, time / kFadeInSeconds);
}

void TutorialMarker::OnEnable() {
  // Without the reset and the immediate Step, the first frame of a new showing could still have
  // the opacity of the last one.
  time = 0;
  Step(0);
}

void TutorialMarker::Update() {
  Step(Time::DeltaTime());
}
