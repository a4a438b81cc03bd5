/*
 * Flies one gem between two screen points. Show stores the ends and resets t, Update feeds frame
 * time to Step, and Place turns t into position and size until t reaches 1 and the gem hides. A
 * Show during a flight starts over with the new points.
 */
#include "game/ui/HardMoneyBonus.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

HardMoneyBonus* HardMoneyBonus::Build(Node& root) {
  Node* holder = Ui(&root, "HardMoneyBonus");
  Rt(holder)->Stretch();
  auto* effect = holder->AddComponent<HardMoneyBonus>();
  Image* gem = Icon(holder, "Gem", "emoji:💎", {0.5f, 0.5f}, {0, 0}, {90, 90});
  gem->raycastTarget = false;
  gem->GetNode().SetActive(false);
  effect->movingObject = &gem->GetNode();
  return effect;
}

// Half a sine wave: at 0.5 it gives 1, so with maxScale 2 Place scales the gem to 1 + 2 * 1 = 3.
float HardMoneyBonus::ScaleCurve(float at) {
  return std::sin(std::clamp(at, 0.0f, 1.0f) * 3.14159265f);
}

void HardMoneyBonus::Show(Vec2 fromScreen, Vec2 toScreen) {
  from = fromScreen;
  to = toScreen;
  t = 0;
  showing = true;
  if (movingObject) movingObject->SetActive(true);
  Place(0);
}

void HardMoneyBonus::Place(float at) {
  auto* holder = GetNode().GetComponent<RectTransform>();
  auto* rt = movingObject ? movingObject->GetComponent<RectTransform>() : nullptr;
  if (!holder || !rt) return;
  const float k = std::clamp(at, 0.0f, 1.0f);
  const Vec2 screen{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
  // The gem is placed in the overlay's canvas units; the points are screen pixels.
  const Vec2 local = holder->LocalToScreen().Inverse().Apply(screen);
  const RectF r = holder->Rect();
  // The gem is anchored at the holder's middle, so the rectangle's centre is subtracted.
  rt->anchoredPosition = local - Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  movingObject->SetLocalScale(1 + maxScale * ScaleCurve(k));
}

void HardMoneyBonus::Step(float dt) {
  if (!showing) return;
  t += dt * speed;
  Place(t);
  if (t >= 1) {
    showing = false;
    if (movingObject) movingObject->SetActive(false);
  }
}

void HardMoneyBonus::Update() {
  Step(Time::DeltaTime());
}
