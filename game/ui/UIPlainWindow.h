#pragma once
// UIPlainWindow: a window with the base behaviour only, for the screens whose features come in
// later work. It shows a titled card (title, icon and a short "coming soon" line, all scene
// data) with a close button, so that every button of the main screen already leads somewhere.
#include <string>

#include "game/ui/UIBase.h"

namespace engine {
class Node;
}
struct WindowEntry;

class UIPlainWindow : public UIBase {
 public:
  // Builds the card on the window's node: a popup card, or a full-screen page when the entry
  // says fullScreen.
  static void BuildView(engine::Node& node, const WindowEntry& entry);
};
