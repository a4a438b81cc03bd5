#pragma once
// EpochsView: the board on screen. It shows the entities of the selected epoch only (creatures,
// killable creatures, and the bubbles on the planet's start epoch), the epoch's background, and
// the final-form stack's count; it sorts the entities by depth every 0.25 s (lower on the board
// is drawn in front), and fades and slides the board in when the player switches epoch.
//
// It follows the board model's events (a creature, a killable creature or a bubble was added)
// and hosts the entity views (EntityHost), handing each the board's context when it spawns it.
// Views come from Core's pools and live under the board node. Battle enemies are kept apart in
// carnageCreatures, which the battle mode sees too.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "game/board/BoardViewContext.h"
#include "game/board/EntityHost.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"

class EpochsController;
class EntityView;
class CreatureView;
class BubbleView;
class KillableView;
class CreatureController;
class KillableCreatureController;
namespace engine {
class SpriteRenderer;
class Node;
class Text;
}  // namespace engine

class EpochsView : public engine::Component, public EntityHost {
 public:
  static constexpr float sortingPeriod = 0.25f;
  // Bubbles keep about this part of the visible width between them (a bubble's width and a
  // little), try this many random points for a free place to land, and idle ones closer than
  // that drift apart at this part of the visible width per second.
  static constexpr float kBubbleSpacing = 0.17f;
  static constexpr int kLandingAttempts = 10;
  static constexpr float kBubbleNudgeSpeed = 0.08f;

  std::vector<engine::SpriteRenderer*> epochBackgrounds;
  int currentBackgroundIndex = 0;
  EpochsController* epochsController = nullptr;
  std::vector<CreatureView*> creatureViews;
  std::vector<BubbleView*> bubbleViews;
  std::vector<KillableView*> killableCreatureViews;
  std::vector<EntityView*> allEntities;
  std::vector<KillableView*> carnageCreatures;
  std::vector<int> creaturesInBox;
  int selectedEpochId = 1;
  float backgroundOffset = 0;
  float backgroundAlpha = 1;
  bool animatingCarnage = false;
  float sortingTimer = 0;
  // The label of the final-form stack (a UI label over the board), set by the board's builder.
  engine::Text* levelLabel = nullptr;

  // The epoch shown changed (raised by SelectEpoch).
  Event<int> onEpochSelected{"EpochsView.onEpochSelected"};
  // The view is being destroyed (raised first thing in OnDestroy).
  Event<> onDestroyed{"EpochsView.onDestroyed"};

  // Shows the model with the scene's context and follows the model's events.
  void Init(EpochsController* controller, const BoardViewContext& context);
  // Lets go of the model and the modes (the game manager is going away).
  void Unbind();
  const BoardViewContext& Context() const { return context_; }
  void SelectEpoch(int epochId, bool withAnimation, float animationDirection);
  void SelectNextEpoch();
  void SelectPrevEpoch();
  CreatureView* SpawnCreature(const std::shared_ptr<CreatureController>& controller,
                              engine::Vec3 position, bool inBox);
  KillableView* SpawnKillableCreature(
      const std::shared_ptr<KillableCreatureController>& controller);
  BubbleView* SpawnBubble();
  void ClearBubbles();

  // EntityHost
  void RemoveCreatureView(CreatureView* view) override;
  void RemoveKillableCreatureView(KillableView* view, bool carnage) override;
  void RemoveBubbleView(BubbleView* view) override;
  CreatureView* GetCreatureForMerge(CreatureView* withCreature) const override;
  int SelectedEpochId() const override { return selectedEpochId; }
  float SlideOffset() const override { return backgroundOffset; }

  CreatureView* GetTopActiveCreature() const;
  void updateCreaturesVisibility(bool updateCreaturesScale = false);
  void OnCarnageStarted();
  void OnCarnageStoped(const BigInt& reward);
  void OnCarnageFinished();

  // The entities of one epoch that the view shows now (tests and benchmarks).
  size_t ActiveEntityCount() const;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vec3 FreeLandingPoint() const;
  void SeparateIdleBubbles(float dt);
  void updateEpochBackground(bool withAnimation, float direction);
  void FitBackground(engine::SpriteRenderer* background);
  void SortEntities();
  void UpdateEntityColors();
  void OnCreatureAdded(const std::shared_ptr<CreatureController>& creature, engine::Vec3 position,
                       bool inBox, bool fromMerge);
  BoardViewContext context_;
  CreatureView* stackRepresentative_ = nullptr;
  int stackCount_ = 0;
};
