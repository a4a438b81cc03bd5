// The board tutorial: its steps as a table of (state, what the board shows) -> next state and
// actions; a whole first game played through the steps with the preference writes it causes;
// where a game starts the tutorial (new player, old save past it, a player half way); and the
// event tutorial's creature when the planet has found nothing yet.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/board/BoardContext.h"
#include "game/board/GameManager.h"
#include "game/board/TutorialSequence.h"
#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "game/core/PrefKeys.h"
#include "game/state/PlanetSave.h"
#include "game/state/StateServices.h"

namespace {

using Hand = TutorialStepResult::Hand;

// Covers the tutorial at three levels. Step is first called alone with a state, a record of facts
// and a timer it updates in place, and its answer is compared field by field. The store tests then
// loop it through the board's state, with real preferences in a temporary folder: read the state,
// step it, pass the old and the next one to AdvanceTutorial. The start tests call static functions
// of GameManager on hand-made saves, one of them with the built-in content.
struct StepCase {
  const char* what;
  int state;
  TutorialFacts facts;
  // Seconds already on the timer. Rows sit on both sides of a threshold: state 2 still waits at
  // 0.5 and shows the hand at 1, state 4 waits at 1.2 and shows it at 1.5.
  float timerBefore;
  int next;
  int bubbles;
  Hand hand;
  // Empty means that the step must report no event at all, which the comparison checks as strictly
  // as a number.
  std::optional<int> event;
};

// The defaults describe a quiet board on a normal planet, so a row names only the facts that
// differ from it.
TutorialFacts Facts(bool bubble, int creatures, bool eventPlanet = false, bool saved = false,
                    bool killableView = false, bool window = false, bool popupComing = false) {
  TutorialFacts f;
  f.frameTime = 1.0f / 60;
  f.bubbleViewExists = bubble;
  f.creatureViews = creatures;
  f.eventPlanet = eventPlanet;
  f.savedKillables = saved;
  f.killableViewExists = killableView;
  f.windowShowing = window;
  f.popupComing = popupComing;
  return f;
}

TEST(TutorialSequenceTest, StepTable) {
  // A row whose next state equals its state is a step that waits, for a player's action or for an
  // obstacle to go. In the paced phase the state itself is the frame counter: 8 becomes 9, and
  // fixed counts such as 300 or 900 also give bubbles. The event part counts up from 2000 in the
  // same way, but holds still while a window or an event planet is in the way.
  const std::vector<StepCase> cases = {
      {"a new game spawns the first bubble", 1, Facts(false, 0), 5, 2, 1, Hand::Hide, 1},
      {"the hand waits a second", 2, Facts(true, 0), 0.5f, 2, 0, Hand::Keep, {}},
      {"the hand waits for a bubble to be drawn", 2, Facts(false, 0), 3, 2, 0, Hand::Keep, {}},
      {"the hand shows the first bubble", 2, Facts(true, 0), 1, 2, 0, Hand::PulseBubble, {}},
      {"the second bubble", 3, Facts(false, 1), 9, 4, 1, Hand::Hide, 3},
      {"the second hand waits longer", 4, Facts(true, 1), 1.2f, 4, 0, Hand::Keep, {}},
      {"the hand shows the second bubble", 4, Facts(true, 1), 1.5f, 4, 0, Hand::PulseBubble, {}},
      {"one creature: no glide", 5, Facts(false, 1), 3, 5, 0, Hand::Keep, {}},
      {"two creatures: the glide", 5, Facts(false, 2), 1, 5, 0, Hand::GlideCreatures, {}},
      {"after the merge the hand goes", 6, Facts(false, 1), 0, 7, 0, Hand::Hide, {}},
      {"a free bubble", 7, Facts(false, 1), 0, 8, 1, Hand::Keep, {}},
      {"a frame counts", 8, Facts(false, 1), 0, 9, 0, Hand::Keep, {}},
      {"two free bubbles", 300, Facts(false, 1), 0, 301, 2, Hand::Keep, {}},
      {"one at 600", 600, Facts(false, 1), 0, 601, 1, Hand::Keep, {}},
      {"two at 900", 900, Facts(false, 1), 0, 901, 2, Hand::Keep, {}},
      {"one at 1300", 1300, Facts(false, 1), 0, 1301, 1, Hand::Keep, {}},
      {"the last one ends the tutorial", 1600, Facts(false, 1), 0, 0, 1, Hand::Keep, {}},
      {"the event tutorial starts on a normal planet", 2000, Facts(false, 3), 0, 2001, 0,
       Hand::Keep, 2000},
      {"... but waits on an event planet", 2000, Facts(false, 3, true), 0, 2000, 0, Hand::Keep, {}},
      {"... and while killable creatures are saved",
       2000,
       Facts(false, 3, false, true),
       0,
       2000,
       0,
       Hand::Keep,
       {}},
      {"... and while a window is open",
       2000,
       Facts(false, 3, false, false, false, true),
       0,
       2000,
       0,
       Hand::Keep,
       {}},
      {"... and while a popup is on its way (the gap between two)",
       2000,
       Facts(false, 3, false, false, false, false, true),
       0,
       2000,
       0,
       Hand::Keep,
       {}},
      {"a spawn", 2050, Facts(false, 3), 0, 2051, 0, Hand::Keep, 2000},
      {"a window pauses the spawns",
       2100,
       Facts(false, 3, false, true, true, true),
       0,
       2100,
       0,
       Hand::Keep,
       {}},
      {"an event planet pauses them",
       2150,
       Facts(false, 3, true, true),
       0,
       2150,
       0,
       Hand::Keep,
       {}},
      {"the last spawn jumps to the fight", 2250, Facts(false, 3, false, true, true), 0, 2301, 0,
       Hand::Keep, 2100},
      {"the hand points at a monster",
       2301,
       Facts(false, 3, false, true, true),
       0,
       2301,
       0,
       Hand::PulseKillable,
       {}},
      {"all beaten", 2301, Facts(false, 3), 0, 2302, 0, Hand::Keep, 2301},
      {"the interface comes back", 2302, Facts(false, 3), 0, 2303, 0, Hand::HideWithText, 2302},
      {"the end of the event tutorial", 2303, Facts(false, 3), 0, 0, 0, Hand::Keep, 2003},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy, because Step writes to the timer and the row is const.
    float timer = c.timerBefore;
    TutorialStepResult r = TutorialSequence::Step(c.state, c.facts, timer);
    EXPECT_EQ(r.next, c.next);
    EXPECT_EQ(r.bubbles, c.bubbles);
    EXPECT_EQ(r.hand, c.hand);
    EXPECT_EQ(r.event, c.event);
    // Derived instead of stored in each row: a spawn is expected when a state from 2050 to 2250
    // moves on. 2050 to 2051 and 2250 to 2301 spawn, while 2100 held by a window does not. A new
    // row that moves on inside this range is therefore taken to spawn.
    EXPECT_EQ(r.spawnKillable, c.state >= 2050 && c.state <= 2250 && r.next != c.state);
  }
}

TEST(TutorialSequenceTest, BubbleTimerRunsInThePacedPhaseAndAfterTheEventTutorial) {
  // The pairs stand at the edges of the two running ranges: 1599 still runs and 1600 does not,
  // 2498 does not and 2499 does.
  for (auto [state, runs] : std::vector<std::pair<int, bool>>{{5, false},
                                                              {7, true},
                                                              {450, true},
                                                              {1599, true},
                                                              {1600, false},
                                                              {2000, false},
                                                              {2301, false},
                                                              {2498, false},
                                                              {2499, true},
                                                              {2600, true}}) {
    SCOPED_TRACE(state);
    // A fresh timer for each state, so one step cannot influence the next.
    float timer = 0;
    EXPECT_EQ(TutorialSequence::Step(state, Facts(false, 2), timer).runBubbleTimer, runs);
  }
}

class TutorialStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("tutorial-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folder = std::make_unique<engine::DataFolder>(dir);
    // Preferences are built on the folder and StateServices gets only a raw pointer to them, so
    // the three are set up in this order.
    prefs = std::make_unique<engine::Preferences>(*folder);
    StateServices::SetPreferences(prefs.get());
  }
  void TearDown() override {
    // Undone in reverse: the shared pointer is cleared before its target is destroyed, and the
    // files go last, when nothing uses them any more.
    StateServices::SetPreferences(nullptr);
    prefs.reset();
    folder.reset();
    std::filesystem::remove_all(dir);
  }
  // Reads the preferences directly, past the board's state in memory, so the two can be compared.
  int Stored() const { return prefs->GetInt(PrefKeys::kTutorialState, Tutorial::NotStored); }

