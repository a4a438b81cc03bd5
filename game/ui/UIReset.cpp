/*
 * Builds the reset confirmation and, on Yes, leads into the reset scene. BuildView stores the two
 * buttons and Init wires them once. Yes hides the window, covers the screen, and loads the scene
 * from a delayed callback; the wiping itself is not done here.
 */
#include "game/ui/UIReset.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/ScenesLoader.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIReset::Init() {
  // Nothing is wired until both buttons exist, and wired_ keeps a repeated Init from making one
  // press act twice.
  if (wired_ || yesBtn == nullptr || noBtn == nullptr) return;
  wired_ = true;
  yesBtn->onClick.Add([this] { Yes(); });
  noBtn->onClick.Add([this] { Hide(); });
}

void UIReset::Yes() {
  // A second press during the wait would load the reset scene twice.
  if (resetting_) return;
  // Raised before the wait starts and lowered in the callback, so it spans the whole time in which
  // a second Yes could arrive.
  resetting_ = true;
  engine::Log::Info("reset: confirmed");
  Hide();
  if (Core::UI) Core::UI->CoverForRestart();
  Core::WaitBefore(kWaitSeconds, [this] {
    // Lowered before the load, so the window can be used again even when there is no current scene
    // manager and the scene stays.
    resetting_ = false;
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
      scenes->LoadScene(ScenesLoader::ResetScene);
  });
}

void UIReset::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIReset>();
  Node* panel = PopupFrame(&node, {860, 920}, entry.title.empty() ? "reset_title" : entry.title);
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -150}, {260, 260});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xffe3e8);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:🔄", {0.5f, 0.5f}, {0, 0}, {170, 170});
  Text* text = KeyLabel(panel, "Text", "reset_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -440}, {760, 200});
  Button* no = PillButton(panel, "No", kGreen, kGreenTop, {340, 124}, "btn_no", 50);
  Place(&no->GetNode(), {0.5f, 0}, {-190, 60}, {340, 124});
  Button* yes = PillButton(panel, "Yes", kPink, Color::Hex(0xff7d93), {340, 124}, "btn_yes", 50);
  Place(&yes->GetNode(), {0.5f, 0}, {190, 60}, {340, 124});
  w->yesBtn = yes;
  w->noBtn = no;
}
