/*
 * Builds the popup that stands in while no mission is chosen and sends the player on from it to
 * the mission list. BuildView has to fill in the choose button before Init can connect it.
 * OpenMissions is the static way in and picks between this popup and the active mission by asking
 * the player's save.
 */
#include "game/ui/UIMissionEmpty.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIMissionActive.h"
#include "game/ui/UIMissionsList.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIMissionEmpty::Init() {
  // A call made before BuildView leaves wired_ false, so a later Init can still connect the
  // button; once connected, further calls add no second handler.
  if (wired_ || chooseBtn == nullptr) return;
  wired_ = true;
  chooseBtn->onClick.Add([this] {
    Hide();
    if (Core::UI && Core::UI->missionsList) Core::UI->missionsList->Show();
  });
}

void UIMissionEmpty::OpenMissions() {
  UICore* ui = Core::UI;
  if (ui == nullptr) return;
  if (StateServices::Player().Missions.HasActiveMission()) {
    if (ui->missionActive) ui->missionActive->Show();
  } else if (ui->missionEmpty) {
    ui->missionEmpty->Show();
  }
}

void UIMissionEmpty::BuildView(Node& node, const WindowEntry& entry) {
  // The component is expected on the node already; BuildView fills it in and does not add it.
  auto* w = node.GetComponent<UIMissionEmpty>();
  Node* panel = PopupFrame(&node, {860, 900}, entry.title.empty() ? "missions_title" : entry.title);
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 1}, {0, -170}, {300, 300});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xe3f6ff);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:🧭", {0.5f, 0.5f}, {0, 0}, {200, 200});
  Text* text = KeyLabel(panel, "Text", "mission_empty_text", 42, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -500}, {740, 150});
  Button* choose =
      PillButton(panel, "Choose", kGreen, kGreenTop, {480, 124}, "btn_choose_mission", 46);
  Place(&choose->GetNode(), {0.5f, 0}, {0, 60}, {480, 124});
  w->chooseBtn = choose;
}
