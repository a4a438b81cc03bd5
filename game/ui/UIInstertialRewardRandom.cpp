/*
 * Runs a one-spin lottery over six slots and grants the reward it draws. Show resets the state and
 * labels the slots, OnSpin starts the run, and Update drives Step, which moves the light at
 * random, has Choose draw the reward by weight, blinks the winner and then swaps the spin button
 * for the claim button. The lights before the draw are only show and have no influence on the
 * result. Claiming and going back both pass through Grant, which pays at most once per opening.
 */
#include "game/ui/UIInstertialRewardRandom.h"

#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/render/AnimationClip.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/numbers/WeightedRandomization.h"
#include "game/state/PlayerData.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// List returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<InstertialReward> kNone;

std::string CreaturePicture(int id) {
  if (Core::GameSettings == nullptr) return "emoji:🥚";
  return Core::GameSettings->creaturesIcons.GetIcon(id).value_or("emoji:🥚");
}

// The coin slot multiplies this by its list value, so zero income counts as 1 to keep the prize
// from vanishing.
BigInt SoftSpeedOrOne() {
  BigInt s = UIHooks::Get().CallMoneySoftSpeed();
  return s.IsZero() ? BigInt(1) : s;
}

}  // namespace

// Labels and draw both read the list through here, so the slots show the same set of rewards the
// draw uses.
const std::vector<InstertialReward>& UIInstertialRewardRandom::List() const {
  if (!StateServices::HasData()) return kNone;
  const InstertialRewards& r = StateServices::Data().InstertialRewards;
  return x4_ ? r.rewardsX2Active : r.rewardsX2Unactive;
}

void UIInstertialRewardRandom::Init() {
  if (wired_) return;
  // Set even when the buttons are null, so BuildView has to run before the first Init.
  wired_ = true;
  if (spinBtn) spinBtn->onClick.Add([this] { OnSpin(); });
  if (claimBtn) claimBtn->onClick.Add([this] { OnClaim(); });
}

void UIInstertialRewardRandom::Show() {
  Init();
  // Already open: the spin, reward or draw in progress stays as it is.
  if (Active()) return;
  UIBase::Show();
  // Clearing started_ and granted_ is what allows a new spin and a new payment; chosenReward goes
  // too, so that an old prize cannot be paid again.
  spining = rewardFound = started_ = granted_ = false;
  chosenReward = nullptr;
  currentActiveItem = -1;
  runTimer_ = blinkTimer_ = 0;
  blinksLeft_ = 0;
  for (Node* bg : activeBGs)
    if (bg) bg->SetActive(false);
  // A spin of the last lottery left the button switched off; this lottery starts unspun.
  if (spinBtn) {
    spinBtn->GetNode().SetActive(true);
    spinBtn->interactable = true;
  }
  if (claimBtn) claimBtn->GetNode().SetActive(false);
  // Read once per opening and before List(), which depends on it. If the booster ends while the
  // window is open, the list does not change under a running spin.
  x4_ = UIHooks::Get().CallIsIncomeBoosterActive();
  const std::vector<InstertialReward>& list = List();
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i]) slots[i]->SetActive(i < list.size());
  if (list.size() > 0 && slotNumbers[0]) slotNumbers[0]->SetText(list[0].value.ToString());
  if (list.size() > 1 && slotNumbers[1])
    slotNumbers[1]->SetText("+" + std::to_string(list[1].valueInt));
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  // The two creature slots give one creature each.
  if (slotNumbers[2]) slotNumbers[2]->SetText("+1");
  if (slotNumbers[3]) slotNumbers[3]->SetText("+1");
  if (list.size() > 2 && id3Creature)
    id3Creature->SetPicture(
        CreaturePicture(planet ? planet->GetCollectionCreatureWithOffset(list[2].valueInt) : 1));
  if (id4Creature) {
    // Shows the last creature on sale, or creature 1 when there is no planet or nothing is for
    // sale.
    int last = 1;
    if (planet) {
      const std::vector<int>& forSale = planet->GetAvailableForPurchaseCreatures();
      if (!forSale.empty()) last = forSale.back();
    }
    id4Creature->SetPicture(CreaturePicture(last));
  }
  if (list.size() > 4 && id5SoftNumber)
    id5SoftNumber->SetText(NUtils::FormatMoney(SoftSpeedOrOne() * list[4].value));
  if (id6Icon && Core::GameSettings)
    id6Icon->SetPicture(x4_ ? Core::GameSettings->Icons.IncomeBoosterX4
                            : Core::GameSettings->Icons.IncomeBoosterX2);
  if (list.size() > 5 && id6Time) id6Time->SetText(NUtils::FormatSecondsToTime(list[5].valueInt));
}