  // One frame as the game manager runs it, with the step's answer applied.
  TutorialStepResult Frame(const TutorialFacts& facts) {
    int state = board::TutorialState();
    TutorialStepResult r = TutorialSequence::Step(state, facts, timer);
    // Only the state is applied; bubbles and hand are left to the caller. The old state goes along
    // with the next one, and the tests below show that not every advance is stored.
    GameManager::AdvanceTutorial(state, r.next);
    return r;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::DataFolder> folder;
  std::unique_ptr<engine::Preferences> prefs;
  // Lives across frames, since the hand appears only after the timer has grown over many steps.
  float timer = 0;
};

TEST_F(TutorialStoreTest, AWholeFirstGameWritesTheStateAHandfulOfTimes) {
  board::SetTutorialState(Tutorial::FirstBubble);
  std::vector<int> writes;
  int bubbles = 0, frames = 0, handFrames = 0, glideFrames = 0;
  // Notes a value only when it differs from the last one noted. The list therefore holds the
  // changes seen between frames, not the number of writes: storing the same value twice leaves no
  // trace.
  auto observe = [&] {
    if (Stored() != (writes.empty() ? Tutorial::FirstBubble : writes.back()))
      writes.push_back(Stored());
  };
  // The player opens each bubble three seconds after it is shown and merges the two creatures
  // five seconds after the second one came out.
  int creatures = 0;
  // Frames spent in the current waiting state: at 1/60 s each, 180 are three seconds and 300 are
  // five.
  int waited = 0;
  // The frame limit ends the loop if the tutorial gets stuck; the check for None afterwards then
  // fails instead of the test hanging.
  while (board::TutorialState() != Tutorial::None && frames < 5000) {
    int state = board::TutorialState();
    // A bubble is on the board while more have been given than creatures have come out of them.
    TutorialStepResult r = Frame(Facts(bubbles > creatures, creatures));
    bubbles += r.bubbles;
    if (r.hand == Hand::PulseBubble) ++handFrames;
    if (r.hand == Hand::GlideCreatures) ++glideFrames;
    ++frames;
    // Step never leaves these three states by itself in this game, so the simulated player has to
    // move them on. The state was read before the frame, so it is the one the frame ran in.
    if (state == 2 || state == 4 || state == 5) {
      if (++waited == (state == 5 ? 300 : 180)) {
        waited = 0;
        if (state == 5) {
          // Two creatures merge into one.
          creatures = 1;
          board::SetTutorialState(Tutorial::AfterFirstMerge);
        } else {
          ++creatures;
          board::SetTutorialState(state + 1);
        }
      }
    }
    observe();
  }
  EXPECT_EQ(board::TutorialState(), Tutorial::None);
  // The states from 9 to 300 and the other plain frame counts are missing because they stay in
  // memory. In the paced phase a write comes only with a step that gives bubbles, so 300 with its
  // two bubbles leaves 301.
  EXPECT_EQ(writes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 301, 601, 901, 1301, 0}));
  // One each at states 1, 3 and 7, two at 300, one at 600, two at 900, and one each at 1300 and
  // 1600.
  EXPECT_EQ(bubbles, 10);
  EXPECT_GT(handFrames, 0);
  EXPECT_GT(glideFrames, 0);
  EXPECT_GT(frames, 1600);
}

