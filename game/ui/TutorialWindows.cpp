/*
 * Answers, from the current state of the interface and the game, whether a map tutorial may stay
 * on screen. Nothing is stored here, so the answers hold only for the moment of the call and have
 * to be asked again.
 */
#include "game/ui/TutorialWindows.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardContext.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIBase.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMoneyButtons.h"
#include "game/ui/UINewCreature.h"

bool TutorialWindows::InGame() {
  return StateServices::Player().Initialized && UIHooks::Get().CallIsGameScene();
}

bool TutorialWindows::Open(const UIBase* window) {
  return window != nullptr && window->Active();
}

bool TutorialWindows::NewCreatureShowing() {
  return Core::UI && Open(Core::UI->newCreature);
}

// True means step aside, and a missing window manager counts as that too. The cheap global reasons
// come first, and the open windows are searched only when none of them applies.
bool TutorialWindows::StepAside(std::initializer_list<const UIBase*> path) {
  UICore* ui = Core::UI;
  if (ui == nullptr || ui->state() == UIState::Loading || !InGame()) return true;
  if (UIHooks::Get().CallIsAdOnScreen() || board::TutorialState() > 0) return true;
  if (ui->IsPopupComing()) return true;
  for (const UIBase* w : ui->allUI) {
    // The main screen and the money bar are skipped here, so callers need not list them in path.
    if (!Open(w) || w == static_cast<const UIBase*>(ui->game) ||
        w == static_cast<const UIBase*>(ui->moneyButtons))
      continue;
    if (std::find(path.begin(), path.end(), w) == path.end()) return true;
  }
  return false;
}

void TutorialWindows::FreshLayout() {
  engine::UISystem::Layout(
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
}
