/*
 * Drives the board of the game scene: Awake ties the long-lived model to the view, the camera and
 * the two modes and fills the board from the planet's save, and Update then advances timers, input
 * and the tutorial. Spawn times are kept in the preferences as clock times, so periods that pass
 * while the game is closed still count at the next frame. Bubbles and monsters go through
 * spawnBubble and spawnEventCreature, which ask the model for room and refresh the periods through
 * updateTimers. Since the model and the global hooks outlive the manager, whatever Awake attaches
 * to them has to be detached in OnDestroy.
 */
#include "game/board/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardViewContext.h"
#include "game/board/BubbleView.h"
#include "game/board/CarnageMode.h"
#include "game/board/CreatureController.h"
#include "game/board/CreatureView.h"
#include "game/board/EntityView.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/EpochsView.h"
#include "game/board/KillableView.h"
#include "game/board/TapChallengeMode.h"
#include "game/board/TutorialPointer.h"
#include "game/board/TutorialSequence.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

using engine::Vec3;

EpochsController& GameManager::gameController() {
  // Never destroyed: the model lives for the whole process.
  static EpochsController* controller = new EpochsController();
  return *controller;
}

// The event is a member of the model, so subscriptions stay on it when the scene goes; OnDestroy
// clears them for that reason.
Event<CreatureController*, BigInt>& GameManager::OnCreatureClick() {
  return gameController().OnCreatureClick;
}

Event<int>& GameManager::onEpochSelected() {
  static auto* event = new Event<int>("GameManager.onEpochSelected");
  return *event;
}

// The pointers are only dropped here; the objects they point at are not destroyed.
void GameManager::ForgetClassState() {
  gameController().Forget();
  onEpochSelected().Clear();
  instance = nullptr;
  gameView = nullptr;
  cam = nullptr;
  bubbleSpawnPeriod = 10;
  killableCreatureSpawnPeriod = 30;
  currentPlanetId = 0;
  CarnageMode = nullptr;
  TapChallengeMode = nullptr;
  EntityView::wanderingEnabled = true;
}

engine::Camera* GameManager::Camera() {
  return cam ? cam : engine::Camera::Main();
}

// --- preference-store values ----------------------------------------------------------------

int GameManager::tutorialState() {
  return board::TutorialState();
}

void GameManager::SetTutorialState(int state) {
  board::SetTutorialState(state);
}

// Ticks are 100 ns, so 10,000 of them make a millisecond. This is the device's local clock, which
// the player can set back, so a stored time may lie in the future.
int64_t GameManager::NowMilliseconds() {
  return engine::DeviceClock::LocalNowTicks() / ticksInMillisecond;
}

namespace {

// Each planet has its own bubble time, chosen by currentPlanetId at the moment of the call.
// Reading or writing the time before that id is switched would touch the previous planet's entry.
std::string BubbleKey() {
  return std::string(GameManager::kBubbleSpawnKey) + std::to_string(GameManager::currentPlanetId);
}

// A stored time in milliseconds; nothing when absent or not a number.
std::optional<int64_t> ReadMilliseconds(const std::string& key) {
  engine::Preferences& prefs = StateServices::Prefs();
  if (!prefs.HasKey(key)) return std::nullopt;
  std::string text = prefs.GetString(key);
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    // stoll stops quietly at the first character that isn't a digit: "123abc" gives 123 with used
    // = 3 against a size of 6. Such text is refused as a whole, and the catch below also takes
    // numbers too large for a long long.
    if (used != text.size()) throw std::invalid_argument(text);
    return v;
  } catch (const std::exception&) {
    engine::Log::Warning("[Board] the stored time " + key +
                         " is not a number; it counts as absent");
    return std::nullopt;
  }
}

// Drops the fraction before scaling, so 7.9 gives 7000. Infinity and NaN give 0, because casting
// them to an integer is undefined.
int64_t WholeSecondsMs(float seconds) {
  if (!std::isfinite(seconds)) return 0;
  return static_cast<int64_t>(std::floor(seconds)) * 1000;
}

}  // namespace

int64_t GameManager::timeOfLastBubbleSpawn() {
  PlanetSave* planet = board::CurrentPlanet();
  int64_t now = NowMilliseconds();
  // While an event planet's charges are full the last spawn reads as now, so the elapsed time is
  // about zero and updateBubbles adds no further charge.
  if (planet && planet->IsEvent() && planet->GetBubbleCharges() >= planet->GetMaxBubbleCharges())
    return now;
  if (auto stored = ReadMilliseconds(BubbleKey())) return *stored;
  // With nothing stored, the last spawn is taken to lie one period back: a period of 10 reads as
  // 10 seconds elapsed, which makes a bubble due at once.
  return now - WholeSecondsMs(bubbleSpawnPeriod);
}

