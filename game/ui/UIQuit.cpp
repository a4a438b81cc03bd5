/*
 * Builds the question about leaving the game and wires its two answers. BuildView stores both
 * buttons on the component, and Init attaches their clicks once.
 */
#include "game/ui/UIQuit.h"

#include "engine/io/Log.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIQuit::Init() {
  // Both buttons must exist before either is wired. With one missing, wired_ stays false and a
  // later Init can try again without doubling a handler.
  if (wired_ || yesBtn == nullptr || noBtn == nullptr) return;
  wired_ = true;
  yesBtn->onClick.Add([] {
    engine::Log::Info("quit: the player leaves the game");
    // With no current engine the press is only logged.
    if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit(0);
  });
  noBtn->onClick.Add([this] { Hide(); });
}

void UIQuit::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIQuit>();
  Node* panel = PopupFrame(&node, {860, 820}, entry.title.empty() ? "quit_title" : entry.title);
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -160}, {240, 240});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xe3ecff);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:👋", {0.5f, 0.5f}, {0, 0}, {160, 160});
  Text* text = KeyLabel(panel, "Text", "quit_text", 42, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -420}, {740, 130});
  Button* no = PillButton(panel, "No", kGreen, kGreenTop, {340, 124}, "btn_no", 50);
  // The buttons sit 380 apart around the panel's middle; at 340 wide each, that leaves a gap of 40
  // between them.
  Place(&no->GetNode(), {0.5f, 0}, {-190, 60}, {340, 124});
  Button* yes = PillButton(panel, "Yes", kBlue, kBlueTop, {340, 124}, "btn_yes", 50);
  Place(&yes->GetNode(), {0.5f, 0}, {190, 60}, {340, 124});
  w->yesBtn = yes;
  w->noBtn = no;
}
