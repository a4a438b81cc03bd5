#pragma once
// Tabs: a strip of tab buttons over a set of pages, one page per button. Clicking button i hides
// every page, makes every button pressable again, then shows page i and makes button i
// unpressable (it is the current one). Each time the strip is enabled it clicks the current tab
// again (the first one at start). With unequal numbers of buttons and pages it does nothing at
// all, leaving the pages as they were built.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class Tabs : public engine::Component {
 public:
  std::vector<engine::Button*> buttons;
  std::vector<engine::Node*> contents;
  int CurrentTab = 0;

  void Click(int index);

 protected:
  void OnEnable() override;

 private:
  bool Valid() const { return buttons.size() == contents.size(); }
  bool wired_ = false;
};
