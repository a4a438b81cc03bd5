// The board's automation commands and checks, for scenario tests and screenshots.
//
// Commands:
//   board-spawn ID X Y            a creature at a world point (with the room check)
//   board-freeze                  creatures stop wandering and tapping themselves
//   board-unlock-epoch ID         the current planet unlocks an epoch
//   board-discover-all            the current planet owns every epoch and every creature is found
//                                 (the collection of a late game, without its popups)
//   board-select-epoch ID         the board shows an epoch (without the slide)
//   board-mark NAME ID [INDEX]    the node BoardMarks/NAME follows the INDEX-th creature of kind
//                                 ID (0 first, in spawn order), so that taps and drags can be aimed
//                                 at @BoardMarks/NAME; an ID written kN marks killable creature N,
//                                 the ID "bubble" the INDEX-th bubble on screen
//   board-start-event             the player enters the Alien Invasion's event planet (starting
//                                 the event the first time)
//   board-save-killable ID EPOCH CARNAGE   a killable creature record straight into the save
//                                 (CARNAGE 1: saved during a battle), not shown until a rebuild
//   board-spawn-killable ID       a killable creature on the event planet's epoch
//   board-damage N                the planet's player damage upgrade is bought N steps up
//   board-battle-kill N           N battle enemies die as under the player's taps (rewarded)
// Checks:
//   board-epoch ID                the selected epoch
//   board-creatures ID N          creatures of kind ID on the board model
//   board-saved-creatures ID N    ... in the current planet's save
//   board-entities EPOCH N        creatures, killable creatures and bubbles of an epoch
//   board-killables N / board-saved-killables N / board-saved-carnage-killables N
//   board-bubbles N               bubbles on the board (their views)
//   board-bubbles-younger-than S  no bubble has waited S seconds or more on the board
//   board-region-clear            no part of the interface that takes taps covers a point of the
//                                 region where creatures walk and bubbles land
//   board-killable-hurt           the first killable creature has lost hit points but lives, and
//                                 its saved record holds the same hit points
//   board-battle active|idle      the battle mode runs (or winds down), or is idle
//   board-battle-score MIN        the battle's score is at least MIN
//   board-battle-enemies N        battle enemies on the board
#include <algorithm>
#include <string>

#include "engine/automation/PointResolver.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardViewContext.h"
#include "game/board/BubbleView.h"
#include "game/board/BuildBoard.h"
#include "game/board/CarnageMode.h"
#include "game/board/CreatureController.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/KillableCreatureController.h"
#include "game/board/KillableView.h"
#include "game/config/GameData.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"

using engine::ScriptDriver;

namespace {

// Follows a creature view so scripts can aim at it by name.
class BoardMark : public engine::Component {
 public:
  // Not used for bubbles, which are picked by index alone; with killable set it is compared with
  // the killable creature's id.
  int creatureId = 0;
  // Counts only matching views that are active in the hierarchy: with the first of three hidden,
  // index 1 is the third.
  size_t index = 0;
  bool killable = false;
  bool bubble = false;

  // Searches the board's lists at each call and keeps no view pointer between frames. When the
  // first creature of a kind leaves the list, index 0 therefore moves on to the next one. Null
  // means there is no board or there are too few matches.
  EntityView* Target() const {
    if (!GameManager::gameView) return nullptr;
    size_t seen = 0;
    if (bubble) {
      for (BubbleView* v : GameManager::gameView->bubbleViews) {
        if (!v->GetNode().ActiveInHierarchy()) continue;
        // The comparison uses the count before it is raised: with index 1 the first active bubble
        // gives 0 and is passed over, the second gives 1 and is returned.
        if (seen++ == index) return v;
      }
      return nullptr;
    }
    if (killable) {
      for (KillableView* v : GameManager::gameView->killableCreatureViews) {
        // A view without a controller has no id to compare, so it is skipped before the id is
        // read.
        if (!v->creatureController || v->creatureController->creatureId != creatureId) continue;
        if (!v->GetNode().ActiveInHierarchy()) continue;
        if (seen++ == index) return v;
      }
      return nullptr;
    }
    for (CreatureView* v : GameManager::gameView->creatureViews) {
      if (v->CreatureId() != creatureId || !v->GetNode().ActiveInHierarchy()) continue;
      if (seen++ == index) return v;
    }
    return nullptr;
  }