// Takes ticks but stores milliseconds, while the matching getter returns milliseconds. Passing the
// getter's result back in would shrink the time by a factor of 10,000.
void GameManager::SetTimeOfLastBubbleSpawn(int64_t ticks) {
  StateServices::Prefs().SetString(BubbleKey(), std::to_string(ticks / ticksInMillisecond));
}

// One key serves whatever planet is current, unlike the bubble time. An absent value counts as one
// period ago, so a monster is due at once.
int64_t GameManager::timeOfLastKillableCreatureSpawn() {
  if (auto stored = ReadMilliseconds(kKillableSpawnKey)) return *stored;
  return NowMilliseconds() - WholeSecondsMs(killableCreatureSpawnPeriod);
}

void GameManager::SetTimeOfLastKillableCreatureSpawn(int64_t ticks) {
  StateServices::Prefs().SetString(kKillableSpawnKey, std::to_string(ticks / ticksInMillisecond));
}

// The subtraction is done on integers and only the difference becomes a float, since a float keeps
// about seven digits and would lose the seconds of a full clock time. The result is negative when
// the clock was set back; updateBubbles checks for that.
float GameManager::timeFromLastBubbleSpawn() {
  return static_cast<float>(NowMilliseconds() - timeOfLastBubbleSpawn()) / 1000.0f;
}

float GameManager::timeFromLastKillableCreatureSpawn() {
  return static_cast<float>(NowMilliseconds() - timeOfLastKillableCreatureSpawn()) / 1000.0f;
}

// --- set-up -----------------------------------------------------------------------------------

void GameManager::Awake() {
  // Has to come before the call to UpdateCurrentPlanet below, which returns without filling the
  // board while there is no instance.
  instance = this;
  engine::SceneManager* scenes =
      GetNode().Scenes() ? GetNode().Scenes() : engine::SceneManager::Current();
  cam = scenes ? scenes->FindComponent<engine::Camera>() : nullptr;
  gameView = scenes ? scenes->FindComponent<EpochsView>() : nullptr;

  // The leading :: names the class; inside GameManager the plain name means the static pointer.
  CarnageMode = GetNode().AddComponent<::CarnageMode>();
  CarnageMode->DisableCarnage();
  CarnageMode->OnNeedToSpawnEnemy.Subscribe(this, [this] { SpawnCarnageEnemies(); });
  CarnageMode->OnCarnageStoped.Subscribe(this,
                                         [this](BigInt reward) { HandleCarnageStop(reward); });
  CarnageMode->OnCarnageFinished.Subscribe(this, [this] { HandleCarnageFinish(); });
  if (BoardHooks::Get().CarnageModeCreated) BoardHooks::Get().CarnageModeCreated(*CarnageMode);

  TapChallengeMode = GetNode().AddComponent<::TapChallengeMode>();
  TapChallengeMode->OnActivated.Subscribe(this,
                                          [this](bool on) { HandleTapChallengeActivated(on); });
  TapChallengeMode->OnStarted.Subscribe(this, [this] { HandleTapChallengeStarted(); });
  if (BoardHooks::Get().TapChallengeModeCreated)
    BoardHooks::Get().TapChallengeModeCreated(*TapChallengeMode);

  EpochsController& model = gameController();
  model.Init();
  // The mode is a component of this scene while the model persists, so the pointer is handed over
  // anew by each manager and taken back in OnDestroy.
  model.carnage = CarnageMode;
  if (gameView) {
    EpochsView* view = gameView;
    view->onEpochSelected.Subscribe(this, [](int epochId) { callOnEpochSelected(epochId); });
    view->onDestroyed.Subscribe(this, [view] {
      // The comparison keeps the end of an old view from clearing the pointer to a newer one.
      if (gameView == view) gameView = nullptr;
    });
    BoardViewContext context;
    context.camera = cam;
    context.carnage = CarnageMode;
    context.tapChallenge = TapChallengeMode;
    view->Init(&model, context);
  }

  // An empty template name in the settings falls back to the built-in one. The pools are made
  // before the first UpdateCurrentPlanet, which puts creatures and bubbles on the board.
  auto pool = [](const std::string& name, const char* fallback, int number) {
    Core::CreatePool(name.empty() ? fallback : name, number);
  };
  const ::GameSettings& settings = Core::Settings();
  const ::GameSettings& builtIn = ::GameSettings::BuiltIn();
  pool(settings.bubbleTemplate, builtIn.bubbleTemplate.c_str(), 20);
  pool(settings.creatureTemplate, builtIn.creatureTemplate.c_str(), 50);
  pool(settings.bubbleOpenParticles, builtIn.bubbleOpenParticles.c_str(), 10);
  pool(settings.mergeParticles, builtIn.mergeParticles.c_str(), 10);
  pool(settings.tapChallengeClickParticles, builtIn.tapChallengeClickParticles.c_str(), 10);

  UpdateCurrentPlanet();

  board::ReloadTutorialState();
  int startState =
      TutorialStateForStart(tutorialState(), board::Player().DefaultData, board::CurrentPlanet());
  // The state is written only when the start rule changed it, so an ordinary start leaves the
  // stored value alone.
  if (startState != tutorialState()) SetTutorialState(startState);

  PlayerData& player = board::Player();
  // Remembers the very object subscribed to, so that OnDestroy unsubscribes from it without asking
  // for the player again.
  subscribedTo_ = &player;
  player.OnCurrentPlanetChanged.Subscribe(this, [] { UpdateCurrentPlanet(); });
  BoardHooks& hooks = BoardHooks::Get();
  if (hooks.SubscribeUIState) {
    hooks.SubscribeUIState(this, [this](bool isGameState) { OnUIStateChange(isGameState); });
    subscribedToUIState_ = true;
  }
  // Applies the present window state once, so the view is right without waiting for the first
  // change.
  OnUIStateChange(hooks.CallIsGameState());
  StateHooks& state = StateHooks::Get();
  // These hooks are global and their functions capture no manager; they work through the
  // class-wide members. OnDestroy empties them, so other code must expect them to be null outside
  // the scene.
  state.AddCreatureRandomPosition = [](int creatureId, bool) {
    gameController().AddCreatureRandomPosition(creatureId);
  };
  state.MoneySoftSpeed = [] { return gameController().MoneySoftSpeed; };
  state.SelectedEpochId = [] { return gameView ? gameView->selectedEpochId : 0; };
  state.UpdateCurrentPlanet = [] { UpdateCurrentPlanet(); };
  state.SetBoardTutorialState = [](int s) { SetTutorialState(s); };
}

