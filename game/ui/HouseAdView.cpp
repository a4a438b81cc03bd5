/*
 * Puts the service's current ad on screen and passes taps back to it as Click or Close; what is
 * shown and when it may close is decided by the service. Create builds the whole layout once,
 * hidden under content_. Each Update first moves the service's clock and then has Refresh copy its
 * state into the layout. Only content_ is switched on and off: the view's own node must stay
 * active, or the clock would stop between ads.
 */
#include "game/ui/HouseAdView.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/SimulatedMediation.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;
using namespace UIStyle;

namespace {
// Above every window and notice of the game.
constexpr int kSortingOrder = 1000;
}  // namespace

// The view keeps a plain pointer to the service and doesn't own it, so the service has to outlive
// the view or the field be cleared. Update and the buttons test it for null.
HouseAdView* HouseAdView::Create(Node& parent, SimulatedMediation& service) {
  Node* node = parent.CreateChild("HouseAd");
  node->AddComponent<RectTransform>();
  node->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  node->AddComponent<CanvasScaler>();
  auto* view = node->AddComponent<HouseAdView>();
  view->service = &service;
  view->Build();
  return view;
}

void HouseAdView::Build() {
  Node* root = &GetNode();
  content_ = Ui(root, "Content");
  Rt(content_)->Stretch();
  // The shield spans the whole content, so touches that miss the buttons end here. The decorations
  // after it turn raycastTarget off to stay out of the way.
  auto* shield = content_->AddComponent<ClickShield>();
  shield->color = Color::Hex(0x0d0b26);

  Node* sky = Ui(content_, "Sky");
  Rt(sky)->Stretch();
  auto* skyImage = sky->AddComponent<Image>();
  skyImage->color = Color::Hex(0x1b1546);
  skyImage->gradientTop = Color::Hex(0x4a2f9c);
  skyImage->raycastTarget = false;

  Node* tag = Ui(content_, "Tag");
  Place(tag, {0, 1}, {40, -60}, {330, 80});
  Panel(tag, Color(255, 255, 255, 40), 40, Color::Clear(), 0);
  Text* tagText = KeyLabel(tag, "Text", "ad_house_tag", 34, Color::White());
  FitOneLine(tagText, 20);

  countdown_ = Ui(content_, "Countdown");
  Place(countdown_, {1, 1}, {-40, -50}, {110, 110});
  auto* disc = countdown_->AddComponent<Image>();
  disc->shape = Image::Shape::Circle;
  disc->color = Color(255, 255, 255, 50);
  disc->raycastTarget = false;
  countdownText_ =
      Label(countdown_, "Text", "", 48, Color::White(), TextAnchor::MiddleCenter, true);

  // Same corner, offset and size as the countdown disc: Refresh shows exactly one of the two, so
  // the cross takes the number's place.
  Button* close = PillButton(content_, "Close", kPink, Color::Hex(0xff8aa0), {110, 110});
  Place(&close->GetNode(), {1, 1}, {-40, -50}, {110, 110});
  Label(&close->GetNode(), "X", "✕", 54, Color::White(), TextAnchor::MiddleCenter, true);
  close->onClick.Add([this] {
    if (service) service->Close();
  });
  closeButton_ = &close->GetNode();

  Node* art = Ui(content_, "Art");
  Place(art, {0.5f, 0.5f}, {0, 330}, {720, 720});
  // Unlike the sky and the disc, this image doesn't turn raycastTarget off, as it is the surface
  // of the artwork's button.
  auto* glow = art->AddComponent<Image>();
  glow->shape = Image::Shape::Circle;
  glow->color = Color::Hex(0x6a4cd6);
  glow->gradientTop = Color::Hex(0x9d7bff);
  auto* artButton = art->AddComponent<Button>();
  artButton->onClick.Add([this] {
    if (service) service->Click();
  });
  Icon(art, "Planet", "emoji:🪐", {0.5f, 0.5f}, {0, 10}, {460, 460});
  Icon(art, "Rocket", "emoji:🚀", {0.5f, 0.5f}, {250, 230}, {190, 190});
  Icon(art, "Flower", "emoji:🌷", {0.5f, 0.5f}, {-240, -220}, {170, 170});

  titleText_ = KeyLabel(content_, "Title", "ad_house_title", 84, Color::White(),
                        TextAnchor::MiddleCenter, true);
  Place(&titleText_->GetNode(), {0.5f, 0.5f}, {0, -140}, {960, 130});
  FitOneLine(titleText_, 40);
  Text* pitch = KeyLabel(content_, "Pitch", "ad_house_text", 46, Color::Hex(0xe6defc));
  Place(&pitch->GetNode(), {0.5f, 0.5f}, {0, -290}, {900, 170});

  Button* install =
      PillButton(content_, "Install", kGreen, kGreenTop, {560, 150}, "ad_house_install", 54);
  Place(&install->GetNode(), {0.5f, 0}, {0, 330}, {560, 150});
  install->onClick.Add([this] {
    if (service) service->Click();
  });

  rewardText_ = Label(content_, "Reward", "", 40, Color::Hex(0xffe27a));
  Place(&rewardText_->GetNode(), {0.5f, 0}, {0, 200}, {960, 70});

  bar_ = Ui(content_, "Bar");
  Place(bar_, {0.5f, 0}, {0, 120}, {900, 24});
  auto* track = bar_->AddComponent<Image>();
  track->shape = Image::Shape::RoundedRect;
  track->cornerRadius = 12;
  track->color = Color(255, 255, 255, 45);
  track->raycastTarget = false;
  Node* fill = Ui(bar_, "Fill");
  Rt(fill)->Stretch();
  barFill_ = fill->AddComponent<Image>();
  barFill_->shape = Image::Shape::RoundedRect;
  barFill_->cornerRadius = 12;
  barFill_->color = kGold;
  barFill_->raycastTarget = false;
  // Filled mode lets Refresh show progress by fillAmount alone, from 0 to 1, with the node
  // stretched over the track.
  barFill_->type = Image::Type::Filled;
  barFill_->fillMethod = FillMethod::Horizontal;
  barFill_->fillAmount = 0;

  content_->SetActive(false);
}

