#pragma once
// UICreatures: the creature shop. One row exists for every creature of the configuration; on
// each opening only the creatures the current planet offers are shown, and only the highest of
// them (in configuration order) offers one for an ad, while this run's ad purchases are below
// the limit. Buying needs room in the creature's epoch; without it the no-space notice opens
// and nothing is spent.
#include <functional>
#include <map>
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Node;
}
class CreaturesBankItem;
struct WindowEntry;

class UICreatures : public UIBase {
 public:
  // Builds one row under the given parent (the list's template).
  std::function<CreaturesBankItem*(engine::Node& parent)> itemTemplate;
  engine::Node* itemParent = nullptr;
  std::vector<CreaturesBankItem*> items;
  std::map<int, CreaturesBankItem*> itemsByCreature;

  void Init() override;
  void Show() override;
  void Hide() override;
  void SetActiveBuyTutorial(bool active);
  void UpdateButtons();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool built_ = false;
};