void GameManager::OnPause() {
  board::StoreTutorialState();
}

void GameManager::OnDestroy() {
  // Step counts that AdvanceTutorial left unstored are held in memory, so they are written out
  // before the manager goes.
  board::StoreTutorialState();
  if (subscribedTo_) subscribedTo_->OnCurrentPlanetChanged.Unsubscribe(this);
  if (subscribedToUIState_ && BoardHooks::Get().UnsubscribeUIState)
    BoardHooks::Get().UnsubscribeUIState(this);
  // Removes the listeners of other objects as well as this one's, because the event itself lives
  // on in the model.
  OnCreatureClick().Clear();
  if (gameView) {
    gameView->onEpochSelected.Unsubscribe(this);
    gameView->Unbind();
  }
  gameController().carnage = nullptr;
  StateHooks& state = StateHooks::Get();
  state.AddCreatureRandomPosition = nullptr;
  state.MoneySoftSpeed = nullptr;
  state.SelectedEpochId = nullptr;
  state.UpdateCurrentPlanet = nullptr;
  state.SetBoardTutorialState = nullptr;
  // A manager that has already been replaced must not clear its successor's pointer.
  if (instance == this) instance = nullptr;
  CarnageMode = nullptr;
  TapChallengeMode = nullptr;
  cam = nullptr;
}

// --- the frame ------------------------------------------------------------------------------

void GameManager::Update() {
  if (CarnageMode && CarnageMode->IsActive()) CarnageMode->Step();
  ReadInput();

  timeFromLastUpdate += engine::Time::DeltaTime();
  // Pays at most one second a frame and keeps the rest: after a frame of 2.5 s one second is paid
  // and 1.5 stay, so the next frame pays again. Setting the sum to zero instead would lose income
  // on slow frames.
  if (timeFromLastUpdate >= UPDATE_PERIOD) {
    gameController().Step(1);
    timeFromLastUpdate -= UPDATE_PERIOD;
  }

  // The tutorial takes the place of the bubble timer; TutorialStep calls updateBubbles itself in
  // the steps that want it.
  if (tutorialState() != 0) {
    TutorialStep();
  } else {
    updateBubbles();
  }

  updateSpinsTimer();

  if (board::IsEventPlanet()) updateKillableCreatures(currentPlanetId);
}

