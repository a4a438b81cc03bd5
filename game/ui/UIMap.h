#pragma once
// UIMap: the planet map (full screen, UI state Map). The player travels to an owned planet,
// buys a locked one (and stays on the map to travel there next), starts the game event from the
// event planet, and reaches the missions and the photo-sharing reward. The starry background
// drifts with the scroll. Closing the map is a moment for an interstitial.
//
// Which planets the map shows and where is scene data ("Scenes/Map", MapSceneData).
#include <vector>

#include "engine/scene/Math.h"
#include "game/core/Event.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Node;
class Text;
class ScrollView;
class RectTransform;
}  // namespace engine
class PlanetBtn;
class GameEventPlanetButton;
struct WindowEntry;

class UIMap : public UIBase {
 public:
  // The heights above and below the scrolling map: the money bar with the title, the bottom bar.
  static constexpr float kScrollTop = 340;
  static constexpr float kScrollBottom = 230;
  static constexpr float kScrollInset = kScrollTop + kScrollBottom;
  engine::Button* missionsBtn = nullptr;
  engine::Text* missionsTimer = nullptr;
  engine::Node* missionAttention = nullptr;
  engine::Node* missionTimerObject = nullptr;
  engine::Button* closeBtn = nullptr;
  std::vector<PlanetBtn*> planetItems;
  engine::ScrollView* scrollRect = nullptr;
  engine::RectTransform* backgroundRt = nullptr;
  engine::Vec2 backgroundMaxMinY{0, 0};
  engine::Vec2 backgroundMaxMinX{0, 0};
  engine::Button* instagramButton = nullptr;
  GameEventPlanetButton* startEventButton = nullptr;
  // Raised by a tap on the event planet (the event tutorial follows it).
  Event<> OnEventButtonClicked{"UIMap.OnEventButtonClicked"};
  float lastTimerUpdate = 0;

  void Init() override;
  void Show() override;
  void Hide() override;
  void updateUI();
  void updateTimer();
  // A tap on a planet entry: travel there, or buy it.
  void OnPlanetClick(PlanetBtn& item);
  // One frame of `deltaTime` seconds (Update calls it).
  void Tick(float deltaTime);
  // The next scroll into view (on opening) brings this entry into the middle instead of the
  // current planet (a tutorial pointing at it); nullptr: the current planet again.
  void ScrollToItem(engine::Node* item);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  // Scrolls the current planet into the middle; false while the map has no layout yet.
  bool ScrollToCurrentPlanet();
  engine::Node* scrollItem_ = nullptr;
  bool wired_ = false;
  bool subscribed_ = false;
  int scrollPending_ = 0;  // the map still has to scroll to the current planet
};