void HouseAdView::OnPause() {
  if (Core::Ads) Core::Ads->OnApplicationPause(true);
}

void HouseAdView::OnResume() {
  if (Core::Ads) Core::Ads->OnApplicationPause(false);
}

void HouseAdView::Update() {
  if (!service) return;
  // Unscaled time keeps the ad running even when the game's time scale is 0. The clock moves
  // before Refresh, so an ad that starts or ends in this step is shown or hidden in the same
  // frame.
  service->Update(Time::UnscaledDeltaTime());
  Refresh();
}

void HouseAdView::Refresh() {
  const auto& shown = service->Showing();
  if (content_->ActiveSelf() != shown.has_value()) content_->SetActive(shown.has_value());
  // With no ad there is nothing to read; the old texts stay in the hidden content and are
  // rewritten when the next ad shows.
  if (!shown) return;
  const bool rewarded = shown->kind == SimulatedMediation::Kind::Rewarded;
  const bool closable = service->CanClose();
  closeButton_->SetActive(closable);
  countdown_->SetActive(!closable);
  const float untilClose = shown->closeAfter - shown->elapsed;
  // Rounded up, so a part of a second still counts: closeAfter 5 with 3.2 elapsed leaves 1.8 and
  // reads 2. Once the moment has passed the difference is negative and is held at 0.
  countdownText_->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, untilClose)))));
  bar_->SetActive(rewarded);
  rewardText_->GetNode().SetActive(rewarded);
  if (rewarded) {
    // A length of 0 gives a full bar instead of a division by zero, and time past the end is
    // capped at 1. Halfway, 15 of 30 gives 0.5.
    barFill_->fillAmount = shown->length > 0 ? std::min(1.0f, shown->elapsed / shown->length) : 1;
    // Rounding up keeps the earned text back until nothing remains: 0.4 left still reads 1.
    const int left = static_cast<int>(std::ceil(shown->Remaining()));
    rewardText_->SetText(left > 0 ? UIText::Format("ad_reward_in", {std::to_string(left)})
                                  : UIText::Get("ad_reward_earned"));
  }
}
