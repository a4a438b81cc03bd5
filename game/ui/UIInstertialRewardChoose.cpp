/*
 * Offers up to three rewards side by side and grants the one whose button is pressed. The position
 * in the configured choice list ties everything together: Show labels the cards from entries 0, 1
 * and 2, and the click handlers pass the same numbers to Take. BuildView has to fill the button
 * fields before Init first runs, because Init connects the buttons only once.
 */
#include "game/ui/UIInstertialRewardChoose.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/numbers/NUtils.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIInstertialRewardChoose::Init() {
  if (wired_) return;
  wired_ = true;
  if (gemsBtn) gemsBtn->onClick.Add([this] { Take(0); });
  if (spinsBtn) spinsBtn->onClick.Add([this] { Take(1); });
  if (goldBtn) goldBtn->onClick.Add([this] { Take(2); });
}

void UIInstertialRewardChoose::Show() {
  Init();
  // Already open: the spin, reward or draw in progress stays as it is.
  if (Active()) return;
  UIBase::Show();
  if (!StateServices::HasData()) return;
  const auto& list = StateServices::Data().InstertialRewards.rewardsForChoose;
  Button* buttons[] = {gemsBtn, spinsBtn, goldBtn};
  // The button's parent is its card, so an option without a list entry disappears whole, with its
  // icon and number.
  for (size_t i = 0; i < 3; ++i)
    if (buttons[i]) buttons[i]->GetNode().Parent()->SetActive(i < list.size());
  if (list.size() > 0 && gemsNumber) gemsNumber->SetText("+" + list[0].value.ToString());
  if (list.size() > 1 && spinsNumber)
    spinsNumber->SetText(UIText::Format("ads_spins_number", {std::to_string(list[1].valueInt)}));
  if (list.size() > 2 && softNumber) {
    BigInt s = UIHooks::Get().CallMoneySoftSpeed();
    // The coin reward is a multiple of the income, so zero income counts as 1 and never shows "+0"
    // for a real entry. With a list value of 600, an income of 5 gives 3000 and no income gives
    // 600.
    if (s.IsZero()) s = BigInt(1);
    softNumber->SetText("+" + NUtils::FormatMoney(s * list[2].value));
  }
}

void UIInstertialRewardChoose::Take(int index) {
  // A click that arrives when the window is no longer active grants nothing.
  if (!Active() || !StateServices::HasData()) return;
  const auto& list = StateServices::Data().InstertialRewards.rewardsForChoose;
  // An index outside the list grants nothing, yet the window still closes.
  if (index >= 0 && static_cast<size_t>(index) < list.size())
    Rewards::Take(list[static_cast<size_t>(index)], "instertial_bonus");
  Hide();
}

void UIInstertialRewardChoose::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIInstertialRewardChoose>();
  Node* panel =
      PopupFrame(&node, {960, 820}, entry.title.empty() ? "bonus_choose_title" : entry.title, true);
  struct Option {
    const char* name;
    const char* icon;
    Color bottom, top;
  };
  const Option options[] = {{"Gems", "emoji:💎", kBlue, kBlueTop},
                            {"Spins", "emoji:🎰", kPink, Color::Hex(0xff8aa0)},
                            {"Gold", "emoji:💰", kOrange, kOrangeTop}};
  for (int i = 0; i < 3; ++i) {
    Node* card = Ui(panel, options[i].name);
    // The centres lie at -290, 0 and 290; with cards 270 wide this leaves gaps of 20.
    Place(card, {0.5f, 0.5f}, {-290.0f + 290.0f * static_cast<float>(i), -60}, {270, 560});
    Panel(card, kCardAlt, 40, Color(0, 0, 0, 50), 14)->gradientTop = Color::White();
    Icon(card, "Icon", options[i].icon, {0.5f, 1}, {0, -40}, {180, 180});
    Text* number = Label(card, "Number", "", 46, kInk, TextAnchor::MiddleCenter, true);
    Rt(&number->GetNode())->Stretch(12, 200, 12, 240);
    FitOneLine(number, 22);
    Button* take =
        PillButton(card, "Take", options[i].bottom, options[i].top, {230, 110}, "btn_take", 44);
    Place(&take->GetNode(), {0.5f, 0}, {0, 36}, {230, 110});
    // This order must match the indices in Init and the order of the configured list, or a card
    // would grant another card's reward.
    if (i == 0) {
      w->gemsBtn = take;
      w->gemsNumber = number;
    } else if (i == 1) {
      w->spinsBtn = take;
      w->spinsNumber = number;
    } else {
      w->goldBtn = take;
      w->softNumber = number;
    }
  }
}