TEST_F(TutorialStoreTest, FrameCountsStayInMemoryUntilThePause) {
  board::SetTutorialState(8);
  // Counts from 8 to 108, short of 300, where the next bubbles would cause a write.
  for (int i = 0; i < 100; ++i) Frame(Facts(false, 1));
  EXPECT_EQ(board::TutorialState(), 108);
  EXPECT_EQ(Stored(), 8);
  board::StoreTutorialState();
  EXPECT_EQ(Stored(), 108);
  // The game started again goes on from what was kept.
  board::ReloadTutorialState();
  EXPECT_EQ(board::TutorialState(), 108);
}

TEST_F(TutorialStoreTest, AResetOfTheStoreIsSeen) {
  board::SetTutorialState(450);
  // Removes the stored value behind the board's back; a copy in memory that was trusted blindly
  // would still answer 450.
  prefs->DeleteAll();
  EXPECT_EQ(board::TutorialState(), Tutorial::NotStored);
}

const GameData& DefaultContent() {
  // Loaded once, on first use, and then shared by the whole process; it is handed out const so
  // that no test can change it for another.
  static std::unique_ptr<GameData> data = [] {
    auto d = std::make_unique<GameData>();
    d->Init(FolderTextLoader(ME_CONTENT_DIR));
    return d;
  }();
  return *data;
}

