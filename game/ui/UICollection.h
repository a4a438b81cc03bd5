#pragma once
// UICollection: the collection window, a scrolling tree of every creature of the planet's epoch
// chain, from its start epoch down to the final form, with the epochs side by side where the
// evolution branches. Creatures not found yet show a question mark and no name; the line at the
// top counts the creatures found (on an event planet, of that planet's own epoch).
//
// The rows are built for a planet on the first opening and again whenever the player travels to
// another planet (SetupForCurrentPlanet); every opening refreshes which creatures are found.
#include <functional>
#include <vector>

#include "game/ui/CollectionTree.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
class CollectionListItem;
struct WindowEntry;

class UICollection : public UIBase {
 public:
  // Builds one empty row under the list.
  std::function<CollectionListItem*(engine::Node& list)> listItemTemplate;
  engine::Node* list = nullptr;
  engine::Button* settingsBtn = nullptr;
  engine::Text* progressField = nullptr;
  std::vector<CollectionListItem*> items;
  std::vector<CollectionRow> rows;
  // The planet the rows were built for; 0 before the first building.
  int planet = 0;
  bool firstTimerSetuped = false;

  void Init() override;
  void Show() override;
  // Builds the rows for the player's planet of this id; nothing when the player has no such
  // planet (then the next opening tries again).
  void Setup(int planetId);
  // The player travelled: a collection already built follows the new current planet.
  void SetupForCurrentPlanet();
  // The progress line and which creatures are found.
  void Refresh();
  // (found, total) for the progress line.
  std::pair<int, int> Progress() const;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool Found(int creatureId) const;
  bool wired_ = false;
};
