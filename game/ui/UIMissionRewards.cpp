/*
 * Pays out a finished mission and then walks the player through what was paid. Show checks the
 * save, takes the rewards, closes the mission and sends the event before any press; the presses
 * only move currentRewardIndex through the pictures. BuildView has to come first, because Show and
 * updateCurrentReward draw on the markers, the label and the top strip it creates.
 */
#include "game/ui/UIMissionRewards.h"

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMissionEmpty.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIMissionRewards::Init() {
  if (wired_ || collectBtn == nullptr) return;
  wired_ = true;
  collectBtn->onClick.Add([this] { OnCollect(); });
}

std::string UIMissionRewards::Describe(const Reward& reward) {
  switch (reward.type) {
    case RewardType::MoneyHard:
      return "MoneyHard" + reward.value.ToString();
    case RewardType::MoneySoftBySoftSpeed:
      // The value is multiplied by the current income per second, so 3600 at an income of 10 is
      // described as "36000".
      return (reward.value * UIHooks::Get().CallMoneySoftSpeed()).ToString();
    case RewardType::MaxCreature: {
      const PlanetSave* planet = StateServices::Player().PlanetsSave.LastNotEventPlanet();
      // The last entry of the collection names the creature; with no planet or an empty collection
      // a dash stands in place of the id.
      if (planet == nullptr || planet->collection.empty()) return "MaxCreature-";
      return "MaxCreature" + std::to_string(planet->collection.back());
    }
    default:
      return "";
  }
}

void UIMissionRewards::Show(int missionId, const std::vector<Reward>& missionRewards) {
  PlayerData& player = StateServices::Player();
  MissionsSave& missions = player.Missions;
  // Only the finished mission of this id pays, and only once.
  if (!missions.HasActiveMission() || missions.missionInProgress->missionId != missionId ||
      missions.IsInProgress()) {
    engine::Log::Warning("missions: mission " + std::to_string(missionId) +
                         " is not waiting to be collected; no rewards");
    return;
  }
  UIBase::Show();
  markers.HideAll();
  markers.FillLabels(missionRewards);
  // updateCurrentReward reads this member and the index, so both are set before it is called.
  rewards = missionRewards;
  currentRewardIndex = 0;
  updateCurrentReward();

  std::string described;
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (i > 0) described += "/";
    // Described before it is taken, so the text reflects the state just ahead of this grant,
    // though after the grants earlier in the list.
    described += Describe(rewards[i]);
    Rewards::Take(rewards[i], "mission_reward");
  }
  // Finished once, after the grants: a mission without rewards finishes too.
  missions.FinishMission();
  // The event is sent even without game data or when the lookup finds no mission; the duration is
  // then 0.
  const MissionData* mission =
      StateServices::HasData() ? StateServices::Data().Missions.GetMission(missionId) : nullptr;
  UIHooks::Get().CallSendMissionEvent(std::to_string(missionId),
                                      mission ? mission->durationSeconds : 0, described);
}

// Draws one step and then moves the index on, so the index is one ahead of the screen. With two
// rewards, index 0 draws "1/2", 1 draws "2/2" and 2 draws the summary, leaving the index at 3.
// With no rewards the first call draws the summary at once.
void UIMissionRewards::updateCurrentReward() {
  const int count = static_cast<int>(rewards.size());
  if (currentRewardIndex < count) {
    markers.HideAll();
    if (topLayout) topLayout->SetActive(false);
    const Reward& r = rewards[currentRewardIndex];
    const int marker = MissionRewardMarkers::MarkerOf(r);
    if (marker == 0 || marker == 1) {
      topLayout->SetActive(true);
      markers.rewardObjects[marker]->SetActive(true);
    } else if (marker == 2) {
      // A creature on its own is shown by the big picture, entry 3, while the top strip stays
      // hidden.
      markers.rewardObjects[3]->SetActive(true);
    } else {
      topLayout->SetActive(true);
      markers.other->SetActive(true);
      markers.otherField->SetText(MissionRewardMarkers::OtherText(r));
    }
    progressField->GetNode().SetActive(true);
    progressField->SetText(std::to_string(currentRewardIndex + 1) + "/" + std::to_string(count));
  } else {
    progressField->GetNode().SetActive(false);
    topLayout->SetActive(true);
    markers.Show(rewards);
    // With one or two rewards the summary shows the creature as entry 2; from three on it uses the
    // big picture, entry 3.
    const bool many = count > 2;
    for (const Reward& r : rewards)
      if (MissionRewardMarkers::MarkerOf(r) == 2) {
        markers.rewardObjects[2]->SetActive(!many);
        markers.rewardObjects[3]->SetActive(many);
      }
  }
  ++currentRewardIndex;
}

void UIMissionRewards::OnCollect() {
  // The equal case draws the summary. With two rewards the index is 1, 2 and 3 at the first three
  // presses, and the third, being past the count, closes the window.
  if (currentRewardIndex <= static_cast<int>(rewards.size())) {
    updateCurrentReward();
    return;
  }
  Hide();
  if (Core::UI && Core::UI->missionEmpty) Core::UI->missionEmpty->Show();
}

void UIMissionRewards::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIMissionRewards>();
  Node* panel =
      PopupFrame(&node, {900, 1000}, entry.title.empty() ? "mission_rewards_title" : entry.title);
  Node* glow = Ui(panel, "Glow");
  Place(glow, {0.5f, 1}, {0, -170}, {420, 420});
  auto* g = glow->AddComponent<Image>();
  g->shape = Image::Shape::Circle;
  g->color = Color::Hex(0xfff0c9);
  g->raycastTarget = false;
  Icon(glow, "Party", "emoji:🎉", {0, 1}, {-10, 10}, {130, 130});
  Icon(glow, "Gift", "emoji:🎁", {0.5f, 0.5f}, {0, 0}, {200, 200});

  w->markers = MissionRewardMarkers::Build(panel, {0.5f, 1}, {0, -620}, 100);
  w->topLayout = w->markers.rewardObjects.front()->Parent();
  w->softField = w->markers.softRewardField;
  w->hardField = w->markers.hardRewardField;
  // The creature's big picture, below the strip, for a creature alone or among many rewards.
  Node* big = Ui(glow, "BigCreature");
  Place(big, {0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* disc = big->AddComponent<Image>();
  disc->shape = Image::Shape::Circle;
  disc->color = Color::Hex(0xfff0c9);
  disc->raycastTarget = false;
  Icon(big, "Icon", "emoji:🦖", {0.5f, 0.5f}, {0, 0}, {240, 240});
  big->SetActive(false);
  // Appended after the entries Build made so that it becomes entry 3, the number
  // updateCurrentReward uses for it.
  w->markers.rewardObjects.push_back(big);

  w->progressField = Label(panel, "Progress", "", 44, kMuted, TextAnchor::MiddleCenter, true);
  Place(&w->progressField->GetNode(), {0.5f, 0}, {0, 210}, {300, 70});
  Button* collect = PillButton(panel, "Collect", kGreen, kGreenTop, {420, 124}, "btn_collect", 48);
  Place(&collect->GetNode(), {0.5f, 0}, {0, 60}, {420, 124});
  w->collectBtn = collect;
}
