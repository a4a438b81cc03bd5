#pragma once
// ClickBonusUI: the floating texts that rise from tapped creatures and monsters: the money a
// tap earned (with a coin), the event money of a kill, the damage of a hit (critical hits in
// their own colour). A fixed set of 20 labels on an overlay canvas is reused; a label lives 2 s
// and stays over its world point while it rises and fades; when all 20 are in use a new text is
// dropped.
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class Camera;
class Node;
class Text;
class Image;
class Animator;
class RectTransform;
class Canvas;
}  // namespace engine

enum class ClickBonusType { MoneySoft = 0, GameEventMoneySoft = 1, Damage = 2, TapChallenge = 3 };

class ClickBonusUI : public engine::Component {
 public:
  static constexpr int kLabels = 20;
  static constexpr float kLifetime = 2.0f;
  // How far a text rises over its life, its height, and the height of the money bar at the
  // top of the screen that it must stay under (canvas units).
  static constexpr float kRise = 230;
  static constexpr float kTextHeight = 110;
  static constexpr float kTopBarHeight = 330;
  static inline ClickBonusUI* Instance = nullptr;
  static inline float screenFactor = 1;
  // The board's camera, set by the board's builder; the main camera while it is not set.
  engine::Camera* camera = nullptr;

  std::array<engine::Color, 4> damageColor{
      engine::Color::Hex(0xffe14d), engine::Color::Hex(0x7dffc4), engine::Color::Hex(0xffffff),
      engine::Color::Hex(0xffe14d)};
  std::array<engine::Color, 4> criticalDamageColor{
      engine::Color::Hex(0xffb020), engine::Color::Hex(0x3dffa0), engine::Color::Hex(0xff4d2e),
      engine::Color::Hex(0xffb020)};

  struct TextObject {
    bool enabled = false;
    engine::Node* root = nullptr;
    engine::Text* text = nullptr;
    engine::Image* coin = nullptr;
    engine::Animator* anim = nullptr;
    engine::RectTransform* parent = nullptr;
    engine::Vec3 worldPosition;
    float timer = 0;
  };
  std::array<TextObject, kLabels> textObjects;

  // Does nothing before the overlay exists.
  static void Show(const std::string& str, bool isCritical, engine::Vec3 worldPosition,
                   ClickBonusType clickType);
  int LabelsInUse() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Build();
  void Release(TextObject& label);
  void Place(TextObject& label);
  engine::Canvas* canvas_ = nullptr;
};
