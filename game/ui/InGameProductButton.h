#pragma once
// InGameProductButton: a shop button that buys one in-game product (Data/AppStore
// "inGameProducts") for the product's price, and grants every reward of it in order. Its value
// label shows what the first reward gives: coins or gems as money, and the coins of a reward
// that pays hours of income as that many seconds of the current income (at least of 1 per
// second, as the grant counts it), refreshed whenever the button is enabled and while the
// income changes. Other kinds leave the label as the scene wrote it.
//
// Short of gems the gem notice opens; short of coins the shop scrolls to its coins.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
struct InGameProduct;

class InGameProductButton : public engine::Component {
 public:
  std::string productId;
  engine::Text* valueField = nullptr;  // optional
  engine::Text* priceField = nullptr;
  const InGameProduct* product = nullptr;  // looked up at start

  // Looks the product up and writes the labels (Start does it too).
  void Init();
  void RefreshValue();
  void Buy();

 protected:
  void Start() override { Init(); }
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool wired_ = false;
  bool subscribed_ = false;
};
