#pragma once
// UINextEpochChoose: the choice of the next epoch where the evolution branches. The merge of the
// last creature of an epoch with several next epochs, none of them reached yet, waits here: each
// offered epoch that can still lead somewhere new shows its name and first creature (all of them
// when none can), OK is pressed only after a pick, and then the merge completes into the picked
// epoch. Closing the window any other way (its close button, the back key) drops the merge: the
// two creatures stay as they were.
#include <functional>
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
struct WindowEntry;

struct EpochButton {
  engine::Button* btn = nullptr;
  engine::Image* img = nullptr;
  engine::Text* nameField = nullptr;
  engine::Node* chosenImg = nullptr;
};

class UINextEpochChoose : public UIBase {
 public:
  std::vector<EpochButton> epochBtns;
  engine::Button* okBtn = nullptr;
  int selection = -1;
  bool somethingChosen = false;
  std::function<void(int index)> onEpochSelected;

  void Init() override;
  // Offers the epochs; the callback gets the index of the chosen one in `epochs`.
  void Show(std::function<void(int index)> callback, const std::vector<int>& epochs);
  using UIBase::Show;
  void Choose(int index);
  void OnOk();
  void Hide() override;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
  size_t offered_ = 0;
};
