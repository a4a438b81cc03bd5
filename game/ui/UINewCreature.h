#pragma once
// UINewCreature: the popup of a creature found for the first time on a planet. It shows the
// creature and its place in its epoch's line: the creatures before it lit and ticked, the new one
// marked, the ones still to come as dark silhouettes (the final form stands alone). Sharing the
// find pays one gem, once per popup. Closing it sends a gem flying to the money bar, which lands
// a second later; then the popups the discovery led to follow: the new epoch it opened (the board
// switches to it) and the social-reward offer the collection unlocked.
//
// A creature found while the popup is open waits its turn in the window manager's queue.
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine
struct WindowEntry;

class UINewCreature : public UIBase {
 public:
  engine::Text* creatureNameField = nullptr;
  engine::Text* creatureNameSingleField = nullptr;
  engine::Image* creatureIconImage = nullptr;
  std::vector<engine::Image*> creatureIconsImages;
  std::vector<engine::Node*> markersSimple;
  std::vector<engine::Node*> markersNew;
  std::vector<engine::Node*> markersUnlocked;
  std::vector<engine::Node*> slots;
  engine::Node* epochProgress = nullptr;
  engine::RectTransform* hardMoneyObject = nullptr;
  engine::Button* okBtn = nullptr;
  engine::Button* shareBtn = nullptr;
  bool socialsPopupRequest = false;
  int newEpochId = 0;
  int creatureId = 0;

  void Init() override;
  void Show(int creature);
  using UIBase::Show;
  void Fill();
  void Share();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void Closed();
  bool wired_ = false;
};
