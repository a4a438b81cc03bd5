/*
 * Shows the active mission with its countdown and rewards, and lets the player shorten the wait
 * with a video or collect once it is over. Refresh switches the whole window between running and
 * complete; UpdateTimer writes the remaining time, or calls Refresh when none is left. Tick
 * repeats UpdateTimer about once a second, and a watched video goes through both. Collect closes
 * this window and passes the mission on to the rewards window.
 */
#include "game/ui/UIMissionActive.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/MissionListItem.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIMissionRewards.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

MissionsSave& Missions() {
  return StateServices::Player().Missions;
}

const MissionData* CurrentMission() {
  const MissionsSave& m = Missions();
  // missionInProgress may be read only with an active mission, so this check comes first. Callers
  // have to handle the null result, which also covers game data that is not loaded.
  if (!m.HasActiveMission() || !StateServices::HasData()) return nullptr;
  return StateServices::Data().Missions.GetMission(m.missionInProgress->missionId);
}

}  // namespace

void UIMissionActive::Init() {
  // Without both buttons nothing is wired and wired_ stays false, so a later Init can still do it.
  // Once wired, further calls add no second handler.
  if (wired_ || collectBtn == nullptr || adsBtn == nullptr) return;
  wired_ = true;
  collectBtn->onClick.Add([this] { Collect(); });
  adsBtn->onClick.Add([this] { AdsAction(); });
}

void UIMissionActive::Show() {
  UIBase::Show();
  Refresh();
  UpdateTimer();
}

// Derives every switch from IsInProgress alone, so the collect and video buttons cannot both be
// usable. Collect stays visible but faded while the mission runs, whereas the video button
// disappears.
void UIMissionActive::Refresh() {
  const bool inProgress = Missions().IsInProgress();
  if (collectBtn) collectBtn->interactable = !inProgress;
  if (collectBtnCnv) collectBtnCnv->alpha = inProgress ? 0.4f : 1.0f;
  if (adsBtn) {
    adsBtn->interactable = inProgress;
    adsBtn->GetNode().SetActive(inProgress);
  }
  if (timeObject) timeObject->SetActive(inProgress);
  if (completeObject) completeObject->SetActive(!inProgress);
  if (const MissionData* mission = CurrentMission()) {
    if (nameField) nameField->SetText(UIText::Get(mission->missionName));
    rewards.Show(mission->rewards);
  } else {
    // Clears the markers so that the rewards of an earlier mission do not remain.
    rewards.HideAll();
  }
}

void UIMissionActive::UpdateTimer() {
  const MissionsSave& m = Missions();
  const PlayerTimer* timer =
      m.HasActiveMission()
          ? StateServices::Player().Timers.GetTimerById(m.missionInProgress->timerId)
          : nullptr;
  if (timer != nullptr && !timer->IsFinished()) {
    if (timeField) timeField->SetText(MissionListItem::FormatDuration(timer->SecondsLeft()));
  } else {
    // This is how an open window changes to complete when the time runs out. Refresh does not call
    // back into UpdateTimer, so there is no loop.
    Refresh();
  }
}

void UIMissionActive::Tick(float deltaTime) {
  lastTimerUpdate += deltaTime;
  if (lastTimerUpdate > 1.0f) {
    lastTimerUpdate = 0;
    UpdateTimer();
  }
  // Checked each frame, so the video button goes as soon as the mission ends, while the rest of
  // the window follows at the next one-second update.
  if (adsBtn && StateServices::Player().Initialized)
    adsBtn->GetNode().SetActive(Missions().IsInProgress());
}

void UIMissionActive::Update() {
  Tick(engine::Time::DeltaTime());
}

void UIMissionActive::AdsAction() {
  const MissionsSave& m = Missions();
  if (!m.IsInProgress()) return;
  // Copied now because the callback runs later, when missionInProgress may be gone or describe
  // another mission.
  const int saveId = m.missionInProgress->missionSaveId;
  auto reward = [this, saveId] {
    MissionsSave& missions = Missions();
    // The video may end after the mission was collected and another one started.
    if (!missions.HasActiveMission() || missions.missionInProgress->missionSaveId != saveId) return;
    missions.MinusTime(kAdSkipSeconds);
    // Refresh handles a mission that the skipped time has completed; UpdateTimer shows the shorter
    // countdown at once instead of up to a second later.
    Refresh();
    UpdateTimer();
  };
  if (Core::UI && Core::UI->adsLoading)
    Core::UI->adsLoading->ShowAds(reward, kAdPlacement,
                                  std::to_string(m.missionInProgress->missionId));
}

