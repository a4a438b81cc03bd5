/*
 * Opens the battle panel on a press and, on every frame, matches the countdown's visibility and
 * text to the player's cooldown timer.
 */
#include "game/ui/StartCarnageButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/CarnageTime.h"
#include "game/ui/UICarnagePanel.h"
#include "game/ui/UICore.h"

void StartCarnageButton::Awake() {
  if (button == nullptr) button = GetNode().GetComponent<engine::Button>();
  // The panel is looked up at the moment of the press, so it may be created after this button.
  if (button)
    button->onClick.Add([] {
      if (Core::UI && Core::UI->carnagePanel) Core::UI->carnagePanel->Show();
    });
}

void StartCarnageButton::Update() {
  Refresh();
}

void StartCarnageButton::Refresh() {
  // Id 0 means no cooldown was started. A missing or finished timer also hides the countdown.
  PlayerTimers& timers = StateServices::Player().Timers;
  PlayerTimer* t = timers.carnageCooldownTimerId == 0
                       ? nullptr
                       : timers.GetTimerById(timers.carnageCooldownTimerId);
  const bool cooling = t != nullptr && !t->IsFinished();
  // timeObject is preferred; without it the text's own node is switched.
  engine::Node* shown = timeObject ? timeObject : timeField ? &timeField->GetNode() : nullptr;
  if (shown) shown->SetActive(cooling);
  if (cooling && timeField) timeField->SetText(FormatCarnageTime(t->SecondsLeft()));
}
