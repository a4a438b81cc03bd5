#pragma once
// TutorialWindows: what the map tutorials ask of the window manager, in one place. A highlight
// tutorial steps aside (its overlay and raised buttons gone for the moment) while something
// that is not on its path covers the screen: a popup that opened by itself (welcome back, a
// rating request, a reward) or is about to, an ad, the board's own tutorial, a loading screen.
// Its overlay swallows every tap but those of its buttons, so staying over such a window would
// leave the player unable to close it.
#include <initializer_list>

class UIBase;

struct TutorialWindows {
  // The player record is ready and the game scene is on.
  static bool InGame();
  // A window is open (false for none).
  static bool Open(const UIBase* window);
  static bool NewCreatureShowing();
  // Anything but the main screen, the money bar and the windows of `path` is open or a popup is
  // on its way (UICore::IsPopupComing), an ad is on screen, the board's tutorial runs, or the
  // game is not being played (loading, another scene).
  static bool StepAside(std::initializer_list<const UIBase*> path);
  // Lays the interface out now, so that where the lit buttons are is this frame's (a run without
  // drawing lays out only when touched).
  static void FreshLayout();
};