void UIInstertialRewardRandom::OnSpin() {
  // started_ stays set after the run ends, unlike spining, so one opening allows one spin.
  if (started_) return;
  started_ = true;
  spining = true;
  if (spinBtn) spinBtn->interactable = false;
}

// Passing -1 switches all the lights off and leaves no active slot.
void UIInstertialRewardRandom::Highlight(int slot) {
  for (int i = 0; i < kSlots; ++i)
    if (activeBGs[static_cast<size_t>(i)]) activeBGs[static_cast<size_t>(i)]->SetActive(i == slot);
  currentActiveItem = slot;
}

void UIInstertialRewardRandom::Choose() {
  rewardFound = true;
  chosenReward = WeightedRandomization::Choose(List(), StateServices::Rng());
  if (chosenReward == nullptr) {
    Log::Warning("interstitial bonus: the list of bonuses is empty");
    Highlight(-1);
  } else {
    // Reward ids count from 1 and slots from 0, so id 4 lights slot 3. An id outside the slots
    // lights nothing, but its reward is still kept for Grant.
    Highlight(chosenReward->id >= 1 && chosenReward->id <= kSlots ? chosenReward->id - 1 : -1);
  }
  blinksLeft_ = finalBlinksNumber;
}

// Advances in whole ticks of blinkTime and carries the rest over, so the pace does not depend on
// the frame rate. If blinkTime were 0.1, a frame of 0.25 would run two ticks and leave 0.05 for
// the next one.
void UIInstertialRewardRandom::Step(float dt) {
  if (!spining || dt <= 0) return;
  blinkTimer_ += dt;
  while (spining && blinkTimer_ >= blinkTime) {
    blinkTimer_ -= blinkTime;
    runTimer_ += blinkTime;
    if (!rewardFound) {
      // runTimer_ is a sum of floats and may land just below spiningTime; the small tolerance
      // prevents an extra tick in that case.
      if (runTimer_ < spiningTime - 1e-4f) {
        int next = StateServices::Rng().Range(0, kSlots);
        // A repeated pick would look like a pause, so it moves to a neighbour: slot 2 becomes 3,
        // and the last slot, 5, becomes 4.
        if (next == currentActiveItem) next = currentActiveItem == kSlots - 1 ? next - 1 : next + 1;
        Highlight(next);
        UIHooks::Get().CallPlayUI(UISoundType::Click);
      } else {
        Choose();
      }
      // Blinking starts on the next tick, so the drawn slot first stays lit for a full blinkTime.
      continue;
    }
    if (blinksLeft_ > 0) {
      const size_t at = static_cast<size_t>(currentActiveItem);
      // The test for a negative slot comes first, because after a draw without a slot the index
      // above is meaningless and must not be used.
      if (currentActiveItem >= 0 && activeBGs[at])
        activeBGs[at]->SetActive(!activeBGs[at]->ActiveSelf());
      --blinksLeft_;
    }
    // Checked apart from the countdown, so the run also ends when no final blinks are configured.
    if (blinksLeft_ == 0) {
      spining = false;
      // An odd number of blinks ends with the light off; this switches the winner on again.
      if (currentActiveItem >= 0) Highlight(currentActiveItem);
      if (claimBtn) claimBtn->GetNode().SetActive(true);
      if (spinBtn) spinBtn->GetNode().SetActive(false);
    }
  }
}

void UIInstertialRewardRandom::Grant() {
  if (granted_) return;
  // Set before paying, so a repeated call finds the reward already given. An empty draw also
  // counts as granted.
  granted_ = true;
  if (chosenReward) Rewards::Take(*chosenReward, "instertial_bonus");
}

