#pragma once
// The windows whose features belong to later work. Each is its own kind, so the window manager
// finds it by class and the back key can give it its special action; until its feature exists
// it is a plain titled window (UIPlainWindow). The few operations that other code already calls
// are here with their plain behaviour.
#include "game/ui/UIPlainWindow.h"

class UIGDPR : public UIPlainWindow {};
class UIRewardPopup : public UIPlainWindow {};
