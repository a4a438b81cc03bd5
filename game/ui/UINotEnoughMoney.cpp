/*
 * Builds the popup for missing gems and links its button to a rewarded video. BuildView stores the
 * button and the reward label on the component; Init fills the label from the store data and
 * attaches the click. A press goes through OnAds to the ads window, and the reward is taken in the
 * callback handed to it, not on the press itself.
 */
#include "game/ui/UINotEnoughMoney.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/Rewards.h"
#include "game/state/StateServices.h"
#include "game/ui/RewardedAdsBtn.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UINotEnoughMoney::Init() {
  // This stands outside the wired_ guard, so every Init refreshes the amount. Without loaded data
  // the label keeps its earlier text, at first the "+0" from BuildView.
  if (adsRewardField && StateServices::HasData())
    adsRewardField->SetText("+" +
                            StateServices::Data().AppStore.hardAdsBonusReward.value.ToString());
  if (!wired_ && adsBtn) {
    wired_ = true;
    adsBtn->onClick.Add([this] { OnAds(); });
  }
}

void UINotEnoughMoney::Show() {
  UIBase::Show();
  // A button left disabled by an earlier showing would otherwise stay dead in this one.
  if (adsBtn) adsBtn->interactable = true;
}

void UINotEnoughMoney::OnAds() {
  // Without the interface or its ads window there is nothing to play the video, so the press does
  // nothing and no reward is given.
  if (Core::UI == nullptr || Core::UI->adsLoading == nullptr) return;
  Core::UI->adsLoading->ShowAds(
      [this] {
        if (adsBtn) adsBtn->interactable = true;
        // The data is looked up again when the callback runs, because the reward is read at that
        // moment and not when the button was pressed.
        if (StateServices::HasData())
          Rewards::Take(StateServices::Data().AppStore.hardAdsBonusReward, "hard_from_ads");
      },
      "crytstal_not_enough", "");
}

void UINotEnoughMoney::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UINotEnoughMoney>();
  Node* panel = PopupFrame(&node, {860, 940}, "not_enough_gems_title");
  Node* disc = Ui(panel, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 140}, {300, 300});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::Hex(0xe3ecff);
  d->raycastTarget = false;
  Icon(disc, "Icon", "emoji:💎", {0.5f, 0.5f}, {0, 0}, {190, 190});
  Text* text = KeyLabel(panel, "Text", "not_enough_gems_text", 40, kInk, TextAnchor::MiddleCenter);
  Place(&text->GetNode(), {0.5f, 0.5f}, {0, -110}, {740, 150});
  Button* ads = PillButton(panel, "Ads", kPurple, kPurpleTop, {480, 130});
  Place(&ads->GetNode(), {0.5f, 0}, {0, 60}, {480, 130});
  Icon(&ads->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {20, 0}, {80, 80});
  Icon(&ads->GetNode(), "Gem", "emoji:💎", {1, 0.5f}, {-20, 0}, {70, 70});
  Text* reward =
      Label(&ads->GetNode(), "Reward", "+0", 54, Color::White(), TextAnchor::MiddleCenter, true);
  reward->outlineWidth = 2;
  reward->outlineColor = Color(0, 0, 0, 70);
  RewardedAdsBtn::Attach(*ads);
  w->adsBtn = ads;
  w->adsRewardField = reward;
}
