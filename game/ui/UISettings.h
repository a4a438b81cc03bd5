#pragma once
// UISettings: the device settings and the service entries, opened from the collection window.
// Each switch (sound, music, vibration) shows its current state and flips it when pressed,
// writing the local settings (the audio manager and the haptics read them). The privacy entry
// opens the consent manager's privacy dialog in its settings form; the consent entry, offered
// only when the consent manager asks for it, its consent-platform screen; the save entries open
// the save window (UISaveTransfer): export, import, and the restore of the save from before an
// import, offered only while there is one; the reset entry asks whether to start over. The
// player id label is filled but kept hidden.
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UISettings : public UIBase {
 public:
  engine::Button* soundOff = nullptr;
  engine::Button* soundOn = nullptr;
  engine::Button* musicOff = nullptr;
  engine::Button* musicOn = nullptr;
  engine::Button* vibroOff = nullptr;
  engine::Button* vibroOn = nullptr;
  engine::Button* privacySettings = nullptr;
  engine::Button* consentSettings = nullptr;
  engine::Node* idContainer = nullptr;
  engine::Text* idField = nullptr;
  engine::Button* exportBtn = nullptr;
  engine::Button* importBtn = nullptr;
  engine::Button* restoreBtn = nullptr;
  engine::Button* resetBtn = nullptr;
  engine::Button* mediationDebuggerButton = nullptr;
  engine::Node* panel = nullptr;

  void Init() override;
  void Show() override;
  void Refresh();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
