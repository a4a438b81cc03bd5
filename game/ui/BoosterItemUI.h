#pragma once
// BoosterItemUI: the parts of one booster row of the shop window: the button that buys it, its
// price (plain decimal) and its duration in whole hours ("4h"), plus the time left while the
// booster runs (hidden otherwise).
namespace engine {
class Button;
class Text;
}  // namespace engine

struct BoosterItemUI {
  engine::Button* btn = nullptr;
  engine::Text* priceField = nullptr;
  engine::Text* durationField = nullptr;
  engine::Text* runningField = nullptr;
};
