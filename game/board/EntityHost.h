#pragma once
// EntityHost: the board view as the entities on it see it. An entity that leaves the board
// tells its host; a creature dropped on the board asks its host for a twin to merge with; a
// bubble asks which epoch is shown and how far the board slides. The board view (EpochsView)
// is the host and hands itself to each entity it sets up, so no entity includes it.
class EntityView;
class CreatureView;
class BubbleView;
class KillableView;

class EntityHost {
 public:
  virtual ~EntityHost() = default;
  virtual void RemoveCreatureView(CreatureView* view) = 0;
  virtual void RemoveKillableCreatureView(KillableView* view, bool carnage) = 0;
  virtual void RemoveBubbleView(BubbleView* view) = 0;
  // An equal creature closer than CreatureView::kMergeDistance that can merge now, or nullptr.
  virtual CreatureView* GetCreatureForMerge(CreatureView* withCreature) const = 0;
  virtual int SelectedEpochId() const = 0;
  // How far the board is still sliding after an epoch switch (0 at rest).
  virtual float SlideOffset() const = 0;
};