void GameManager::ReadInput() {
  engine::Camera* camera = Camera();
  if (!camera) return;
  BoardHooks& hooks = BoardHooks::Get();
  const auto& touches = engine::Input::Touches();

  // Releases are handled in a pass of their own before presses, so when one finger lifts and
  // another lands in the same frame, the lift is settled first.
  for (const engine::Touch& t : touches) {
    if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) continue;
    if (engine::Input::IsClaimed(t.fingerId)) continue;
    // Any unclaimed release ends the swipe being followed, even if it was another finger that
    // lifted.
    touchId = -1;
    // Leaves the whole method, so presses, swipes and keys are skipped for this frame too.
    if (hooks.CallIsSomethingShowing()) return;
    Vec3 world = camera->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    // A release reaches each entity under the point, whereas a press below goes to a single one.
    // The entity being carried and the one beneath it therefore both hear of the drop.
    for (engine::PolygonCollider2D* hit : engine::Physics2D::OverlapPointAll(world.XY()))
      if (auto* entity = hit->GetNode().GetComponent<EntityView>()) entity->_OnMouseUp(t.fingerId);
  }

  for (const engine::Touch& t : touches) {
    if (t.phase != engine::TouchPhase::Began) continue;
    if (engine::Input::IsClaimed(t.fingerId)) continue;
    if (hooks.CallIsSomethingShowing()) return;
    Vec3 world = camera->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    // Where entities overlap, the finger takes the one drawn on top (the nearest, or the one
    // being carried), as the eye sees it.
    EntityView* entity = nullptr;
    int entityOrder = 0;
    for (engine::PolygonCollider2D* hit : engine::Physics2D::OverlapPointAll(world.XY())) {
      auto* candidate = hit->GetNode().GetComponent<EntityView>();
      if (!candidate) continue;
      int order = candidate->sr() ? candidate->sr()->sortingOrder : 0;
      // The comparison is strict, so among equal sorting orders the first one found keeps the
      // finger. An entity without a sprite renderer counts as order 0.
      if (!entity || order > entityOrder) {
        entity = candidate;
        entityOrder = order;
      }
    }
    if (entity) {
      entity->_OnMouseDown(t.fingerId);
    } else {
      // A press on empty board starts a possible swipe. A press on an entity doesn't, so dragging
      // a creature sideways won't turn the epoch by itself.
      touchId = t.fingerId;
      touchStartPosition = t.position;
    }
  }

  for (const engine::Touch& t : touches) {
    if (t.phase != engine::TouchPhase::Moved || t.fingerId != touchId) continue;
    float dx = t.position.x - touchStartPosition.x;
    float dy = t.position.y - touchStartPosition.y;
    float fifth = static_cast<float>(engine::Screen::Width()) / 5.0f;
    // A swipe must be more horizontal than vertical and longer than a fifth of the screen. On a
    // width of 1000, dx = -250 with dy = 100 passes the limit of 200 and selects the next epoch.
    if (std::fabs(dx) > std::fabs(dy) && std::fabs(dx) > fifth) {
      // Forgetting the finger here limits a press to one epoch change, however far it travels on.
      touchId = -1;
      if (!gameView) continue;
      if (dx < 0) {
        gameView->SelectNextEpoch();
      } else {
        gameView->SelectPrevEpoch();
      }
    }
  }

  if (gameView && !hooks.CallIsSomethingShowing()) {
    if (engine::Input::GetKeyDown('d')) gameView->SelectNextEpoch();
    if (engine::Input::GetKeyDown('a')) gameView->SelectPrevEpoch();
  }
  if (developerKeys) {
    if (engine::Input::GetKeyDown('e')) SetTutorialState(Tutorial::EventStart);
    if (engine::Input::GetKeyDown('0')) SetTutorialState(Tutorial::EventStart + 2);
  }
}

// --- bubbles --------------------------------------------------------------------------------

void GameManager::updateBubbles() {
  if (!board::CurrentPlanet()) return;
  // A negative time means the clock went back. Counting restarts from now; otherwise no bubble
  // would come until the clock caught up with the stored time.
  if (timeFromLastBubbleSpawn() < 0) SetTimeOfLastBubbleSpawn(engine::DeviceClock::LocalNowTicks());
  // The whole periods passed: 35 s at a period of 10 give n = 3. A period of zero would give
  // infinity or NaN, which the check turns into 0 before the cast.
  float quotient = timeFromLastBubbleSpawn() / bubbleSpawnPeriod;
  int64_t n =
      std::isfinite(quotient) && quotient > 0 ? static_cast<int64_t>(std::floor(quotient)) : 0;
  PlanetSave* planet = board::CurrentPlanet();
  // On an event planet due bubbles become charges in one go and none is placed here;
  // TrySpawnEventBubble spends them later. The time restarts from now, so in the example of 35 s
  // the odd 5 s are not carried over.
  if (planet->IsEvent()) {
    if (n > 0) {
      planet->AddBubbleCharges(
          static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max())));
      SetTimeOfLastBubbleSpawn(engine::DeviceClock::LocalNowTicks());
    }
    return;
  }
  for (int64_t i = 0; i < n; ++i) {
    // The time is renewed only after a bubble was placed. When the board refuses, the bubble stays
    // due and is tried again next frame, so one appears as soon as there is room.
    if (!spawnBubble()) break;
    SetTimeOfLastBubbleSpawn(engine::DeviceClock::LocalNowTicks());
  }
}

bool GameManager::spawnBubble() {
  if (!gameController().SpawnBubble(EpochsController::BubbleEpochId())) return false;
  // The period is refreshed once the bubble is out, so the next wait follows the current upgrades
  // and booster.
  updateTimers();
  return true;
}

