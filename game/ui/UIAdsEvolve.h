#pragma once
// UIAdsEvolve: right after a merge, the offer to evolve the new creature one step further for a
// video. It opens only when all of these hold, checked in this order:
//
//   1. the board is a normal planet, not an event one;
//   2. with the merge-bonus upgrade bought, the planet's merge progress is neither empty nor one
//      merge short of the bonus (the merge-bonus chest has the stage then);
//   3. the last offer was at least ten minutes ago (kept in the preferences);
//   4. the creature's rank is at least the remote settings' adsEvolveBonusCreatureId;
//   5. the creature was discovered two to six discoveries ago on this planet, and the one
//      discovered after it is the creature it evolves into.
//
// Opening it (watched or not) holds the next offer back for ten minutes. The video's reward
// evolves the creature into the next one, if the board still shows it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/ui/UIBase.h"

class CreatureView;
struct WindowEntry;
namespace engine {
class Image;
class Button;
class Node;
class Text;
}  // namespace engine

class UIAdsEvolve : public UIBase {
 public:
  static constexpr const char* kNextOfferKey = "2ctynyv5vb4n572c4334";
  static constexpr int64_t kOfferPauseTicks = 10LL * 60 * 10'000'000;

  engine::Image* creatureImage = nullptr;
  engine::Image* nextCreatureImage = nullptr;
  engine::Text* creatureName = nullptr;
  engine::Text* nextCreatureName = nullptr;
  engine::Button* evolveButton = nullptr;
  CreatureView* requestedCreatureView = nullptr;
  int requestedCreatureId = 0;
  int nextCreatureId = 0;

  // The board's side: whether a view still shows that creature, and evolving it.
  static inline std::function<bool(CreatureView* view, int creatureId)> ViewShows;
  static inline std::function<void(CreatureView* view, int nextCreatureId)> EvolveView;

  // The checks above; the creature it would evolve into, or nothing (`why` says which check
  // ended it).
  static std::optional<int> OfferFor(int creatureId, std::string* why = nullptr);
  // nextEvolveBonusAvailable, in UTC ticks (0 when never offered).
  static int64_t NextEvolveBonusAvailable();

  void Init() override;
  using UIBase::Show;
  void Show(int creatureId, CreatureView* view);
  // The evolve button: a video with the placement monster_evolve.
  void OnEvolve();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  static void HoldNextOffer();
  void Rewarded(int creatureId, int nextId, CreatureView* view);
  bool wired_ = false;
};
