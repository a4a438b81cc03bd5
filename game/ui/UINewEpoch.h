#pragma once
// UINewEpoch: the popup of an epoch reached for the first time: its picture with its first
// creatures (a single-creature epoch shows its one creature in the middle), its name, and the
// whole chain of epochs it belongs to, the ones reached lit, this one glowing, the later ones
// still plain.
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

class UINewEpoch : public UIBase {
 public:
  engine::Text* epochNameField = nullptr;
  engine::Image* epochImage = nullptr;
  std::vector<engine::Image*> creaturesImages;  // four slots
  std::vector<engine::Image*> creatureIconsImages;
  std::vector<engine::Node*> markersSimple;
  std::vector<engine::Node*> markersActive;
  std::vector<engine::Node*> markersUnlocked;
  std::vector<engine::Node*> epochImages;
  std::vector<engine::Node*> epochBg;
  std::vector<engine::Node*> epochLights;
  std::vector<engine::Node*> chainSlots;
  engine::Button* okBtn = nullptr;
  int epochId = 0;

  void Init() override;
  void Show(int epoch);
  using UIBase::Show;
  void Fill();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
};