// False means the board refused the bubble. Having no planet or no charge also returns true, so
// true doesn't prove that a bubble appeared.
bool GameManager::TrySpawnEventBubble() {
  PlanetSave* planet = board::CurrentPlanet();
  if (planet && planet->GetBubbleCharges() >= 1) {
    if (!spawnBubble()) return false;
    // The charge is taken after the bubble is placed, so a full board costs the player nothing.
    planet->RemoveBubbleCharge();
  }
  return true;
}

// --- killable creatures ---------------------------------------------------------------------

void GameManager::updateKillableCreatures(int planetId) {
  if (timeFromLastKillableCreatureSpawn() < 0)
    SetTimeOfLastKillableCreatureSpawn(engine::DeviceClock::LocalNowTicks());
  const GameEventData* event = board::Data().GameEvents.FindByPlanetId(planetId);
  if (!event || event->eventCreatures.empty()) return;
  float quotient = timeFromLastKillableCreatureSpawn() / killableCreatureSpawnPeriod;
  int64_t n =
      std::isfinite(quotient) && quotient > 0 ? static_cast<int64_t>(std::floor(quotient)) : 0;
  for (int64_t i = 0; i < n; ++i) {
    // No timed monsters arrive during a battle. The stored time is left as it is, so they remain
    // due when the battle ends.
    if (CarnageMode && CarnageMode->IsActive()) break;
    // Asks for empty space, and a refusal ends the loop without renewing the time, so the monster
    // is tried again next frame.
    if (!spawnEventCreature("", event->eventCreatures.front(), event->eventEpochId, true, false))
      break;
    SetTimeOfLastKillableCreatureSpawn(engine::DeviceClock::LocalNowTicks());
  }
}

bool GameManager::spawnEventCreature(const std::string& guid, int creatureId, int epochId,
                                     bool checkForEmptySpace, bool carnageMode) {
  // Runs before the model is asked, so the periods are refreshed even if the creature is refused.
  updateTimers();
  return gameController().AddKillableCreature(guid, creatureId, epochId, checkForEmptySpace,
                                              carnageMode);
}

// Works the periods out afresh from the upgrade totals, so repeated calls don't halve them again
// and again: a total of 10 with the bubble booster gives 5 each time. The booster counts on
// ordinary planets only. On an event planet whose event is not 1, the periods stay as they were.
void GameManager::updateTimers() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet) return;
  if (!planet->IsEvent()) {
    float period = static_cast<float>(board::UpgradeTotal(UpgradeType::BubbleTime));
    if (board::Boosters().IsBubbleActive) period /= 2;
    bubbleSpawnPeriod = period;
  } else if (planet->EventId() == 1) {
    bubbleSpawnPeriod = static_cast<float>(board::UpgradeTotal(UpgradeType::EventBubbleTime));
    if (const GameEventData* event = board::Data().GameEvents.FindEventById(1))
      killableCreatureSpawnPeriod = static_cast<float>(event->eventCreaturesSpawnTime);
  }
}

// --- spins ----------------------------------------------------------------------------------

void GameManager::updateSpinsTimer() {
  TimeManager* clock = Core::Time;
  PlayerData& player = board::Player();
  if (!clock || !clock->Initialized() || !player.Initialized) return;
  if (player.SpinsNumber >= player.MaxSpinsNumber()) return;
  auto& hook = BoardHooks::Get().SpinsRestorePeriod;
  std::optional<int> period = hook ? hook() : std::nullopt;
  if (!period || *period <= 0) return;
  // Whole seconds are compared strictly, so with a period of 600 the spins come at 601 seconds,
  // not at 600.9, which divides down to 600.
  if (player.Timers.TicksFromLastSpinsRestore() / ticksInSecond > *period) {
    // The mark moves on by one period instead of jumping to the present, so time beyond the period
    // isn't thrown away. One period is granted per call at most.
    player.Timers.lsr += static_cast<int64_t>(*period) * ticksInSecond;
    player.AddMoney(MoneyType::Spins, BigInt(board::Data().Slots.restoreSpinsNumberByTime));
  }
}

// --- the planet on the board ----------------------------------------------------------------

void GameManager::UpdateCurrentPlanet() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet || !instance) return;
  // Switched before the board is refilled, because it selects which planet's bubble time is read
  // and written.
  currentPlanetId = planet->planetId;
  instance->initializePlanet(*planet);
  if (gameView) gameView->SelectEpoch(planet->StartEpoch(), false, 0);
  // A planet with no saved bubbles or monsters spawns nothing that would refresh the periods, so
  // without this call those of the previous planet could linger.
  instance->updateTimers();
}

