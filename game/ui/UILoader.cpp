/*
 * Moves a loading bar forward frame by frame by shifting the right anchor of its fill, and builds
 * the screen around it. BuildView hands the fill's transform to the component, which has to be on
 * the node already; Update then feeds Step the frame time and a fresh random factor. SetComplete
 * lifts the cap from 0.8 to 1, and the next Step draws the full bar.
 */
#include "game/ui/UILoader.h"

#include <algorithm>

#include "engine/io/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/StateServices.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UILoader::Show() {
  UIBase::Show();
  progressVal = 0;
}

void UILoader::SetComplete() {
  complete = true;
  progressVal = 1;
}

void UILoader::Step(float frameSeconds, float r) {
  // The last factor slows the bar as it fills. With r = 1 it gains 0.2 per second at 0 and 0.05 at
  // 0.5 (1 - 0.75 = 0.25). From 0.66 on the floor of 0.01 applies; without it the factor would
  // turn negative past 2/3 and the bar would run backwards.
  progressVal += frameSeconds * 0.2f * r * std::clamp(1.0f - 1.5f * progressVal, 0.01f, 1.0f);
  progressVal = std::clamp(progressVal, 0.0f, complete ? 1.0f : 0.8f);
  if (progress != nullptr) {
    progress->anchorMax.x = progressVal;
    Vec2 offMax = progress->OffsetMax();
    // A zero offset pins the right edge to the anchor, while the left inset from BuildView stays.
    offMax.x = 0;
    progress->SetOffsets(progress->OffsetMin(), offMax);
  }
}

void UILoader::Update() {
  const float r = 0.1f + 1.9f * StateServices::Rng().Value();
  Step(Time::DeltaTime(), r);
}

void UILoader::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* bg = node.AddComponent<Image>();
  bg->color = Color::Hex(0x1b2340);
  bg->gradientTop = Color::Hex(0x5a4fd0);

  Icon(&node, "Logo", "emoji:🪐", {0.5f, 0.62f}, {0, 60}, {360, 360});
  Text* title =
      Label(&node, "Title", "Merge Epochs", 110, Color::White(), TextAnchor::MiddleCenter, true);
  Place(&title->GetNode(), {0.5f, 0.5f}, {0, 40}, {1000, 160});
  title->outlineWidth = 5;
  title->outlineColor = Color(30, 20, 90, 200);

  Node* bar = Ui(&node, "Bar");
  Place(bar, {0.5f, 0.3f}, {0, 0}, {760, 56});
  auto* track = bar->AddComponent<Image>();
  track->shape = Image::Shape::RoundedRect;
  track->cornerRadius = 28;
  track->color = Color(255, 255, 255, 50);
  Node* fill = Ui(bar, "Fill");
  Rt(fill)->Stretch(6, 6, 6, 6);
  Rt(fill)->anchorMax = {0, 1};
  auto* f = fill->AddComponent<Image>();
  f->shape = Image::Shape::RoundedRect;
  f->cornerRadius = 22;
  f->color = kGold;
  f->gradientTop = kGoldTop;
  Text* loading = KeyLabel(&node, "Loading", "loading", 40, Color(220, 222, 255));
  Place(&loading->GetNode(), {0.5f, 0.3f}, {0, -70}, {800, 60});
  if (auto* loader = node.GetComponent<UILoader>()) loader->progress = Rt(fill);
}
