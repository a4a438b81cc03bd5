/*
 * Draws the board tutorial's hand, the creature it carries and a line of text. The board calls one
 * of the two pointing methods whenever the hand should move; each advances its own phase and
 * passes a world point to PlaceFinger, which turns it into an anchor on the panel. Visibility runs
 * separately: SetHandActive sets a goal for the opacity, and Update moves toward it through Step
 * and switches the hand off once it has faded out.
 */
#include "game/ui/TutorialPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardContext.h"
#include "game/board/GameManager.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr float kPanelFadePerSecond = 4;
constexpr float kPulseSpeed = 6;
constexpr float kPulseHeight = 0.25f;  // world units
constexpr float kGlideSpeed = 0.75f;   // glides a second
constexpr Vec2 kPanelHandSize{150, 150};

}  // namespace

TutorialPanel* TutorialPanel::Build(Node& root) {
  Node* holder = Ui(&root, "Tutorial");
  Rt(holder)->Stretch();
  auto* panel = holder->AddComponent<TutorialPanel>();
  panel->CanvasRect = Rt(holder);

  Node* hand = Ui(holder, "Hand");
  Place(hand, {0.5f, 0.5f}, {0, 0}, kPanelHandSize);
  // The fingertip is the top middle of the picture: it is what the hand points with.
  Rt(hand)->pivot = {0.5f, 1.0f};
  // The group holds the creature and the finger, so both fade together.
  panel->handGroup = hand->AddComponent<CanvasGroup>();
  panel->handGroup->alpha = 0;
  panel->handGroup->blocksRaycasts = false;

  // The creature being carried sits behind the finger, as if held up by it.
  Image* creature =
      Icon(hand, "Creature", "emoji:\xF0\x9F\xA5\x9A", {0.5f, 1.0f}, {0, 40}, {130, 130});
  creature->raycastTarget = false;
  panel->creatureObject = &creature->GetNode();
  panel->creatureImage_ = creature;
  Image* finger =
      Icon(hand, "Finger", "emoji:\xF0\x9F\x91\x86", {0.5f, 0.5f}, {0, 0}, kPanelHandSize);
  finger->raycastTarget = false;
  panel->handObject = hand;

  Node* text = Ui(holder, "EventTutorText");
  Place(text, {0.5f, 0.9f}, {0, 0}, {900, 190});
  Image* back = Panel(text, Color::Hex(0x2a1f4d).WithAlpha(0.88f), 44);
  back->raycastTarget = false;
  Text* label = KeyLabel(text, "Label", "tutorial_event_tap", 56, Color::Hex(0xffffff),
                         TextAnchor::MiddleCenter, true);
  label->raycastTarget = false;
  Rt(&label->GetNode())->sizeDelta = {-70, -40};
  panel->eventTutorText = text;
  return panel;
}

void TutorialPanel::Awake() {
  if (handObject) handObject->SetActive(false);
  if (creatureObject) creatureObject->SetActive(false);
  if (eventTutorText) eventTutorText->SetActive(false);
  targetAlpha = 0;
}

// Hiding only sets the goal; the hand stays active until Step has faded it out. Showing has to
// activate the node first, since a faded-out hand was switched off.
void TutorialPanel::SetHandActive(bool active) {
  targetAlpha = active ? 1.0f : 0.0f;
  if (active && handObject) handObject->SetActive(true);
}

void TutorialPanel::SetCreatureActive(bool active, int creatureId) {
  if (!creatureObject) return;
  // The picture is set only for a new, non-zero id. With id 0 the creature appears with the
  // picture it already has.
  if (active && creatureId != 0 && creatureId != creatureId_ && creatureImage_) {
    creatureId_ = creatureId;
    creatureImage_->SetPicture(board::CreaturePicture(creatureId));
  }
  creatureObject->SetActive(active);
}

void TutorialPanel::ShowTutorialText() {
  if (eventTutorText) eventTutorText->SetActive(true);
}

void TutorialPanel::HideTutorialText() {
  if (eventTutorText) eventTutorText->SetActive(false);
}

void TutorialPanel::HandToPointPulse(Vec3 world) {
  pulseT += kPulseSpeed * Time::DeltaTime();
  // The offset runs from -0.5 to 0 world units, so the fingertip touches the point at the top of
  // its bob and never goes above it.
  pulseOffset = std::sin(pulseT) * kPulseHeight - kPulseHeight;
  PlaceFinger({world.x, world.y + pulseOffset, world.z});
}

void TutorialPanel::HandPointToFrom(Vec3 from, Vec3 to) {
  // The phase advances only when this is called, so the glide stands still between calls.
  moveT += kGlideSpeed * Time::DeltaTime();
  // Only the fraction counts: a moveT of 2.3 gives 0.3 of the way. One glide takes about 1.33
  // seconds, then the hand jumps back to the start. The depth stays that of the starting point.
  float a = moveT - std::floor(moveT);
  PlaceFinger({from.x + (to.x - from.x) * a, from.y + (to.y - from.y) * a, from.z});
}

void TutorialPanel::PlaceFinger(Vec3 world) {
  engine::Camera* camera = GameManager::Camera();
  // With no camera the hand and finger_ keep their last place.
  if (!camera || !CanvasRect || !handObject) return;
  Vec3 screen = camera->WorldToScreenPoint(world);
  finger_ = {screen.x, screen.y};
  // The panel covers the screen, so the point's place in it is its place on the screen; as an
  // anchor it holds before the interface's next layout pass.
  const float w = static_cast<float>(std::max(1, engine::Screen::Width()));
  // The lower bound of 1 keeps the divisions below valid when the screen reports a size of zero.
  const float h = static_cast<float>(std::max(1, engine::Screen::Height()));
  RectTransform* rt = Rt(handObject);
  // Screen y grows downward and anchor y upward, hence the flip. On a 1080 by 1920 screen the
  // point (540, 480) becomes the anchor (0.5, 0.75).
  rt->anchorMin = rt->anchorMax = {finger_.x / w, 1.0f - finger_.y / h};
  rt->anchoredPosition = {0, 0};
}

void TutorialPanel::Step(float dt) {
  if (!handGroup) return;
  float a = handGroup->alpha;
  float stepBy = kPanelFadePerSecond * dt;
  a = a < targetAlpha ? std::min(targetAlpha, a + stepBy) : std::max(targetAlpha, a - stepBy);
  handGroup->alpha = a;
  // The goal is checked as well as the opacity, because a hand that has just been asked for also
  // starts at 0 and must not be switched off before it fades in.
  if (a <= 0 && targetAlpha <= 0 && handObject && handObject->ActiveInHierarchy())
    handObject->SetActive(false);
}

void TutorialPanel::Update() {
  Step(Time::DeltaTime());
}