// Empties the board and refills it from the save, with Prespawn set on the model throughout. An
// early return added in between would leave that flag on.
void GameManager::initializePlanet(PlanetSave& planet) {
  gameController().Prespawn = true;
  if (gameView) gameView->ClearBubbles();
  gameController().ClearAll();
  // Walks a copy, so a change to the planet's own list while creatures are being added can't
  // invalidate the loop.
  std::vector<int> creatures = planet.creatures;
  for (int id : creatures)
    gameController().AddCreature(id, GetRandomPointInCameraView(), false, false, false);

  const auto& events = board::Data().GameEvents.gameEvents;
  // The copy is needed here: RemoveKillableCreature below takes entries out of the planet while
  // the loop runs.
  std::vector<KillableCreatureSave> killables = planet.killableCreatures;
  for (const KillableCreatureSave& saved : killables) {
    int epochId = saved.epochId;
    // A saved epoch of 0 counts as not set and is replaced by the epoch of the first game event.
    if (epochId == 0 && !events.empty()) epochId = events.front().eventEpochId;
    if (saved.isOnCarnageMode) {
      // Battle monsters are struck from the save instead of being put back, so they don't outlast
      // a rebuild of the board. The others return under their saved guid.
      planet.RemoveKillableCreature(saved.guid);
    } else {
      spawnEventCreature(saved.guid, saved.id, epochId, false, false);
    }
  }
  // Stops at the first refusal: the board has no room for the bubbles the save still counts.
  for (int i = 0; i < planet.bubbles; ++i)
    if (!spawnBubble()) break;
  gameController().Prespawn = false;
}

void GameManager::SetupEventPlanet() {
  if (!instance) return;
  // Must run first, since the backdating on the next line uses the bubble period. Both work on the
  // current planet, so the switch to the event planet has to be done before this method is called.
  instance->updateTimers();
  // Sets the last bubble one period back, so that the first charge is due straight away.
  SetTimeOfLastBubbleSpawn(engine::DeviceClock::LocalNowTicks() -
                           static_cast<int64_t>(bubbleSpawnPeriod) * ticksInSecond);
  if (const GameEventData* event = board::CurrentEvent())
    if (!event->eventCreatures.empty())
      instance->spawnEventCreature("", event->eventCreatures.front(), event->eventEpochId, false,
                                   false);
  // The first monster has just been brought by hand, so the timer starts now and the next one
  // waits a full period.
  SetTimeOfLastKillableCreatureSpawn(engine::DeviceClock::LocalNowTicks());
}

// --- taps -----------------------------------------------------------------------------------

BigInt GameManager::CreatureTapReward(CreatureController& creature, bool autoClick) {
  return gameController().CreatureTapReward(creature, autoClick);
}

engine::Vec3 GameManager::GetRandomPointInCameraView() {
  if (gameView) return gameView->Context().RandomPointInView();
  // Without a view, a context holding just the camera is enough to pick the point.
  BoardViewContext context;
  context.camera = cam;
  return context.RandomPointInView();
}

void GameManager::callOnEpochSelected(int epochId) {
  onEpochSelected().Raise(epochId);
}

// --- modes and windows ----------------------------------------------------------------------

void GameManager::OnUIStateChange(bool isGameState) {
  if (gameView) gameView->GetNode().SetActive(isGameState);
}

void GameManager::StartCarnage() {
  if (!CarnageMode) return;
  CarnageMode->StartCarnage();
  // The mode may decline to start. Hiding the main screen then would leave it hidden, with no
  // battle whose finish brings it back.
  if (!CarnageMode->IsActive()) return;
  BoardHooks& hooks = BoardHooks::Get();
  if (hooks.SetMainScreenActive) hooks.SetMainScreenActive(false);
  if (hooks.SetCarnageIndicator) hooks.SetCarnageIndicator(true);
}

void GameManager::SpawnCarnageEnemies() {
  const GameEventData* event = board::CurrentEvent();
  if (!event || event->eventCreatures.empty()) return;
  // Battle monsters skip the check for empty space and carry the battle flag, by which
  // initializePlanet later drops them from the save.
  spawnEventCreature("", event->eventCreatures.front(), event->eventEpochId, false, true);
}

void GameManager::HandleCarnageStop(const BigInt& reward) {
  // The reward arrives by reference and the function below runs two seconds later, so it needs its
  // own copy.
  BigInt amount = reward;
  StateHooks::Get().CallWaitBefore(2.0f, [amount] {
    if (amount > BigInt(0) && BoardHooks::Get().ShowCarnageReward)
      BoardHooks::Get().ShowCarnageReward(amount);
  });
}

void GameManager::HandleCarnageFinish() {
  BoardHooks& hooks = BoardHooks::Get();
  if (hooks.SetMainScreenActive) hooks.SetMainScreenActive(true);
  if (hooks.SetCarnageIndicator) hooks.SetCarnageIndicator(false);
}

void GameManager::HandleTapChallengeActivated(bool activated) {
  BoardHooks& hooks = BoardHooks::Get();
  if (hooks.SetMainScreenActive) hooks.SetMainScreenActive(!activated);
  if (activated) {
    // Taps are listened to only while the challenge is activated, and HandleCreatureClick then
    // scores them only once it is in progress.
    OnCreatureClick().Subscribe(
        this, [this](CreatureController* c, BigInt reward) { HandleCreatureClick(c, reward); });
  } else {
    OnCreatureClick().Unsubscribe(this);
  }
}