void UIMissionActive::Collect() {
  const MissionsSave& m = Missions();
  // Covers calls that arrive while the mission still runs or when there is none, whatever the
  // button's state.
  if (!m.HasActiveMission() || m.IsInProgress()) return;
  // The id and the mission data are fetched before Hide and then given to the rewards window. If
  // the data has no such mission, that window opens with an empty list.
  const int missionId = m.missionInProgress->missionId;
  const MissionData* mission = CurrentMission();
  Hide();
  if (Core::UI && Core::UI->missionRewards)
    Core::UI->missionRewards->Show(missionId, mission ? mission->rewards : std::vector<Reward>{});
}

void UIMissionActive::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIMissionActive>();
  Node* panel =
      PopupFrame(&node, {900, 1180}, entry.title.empty() ? "mission_active_title" : entry.title);
  Node* disc = Ui(panel, "Icon");
  Place(disc, {0.5f, 1}, {0, -160}, {260, 260});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xe3f6ff);
  d->raycastTarget = false;
  w->iconImage = Icon(disc, "Picture", "emoji:🧭", {0.5f, 0.5f}, {0, 0}, {180, 180});
  w->nameField = Label(panel, "Name", "", 50, kInk, TextAnchor::MiddleCenter, true);
  Place(&w->nameField->GetNode(), {0.5f, 1}, {0, -440}, {780, 80});
  FitOneLine(w->nameField, 28);

  Node* time = Ui(panel, "Time");
  Place(time, {0.5f, 1}, {0, -540}, {460, 100});
  Panel(time, kBar, 50, Color(0, 0, 0, 60), 14);
  Icon(time, "Clock", "emoji:⏳", {0, 0.5f}, {12, 0}, {76, 76});
  w->timeField =
      Label(time, "Text", "00h 00m 00s", 50, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&w->timeField->GetNode())->Stretch(90, 0, 20, 0);
  w->timeObject = time;
  Node* complete = Ui(panel, "Complete");
  // Lies in the same place as the time pill above; Refresh shows one of the two, never both.
  Place(complete, {0.5f, 1}, {0, -540}, {560, 100});
  Panel(complete, kGreen, 50, Color(0, 0, 0, 60), 14);
  Text* done = KeyLabel(complete, "Text", "mission_complete", 46, Color::White(),
                        TextAnchor::MiddleCenter, true);
  FitOneLine(done, 24);
  w->completeObject = complete;

  w->rewards = MissionRewardMarkers::Build(panel, {0.5f, 1}, {0, -680}, 80);

  Button* ads = PillButton(panel, "Ads", kPurple, kPurpleTop, {520, 124});
  // The buttons are stacked: Collect reaches from 60 to 184 above the panel's bottom and this one
  // starts at 210. Hiding it leaves Collect where it is.
  Place(&ads->GetNode(), {0.5f, 0}, {0, 210}, {520, 124});
  Icon(&ads->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {24, 0}, {80, 80});
  Text* skip =
      Label(&ads->GetNode(), "Label", "", 46, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&skip->GetNode())->Stretch(100, 0, 24, 0);
  // Whole minutes only: the integer division would turn 90 seconds into 1. The text is set once
  // here, as the skipped time is a constant.
  skip->SetText(UIText::Format("mission_ad_skip", {std::to_string(kAdSkipSeconds / 60)}));
  FitOneLine(skip, 24);
  Button* collect = PillButton(panel, "Collect", kGreen, kGreenTop, {420, 124}, "btn_collect", 48);
  Place(&collect->GetNode(), {0.5f, 0}, {0, 60}, {420, 124});
  // Refresh fades the whole button, label included, through this group.
  w->collectBtnCnv = collect->GetNode().AddComponent<CanvasGroup>();
  w->adsBtn = ads;
  w->collectBtn = collect;
}
