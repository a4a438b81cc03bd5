/*
 * Shows a small window with a reward text and a single social button, and closes itself when that
 * button is clicked. BuildView creates the parts and stores them in the component, Init connects
 * the button, and Show refreshes the text before the window appears.
 */
#include "game/ui/UIInstagramReward.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/SocialButton.h"
#include "game/ui/UISocialReward.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIInstagramReward::Init() {
  // wired_ is set only once a button exists, so an Init that comes before BuildView can simply be
  // repeated later, and the click is never subscribed twice.
  if (wired_ || button == nullptr) return;
  wired_ = true;
  button->onClicked.Subscribe(this, [this] { Hide(); });
}

void UIInstagramReward::Show() {
  if (rewardField)
    rewardField->SetText(
        UIText::Format("social_reward", {std::to_string(UISocialReward::kRewardInText)}));
  UIBase::Show();
}

void UIInstagramReward::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIInstagramReward>();
  Node* panel =
      PopupFrame(&node, {860, 820}, entry.title.empty() ? "instagram_reward_title" : entry.title);
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -160}, {220, 220});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xffe3ef);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:📸", {0.5f, 0.5f}, {0, 0}, {150, 150});
  w->rewardField = Label(panel, "Text", "", 42, kInk, TextAnchor::MiddleCenter);
  Place(&w->rewardField->GetNode(), {0.5f, 1}, {0, -400}, {740, 120});
  Node* holder = Ui(panel, "Buttons");
  Rt(holder)->Stretch(70, 60, 70, 560);
  auto* layout = holder->AddComponent<VerticalLayoutGroup>();
  layout->childAlignment = TextAnchor::UpperCenter;
  // Works on a copy, because the entry is const and its further items must not become buttons.
  WindowEntry first = entry;
  if (first.items.size() > 1) first.items.resize(1);
  auto buttons = UISocialReward::BuildButtons(holder, first, 720);
  // With no buttons built, the field stays as it was and Init connects nothing.
  if (!buttons.empty()) w->button = buttons.front();
}
