#pragma once
// UICoinIconView: an image that shows the coin of the current planet: the event's own coin on an
// event planet, the ordinary coin (entry 0 of the settings asset's coin icons) elsewhere. It
// follows the player record and changes its picture only when the current planet changes.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class UICoinIconView : public engine::Component {
 public:
  engine::Image* image = nullptr;  // default: the image on the same node
  int LastPlanetId() const { return lastPlanetId_; }
  void Refresh();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int lastPlanetId_ = 0;
  bool subscribed_ = false;
};