// Makes sure there is something to tap: when the epoch in view is empty, its first creature kind
// is added.
void GameManager::HandleTapChallengeStarted() {
  if (!gameView) return;
  EpochController* epoch = gameController().GetEpoch(gameView->selectedEpochId);
  if (!epoch || !epoch->creatures.empty() || !epoch->epochData ||
      epoch->epochData->creatures.empty())
    return;
  gameController().AddCreature(epoch->epochData->creatures.front(), GetRandomPointInCameraView(),
                               false, false, false);
}

void GameManager::HandleCreatureClick(CreatureController*, const BigInt& reward) {
  if (TapChallengeMode && TapChallengeMode->IsInProgress()) TapChallengeMode->AddScore(reward);
}

void GameManager::LastEventCreatureMerged() {
  gameController().OnLastEventCreatureMerged();
}

// --- the tutorial ---------------------------------------------------------------------------

int GameManager::TutorialStateForStart(int stored, bool freshPlayer, const PlanetSave* planet) {
  if (stored == Tutorial::NotStored) return freshPlayer ? Tutorial::FirstBubble : Tutorial::None;
  // Versions of the game without the tutorial kept a new player's state at its first step
  // while the player went on merging; such a player is past the first game.
  bool firstGame = stored >= Tutorial::FirstBubble && stored <= Tutorial::AfterFirstMerge;
  if (firstGame && !freshPlayer && planet && planet->collection.size() > 1) return Tutorial::None;
  return stored;
}

void GameManager::AdvanceTutorial(int from, int next) {
  if (next == from) return;
  // The end of the tutorial is stored even when it comes from an unnamed step, so that a later
  // start doesn't find an older step and resume it.
  if (TutorialSequence::IsNamed(from) || next == Tutorial::None) {
    SetTutorialState(next);
  } else {
    board::SetTutorialStateUnstored(next);
  }
}

namespace {

// When no view is active, the position is left untouched, so it may be used only after a true
// result.
bool FirstActive(const std::vector<EntityView*>& views, Vec3& at) {
  for (EntityView* v : views)
    if (v && v->GetNode().ActiveInHierarchy()) {
      at = v->GetNode().Position();
      return true;
    }
  return false;
}

template <class View>
std::vector<EntityView*> Entities(const std::vector<View*>& views) {
  return {views.begin(), views.end()};
}

// The two creatures the hand glides between: the first two of one kind that are drawn, else
// the first two drawn.
bool MergePair(const std::vector<CreatureView*>& views, CreatureView*& a, CreatureView*& b) {
  std::vector<CreatureView*> shown;
  for (CreatureView* v : views)
    if (v && v->GetNode().ActiveInHierarchy()) shown.push_back(v);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      if (shown[i]->CreatureId() == shown[j]->CreatureId()) {
        a = shown[i];
        b = shown[j];
        return true;
      }
  if (shown.size() < 2) return false;
  a = shown[0];
  b = shown[1];
  return true;
}

}  // namespace

