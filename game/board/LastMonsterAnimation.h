#pragma once
// LastMonsterAnimation: when a merge leaves an epoch, the new creature's picture flies from the
// merge point to its epoch's icon in the main screen's epoch list, growing and shrinking along
// its scale curve, in 0.8 s. Until the main screen exists, the flight ends where its epoch strip
// will be: the middle of the bottom edge.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Canvas;
}  // namespace engine

class LastMonsterAnimation : public engine::Component {
 public:
  static inline LastMonsterAnimation* Instance = nullptr;
  // The board's camera, set by the board's builder; the main camera while it is not set.
  engine::Camera* camera = nullptr;

  engine::RectTransform* moveObject = nullptr;
  engine::Image* monsterImage = nullptr;
  engine::RectTransform* CanvasRect = nullptr;
  // Scale over the flight (time 0..1, scale).
  std::vector<std::pair<float, float>> scaleCurve{{0, 1.0f}, {0.3f, 1.6f}, {1, 0.6f}};
  engine::Vec2 from, to;
  bool move = false;
  float moveT = 0;

  static void Show(int creatureId, engine::Vec3 worldPosition);
  float EvaluateScale(float t) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Canvas* canvas_ = nullptr;
};