 protected:
  void LateUpdate() override {
    // With no target the mark stays at its last position, so a tap aimed at it still has a point.
    if (EntityView* v = Target()) GetNode().SetPosition(v->GetNode().Position());
  }
};

// Takes the whole string or nothing: "12" gives 12, while "12x" stops after 2 of 3 characters and
// fails. stoi throws on empty, non-numeric or overflowing text, which becomes false here. out may
// have changed even when the result is false, so callers use it only after true.
bool ToInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Follows the same whole-string rule as ToInt: "1.5" passes, "1.5s" does not.
bool ToFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Gives nullopt for a match, which is how a command or check reports success; otherwise a text
// with both numbers, such as "the selected epoch is 3, expected 4".
std::optional<std::string> Expect(const char* what, long actual, long expected) {
  if (actual == expected) return std::nullopt;
  return std::string(what) + " is " + std::to_string(actual) + ", expected " +
         std::to_string(expected);
}

PlanetSave* Planet() {
  return board::CurrentPlanet();
}

}  // namespace

void RegisterBoardScriptCommands() {
  // A second call would add the same resolver and names again, so only the first one does
  // anything.
  static bool done = false;
  if (done) return;
  done = true;

  // Marks sit at world positions, so a script's tap on one has to be projected through the board's
  // camera. Nodes without a BoardMark get nullopt, which keeps this resolver out of their way.
  engine::PointResolvers::Add([](const engine::Node& node) -> std::optional<engine::Vec2> {
    if (!node.GetComponent<BoardMark>()) return std::nullopt;
    engine::Camera* cam = GameManager::Camera();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(node.Position()).XY();
  });

  ScriptDriver::RegisterCommand(
      "board-spawn", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id;
        float x, y;
        // The tests run left to right, so the argument count is checked before a[0] is read, and
        // id, x and y are all set once this line is passed. The commands below rely on the same
        // order.
        if (a.size() < 3 || !ToInt(a[0], id) || !ToFloat(a[1], x) || !ToFloat(a[2], y))
          return "board-spawn ID X Y";
        // A refused spawn fails the command, so that later steps do not aim at a creature that was
        // never made.
        if (!GameManager::gameController().AddCreature(id, {x, y, 0}, false, false, true))
          return "no room for creature " + a[0];
        return std::nullopt;
      });
  ScriptDriver::RegisterCommand("board-freeze",
                                [](const ScriptDriver::Args&) -> std::optional<std::string> {
                                  // The flag is static and so shared by all creature views. No
                                  // command here turns it back on.
                                  CreatureView::wanderingEnabled = false;
                                  return std::nullopt;
                                });
  ScriptDriver::RegisterCommand("board-unlock-epoch",
                                [](const ScriptDriver::Args& a) -> std::optional<std::string> {
                                  int id;
                                  if (a.size() < 1 || !ToInt(a[0], id))
                                    return "board-unlock-epoch ID";
                                  if (!Planet()) return "there is no current planet";
                                  Planet()->AddEpoch(id);
                                  // Comes after the epoch is added, so that whoever listens reads
                                  // the changed record.
                                  board::Player().CallOnChanged();
                                  return std::nullopt;
                                });
  ScriptDriver::RegisterCommand(
      "board-discover-all", [](const ScriptDriver::Args&) -> std::optional<std::string> {
        if (!Planet()) return "there is no current planet";
        PlayerData& player = board::Player();
        for (const EpochData& e : board::Data().Epochs.epochs) {
          // Event epochs are left out, so neither they nor their creatures are added by this
          // command.
          if (e.isEvent) continue;
          Planet()->AddEpoch(e.id);
          for (int id : e.creatures) {
            // The planet's own collection and the one in PlanetsSave are filled side by side. Each
            // is searched separately, so running the command twice, or a creature already found in
            // just one of them, makes no duplicates.
            auto& mine = Planet()->collection;
            if (std::find(mine.begin(), mine.end(), id) == mine.end()) mine.push_back(id);
            auto& all = player.PlanetsSave.collection;
            if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
          }
        }
        // Called once after both loops, so listeners see the finished collections instead of one
        // change per creature.
        player.CallOnChanged();
        return std::nullopt;
      });
  ScriptDriver::RegisterCommand("board-select-epoch",
                                [](const ScriptDriver::Args& a) -> std::optional<std::string> {
                                  int id;
                                  if (a.size() < 1 || !ToInt(a[0], id))
                                    return "board-select-epoch ID";
                                  if (!GameManager::gameView) return "there is no board";
                                  GameManager::gameView->SelectEpoch(id, false, 0);
                                  return std::nullopt;
                                });
  ScriptDriver::RegisterCommand(
      "board-mark", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id = 0, index = 0;
        // The size test comes before a[1] is read. "bubble" does not begin with k, so the two
        // forms cannot both be true.
        bool bubble = a.size() >= 2 && a[1] == "bubble";
        bool killable = a.size() >= 2 && !a[1].empty() && a[1][0] == 'k';
        // For "k12" the k is cut off and 12 is parsed; for "bubble" parsing is skipped and id
        // stays 0. A lone "k" leaves an empty string, which ToInt rejects.
        if (a.size() < 2 || (!bubble && !ToInt(killable ? a[1].substr(1) : a[1], id)) ||
            (a.size() > 2 && !ToInt(a[2], index)))
          return "board-mark NAME ID [INDEX]";
        engine::SceneManager* scenes = engine::SceneManager::Current();
        if (!scenes) return "there is no scene";
        // The parent and the mark are made on first use and found again later, so marking the same
        // NAME twice re-aims one node instead of leaving two with the same name.
        engine::Node* marks = scenes->Find("BoardMarks");
        if (!marks) marks = scenes->CreateNode("BoardMarks");
        engine::Node* mark = marks->Find(a[0]);
        if (!mark) mark = marks->CreateChild(a[0]);
        auto* m = mark->GetComponent<BoardMark>();
        if (!m) m = mark->AddComponent<BoardMark>();
        m->creatureId = id;
        // A negative index counts as 0; cast directly, -1 would become a huge number that no view
        // reaches.
        m->index = static_cast<size_t>(std::max(0, index));
        m->killable = killable;
        m->bubble = bubble;
        // Target reads the fields set above, so it has to come after them. If it finds nothing the
        // command fails, but the mark stays in the scene and LateUpdate goes on looking for a
        // match.
        EntityView* target = m->Target();
        if (!target)
          return "there is no creature " + a[1] + " number " + std::to_string(index) + " on screen";
        // Places the mark at once, so a tap that comes before the next LateUpdate does not go to
        // its old position.
        mark->SetPosition(target->GetNode().Position());
        return std::nullopt;
      });
  ScriptDriver::RegisterCommand(
      "board-start-event", [](const ScriptDriver::Args&) -> std::optional<std::string> {
        const GameData& data = board::Data();
        if (data.GameEvents.gameEvents.empty()) return "no game event is configured";
        const GameEventData& event = data.GameEvents.gameEvents.front();
        int planetId = 0;
        // The loop has no break, so if several event planets name this event, the last one in the
        // table is used. 0 stands for none found.
        for (const PlanetData& p : data.Planets.planets)
          if (p.isEvent && p.eventId == event.id) planetId = p.id;
        if (planetId == 0) return "the first game event has no planet";
        PlanetsSave& planets = board::Player().PlanetsSave;
        // The event starts only once; entering it again goes back to its board as it was.
        const bool starts = !planets.GetTimerByEventId(event.id);
        if (starts) planets.CreateGameEventTimer(event.id, planetId, event.eventDuration);
        planets.AddPlanet(planetId, false, event.eventEpochId);
        planets.SetCurrentPlanet(planetId);
        // SetupEventPlanet is given no planet, so it comes after the switch that makes the event
        // planet current.
        if (starts) GameManager::SetupEventPlanet();
        return std::nullopt;
      });
  ScriptDriver::RegisterCommand(
      "board-save-killable", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id, epoch, carnage;
        if (a.size() < 3 || !ToInt(a[0], id) || !ToInt(a[1], epoch) || !ToInt(a[2], carnage))
          return "board-save-killable ID EPOCH CARNAGE";
        if (!Planet()) return "there is no current planet";
        const KillableCreatureData* kind = board::Data().KillableCreatures.Get(id);
        // A known kind starts with its full hit points at level 1; an id missing from the table
        // gets 10, so a record can still be written for it.
        int hp = kind ? kind->GetCurrentLevelInfo(1).maxHp : 10;
        // Any CARNAGE other than 0 counts as saved during a battle.
        Planet()->AddKillableCreature(id, epoch, hp, carnage != 0);
        return std::nullopt;
      });
  ScriptDriver::RegisterCommand(
      "board-spawn-killable", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id;
        if (a.size() < 1 || !ToInt(a[0], id)) return "board-spawn-killable ID";
        const GameEventData* event = board::CurrentEvent();
        // On a normal planet CurrentEvent is null, so this test also guards the read of
        // eventEpochId below.
        if (!event || !GameManager::instance) return "the board is not on an event planet";
        if (!GameManager::instance->spawnEventCreature("", id, event->eventEpochId, true, false))
          return "no room for killable creature " + a[0];
        return std::nullopt;
      });
  ScriptDriver::RegisterCommand(
      "board-damage", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int steps;
        if (a.size() < 1 || !ToInt(a[0], steps)) return "board-damage N";
        if (!Planet()) return "there is no current planet";
        // N is added to the present index and does not replace it: from 2, an N of 3 gives 5. No
        // price is taken here.
        Planet()->GetUpgradeProgress(UpgradeType::PlayerDamage).upgradeIndex += steps;
        board::Player().CallOnChanged();
        return std::nullopt;
      });

  ScriptDriver::RegisterCommand(
      "board-battle-kill", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int n;
        if (a.size() < 1 || !ToInt(a[0], n)) return "board-battle-kill N";
        if (!GameManager::gameView) return "there is no board";
        for (int i = 0; i < n; ++i) {
          // The list is looked at again in every round because a kill may change it. If it is
          // empty when i is 2, two kills were made and the message says so.
          auto& enemies = GameManager::gameView->carnageCreatures;
          if (enemies.empty()) return "only " + std::to_string(i) + " battle enemies were there";
          // The pointer is copied out first, so the call below does not depend on what stays at
          // the front of the list.
          KillableView* enemy = enemies.front();
          enemy->KillCreature(enemy->GetNode().Position(), true);
        }
        return std::nullopt;
      });
  ScriptDriver::RegisterCheck(
      "board-battle", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        if (a.empty() || (a[0] != "active" && a[0] != "idle")) return "board-battle active|idle";
        if (!GameManager::CarnageMode) return "there is no battle mode";
        const bool active = GameManager::CarnageMode->IsActive();
        // The argument is one of two words by now, so anything but "active" means idle: with
        // "idle" the right side is false and a running battle is the mismatch.
        if (active != (a[0] == "active"))
          return std::string("the battle mode is ") + (active ? "active" : "idle");
        return std::nullopt;
      });
  ScriptDriver::RegisterCheck(
      "board-battle-score", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        BigInt min;
        // MIN is parsed as a BigInt like the score itself, so it is not held to the range of an
        // int.
        if (a.empty() || !BigInt::TryParse(a[0], min)) return "board-battle-score MIN";
        if (!GameManager::CarnageMode) return "there is no battle mode";
        const BigInt& score = GameManager::CarnageMode->CurrentScore();
        // MIN itself passes: with 100, a score of 100 is accepted and 99 is not.
        if (score < min) return "the battle's score is " + score.ToString() + ", below " + a[0];
        return std::nullopt;
      });
  ScriptDriver::RegisterCheck(
      "board-battle-enemies", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int n;
        if (a.size() < 1 || !ToInt(a[0], n)) return "board-battle-enemies N";
        if (!GameManager::gameView) return "there is no board";
        return Expect("battle enemies on the board",
                      static_cast<long>(GameManager::gameView->carnageCreatures.size()), n);
      });
  ScriptDriver::RegisterCheck(
      "board-epoch", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id;
        if (a.size() < 1 || !ToInt(a[0], id)) return "board-epoch ID";
        if (!GameManager::gameView) return "there is no board";
        return Expect("the selected epoch", GameManager::gameView->selectedEpochId, id);
      });
  ScriptDriver::RegisterCheck(
      "board-creatures", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id, n;
        if (a.size() < 2 || !ToInt(a[0], id) || !ToInt(a[1], n)) return "board-creatures ID N";
        long count = 0;
        // Goes through all the epochs of the board, not just the selected one, so creatures on an
        // epoch out of sight count too.
        for (auto& e : GameManager::gameController().epochsList)
          for (auto& c : e->creatures) count += c->creatureId == id ? 1 : 0;
        // The joined string lives until the end of the whole expression, so its c_str() stays
        // valid while Expect copies it into the message.
        return Expect(("creatures " + a[0] + " on the board").c_str(), count, n);
      });
  ScriptDriver::RegisterCheck(
      "board-saved-creatures", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id, n;
        if (a.size() < 2 || !ToInt(a[0], id) || !ToInt(a[1], n))
          return "board-saved-creatures ID N";
        if (!Planet()) return "there is no current planet";
        // The save lists one id per creature, so equal ids are counted: a list of 3, 3, 5 gives 2
        // for ID 3.
        long count = std::count(Planet()->creatures.begin(), Planet()->creatures.end(), id);
        return Expect(("saved creatures " + a[0]).c_str(), count, n);
      });
  ScriptDriver::RegisterCheck(
      "board-entities", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int id, n;
        if (a.size() < 2 || !ToInt(a[0], id) || !ToInt(a[1], n)) return "board-entities EPOCH N";
        EpochController* epoch = GameManager::gameController().GetEpoch(id);
        // An unknown epoch is an error of its own and not a count of 0, so a mistyped EPOCH fails
        // even when N is 0.
        if (!epoch) return "epoch " + a[0] + " is not configured";
        return Expect(("entities of epoch " + a[0]).c_str(), epoch->EntitiesCount(), n);
      });
  ScriptDriver::RegisterCheck("board-killables",
                              [](const ScriptDriver::Args& a) -> std::optional<std::string> {
                                int n;
                                if (a.size() < 1 || !ToInt(a[0], n)) return "board-killables N";
                                long count = 0;
                                // Adds up the lists of all epochs, so the selected epoch makes no
                                // difference.
                                for (auto& e : GameManager::gameController().epochsList)
                                  count += static_cast<long>(e->killableCreatures.size());
                                return Expect("killable creatures on the board", count, n);
                              });
  ScriptDriver::RegisterCheck(
      "board-saved-killables", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int n;
        if (a.size() < 1 || !ToInt(a[0], n)) return "board-saved-killables N";
        if (!Planet()) return "there is no current planet";
        // Battle records are included; board-saved-carnage-killables counts those alone.
        return Expect("saved killable creatures",
                      static_cast<long>(Planet()->killableCreatures.size()), n);
      });
  ScriptDriver::RegisterCheck(
      "board-bubbles", [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        int n;
        if (a.size() < 1 || !ToInt(a[0], n)) return "board-bubbles N";
        if (!GameManager::gameView) return "there is no board";
        // Counts the whole list, inactive views included, while the bubble index of board-mark
        // passes over inactive ones.
        return Expect("bubbles on the board",
                      static_cast<long>(GameManager::gameView->bubbleViews.size()), n);
      });
  ScriptDriver::RegisterCheck(
      "board-bubbles-younger-than",
      [](const ScriptDriver::Args& a) -> std::optional<std::string> {
        float seconds;
        if (a.size() < 1 || !ToFloat(a[0], seconds)) return "board-bubbles-younger-than SECONDS";
        if (!GameManager::gameView) return "there is no board";
        // The limit itself fails: with 5 seconds, an age of 5 is reported and 4.9 passes. A board
        // without bubbles passes.
        for (const BubbleView* b : GameManager::gameView->bubbleViews)
          if (b->age >= seconds)
            return "a bubble has waited " + std::to_string(b->age) + " s to be opened";
        return std::nullopt;
      });
  ScriptDriver::RegisterCheck(
      "board-region-clear", [](const ScriptDriver::Args&) -> std::optional<std::string> {
        if (!GameManager::gameView) return "there is no board";
        const BoardViewContext& context = GameManager::gameView->Context();
        engine::Camera* cam = context.Camera();
        if (!cam) return "there is no camera";
        const BoardViewContext::SpawnRegion region = context.Region();
        // Hit-testing uses the last layout, which an offscreen run without drawing may not have
        // made since the interface last changed.
        engine::UISystem::Layout({static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height())});
        // These are the gaps between sample points. Both loops include their upper end, which
        // gives 41 x 49 = 2009 points with the region's edges among them.
        constexpr int kColumns = 40, kRows = 48;
        const engine::Vec3 centre = cam->GetNode().Position();
        for (int row = 0; row <= kRows; ++row) {
          // Row 0 lies on MinY and row 48 on MaxY; with a region from -2 to 4, row 24 gives -2 + 6
          // * 24 / 48 = 1.
          float y = region.MinY() + (region.MaxY() - region.MinY()) * row / kRows;
          // The half width is asked for at each height, so the 41 points of a row always span the
          // region's own width there.
          float half = region.HalfWidthAt(y);
          for (int col = 0; col <= kColumns; ++col) {
            // Runs from -half at column 0 through 0 at column 20 to +half at column 40.
            float x = -half + 2 * half * col / kColumns;
            // Region coordinates count from the camera's position, so that is added to get the
            // world point to project.
            engine::Vec3 screen = cam->WorldToScreenPoint({centre.x + x, centre.y + y, 0});
            // The first covered point ends the check. The message names the board point, the
            // screen pixel and the path of the covering graphic, so the element in the way can be
            // found.
            if (engine::Graphic* g = engine::UISystem::Raycast(screen.XY())) {
              return "the board point (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") at screen (" + std::to_string(static_cast<int>(screen.x)) + ", " +
                     std::to_string(static_cast<int>(screen.y)) + ") lies under " +
                     g->GetNode().Path();
            }
          }
        }
        return std::nullopt;
      });
  ScriptDriver::RegisterCheck(
      "board-killable-hurt", [](const ScriptDriver::Args&) -> std::optional<std::string> {
        for (auto& e : GameManager::gameController().epochsList) {
          // Only the first killable creature of the first epoch that has one is examined, since
          // each path past this line returns.
          if (e->killableCreatures.empty()) continue;
          const auto& k = *e->killableCreatures.front();
          // Untouched fails just as dead does: 10 of 10 and 0 of 10 are both reported, while 7 of
          // 10 goes on to the comparison with the save.
          if (k.hp <= 0 || k.hp >= k.maxHp)
            return "the killable creature has " + std::to_string(k.hp) + " of " +
                   std::to_string(k.maxHp) + " hit points";
          if (!Planet()) return "there is no current planet";
          // The saved record is looked up by guid, because several killable creatures can share
          // one creature id.
          return Expect("saved hit points",
                        static_cast<long>(Planet()->GetKillableCreatureHp(k.guid)), k.hp);
        }
        // Reached only when the list of every epoch is empty.
        return "there is no killable creature on the board";
      });
  ScriptDriver::RegisterCheck("board-saved-carnage-killables",
                              [](const ScriptDriver::Args& a) -> std::optional<std::string> {
                                int n;
                                if (a.size() < 1 || !ToInt(a[0], n))
                                  return "board-saved-carnage-killables N";
                                if (!Planet()) return "there is no current planet";
                                long count = 0;
                                // Counts flagged records in the save, not enemies on the board, so
                                // a record from board-save-killable can be checked without a
                                // running battle.
                                for (auto& k : Planet()->killableCreatures)
                                  count += k.isOnCarnageMode ? 1 : 0;
                                return Expect("saved battle-mode killable creatures", count, n);
                              });
}
