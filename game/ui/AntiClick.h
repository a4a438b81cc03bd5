#pragma once
// AntiClick: a transparent layer over a whole window that, once activated, swallows taps for a
// moment, so that a finger still tapping (the tap challenge) does not press the buttons of a
// window that has just opened under it.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class AntiClick : public engine::Component {
 public:
  ~AntiClick() override { *alive_ = false; }
  float _awaitTime = 1.0f;

  // Catches taps now and lets them through again after _awaitTime seconds of game time.
  void Activate();
  bool IsBlocking() const;

 protected:
  void Awake() override;

 private:
  engine::Image* image_ = nullptr;
  // Shared with the pending release, which must not touch a destroyed layer.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
