/*
 * Asks the ad hooks for a rewarded video and keeps the player waiting in a window until one can be
 * shown. ShowAds stores the request in placement, objectId and callback, and ShowRewarded reads
 * them, either straight away or after Step has polled and found a video. The two handlers set up
 * in Init settle the request afterwards, using requestOutstanding_ and timeBeforeRequest_ as
 * ShowRewarded left them.
 */
#include "game/ui/UIAdsLoading.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

void UIAdsLoading::Init() {
  lastRewardedVideoTime = -100;
  timeBeforeRequest_ = -100;
  requestOutstanding_ = false;
  UIHooks& hooks = UIHooks::Get();
  // A repeated Init drops its earlier handlers first, so one event does not run them twice.
  if (subscribed_) {
    hooks.OnRewardedReceived.Unsubscribe(this);
    hooks.OnRewardedFailedToShow.Unsubscribe(this);
  }
  subscribed_ = true;
  hooks.OnRewardedReceived.Subscribe(this, [this] {
    requestOutstanding_ = false;
    if (Active()) Hide();
  });
  hooks.OnRewardedFailedToShow.Subscribe(this, [this] {
    // A failure that arrives after the reward, or with no request made, leaves the time alone.
    // Otherwise a request at 50 after one at 20 puts lastRewardedVideoTime back to 20.
    if (!requestOutstanding_) return;
    requestOutstanding_ = false;
    lastRewardedVideoTime = timeBeforeRequest_;
  });
}

bool UIAdsLoading::HasAdLayer() const {
  return static_cast<bool>(UIHooks::Get().IsRewardedReady);
}

void UIAdsLoading::ShowRewarded() {
  UIHooks& hooks = UIHooks::Get();
  // The time is taken before asking, so that a show that fails at once can give it back.
  timeBeforeRequest_ = lastRewardedVideoTime;
  lastRewardedVideoTime = static_cast<float>(Time::TimeSinceStart());
  // Raised before the hook runs, since the failure handler ignores a failure while it is false.
  requestOutstanding_ = true;
  if (hooks.ShowRewarded) hooks.ShowRewarded(placement, callback);
}

void UIAdsLoading::ShowAds(std::function<void()> onReward, const std::string& placementName,
                           const std::string& object) {
  // While a request waits in the open window, a second one is ignored and cannot replace its
  // callback.
  if (Active()) return;
  placement = placementName;
  objectId = object;
  callback = std::move(onReward);
  UIHooks& hooks = UIHooks::Get();
  const bool ready = hooks.CallIsRewardedReady();
  // The last argument is false at this first check and true when Step finds the video later.
  if (hooks.SendVideoAdsAvailable) hooks.SendVideoAdsAvailable(placement, ready, false);
  if (ready) {
    Log::Info("the mediation service is ready to show rewarded");
    ShowRewarded();
  } else {
    waitTime = 0;
    checkTimer = 0;
    if (messageField)
      messageField->SetText(UIText::Get(HasAdLayer() ? "ads_loading" : "ads_not_available"));
    Show();
  }
  progress = 0;
  complete = false;
  if (closeButton) closeButton->SetActive(!HasAdLayer());
}

void UIAdsLoading::Close() {
  callback = {};
  Hide();
  if (UIHooks::Get().SendVideoAdsCancel) UIHooks::Get().SendVideoAdsCancel(objectId);
}

void UIAdsLoading::Step(float frameSeconds, float r) {
  waitTime += frameSeconds;
  checkTimer += frameSeconds;
  if (checkTimer > REQUEST_TIMEOUT) {
    checkTimer = 0;
    UIHooks& hooks = UIHooks::Get();
    if (hooks.CallIsRewardedReady()) {
      Log::Info("the mediation service is ready to show rewarded 2");
      // Hide rather than Close, because Close would drop the callback that ShowRewarded is about
      // to pass on.
      Hide();
      ShowRewarded();
      complete = true;
      if (hooks.SendVideoAdsAvailable) hooks.SendVideoAdsAvailable(placement, true, true);
    }
    // Tested only on a poll: with frames of 0.4 the polls fall at 0.8, 1.6, 2.4 and 3.2, so the
    // button appears at 3.2.
    if (waitTime > 3.0f && closeButton) closeButton->SetActive(true);
  }
  // The bar slows as it fills: with r at 1 it gains 0.3 a second when empty, 0.12 at 0.4, and from
  // 0.66 on just 0.003. It stops at 0.8 until a video is found.
  progress += frameSeconds * 0.3f * r * std::clamp(1.0f - 1.5f * progress, 0.01f, 1.0f);
  progress = std::clamp(progress, 0.0f, complete ? 1.0f : 0.8f);
  if (progressImage) {
    progressImage->anchorMax.x = progress;
    Vec2 offMax = progressImage->OffsetMax();
    offMax.x = 0;
    progressImage->SetOffsets(progressImage->OffsetMin(), offMax);
  }
}

void UIAdsLoading::OnDestroy() {
  // The handlers hold a pointer to this window, so they must go with it.
  if (!subscribed_) return;
  UIHooks::Get().OnRewardedReceived.Unsubscribe(this);
  UIHooks::Get().OnRewardedFailedToShow.Unsubscribe(this);
}

void UIAdsLoading::Update() {
  Step(Time::DeltaTime(), 0.1f + 1.9f * StateServices::Rng().Value());
}

void UIAdsLoading::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UIAdsLoading>();
  Node* panel = PopupFrame(&node, {820, 760}, "btn_watch_ad", false);
  Icon(panel, "Icon", "emoji:🎬", {0.5f, 0.5f}, {0, 120}, {200, 200});
  // Written by ShowAds: waiting for a video, or none to be had.
  Text* message =
      Label(panel, "Text", UIText::Get("ads_loading"), 40, kInk, TextAnchor::MiddleCenter);
  Place(&message->GetNode(), {0.5f, 0.5f}, {0, -50}, {700, 130});
  w->messageField = message;
  Node* bar = Ui(panel, "Bar");
  Place(bar, {0.5f, 0.5f}, {0, -150}, {600, 40});
  auto* track = bar->AddComponent<Image>();
  track->shape = Image::Shape::RoundedRect;
  track->cornerRadius = 20;
  track->color = kCardAlt;
  Node* fill = Ui(bar, "Fill");
  Rt(fill)->Stretch(4, 4, 4, 4);
  Rt(fill)->anchorMax = {0, 1};
  auto* f = fill->AddComponent<Image>();
  f->shape = Image::Shape::RoundedRect;
  f->cornerRadius = 16;
  f->color = kPurple;
  f->gradientTop = kPurpleTop;
  w->progressImage = Rt(fill);
  Button* close =
      PillButton(panel, "Close", kPink, Color::Hex(0xff8aa0), {340, 110}, "btn_close", 44);
  Place(&close->GetNode(), {0.5f, 0}, {0, 50}, {340, 110});
  close->onClick.Add([w] { w->Close(); });
  w->closeButton = &close->GetNode();
}
