/*
 * Shows a mission's rewards as a strip of chips. Build creates the possible chips once and hides
 * them; each Show then hides them all, writes the amounts and switches on those the reward list
 * calls for. MarkerOf decides the route: a reward with an index uses its own chip, and the rest
 * are joined as text on one shared chip.
 */
#include "game/ui/MissionRewardMarkers.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/Reward.h"
#include "game/numbers/NUtils.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;
using namespace UIStyle;

// The result indexes rewardObjects, so these numbers must match the order in which Build pushes
// the chips.
int MissionRewardMarkers::MarkerOf(const Reward& reward) {
  switch (reward.type) {
    case RewardType::MoneySoftBySoftSpeed:
      return 0;
    case RewardType::MoneyHard:
      return 1;
    case RewardType::MaxCreature:
      return 2;
    default:
      return -1;
  }
}

std::string MissionRewardMarkers::OtherText(const Reward& reward) {
  auto minutes = [&] {
    // valueInt holds seconds here: 1800 gives 30. The division is whole, so a remainder below a
    // minute is dropped.
    return " · " + std::to_string(reward.valueInt / 60) + " " + UIText::Get("minutes");
  };
  switch (reward.type) {
    case RewardType::Spins:
      return UIText::Format("ads_spins_number", {std::to_string(reward.valueInt)});
    case RewardType::BoosterIncomeX2:
      return UIText::Get("booster_income_x2") + minutes();
    case RewardType::BoosterIncomeX4:
      return UIText::Get("booster_income_x4") + minutes();
    case RewardType::BoosterCreaturesDiscount:
      return UIText::Get("booster_discount") + minutes();
    case RewardType::RandomCreatureFromCurrentEpoch:
    case RewardType::CreatureFromCollectionWithOffset:
    case RewardType::LastShopCreature:
      return UIText::Get("mission_reward_creature");
    case RewardType::MoneySoft:
      return "+" + NUtils::FormatMoney(reward.value);
    default:
      return UIText::Get("reward_title");
  }
}

void MissionRewardMarkers::HideAll() {
  for (Node* n : rewardObjects)
    if (n) n->SetActive(false);
  if (other) other->SetActive(false);
}

void MissionRewardMarkers::FillLabels(const std::vector<Reward>& rewards) {
  for (const Reward& r : rewards) {
    // Each kind has a single label, so with two rewards of one kind the later amount replaces the
    // earlier one; they are not added up.
    if (r.type == RewardType::MoneyHard && hardRewardField)
      hardRewardField->SetText(NUtils::FormatMoney(r.value));
    // The amount uses the income at the time of the call: a value of 900 at 4 per second shows
    // 3600. It stays so until the labels are filled again.
    if (r.type == RewardType::MoneySoftBySoftSpeed && softRewardField)
      softRewardField->SetText(NUtils::FormatMoney(r.value * UIHooks::Get().CallMoneySoftSpeed()));
  }
}

void MissionRewardMarkers::Show(const std::vector<Reward>& rewards) {
  HideAll();
  FillLabels(rewards);
  std::string others;
  for (const Reward& r : rewards) {
    const int marker = MarkerOf(r);
    // The size test covers markers that were never built, where the list is empty. MarkerOf goes
    // no higher than 2, so Show leaves the big creature at index 3 hidden and the owner has to
    // switch it on.
    if (marker >= 0 && marker < static_cast<int>(rewardObjects.size())) {
      rewardObjects[marker]->SetActive(true);
    } else if (marker < 0) {
      // Two rewards without a marker read as "first, second" on the one chip.
      others += (others.empty() ? "" : ", ") + OtherText(r);
    }
  }
  if (other && !others.empty()) {
    other->SetActive(true);
    otherField->SetText(others);
  }
}

namespace {

// Proportions follow the height: at 58 the corner radius is 29, which rounds the ends fully, and
// the label starts at 62, just past the icon (4 + 58). The font starts at 29 and may shrink to
// 14.5 to stay on one line. A null label pointer builds a chip with only its icon.
Node* Chip(Node* strip, const char* name, const std::string& picture, float height, float width,
           Text** label) {
  Node* chip = Ui(strip, name);
  Rt(chip)->sizeDelta = {width, height};
  Panel(chip, kBar, height / 2, Color(0, 0, 0, 50), 10);
  Icon(chip, "Icon", picture, {0, 0.5f}, {4, 0}, {height, height});
  if (label) {
    *label =
        Label(chip, "Amount", "", height * 0.5f, Color::White(), TextAnchor::MiddleCenter, true);
    Rt(&(*label)->GetNode())->Stretch(height + 4, 0, 16, 0);
    FitOneLine(*label, height * 0.25f);
  }
  return chip;
}

}  // namespace

// The returned struct holds plain pointers to nodes under the parent. Copies therefore control the
// same chips, and none may be used once those nodes are destroyed.
MissionRewardMarkers MissionRewardMarkers::Build(Node* parent, Vec2 anchor, Vec2 pos, float height,
                                                 bool bigCreature) {
  MissionRewardMarkers m;
  Node* strip = Ui(parent, "Rewards");
  Place(strip, anchor, pos, {760, height});
  auto* layout = strip->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = height * 0.18f;
  layout->childAlignment = TextAnchor::MiddleCenter;
  m.rewardObjects.push_back(
      Chip(strip, "Soft", "emoji:🪙", height, height * 2.8f, &m.softRewardField));
  m.rewardObjects.push_back(
      Chip(strip, "Hard", "emoji:💎", height, height * 2.3f, &m.hardRewardField));
  Text* creature = nullptr;
  m.rewardObjects.push_back(
      Chip(strip, "Creature", "emoji:🦕", height, height * 3.2f, &creature));
  // This text does not depend on the reward, so it is written once and its pointer is not kept.
  creature->SetText(UIText::Get("mission_reward_creature"));
  if (bigCreature) {
    Node* big = Ui(strip, "BigCreature");
    Rt(big)->sizeDelta = {height * 2.2f, height * 2.2f};
    Icon(big, "Icon", "emoji:🦖", {0.5f, 0.5f}, {0, 0}, {height * 2.2f, height * 2.2f});
    // Pushed after the three regular chips so that it gets index 3; adding it earlier would shift
    // the indices MarkerOf returns.
    m.rewardObjects.push_back(big);
  }
  m.other = Chip(strip, "Other", "emoji:🎁", height, height * 3.6f, &m.otherField);
  m.HideAll();
  return m;
}