void UIInstertialRewardRandom::OnClaim() {
  if (!Finished()) return;
  Grant();
  Hide();
}

// Going back before the spin just closes the window. Once the spin has started the player keeps
// the prize: a draw not yet made is made now, and one already made is paid as it stands.
void UIInstertialRewardRandom::BackAction() {
  if (started_) {
    if (!rewardFound) Choose();
    Grant();
  }
  Hide();
}

void UIInstertialRewardRandom::Update() {
  Step(Time::DeltaTime());
}

void UIInstertialRewardRandom::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIInstertialRewardRandom>();
  Node* panel =
      PopupFrame(&node, {960, 1260}, entry.title.empty() ? "bonus_title" : entry.title, false);
  Text* text = KeyLabel(panel, "Text", "bonus_lottery_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 1}, {0, -200}, {820, 90});

  // Six slots in two rows of three.
  const char* icons[kSlots] = {"emoji:💎",    "emoji:🎰", "emoji:🥚",
                               "emoji:🥚", "emoji:💰", "emoji:💰"};
  for (int i = 0; i < kSlots; ++i) {
    Node* slot = Ui(panel, "Slot" + std::to_string(i + 1));
    // Column is i % 3 and row is i / 3: slot 4 gets x = 0 and y = -170, placed at -140 after the
    // shift of 30.
    const float x = -290.0f + 290.0f * static_cast<float>(i % 3);
    const float y = i < 3 ? 170.0f : -170.0f;
    Place(slot, {0.5f, 0.5f}, {x, y + 30}, {260, 300});
    Node* bg = Ui(slot, "Active");
    // The negative margins make the glow 14 units larger than the card on each side, so it shows
    // as a frame around it.
    Rt(bg)->Stretch(-14, -14, -14, -14);
    auto* glow = bg->AddComponent<Image>();
    glow->shape = Image::Shape::RoundedRect;
    glow->cornerRadius = 46;
    glow->color = kGold;
    glow->gradientTop = kGoldTop;
    glow->shadow = {Color(255, 190, 40, 170), {0, 0}, 26, 4};
    glow->raycastTarget = false;
    bg->SetActive(false);
    w->activeBGs[static_cast<size_t>(i)] = bg;
    Node* card = Ui(slot, "Card");
    Rt(card)->Stretch();
    Panel(card, i % 2 == 0 ? kCardAlt : Color::Hex(0xe8f4ff), 34, Color(0, 0, 0, 50), 12)
        ->gradientTop = Color::White();
    Image* icon = Icon(card, "Icon", icons[i], {0.5f, 1}, {0, -20}, {170, 170});
    Text* number = Label(card, "Number", "", 46, kInk, TextAnchor::MiddleCenter, true);
    Rt(&number->GetNode())->Stretch(10, 14, 10, 200);
    FitOneLine(number, 22);
    w->slots[static_cast<size_t>(i)] = slot;
    w->slotNumbers[static_cast<size_t>(i)] = number;
    // The slot order is fixed by these indices and by the list positions Show reads, so moving a
    // slot means changing both.
    if (i == 2) w->id3Creature = icon;
    if (i == 3) w->id4Creature = icon;
    if (i == 4) w->id5SoftNumber = number;
    if (i == 5) {
      w->id6Icon = icon;
      w->id6Time = number;
    }
  }
  Button* spin = PillButton(panel, "Spin", kOrange, kOrangeTop, {480, 140}, "btn_spin", 56);
  Place(&spin->GetNode(), {0.5f, 0}, {0, 70}, {480, 140});
  w->spinBtn = spin;
  Button* claim = PillButton(panel, "Claim", kGreen, kGreenTop, {480, 140}, "btn_take", 56);
  // Shares its place with the spin button, so only one of the two should be active at a time; Show
  // and Step do the switching.
  Place(&claim->GetNode(), {0.5f, 0}, {0, 70}, {480, 140});
  w->claimBtn = claim;
  claim->GetNode().SetActive(false);
}
