/*
 * Builds and runs one row of the missions list. Build lays out the node tree with empty texts and
 * stores the mission id; Refresh then looks the mission up by that id, fills the labels and chips,
 * and wires the start button on its first run. A press creates the mission in the player's save
 * and swaps the list window for the running mission.
 */
#include "game/ui/MissionListItem.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIMissionActive.h"
#include "game/ui/UIMissionsList.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;
using namespace UIStyle;

namespace {

// Gives null both when the game data is not loaded and when the table has no such id, so callers
// need one test for the two cases.
const MissionData* Mission(int id) {
  return StateServices::HasData() ? StateServices::Data().Missions.GetMission(id) : nullptr;
}

}  // namespace

std::string MissionListItem::FormatDuration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  // For 3725 seconds: 3725 / 3600 is 1, 3725 / 60 is 62 and leaves 2 after % 60, and 3725 % 60 is
  // 5, giving "01h 02m 05s". Hours are not wrapped into days.
  return two(seconds / 3600) + "h " + two(seconds / 60 % 60) + "m " + two(seconds % 60) + "s";
}

bool MissionListItem::Visible(bool tutorial) const {
  if (Mission(missionId) == nullptr) return false;
  return tutorial ? missionId == 1 : missionId != 1;
}

void MissionListItem::Refresh() {
  // Refresh is repeatable, so the flag keeps the handler from being added again. Waiting for
  // startBtn allows a call before the button is assigned.
  if (!wired_ && startBtn) {
    wired_ = true;
    startBtn->onClick.Add([this] { StartMission(); });
  }
  const MissionData* mission = Mission(missionId);
  if (mission == nullptr) return;
  if (nameField) nameField->SetText(UIText::Get(mission->missionName));
  if (timeField) timeField->SetText(FormatDuration(mission->durationSeconds));
  rewards.Show(mission->rewards);
}

void MissionListItem::StartMission() {
  MissionsSave& missions = StateServices::Player().Missions;
  if (missions.HasActiveMission()) {
    engine::Log::Warning("missions: a mission is already under way; none started");
  } else {
    engine::Log::Info("missions: mission " + std::to_string(missionId) + " started");
    missions.CreateMission(missionId);
  }
  // The windows change even when nothing was started, so the player ends up looking at the mission
  // already under way.
  UICore* ui = Core::UI;
  if (ui && ui->missionsList) ui->missionsList->Hide();
  if (ui && ui->missionActive) ui->missionActive->Show();
}

MissionListItem* MissionListItem::Build(Node* parent, int missionId, float width) {
  constexpr float kHeight = 190;
  Node* row = Ui(parent, "Mission" + std::to_string(missionId));
  Rt(row)->sizeDelta = {width, kHeight};
  auto* bg = row->AddComponent<Image>();
  bg->shape = Image::Shape::RoundedRect;
  bg->cornerRadius = 30;
  bg->color = kCardAlt;
  bg->raycastTarget = false;
  auto* item = row->AddComponent<MissionListItem>();
  item->missionId = missionId;

  Node* disc = Ui(row, "Icon");
  Place(disc, {0, 0.5f}, {18, 0}, {130, 130});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::White();
  d->raycastTarget = false;
  item->iconImage = Icon(disc, "Picture", "emoji:🧭", {0.5f, 0.5f}, {0, 0}, {96, 96});

  item->nameField = Label(row, "Name", "", 38, kInk, TextAnchor::MiddleLeft, true);
  // The column starts at 166, past the disc (18 + 130) and a gap of 18. The 200 taken off on the
  // right covers the button's 172, its margin of 16 and 12 to spare; a row 900 wide leaves 534 for
  // the name.
  Place(&item->nameField->GetNode(), {0, 1}, {166, -14}, {width - 166 - 200, 54});
  FitOneLine(item->nameField, 22);
  item->timeField = Label(row, "Time", "", 30, kMuted, TextAnchor::MiddleLeft);
  Place(&item->timeField->GetNode(), {0, 1}, {166, -66}, {300, 40});
  item->rewards = MissionRewardMarkers::Build(row, {0, 0}, {166, 16}, 58);
  // The strip is built 760 wide, so it is cut here to what the button leaves free: 538 in a row of
  // 900. It is reached as the parent of the first chip, which relies on Build adding the chips
  // directly to the strip.
  Rt(item->rewards.rewardObjects.front()->Parent())->sizeDelta.x = width - 166 - 196;
  auto* strip =
      item->rewards.rewardObjects.front()->Parent()->GetComponent<HorizontalLayoutGroup>();
  // The strip centres its chips by default; in a row they line up with the name and time above.
  if (strip) strip->childAlignment = TextAnchor::MiddleLeft;

  Button* start = PillButton(row, "Start", kGreen, kGreenTop, {172, 104}, "btn_start", 40);
  Place(&start->GetNode(), {1, 0.5f}, {-16, 0}, {172, 104});
  if (Node* label = start->GetNode().Find("Label"))
    if (auto* t = label->GetComponent<Text>()) FitOneLine(t, 22);
  item->startBtn = start;
  return item;
}
