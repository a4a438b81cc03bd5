/*
 * Builds the popup's panel and runs its OK button. BuildView hands the button to the component,
 * Init attaches the click, Show(int) stores the epoch, and OnOk reads that stored epoch when it
 * schedules its two delayed steps.
 */
#include "game/ui/UINoSpace.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UINoSpace::Init() {
  // Init may be called again: wired_ keeps a second handler from being added, and a missing button
  // leaves wired_ false so that a later call can still wire it.
  if (wired_ || okBtn == nullptr) return;
  wired_ = true;
  okBtn->onClick.Add([this] { OnOk(); });
}

void UINoSpace::Show(int epoch) {
  epochId = epoch;
  UIBase::Show();
}

void UINoSpace::OnOk() {
  Core::WaitBefore(0.1f, [this] {
    if (Core::UI && Core::UI->creatures) Core::UI->creatures->Hide();
    Hide();
  });
  // Copied now and captured by value, so a new Show during the wait cannot change the target. At
  // 0.12 s the switch is due 0.02 s after the two windows hide.
  const int epoch = epochId;
  Core::WaitBefore(0.12f, [epoch] { UIHooks::Get().CallSelectEpoch(epoch, false); });
}

void UINoSpace::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UINoSpace>();
  Node* panel = PopupFrame(&node, {860, 900}, "no_space_title");
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 120}, {300, 300});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xffe3e8);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:📦", {0.5f, 0.5f}, {0, 0}, {190, 190});
  Text* text = KeyLabel(panel, "Text", "no_space_text", 42, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 0.5f}, {0, -150}, {740, 170});
  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {380, 124}, "btn_ok", 50);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 60}, {380, 124});
  w->okBtn = ok;
}
