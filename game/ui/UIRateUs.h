#pragma once
// UIRateUs: asks the player to rate the game. Triggered when a creature from the remote
// setting's threshold on enters the collection for the first time: at most once a run, at most
// twice on the device ("rateus" counts the showings), and never again once the player chose five
// stars and went to the store page ("rateusgood"). One second after the trigger it joins the
// window manager's queue: it opens once the discovery popups are closed and no tutorial step
// runs (the board's tutorials, a map tutorial's dimmed path), never over one.
//
// Stars 0..k light up when star k is pressed; OK with the fifth star opens the store page (the
// settings asset's link) and remembers it; OK always closes.
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine
struct WindowEntry;

class UIRateUs : public UIBase {
 public:
  static constexpr const char* kShownKey = "rateus";
  static constexpr const char* kRatedKey = "rateusgood";
  static constexpr float kDelay = 1.0f;

  std::vector<engine::Image*> stars;
  std::vector<engine::Button*> starsBtn;
  engine::Button* okBtn = nullptr;
  bool triggeredThisSession = false;
  int selectedRating = 0;

  void Init() override;
  void Trigger();
  void Show() override;
  void SelectStar(int k);
  void Ok();
  // Whether a trigger now would open the window.
  bool MayTrigger() const;

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  bool wired_ = false;
  bool pending_ = false;
};
