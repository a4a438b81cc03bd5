/*
 * Runs the chest's roulette with a result fixed in advance. Show draws the reward and passes it to
 * the roulette before any spin, so the spin only presents it. When the roulette finishes, the spin
 * button gives way to OK. The reward is added in Grant, reached from OK or the back key and
 * limited to once per opening.
 */
#include "game/ui/UIChestReward.h"

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/ChestButton.h"
#include "game/ui/Roulette.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

// Until a reward has been taken on this device, the item with the first-reward id is given, if the
// table has it; otherwise the draw is random. Without loaded data the result is null, and the
// other methods accept that.
const ChestItem* UIChestReward::DecideReward() {
  if (!StateServices::HasData()) return nullptr;
  auto& chest = const_cast<ChestData&>(StateServices::Data().Chest);
  if (!StateServices::Prefs().HasKey(kRewardTakenKey))
    if (const ChestItem* first = chest.Get(kFirstRewardId)) return first;
  return chest.GetRandom(StateServices::Rng());
}

void UIChestReward::Init() {
  if (wired_) return;
  wired_ = true;
  if (spinButton) spinButton->onClick.Add([this] { OnSpin(); });
  if (okBtn) okBtn->onClick.Add([this] { OnOk(); });
}

void UIChestReward::Show() {
  Init();
  // Already open: the spin, reward or draw in progress stays as it is.
  if (Active()) return;
  UIBase::Show();
  // Each new opening allows one grant. The early return above keeps a repeated Show from resetting
  // this or drawing another reward.
  granted_ = false;
  targetReward = DecideReward();
  if (spinButton) {
    spinButton->GetNode().SetActive(true);
    spinButton->interactable = true;
  }
  if (okBtn) okBtn->GetNode().SetActive(false);
  // Must follow DecideReward, because the roulette is prepared for that target. The callback is
  // how the end of the spin gets back to this window.
  if (roulette) roulette->PreInit(targetReward, [this] { OnRouletteFinished(); });
}

void UIChestReward::OnSpin() {
  // With no roulette or no reward there is nothing to spin, so the window goes straight to the OK
  // button and can still be finished.
  if (roulette == nullptr || targetReward == nullptr) {
    OnRouletteFinished();
    return;
  }
  roulette->StartSpin();
  // Blocks a second tap while the roulette runs; Show enables the button again.
  if (spinButton) spinButton->interactable = false;
  if (Core::UI && Core::UI->game && Core::UI->game->chestButton)
    Core::UI->game->chestButton->SetActive(false);
}

void UIChestReward::OnRouletteFinished() {
  if (spinButton) spinButton->GetNode().SetActive(false);
  if (okBtn) okBtn->GetNode().SetActive(true);
  // This only writes the log; the reward itself is added in Grant.
  if (targetReward)
    Log::Info("taken reward " + std::to_string(targetReward->id) + " " +
              targetReward->value.ToString() + " " + std::to_string(targetReward->valueInt) + " " +
              EnumName(targetReward->type));
}

void UIChestReward::Grant() {
  // OK and back can both arrive for one opening; the flag lets only the first of them add the
  // reward.
  if (granted_) return;
  granted_ = true;
  if (targetReward) Rewards::Take(*targetReward, "chest_reward");
  // Marks the first reward as used, so later openings draw at random.
  StateServices::Prefs().SetInt(kRewardTakenKey, 1);
}

void UIChestReward::OnOk() {
  Grant();
  Hide();
}

// Back grants too, so leaving before or during the spin does not lose the drawn reward.
void UIChestReward::BackAction() {
  Grant();
  Hide();
}

void UIChestReward::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIChestReward>();
  Node* panel = PopupFrame(&node, {1000, 1000},
                           entry.title.empty() ? "chest_reward_title" : entry.title, false);
  Icon(panel, "Chest", "emoji:🧰", {0.5f, 1}, {0, -170}, {150, 150});

  // The roulette's window: the cards run behind a frame, under a pointer at the centre.
  Node* strip = Ui(panel, "Strip");
  Place(strip, {0.5f, 0.5f}, {0, -40}, {920, 360});
  Panel(strip, Color::Hex(0x3a2a7a), 40, Color(0, 0, 0, 0), 0)->gradientTop = Color::Hex(0x5b3fb5);
  // The cards' node is only 10 wide and its cards run far past it; the mask cuts them off at the
  // strip's edges.
  strip->AddComponent<RectMask>();
  Node* cards = Ui(strip, "Cards");
  Place(cards, {0.5f, 0.5f}, {0, 0}, {10, 320});
  auto* roulette = strip->AddComponent<Roulette>();
  roulette->Setup(cards);
  w->roulette = roulette;
  Node* pointer = Ui(panel, "Pointer");
  // The pointer belongs to the panel, not the strip, so the mask does not cut it. At 380 high
  // against the strip's 360 it stands out by 10 above and below.
  Place(pointer, {0.5f, 0.5f}, {0, -40}, {12, 380});
  auto* pi = pointer->AddComponent<Image>();
  pi->shape = Image::Shape::RoundedRect;
  pi->cornerRadius = 6;
  pi->color = kGold;
  pi->shadow = {Color(0, 0, 0, 120), {0, 0}, 10, 0};
  pi->raycastTarget = false;
  Label(pointer, "Top", "▼", 56, kGold, TextAnchor::UpperCenter, true);
  Rt(pointer->Find("Top"))->Stretch(-40, 0, -40, -34);

  Button* spin = PillButton(panel, "Spin", kOrange, kOrangeTop, {480, 140}, "btn_spin", 56);
  Place(&spin->GetNode(), {0.5f, 0}, {0, 70}, {480, 140});
  w->spinButton = spin;
  Button* ok = PillButton(panel, "Ok", kGreen, kGreenTop, {480, 140}, "btn_take", 56);
  Place(&ok->GetNode(), {0.5f, 0}, {0, 70}, {480, 140});
  w->okBtn = ok;
  // OK shares its place with Spin and stays hidden until the roulette has finished.
  ok->GetNode().SetActive(false);
}