// The collection tells whether a player has merged: one creature found means not yet, two mean
// yes. A merged player stored at an early step such as 1 or 5 is sent past the tutorial, while 450
// and 2301 go on. For a new player the stored step stands whatever the collection says, and
// without a stored state the planet may be null.
TEST(TutorialStartTest, WhoStartsTheFirstGame) {
  PlanetSave fresh;
  fresh.collection = {1};
  PlanetSave merged;
  merged.collection = {1, 2};
  struct Case {
    const char* what;
    int stored;
    bool freshPlayer;
    const PlanetSave* planet;
    int start;
  };
  for (const Case& c : std::vector<Case>{
           {"a new player", Tutorial::NotStored, true, nullptr, Tutorial::FirstBubble},
           {"a save without the state", Tutorial::NotStored, false, &merged, Tutorial::None},
           {"an older version left a merged player at step 1", 1, false, &merged, Tutorial::None},
           {"... or at the glide", 5, false, &merged, Tutorial::None},
           {"a player who left before merging goes on", 5, false, &fresh, 5},
           {"a new game stays at its first step", 1, true, &merged, 1},
           {"the paced phase goes on", 450, false, &merged, 450},
           {"the event tutorial goes on", 2301, false, &merged, 2301},
           {"past the tutorial", 0, false, &fresh, 0},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GameManager::TutorialStateForStart(c.stored, c.freshPlayer, c.planet), c.start);
  }
}

TEST(TutorialStartTest, TheEventTutorialsCreatureOnAPlanetThatFoundNothing) {
  const GameData& data = DefaultContent();
  const GameEventData* event = data.GameEvents.FindEventById(1);
  ASSERT_TRUE(event);
  // Fatal, because front() on an empty list below would be undefined.
  ASSERT_FALSE(event->eventCreatures.empty());
  const EpochData& second = data.Epochs.epochs.at(1);

  PlanetSave planet;
  // With an empty collection the epoch passed in, here 7, is the answer, paired with the event's
  // first creature.
  auto none = GameManager::TutorialCreatureFor(data, planet, 7);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->epochId, 7);
  EXPECT_EQ(none->creatureId, event->eventCreatures.front());

  // The last creature of the second epoch leads to that epoch, so the 7 passed in is not used.
  planet.collection = {1, second.creatures.back()};
  auto found = GameManager::TutorialCreatureFor(data, planet, 7);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->epochId, second.id);

  // A discovery the content no longer knows keeps the fallback.
  planet.collection = {1, 987654};
  // The other entry, creature 1, does not supply an epoch in place of the unknown one.
  EXPECT_EQ(GameManager::TutorialCreatureFor(data, planet, 7)->epochId, 7);
}

TEST(TutorialStartTest, TheBoardTurnsToTheEpochOfTheTutorialsMonsters) {
  auto monster = [](int epochId, bool carnage = false) {
    KillableCreatureSave k;
    k.epochId = epochId;
    k.isOnCarnageMode = carnage;
    return k;
  };
  PlanetSave planet;
  planet.epochs = {1, 2, 3};
  struct Case {
    const char* what;
    std::vector<KillableCreatureSave> monsters;
    int shown;
    // Zero means that the board stays where it is.
    int turnTo;
  };
  // The board stays if one of the tutorial's monsters is in the shown epoch; otherwise it turns to
  // the epoch of the first one, so 2 and 3 seen from 1 give 2. Monsters of a battle are passed
  // over first: one in epoch 1 does not count as in sight, and the next one's epoch 3 is chosen.
  // The target must also be among the planet's epochs.
  for (const Case& c : std::vector<Case>{
           {"no monster", {}, 1, 0},
           {"one in sight", {monster(3), monster(1)}, 1, 0},
           {"all in another epoch", {monster(3), monster(3)}, 1, 3},
           {"the first one's epoch", {monster(2), monster(3)}, 1, 2},
           {"a battle's monster does not count", {monster(1, true), monster(3)}, 1, 3},
           {"an epoch the planet has not opened is not turned to", {monster(7)}, 1, 0},
       }) {
    SCOPED_TRACE(c.what);
    planet.killableCreatures = c.monsters;
    EXPECT_EQ(GameManager::TutorialMonstersEpoch(planet, c.shown), c.turnTo);
  }
}

}  // namespace
