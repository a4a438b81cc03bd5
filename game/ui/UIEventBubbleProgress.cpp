/*
 * Displays an event planet's bubble charges and passes taps on. The player's OnChanged event
 * refreshes the charge label, while Tick redraws the ring and its countdown every frame from times
 * supplied by UIHooks. A tap ends in OnBubbleClick, and the subscriber does the releasing, as this
 * class changes no charges itself.
 */
#include "game/ui/UIEventBubbleProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/numbers/StringsCache.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"

void UIEventBubbleProgress::Awake() {
  StateServices::Player().OnChanged.Subscribe(this, [this] { OnPlayerChanged(); });
  subscribed_ = true;
  if (releaseBubbleBtn) releaseBubbleBtn->onClick.Add([this] { OnRelease(); });
  if (attentionObject)
    attentionObject->SetActive(!StateServices::Player().PlanetsSave.TutorSave.isDropPodTutorShow);
  if (bubbleBonusObject) bubbleBonusObject->SetActive(false);
}

void UIEventBubbleProgress::OnDestroy() {
  // The subscribed callback holds this, so it must be gone before the component is.
  if (subscribed_) StateServices::Player().OnChanged.Unsubscribe(this);
}

void UIEventBubbleProgress::OnPlayerChanged() {
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (!planet || !fullField) return;
  fullField->SetText(std::to_string(planet->GetBubbleCharges()) + " / " +
                     std::to_string(planet->GetMaxBubbleCharges()));
}

void UIEventBubbleProgress::OnRelease() {
  PlayerData& player = StateServices::Player();
  TutorSave& tutor = player.PlanetsSave.TutorSave;
  if (!tutor.isDropPodTutorShow) {
    if (UIHooks::Get().SendTutorialEvent) UIHooks::Get().SendTutorialEvent(2006);
    tutor.isDropPodTutorShow = true;
    player.CallOnChanged();
  }
  if (attentionObject) attentionObject->SetActive(false);
  OnBubbleClick.Raise();
  // Read the charges again, since a subscriber may just have spent one.
  OnPlayerChanged();
}

void UIEventBubbleProgress::Tick() {
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  if (!planet) return;
  const int charges = planet->GetBubbleCharges();
  if (charges < planet->GetMaxBubbleCharges()) {
    const float period = UIHooks::Get().CallBubbleSpawnPeriod();
    // A period of zero or less counts as complete, which avoids the division.
    float r = period > 0 ? UIHooks::Get().CallTimeFromLastBubbleSpawn() / period : 1.0f;
    if (!std::isfinite(r)) r = 1;
    r = std::clamp(r, 0.0f, 1.0f);
    // The ring shows partial progress only while no charge is stored. With one or more it stays
    // full, though the countdown goes on.
    if (progressImage) progressImage->fillAmount = charges == 0 ? r : 1.0f;
    if (progressObject) progressObject->SetActive(true);
    // Rounds up: with a period of 10 and 2.5 seconds elapsed, r is 0.25 and 7.5 is shown as 8.
    if (progressField)
      progressField->SetText(StringsCache::GetNumber(
          static_cast<int>(std::ceil((1.0f - r) * std::max(period, 0.0f)))));
  } else {
    if (progressImage) progressImage->fillAmount = 1;
    if (progressObject) progressObject->SetActive(false);
  }
}