// Works in three stages: gathers the facts of the frame, lets TutorialSequence decide, then
// carries the answer out. The decision sees the board as it was before this frame's spawns.
void GameManager::TutorialStep() {
  BoardHooks& hooks = BoardHooks::Get();
  TutorialPointer* pointer = hooks.TutorialPanel ? hooks.TutorialPanel() : nullptr;
  PlanetSave* planet = board::CurrentPlanet();
  // Kept for the comparison near the end, since the actions in between may change the live state.
  int state = tutorialState();

  TutorialFacts facts;
  facts.frameTime = engine::Time::DeltaTime();
  facts.eventPlanet = board::IsEventPlanet();
  facts.savedKillables = planet && !planet->killableCreatures.empty();
  facts.windowShowing = hooks.CallIsSomethingShowing();
  facts.popupComing = hooks.CallIsPopupComing();
  Vec3 bubbleAt, killableAt;
  if (gameView) {
    facts.bubbleViewExists = FirstActive(Entities(gameView->bubbleViews), bubbleAt);
    facts.creatureViews = static_cast<int>(gameView->creatureViews.size());
    facts.killableViewExists = FirstActive(Entities(gameView->killableCreatureViews), killableAt);
  }

  TutorialStepResult step = TutorialSequence::Step(state, facts, tutorialTimer);

  for (int i = 0; i < step.bubbles; ++i) spawnBubble();
  if (step.hideInterface) HideInterfaceForEventTutorial();
  if (step.spawnKillable) SpawnTutorialCreature();
  // Comes after the spawn, so the new monster can be found in the planet's save. An answer of 0
  // means no turn is needed; otherwise the last argument is 1 towards a higher epoch id and -1
  // towards a lower one.
  if ((step.spawnKillable || step.hideMainScreen) && gameView && planet)
    if (int epoch = TutorialMonstersEpoch(*planet, gameView->selectedEpochId))
      gameView->SelectEpoch(epoch, true, epoch > gameView->selectedEpochId ? 1.0f : -1.0f);
  if (step.hideMainScreen && hooks.SetMainScreenActive) hooks.SetMainScreenActive(false);
  if (step.showInterface && hooks.SetMainScreenActive) hooks.SetMainScreenActive(true);
  if (pointer) {
    using Hand = TutorialStepResult::Hand;
    switch (step.hand) {
      case Hand::Keep:
        break;
      case Hand::Hide:
        pointer->SetHandActive(false);
        pointer->SetCreatureActive(false);
        break;
      case Hand::PulseBubble:
        pointer->SetHandActive(true);
        pointer->HandToPointPulse(bubbleAt);
        break;
      case Hand::GlideCreatures: {
        CreatureView* from = nullptr;
        CreatureView* to = nullptr;
        // Without a pair to show, the hand simply stays as the previous frame left it.
        if (gameView && MergePair(gameView->creatureViews, from, to)) {
          pointer->SetHandActive(true);
          pointer->SetCreatureActive(true, from->CreatureId());
          pointer->HandPointToFrom(from->GetNode().Position(), to->GetNode().Position());
        }
        break;
      }
      case Hand::PulseKillable:
        pointer->ShowTutorialText();
        pointer->SetCreatureActive(false);
        pointer->SetHandActive(true);
        pointer->HandToPointPulse(killableAt);
        break;
      case Hand::HideWithText:
        pointer->SetHandActive(false);
        pointer->HideTutorialText();
        break;
    }
  }
  if (step.event && hooks.SendTutorialEvent) hooks.SendTutorialEvent(*step.event);

  // A press or a merge may have moved the state on during this frame; the step's answer
  // stands only for the state it was asked about.
  if (tutorialState() == state) AdvanceTutorial(state, step.next);
  if (step.updateVisibility && gameView) gameView->updateCreaturesVisibility();
  // Update skips the bubble timer while a tutorial runs, so the steps that need it have it run
  // here.
  if (step.runBubbleTimer) updateBubbles();
}

void GameManager::HideInterfaceForEventTutorial() {
  // On an event planet the interface is left as it is and no text is shown.
  if (board::IsEventPlanet()) return;
  BoardHooks& hooks = BoardHooks::Get();
  if (hooks.SetMainScreenActive) hooks.SetMainScreenActive(false);
  if (TutorialPointer* pointer = hooks.TutorialPanel ? hooks.TutorialPanel() : nullptr) {
    pointer->ShowTutorialText();
    pointer->SetHandActive(false);
    pointer->SetCreatureActive(false);
  }
}

void GameManager::SpawnTutorialCreature() {
  PlanetSave* planet = board::CurrentPlanet();
  if (!planet) return;
  auto creature = TutorialCreatureFor(board::Data(), *planet, EpochsController::BubbleEpochId());
  if (!creature) {
    engine::Log::Warning("[Board] the event tutorial has no killable creature to bring");
    return;
  }
  // Brought without the check for empty space, so a crowded epoch is no reason for the model to
  // turn the monster away.
  spawnEventCreature("", creature->creatureId, creature->epochId, false, false);
}

int GameManager::TutorialMonstersEpoch(const PlanetSave& planet, int shownEpochId) {
  int turnTo = 0;
  for (const KillableCreatureSave& k : planet.killableCreatures) {
    if (k.isOnCarnageMode) continue;
    if (k.epochId == shownEpochId) return 0;
    const bool reachable =
        std::find(planet.epochs.begin(), planet.epochs.end(), k.epochId) != planet.epochs.end();
    // Keeps looking after the first match, because a later monster may stand in the shown epoch
    // and make turning needless. With epoch 2 shown and monsters in 5 and 3, the answer is 5, or 3
    // if the planet doesn't have epoch 5; one more monster in 2 makes it 0.
    if (turnTo == 0 && reachable) turnTo = k.epochId;
  }
  return turnTo;
}

std::optional<GameManager::TutorialCreature> GameManager::TutorialCreatureFor(
    const GameData& data, const PlanetSave& planet, int fallbackEpochId) {
  const GameEventData* event = data.GameEvents.FindEventById(1);
  if (!event || event->eventCreatures.empty()) return std::nullopt;
  TutorialCreature creature{event->eventCreatures.front(), fallbackEpochId};
  // The last entry of the collection counts as the newest discovery. If no epoch lists that
  // creature, the fallback epoch stays.
  if (!planet.collection.empty())
    if (const EpochData* epoch = data.Epochs.FindByCreatureId(planet.collection.back()))
      creature.epochId = epoch->id;
  return creature;
}
