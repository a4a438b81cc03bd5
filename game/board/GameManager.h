#pragma once
// GameManager: the heart of the game scene. Every frame, in this order, it runs the battle mode
// while it is on, reads the touches (releases, presses, swipes between epochs; on the desktop
// the mouse is finger 0 and the keys D and A select the next and previous epoch), pays one
// second of income once a full second has gathered, runs the tutorial or else the bubble timer,
// restores slot-machine spins, and on event planets runs the killable-creature timer. It
// rebuilds the board whenever the current planet changes, prepares event planets, and decides
// what a tap on a creature earns.
//
// Exactly one exists, in the game scene. It sets the board up: it hands the board view its model
// and the scene's context (camera, modes), and the views reach nothing through it. Its
// class-wide members are the board's face for the windows, the wiring and the script commands.
// The board model outlives it.
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "game/core/Event.h"
#include "game/core/PrefKeys.h"
#include "game/numbers/BigInt.h"

class EpochsController;
class EpochsView;
class CarnageMode;
class TapChallengeMode;
class CreatureController;
class PlanetSave;
class GameData;
class PlayerData;
namespace engine {
class Camera;
}

class GameManager : public engine::Component {
 public:
  static constexpr float UPDATE_PERIOD = 1.0f;
  static constexpr int64_t ticksInSecond = 10'000'000;
  static constexpr int64_t ticksInMillisecond = 10'000;
  static constexpr const char* kTutorialStateKey = PrefKeys::kTutorialState;
  static constexpr const char* kBubbleSpawnKey = PrefKeys::kBubbleSpawn;
  static constexpr const char* kKillableSpawnKey = PrefKeys::kKillableSpawn;

  static inline GameManager* instance = nullptr;
  // The board model: made on first use and kept for the life of the process.
  static EpochsController& gameController();
  static inline EpochsView* gameView = nullptr;
  static inline engine::Camera* cam = nullptr;
  static inline float bubbleSpawnPeriod = 10;
  static inline float killableCreatureSpawnPeriod = 30;
  static inline int currentPlanetId = 0;
  static inline ::CarnageMode* CarnageMode = nullptr;
  static inline ::TapChallengeMode* TapChallengeMode = nullptr;
  // The developer's keys on the board: E starts the event tutorial (2000), 0 jumps to its
  // spawns (2002); the map tutorials read M (their hints unseen again). Off for players.
  static inline bool developerKeys = false;
  // The model's tap event (EpochsController::OnCreatureClick).
  static Event<CreatureController*, BigInt>& OnCreatureClick();
  static Event<int>& onEpochSelected();

  // Every class-wide member back to its start and the board model emptied (the tests'
  // environment, between tests).
  static void ForgetClassState();

  // Class-wide operations.
  static void UpdateCurrentPlanet();
  static void SetupEventPlanet();
  static void StartCarnage();
  static void LastEventCreatureMerged();
  static void callOnEpochSelected(int epochId);
  static engine::Vec3 GetRandomPointInCameraView();
  // The scene's camera (the main camera when the manager has none).
  static engine::Camera* Camera();
  static int tutorialState();
  static void SetTutorialState(int state);
  // EpochsController::CreatureTapReward of the board model.
  static BigInt CreatureTapReward(CreatureController& creature, bool autoClick);

  // The preference-store times in milliseconds, and the seconds since them.
  static int64_t NowMilliseconds();
  static int64_t timeOfLastBubbleSpawn();
  static void SetTimeOfLastBubbleSpawn(int64_t ticks);
  static int64_t timeOfLastKillableCreatureSpawn();
  static void SetTimeOfLastKillableCreatureSpawn(int64_t ticks);
  static float timeFromLastBubbleSpawn();
  static float timeFromLastKillableCreatureSpawn();

  // Instance operations.
  bool spawnBubble();
  bool TrySpawnEventBubble();
  bool spawnEventCreature(const std::string& guid, int creatureId, int epochId,
                          bool checkForEmptySpace, bool carnageMode);
  void updateTimers();
  void initializePlanet(PlanetSave& planet);
  void updateBubbles();
  void updateKillableCreatures(int planetId);
  void updateSpinsTimer();
  // The window state changed: the board is shown exactly in the Game state.
  void OnUIStateChange(bool isGameState);
  void HandleTapChallengeActivated(bool activated);
  void HandleTapChallengeStarted();
  void HandleCreatureClick(CreatureController* controller, const BigInt& reward);
  void SpawnCarnageEnemies();
  void HandleCarnageStop(const BigInt& reward);
  void HandleCarnageFinish();

  // The board tutorial's frame (TutorialSequence), run while the tutorial state is not 0.
  void TutorialStep();
  void HideInterfaceForEventTutorial();
  void SpawnTutorialCreature();
  // The killable creature of the event tutorial and the epoch it walks in: the first creature of
  // game event 1 in the epoch of the planet's newest discovery (`fallbackEpochId` when the
  // planet has found nothing yet). Nothing when the event has no killable creature.
  struct TutorialCreature {
    int creatureId = 0;
    int epochId = 0;
  };
  static std::optional<TutorialCreature> TutorialCreatureFor(const GameData& data,
                                                             const PlanetSave& planet,
                                                             int fallbackEpochId);
  // The epoch the board must turn to so that the event tutorial's monsters are in sight: 0 when
  // the shown epoch holds one of them or there is none, else the epoch of the first (a game
  // resumed mid-tutorial opens on its start epoch, and the newest discovery may lie in another).
  static int TutorialMonstersEpoch(const PlanetSave& planet, int shownEpochId);
  // A player whose save already holds a merged creature is past the first game's steps, even
  // when the preferences of an older version of the game say otherwise.
  static int TutorialStateForStart(int stored, bool freshPlayer, const PlanetSave* planet);
  // Moves the tutorial on from `from` to `next`. Leaving a named step is kept in the
  // preferences at once; the frame counts between steps stay in memory until the game pauses.
  static void AdvanceTutorial(int from, int next);

  float timeFromLastUpdate = 0;
  engine::Vec2 touchStartPosition;
  int touchId = -1;
  float tutorialTimer = 0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnPause() override;

 private:
  void ReadInput();
  PlayerData* subscribedTo_ = nullptr;
  bool subscribedToUIState_ = false;
};
