#pragma once
// CreaturesBankItem: one row of the creature shop: the creature's picture, name, income and how
// many were bought on this planet, and three ways to buy it: coins, gems, or an ad. The number
// of creatures obtained by ads is shared by all rows and counts for this run only.
#include <optional>

#include "engine/scene/Component.h"
#include "game/config/Price.h"

namespace engine {
class Button;
class Text;
class Image;
class Node;
}  // namespace engine
struct CreatureData;

class CreaturesBankItem : public engine::Component {
 public:
  engine::Button* softBtn = nullptr;
  engine::Button* hardBtn = nullptr;
  engine::Button* adsBtn = nullptr;
  engine::Text* softPriceField = nullptr;
  engine::Text* hardPriceField = nullptr;
  engine::Text* nameField = nullptr;
  engine::Text* softSpeedField = nullptr;
  engine::Text* purchasesNumberField = nullptr;
  engine::Image* iconImage = nullptr;
  engine::Node* buyTutorialHand = nullptr;
  const CreatureData* creatureData = nullptr;

  static inline int adsPurchases = 0;

  void Init(int creatureId);
  void updateData();
  void SetAdsButtonActive(bool active);
  void tryToBuy(const Price& price);
  void BuyForAds();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool wired_ = false;
};
