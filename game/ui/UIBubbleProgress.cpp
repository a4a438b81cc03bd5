/*
 * Shows the wait for the next bubble and the time the bubble booster still has. Tick redraws both,
 * but the booster's timer is fetched only when the player data changes and is kept in between.
 * With no planet or no room for another spawn, the countdown gives way to a full bar.
 */
#include "game/ui/UIBubbleProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/numbers/StringsCache.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/Timer.h"
#include "game/ui/UIHooks.h"

void UIBubbleProgress::Awake() {
  StateServices::Player().OnChanged.Subscribe(this, [this] { OnPlayerChanged(); });
}

void UIBubbleProgress::OnDestroy() {
  StateServices::Player().OnChanged.Unsubscribe(this);
}

void UIBubbleProgress::OnPlayerChanged() {
  PlayerData& player = StateServices::Player();
  bubbleBoosterTimer = player.Timers.GetSharedTimerById(player.Timers.bubbleBoosterTimerId);
  if (bubbleBonusObject)
    bubbleBonusObject->SetActive(bubbleBoosterTimer && !bubbleBoosterTimer->IsFinished());
}

void UIBubbleProgress::Tick() {
  const UIHooks& hooks = UIHooks::Get();
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  const int epoch = planet != nullptr ? planet->StartEpoch() : 1;
  if (planet != nullptr && hooks.CallEnoughSpaceForSpawn(epoch)) {
    const float period = hooks.CallBubbleSpawnPeriod();
    // A period of 0 gives an empty bar instead of a division by zero.
    float fill = period > 0 ? hooks.CallTimeFromLastBubbleSpawn() / period : 0.0f;
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (bubbleProgressImage) bubbleProgressImage->fillAmount = fill;
    if (bubbleProgressField) {
      bubbleProgressField->GetNode().SetActive(true);
      // Rounded up: a period of 8 with 5.5 gone gives a fill of 0.6875 and 2.5 left, shown as 3.
      bubbleProgressField->SetText(
          StringsCache::GetNumber(static_cast<int>(std::ceil(period * (1.0f - fill)))));
    }
    if (fullField) fullField->SetActive(false);
  } else {
    if (bubbleProgressImage) bubbleProgressImage->fillAmount = 1;
    if (bubbleProgressField) bubbleProgressField->GetNode().SetActive(false);
    if (fullField) fullField->SetActive(true);
  }
  // The booster can run out between two player changes, so its end is checked here as well.
  if (!bubbleBoosterTimer || bubbleBoosterTimer->IsFinished()) {
    if (bubbleBonusObject) bubbleBonusObject->SetActive(false);
  } else if (bubbleBonusTimerField) {
    bubbleBonusTimerField->SetText(FormatBoosterCountdown(bubbleBoosterTimer->SecondsLeft()));
  }
}
