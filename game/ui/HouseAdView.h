#pragma once
// HouseAdView: the simulated mediation service's ad on screen. While the service shows an ad,
// this draws it in the game's window over everything else (its own canvas, above every window)
// and swallows every touch, so nothing behind it can be played. It shows what a player sees of
// a real one: the advertised game, a countdown, for a rewarded video the time left until its
// reward, and the close button once the ad may be closed. A tap on the advertised game or its
// button is a click.
//
// It also moves the service's clock: every frame it hands it the frame's real time.
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
class Image;
}  // namespace engine
class SimulatedMediation;

class HouseAdView : public engine::Component {
 public:
  // Builds the view on a new persistent node under `parent` for that service.
  static HouseAdView* Create(engine::Node& parent, SimulatedMediation& service);

  SimulatedMediation* service = nullptr;

 protected:
  void Update() override;
  // The ad layer tells the service when the game leaves for the background and returns.
  void OnPause() override;
  void OnResume() override;

 private:
  void Build();
  void Refresh();

  engine::Node* content_ = nullptr;
  engine::Node* closeButton_ = nullptr;
  engine::Node* countdown_ = nullptr;
  engine::Text* countdownText_ = nullptr;
  engine::Text* rewardText_ = nullptr;
  engine::Node* bar_ = nullptr;
  engine::Image* barFill_ = nullptr;
  engine::Text* titleText_ = nullptr;
};
