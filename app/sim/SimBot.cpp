/*
 * Plays the game as a player of a given profile would, by pressing the game's own buttons and
 * views, and records what happens. Frame is the heart: it must run once per engine frame, keeps
 * the clocks and samples, and lets Act do one thing at a time. Two clocks run side by side: game
 * time, read from the device clock and including time away, and play time, summed from frames
 * inside sessions. Between sessions the device clock is moved forward. Act may only open a window
 * or switch the epoch, and a later act continues from there.
 */
#include "sim/SimBot.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/board/BubbleView.h"
#include "game/board/CreatureController.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/KillableView.h"
#include "game/config/GameData.h"
#include "game/config/UpgradesData.h"
#include "game/core/Core.h"
#include "game/state/BoostersManager.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/BoosterItemUI.h"
#include "game/ui/ChestButton.h"
#include "game/ui/CoinsBoosterButton.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/GameEventPlanetButton.h"
#include "game/ui/MissionListItem.h"
#include "game/ui/PlanetBtn.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UIBank.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIBuyCreatureButton.h"
#include "game/ui/UIChestOpen.h"
#include "game/ui/UIChestReward.h"
#include "game/ui/UICoinsBooster.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIGameEventVictoryPanel.h"
#include "game/ui/UIGameEventWelcomePanel.h"
#include "game/ui/UIInstertialRewardChoose.h"
#include "game/ui/UIInstertialRewardRandom.h"
#include "game/ui/UILoader.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMissionActive.h"
#include "game/ui/UIMissionEmpty.h"
#include "game/ui/UIMissionRewards.h"
#include "game/ui/UIMissionsList.h"
#include "game/ui/UIMoneyBox.h"
#include "game/ui/UIMoneyButtons.h"
#include "game/ui/UINewCreature.h"
#include "game/ui/UINewEpoch.h"
#include "game/ui/UINextEpochChoose.h"
#include "game/ui/UINoSpace.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISlots.h"
#include "game/ui/UITapChallenge.h"
#include "game/ui/UITapChallengeLost.h"
#include "game/ui/UITapChallengeVictory.h"
#include "game/ui/UIUpgrades.h"
#include "game/ui/UIVipDailyReward.h"
#include "game/ui/UIWelcomeBack.h"
#include "game/ui/UpgradeItem.h"

using engine::Button;

namespace {

constexpr double kStartHour = 8;  // the first start is at 08:00 of the virtual start date

// Null until the player exists, and possibly afterwards, so callers test the result before using
// it.
PlanetSave* Planet() {
  if (Core::Player == nullptr) return nullptr;
  return Core::Player->PlanetsSave.CurrentPlanet();
}

bool Unlocked(const PlanetSave& planet, int epochId) {
  return std::find(planet.epochs.begin(), planet.epochs.end(), epochId) != planet.epochs.end();
}

}  // namespace

SimBot::SimBot(engine::Engine& engine, SimProfile profile, double hours, int64_t startTicks)
    : engine_(engine),
      profile_(std::move(profile)),
      endSeconds_(hours * 3600),
      startTicks_(startTicks) {
  record_.profile = profile_.name;
}

// The ticks are subtracted as integers before the conversion, so the large absolute values lose no
// precision. Jumps made with DeviceClock::Advance are part of this time.
double SimBot::GameSeconds() const {
  return static_cast<double>(engine::DeviceClock::UtcNowTicks() - startTicks_) /
         static_cast<double>(engine::DeviceClock::kTicksPerSecond);
}

// The loading state counts as not ready even when the objects exist. Frame starts the first
// session only after this has held once, and later steps rely on it, for instance when they take
// gameController() without a test.
bool SimBot::GameReady() const {
  return Core::UI != nullptr && Core::UI->state() != UIState::Loading &&
         GameManager::gameView != nullptr && GameManager::instance != nullptr &&
         Core::Player != nullptr && Planet() != nullptr;
}

void SimBot::Frame() {
  // Set again on each call, even after the run is done, so a frame rate chosen elsewhere lasts no
  // longer than until the next frame.
  engine::Time::SetTargetFrameRate(kFramesPerSecond);
  if (done_) return;
  const double now = GameSeconds();
  if (!ready_) {
    if (!GameReady()) {
      // Without this limit a game stuck in its start-up would keep the run going forever. The run
      // ends with code 1, and record_.finished is not set on this path.
      if (now > 120) {
        engine::Log::Error("simulator: the game did not reach its board in two minutes");
        done_ = true;
        engine_.RequestQuit(1);
      }
      return;
    }
    ready_ = true;
    // The first session takes its length from its own profile field; later ones look theirs up in
    // the profile's day.
    BeginSession(now, profile_.firstSessionMinutes);
  }
  // Unscaled time is used so that a change of the game's time scale does not stretch or shrink the
  // play time.
  if (inSession_) record_.playSeconds += engine::Time::UnscaledDeltaTime();
  // Looking at the whole save on each frame would be wasteful, so a milestone may be noted up to
  // five frames late. Finish polls once more for what came last.
  if (++framesToPoll_ >= 5) {
    framesToPoll_ = 0;
    PollMilestones(now);
  }
  if (now >= nextSample_) Sample(now);
  // The end of the run is tested before the end of the session: when both fall on the same frame,
  // the run finishes without a jump to another session.
  if (now >= endSeconds_) {
    Finish(now);
    return;
  }
  if (now >= sessionEnd_) {
    EndSession(now);
    return;
  }
  if (now < nextAct_) return;
  nextAct_ = now + kActPeriod;
  if (Act()) {
    // The message comes once per session, as BeginSession clears the flag. It only helps to find
    // where the bot hangs; the run goes on.
    Useful(now);
  } else if (record_.playSeconds - idleFromPlay_ > 300 && !stuckLogged_) {
    stuckLogged_ = true;
    engine::Log::Info("simulator: nothing useful for five minutes; " + DescribeState());
  }
}

std::string SimBot::DescribeState() const {
  std::string out;
  if (Core::UI) out += "state " + std::to_string(static_cast<int>(Core::UI->state())) + "; ";
  if (Core::UI)
    for (UIBase* w : Core::UI->allUI)
      if (w && w->Active()) out += "window " + w->GetNode().Name() + "; ";
  EpochsController& model = GameManager::gameController();
  if (PlanetSave* planet = Planet())
    for (int e : planet->epochs)
      if (EpochController* epoch = model.GetEpoch(e)) {
        out += "epoch " + std::to_string(e) + ":";
        for (const auto& c : epoch->creatures)
          if (c) out += " " + std::to_string(c->creatureId);
        out += " bubbles " + std::to_string(epoch->bubblesNumber) + "; ";
      }
  if (Core::Player)
    out += "planet " + std::to_string(Core::Player->PlanetsSave.currentPlanetId) + " soft " +
           Core::Player->MoneySoft.ToString();
  return out;
}

// Closes the current idle stretch. Its length is in play time, while its start is kept in game
// time, so that it can be found on the timeline. With the last useful act at play second 100 and
// this one at 160, the stretch is 60. Of equal stretches the first one stays.
void SimBot::Useful(double now) {
  (void)now;
  ++record_.usefulActions;
  const double stretch = record_.playSeconds - idleFromPlay_;
  if (stretch > record_.longestIdle) {
    record_.longestIdle = stretch;
    record_.longestIdleStartGame = lastUseful_;
    record_.longestIdleSession = record_.sessions;
  }
  lastUseful_ = now;
  idleFromPlay_ = record_.playSeconds;
}

void SimBot::BeginSession(double now, double minutes) {
  inSession_ = true;
  ++record_.sessions;
  sessionEnd_ = now + minutes * 60;
  // Acting sooner would meet a board whose windows are still to come.
  nextAct_ = now + 2;  // the game shows its welcome windows first
  lastUseful_ = now;
  // The idle count restarts here, so that a stretch does not reach across two sessions; EndSession
  // has already closed the earlier one.
  idleFromPlay_ = record_.playSeconds;
  buysThisSession_ = 0;
  stuckLogged_ = false;
  Sample(now);
}

void SimBot::EndSession(double now) {
  // The time from the last useful act to the end of the session was idle too.
  const double stretch = record_.playSeconds - idleFromPlay_;
  if (stretch > record_.longestIdle) {
    record_.longestIdle = stretch;
    record_.longestIdleStartGame = lastUseful_;
    record_.longestIdleSession = record_.sessions;
  }
  // Sampled before the clock moves, so the timeline shows what the player had on leaving.
  // BeginSession or Finish adds the state after the return.
  Sample(now);
  inSession_ = false;
  const double next = NextSessionStart(now);
  if (next >= endSeconds_) {
    // No session fits before the end of the run, so the rest of it is spent away. The clock moves
    // between the two calls, so that the game meets the jump as time in the background. Finish
    // reads the time again, as now dates from before the jump.
    engine_.SendToBackground();
    engine::DeviceClock::Advance(endSeconds_ - now);
    engine_.BringToForeground();
    Finish(GameSeconds());
    return;
  }
  engine_.SendToBackground();
  engine::DeviceClock::Advance(next - now);
  engine_.BringToForeground();
  double minutes = 0;
  // Finds which session of the day the start belongs to, with a second of tolerance for rounding.
  // Days are counted from 08:00, so a session at 20:00 lies at 43200. One at 07:00 gives -3600 and
  // matches through the second form, with 24 hours added, at 82800. Without a match the session
  // lasts two minutes.
  const double secondOfDay = std::fmod(next, 86400.0);
  for (const SimProfile::Session& s : profile_.day)
    if (std::abs((s.startHour - kStartHour) * 3600 - secondOfDay) < 1 ||
        std::abs((s.startHour - kStartHour + 24) * 3600 - secondOfDay) < 1)
      minutes = s.minutes;
  BeginSession(GameSeconds(), minutes > 0 ? minutes : 2);
}

// Returns the earliest start more than a second after the given time, looking at the current day
// and the next. With sessions at 09:00 and 20:00, a call at 50000 finds 3600 and 43200 already
// past and returns 90000, which is 09:00 of the next day. An empty day gives 1e300, which
// EndSession takes as the end of the run.
double SimBot::NextSessionStart(double after) const {
  double best = 1e300;
  const double day0 = std::floor(after / 86400.0);
  for (int d = 0; d < 2; ++d)
    for (const SimProfile::Session& s : profile_.day) {
      double at = (day0 + d) * 86400.0 + (s.startHour - kStartHour) * 3600.0;
      // Happens only on the first day, for an hour before 08:00: that hour comes round for the
      // first time on the following morning.
      if (at < 0) at += 86400.0;
      if (at > after + 1 && at < best) best = at;
    }
  return best;
}

// The names built here are those PacingGoals::Check looks up, so the two must stay in step.
void SimBot::PollMilestones(double now) {
  if (Core::Player == nullptr) return;
  const PlayerData& player = StateServices::Player();
  const double play = record_.playSeconds;
  const int session = record_.sessions;
  for (int id : player.PlanetsSave.collection)
    record_.Reach("creature_" + std::to_string(id), now, play, session);
  for (const auto& planet : player.PlanetsSave.planets) {
    if (!planet) continue;
    // An event planet yields its event and its creatures, but no planet_ or epoch_ name: those
    // stand for the normal content.
    if (planet->IsEvent()) {
      record_.Reach("event_" + std::to_string(planet->EventId()), now, play, session);
      for (int id : planet->collection)
        record_.Reach("creature_" + std::to_string(id), now, play, session);
      continue;
    }
    record_.Reach("planet_" + std::to_string(planet->planetId), now, play, session);
    for (int e : planet->epochs) record_.Reach("epoch_" + std::to_string(e), now, play, session);
  }
  for (int e : player.PlanetsSave.completedEvents)
    record_.Reach("event_" + std::to_string(e) + "_won", now, play, session);
}

// The next sample is scheduled first, so a call without a player does not lead to a new try on
// each frame.
void SimBot::Sample(double now) {
  nextSample_ = now + kSamplePeriod;
  if (Core::Player == nullptr) return;
  const PlayerData& player = StateServices::Player();
  SimRecord::Sample s;
  s.gameSeconds = now;
  s.soft = player.MoneySoft.ToString();
  s.hard = player.MoneyHard.ToString();
  // The board of an event planet earns the event's money: the coins per second are those of
  // the player's own planet, as they were when the player left it.
  PlanetSave* planet = Planet();
  if (!planet || !planet->IsEvent())
    lastIncome_ = GameManager::gameController().MoneySoftSpeed.ToString();
  s.income = lastIncome_;
  // Frame may sample and then end the session or the run with the same now. The second call would
  // add the same moment again, so it is dropped.
  if (!record_.timeline.empty() && record_.timeline.back().gameSeconds == now) return;
  record_.timeline.push_back(std::move(s));
}

// Safe to call again: a finished run stays as it was. The milestones and the sample are taken
// before done_ stops Frame from doing any more.
void SimBot::Finish(double now) {
  if (done_) return;
  PollMilestones(now);
  Sample(now);
  record_.gameSeconds = now;
  record_.finished = true;
  done_ = true;
  engine_.RequestQuit(0);
}

// --- acting ----------------------------------------------------------------------------------

bool SimBot::Act() {
  // The order below is the player's priority: open windows, the chest, monsters, travel, merges,
  // bubbles, purchases, extras. One act does one of them, and the result says whether it was
  // useful. Switched ends the act as not useful, and the work itself waits for the next act.
  bool useful = false;
  if (HandleWindows(useful)) return useful;
  UICore* ui = Core::UI;
  if (!ui || ui->state() != UIState::Game) {
    if (ui) ui->SetState(UIState::Game);
    return false;
  }
  if (ChestButton* chest = ui->game ? ui->game->chestButton : nullptr; chest && chest->active) {
    chest->OnTap();
    return true;
  }
  if (Step s = KillMonster(); s != Step::None) return s == Step::Useful;
  if (Step s = Travel(); s != Step::None) return s == Step::Useful;
  switch (Merge()) {
    case Step::Useful:
      ++record_.merges;
      // Noted right here because PollMilestones reads only what the save lists, and it looks for
      // no such event there.
      if (record_.merges == 1)
        record_.Reach("first_merge", GameSeconds(), record_.playSeconds, record_.sessions);
      return true;
    case Step::Switched:
      return false;
    case Step::None:
      break;
  }
  switch (OpenBubble()) {
    case Step::Useful:
      return true;
    case Step::Switched:
      return false;
    case Step::None:
      break;
  }
  if (Buy()) {
    ++record_.purchases;
    ++buysThisSession_;
    return true;
  }
  if (Extras()) return true;
  // The last resort. Act still returns false, so taps on creatures do not end an idle stretch.
  if (profile_.tapsCreatures) TapCreature();
  return false;
}

// Presses without asking whether the button can be pressed, so callers for whom that matters ask
// Pressable first. An ad is counted at the press, not when it has been shown.
void SimBot::Press(engine::Button* button, bool ad) {
  if (!button) return;
  button->Press();
  if (ad) ++record_.adsWatched;
}

// A null button is simply not pressable, which lets callers pass on the buttons of windows that do
// not exist.
bool SimBot::Pressable(const engine::Button* button) {
  return button && button->IsActiveAndEnabled() && button->IsInteractable();
}

bool SimBot::HandleWindows(bool& useful) {
  UICore* ui = Core::UI;
  if (!ui) return false;
  // The screens under the popups (the map, the shop) are closed once their popups are done.
  auto under = [ui](UIBase* w) {
    return w == static_cast<UIBase*>(ui->map) || w == static_cast<UIBase*>(ui->bank);
  };
  // The first pass takes the popups and the second the map and the shop. Closing the map first
  // would pull it away from under a popup opened from it, such as the missions.
  for (int pass = 0; pass < 2; ++pass)
    for (UIBase* w : ui->allUI) {
      if (!w || !w->Active() || under(w) != (pass == 1)) continue;
      // The board and the money bar are the game screen itself. Taking them for windows would
      // close them and keep Act from ever reaching the board.
      if (w == static_cast<UIBase*>(ui->game) || w == static_cast<UIBase*>(ui->moneyButtons))
        continue;
      if (HandleWindow(*w, useful)) return true;
    }
  return false;
}

// Windows that need more than one button have their own branch; the others go through the table of
// answers, and what is left is closed. A true result uses up the act, even when the bot only
// waited.
bool SimBot::HandleWindow(UIBase& window, bool& useful) {
  UICore& ui = *Core::UI;

  const bool ads = profile_.watchesAds;
  // Both sides are compared as UIBase pointers, since a window's own type may place that base at
  // another address. A window that does not exist matches nothing.
  auto is = [&](auto* w) { return w != nullptr && &window == static_cast<UIBase*>(w); };
  // Presses the first button that can be pressed; true when one was.
  auto first = [&](const std::vector<std::pair<engine::Button*, bool>>& buttons) {
    for (auto [b, ad] : buttons)
      if (Pressable(b) && (!ad || ads)) {
        Press(b, ad);
        return true;
      }
    return false;
  };
  if (is(ui.loader)) return true;
  if (is(ui.map)) return HandleMap(useful);
  if (is(ui.tapChallenge)) {
    // The race: taps on creatures, about four a second.
    TapCreature();
    TapCreature();
    useful = true;
    return true;
  }
  if (is(ui.nextEpochSelection)) {
    // Each choice takes the next branch in turn, so that every epoch is reached in time.
    UINextEpochChoose& w = *ui.nextEpochSelection;
    // The choices go 0, 1, 0, 1 over the whole run. When the wanted branch leaves nothing
    // selected, the first is taken, as OnOk needs a selection to confirm.
    w.Choose(epochChoices_ % 2);
    if (w.selection < 0) w.Choose(0);
    ++epochChoices_;
    w.OnOk();
    useful = true;
    return true;
  }
  if (is(ui.slots)) {
    UISlots& w = *ui.slots;
    if (!w.finished) return true;  // the reels turn
    // One spin per act: the branch comes back while the reels turn, then spins again, and closes
    // the machine once less than one spin is left.
    if (Core::Player && Core::Player->SpinsNumber >= 1) {
      w.spin();
      useful = true;
      return true;
    }
    w.Close();
    return true;
  }
  // Opening the list of missions is not counted as useful; starting one from it is. When the
  // button cannot be pressed, the window falls through to the closing at the end.
  if (is(ui.missionEmpty)) {
    if (first({{ui.missionEmpty->chooseBtn, false}})) return true;
  }
  if (is(ui.missionsList)) {
    for (MissionListItem* item : ui.missionsList->items)
      if (item && item->GetNode().ActiveInHierarchy() && Pressable(item->startBtn)) {
        Press(item->startBtn, false);
        useful = true;
        return true;
      }
  }
  if (is(ui.missionActive)) {
    if (first({{ui.missionActive->collectBtn, false}})) {
      useful = true;
      return true;
    }
    // The mission is still running, so its window is just put away and play goes on.
    window.Hide();
    return true;
  }
  // Each window's buttons in the order the player tries them: an ad button only for the player
  // who watches ads, a reward taken counts as useful, a notice closed or an offer turned down
  // does not.
  struct Choice {
    engine::Button* button;
    bool ad;
    bool useful;
  };
  struct Answer {
    UIBase* window;
    std::vector<Choice> choices;
  };
  // Built anew on each call, because the windows are read from the live UI. Where one is missing,
  // its buttons become null, which Pressable refuses, and its own null entry cannot equal the open
  // window.
  const Answer answers[] = {
      {ui.welcomeBack, {{ui.welcomeBack ? ui.welcomeBack->takeBtn : nullptr, false, true}}},
      {ui.moneyBox,
       {{ui.moneyBox ? ui.moneyBox->takeX2Btn : nullptr, true, true},
        {ui.moneyBox ? ui.moneyBox->takeBtn : nullptr, false, true}}},
      {ui.newCreature, {{ui.newCreature ? ui.newCreature->okBtn : nullptr, false, false}}},
      {ui.newEpoch, {{ui.newEpoch ? ui.newEpoch->okBtn : nullptr, false, false}}},
      {ui.noSpace, {{ui.noSpace ? ui.noSpace->okBtn : nullptr, false, false}}},
      {ui.chestOpen,
       {{ui.chestOpen ? ui.chestOpen->openAdsBtn : nullptr, true, true},
        {ui.chestOpen ? ui.chestOpen->openBtn : nullptr, false, true},
        {ui.chestOpen ? ui.chestOpen->closeBtn : nullptr, false, false}}},
      {ui.chestReward,
       {{ui.chestReward ? ui.chestReward->okBtn : nullptr, false, true},
        {ui.chestReward ? ui.chestReward->spinButton : nullptr, false, true}}},
      {ui.missionRewards,
       {{ui.missionRewards ? ui.missionRewards->collectBtn : nullptr, false, true}}},
      {ui.tapChallengeVictory,
       {{ui.tapChallengeVictory ? ui.tapChallengeVictory->takeMoreBtn : nullptr, true, true},
        {ui.tapChallengeVictory ? ui.tapChallengeVictory->takeBtn : nullptr, false, true}}},
      {ui.tapChallengeLost,
       {{ui.tapChallengeLost ? ui.tapChallengeLost->retryBtn : nullptr, true, true},
        {ui.tapChallengeLost ? ui.tapChallengeLost->takeBtn : nullptr, false, false}}},
      {ui.instertialRewardRandom,
       {{ui.instertialRewardRandom ? ui.instertialRewardRandom->claimBtn : nullptr, false, true},
        {ui.instertialRewardRandom ? ui.instertialRewardRandom->spinBtn : nullptr, false, true}}},
      {ui.instertialRewardChoose,
       {{ui.instertialRewardChoose ? ui.instertialRewardChoose->goldBtn : nullptr, false, true}}},
      {ui.adsEvolve, {{ui.adsEvolve ? ui.adsEvolve->evolveButton : nullptr, true, true}}},
      {ui.coinsBooster, {{ui.coinsBooster ? ui.coinsBooster->takeBtn : nullptr, true, true}}},
      {ui.gameEventWelcome,
       {{ui.gameEventWelcome ? ui.gameEventWelcome->startBtn : nullptr, false, true}}},
      {ui.gameEventVictory,
       {{ui.gameEventVictory ? ui.gameEventVictory->okBtn : nullptr, false, true}}},
      {ui.gameEventLost, {{ui.gameEventLost ? ui.gameEventLost->okBtn : nullptr, false, false}}},
      {ui.rateus, {{ui.rateus ? ui.rateus->okBtn : nullptr, false, false}}},
  };
  const std::string name = window.GetNode().Name();
  for (const Answer& a : answers)
    if (a.window == &window) {
      // The order in a row is the preference. In the money box, a player who watches ads presses
      // takeX2Btn when it is ready, while one who does not goes straight to takeBtn.
      for (const Choice& c : a.choices)
        if (Pressable(c.button) && (!c.ad || ads)) {
          Press(c.button, c.ad);
          useful = c.useful;
          // Forgets the wait, so that the window starts with a full one the next time it opens.
          waitingSince_.erase(name);
          return true;
        }
      // Its buttons come after its opening animation or its roulette: the player waits.
      auto [it, fresh] = waitingSince_.emplace(name, record_.playSeconds);
      // emplace keeps an earlier entry, so the stored value is the play time at which the window
      // was first found with nothing to press. First seen at 100, it is left open until 115, then
      // forgotten and closed below.
      if (fresh || record_.playSeconds - it->second < 15) return true;
      waitingSince_.erase(it);
      break;
    }
  // Anything else (or an offer the player turns down) is closed the way the back key would.
  if (unknownWindows_[name]++ == 0) engine::Log::Info("simulator: closing " + name);
  // Some windows may stay open after Hide; the back action is then the second way out. Without it
  // the same window would take up one act after another.
  window.Hide();
  if (window.Active()) ui.backAction();
  return true;
}

// Asks the view again after the request, since the selection may not have taken place. No
// animation is asked for with the zero duration.
bool SimBot::ShowEpoch(int epochId) {
  EpochsView* view = GameManager::gameView;
  if (!view) return false;
  if (view->selectedEpochId == epochId) return true;
  view->SelectEpoch(epochId, false, 0);
  return view->selectedEpochId == epochId;
}

// What the epoch offers now: a box to open or a pair that can merge (with room for what it
// makes), judged on the model so that epochs not shown count too.
bool SimBot::EpochHasWork(int epochId) const {
  PlanetSave* planet = Planet();
  EpochsController& model = GameManager::gameController();
  EpochController* epoch = model.GetEpoch(epochId);
  if (!planet || !epoch || !Unlocked(*planet, epochId)) return false;
  if (planet->creaturesInBox)
    for (int id : *planet->creaturesInBox)
      if (const EpochData* e = StateServices::Data().Epochs.FindByCreatureId(id);
          e && e->id == epochId)
        return true;
  // A merge needs two creatures of the same id, so they are counted first. With ids 4, 4 and 5,
  // only the creatures with id 4 go on to the plan.
  std::map<int, int> count;
  for (const auto& c : epoch->creatures)
    if (c) ++count[c->creatureId];
  for (const auto& c : epoch->creatures) {
    if (!c || count[c->creatureId] < 2) continue;
    const EpochsController::MergeOutcome plan = model.PlanMerge(*c);
    if (plan.kind == EpochsController::MergeOutcome::Kind::None) continue;
    // Room matters only when the merge makes a creature; the other kinds of outcome are accepted
    // without that test.
    if (plan.kind == EpochsController::MergeOutcome::Kind::Creature &&
        !model.EnoughSpaceForCreature(plan.creatureId, c->creatureId))
      continue;
    return true;
  }
  return false;
}

SimBot::Step SimBot::Merge() {
  EpochsView* view = GameManager::gameView;
  PlanetSave* planet = Planet();
  if (!view || !planet) return Step::None;
  EpochsController& model = GameManager::gameController();
  const int shownId = view->selectedEpochId;
  // The shown epoch comes first, which saves a swipe. The model may promise work that the views
  // cannot give yet, for example while a merge is still moving; the search then goes on to the
  // other epochs.
  if (EpochHasWork(shownId)) {
    EpochController* epoch = model.GetEpoch(shownId);
    // Merging is done by hand on the views, so only those on screen, of this epoch and not already
    // merging are candidates.
    std::vector<CreatureView*> shown;
    for (CreatureView* v : view->creatureViews)
      if (v && v->GetNode().ActiveInHierarchy() && v->creatureController &&
          v->creatureController->epoch == epoch && !v->isMerging())
        shown.push_back(v);
    // Boxes are opened before any pair is tried, one per act.
    for (CreatureView* v : shown)
      if (v->inBox) {
        v->click(false, v->GetNode().Position());
        return Step::Useful;
      }
    // The lowest pair first: it frees room soonest and climbs the line.
    auto rank = [](CreatureView* v) {
      // A creature without data is ranked by its id, so that the sort still has a key.
      const CreatureData* d = v->creatureController->creatureData;
      return d ? d->creatureRank : v->CreatureId();
    };
    std::stable_sort(shown.begin(), shown.end(),
                     [&](CreatureView* a, CreatureView* b) { return rank(a) < rank(b); });
    // Only neighbours are compared, which relies on the sort having brought equal creatures
    // together: ranks 3, 1, 2, 1 become 1, 1, 2, 3 and the pair is found at once. The bound is
    // written as i + 1 because size() - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
      if (shown[i + 1]->CreatureId() != shown[i]->CreatureId()) continue;
      const EpochsController::MergeOutcome plan = model.PlanMerge(*shown[i]->creatureController);
      if (plan.kind == EpochsController::MergeOutcome::Kind::None) continue;
      if (plan.kind == EpochsController::MergeOutcome::Kind::Creature &&
          !model.EnoughSpaceForCreature(plan.creatureId, shown[i]->CreatureId()))
        continue;
      // The view has the last word. When it refuses the merge, the search goes on with the next
      // pair.
      if (shown[i]->tryMerge(shown[i + 1])) return Step::Useful;
    }
  }
  // Another epoch has work: the player swipes there first.
  for (int e : planet->epochs)
    if (e != shownId && EpochHasWork(e)) {
      ShowEpoch(e);
      return Step::Switched;
    }
  return Step::None;
}

SimBot::Step SimBot::OpenBubble() {
  EpochsView* view = GameManager::gameView;
  if (!view) return Step::None;
  // Bubbles belong to one epoch, which need not be the shown one. Everything below, including the
  // test for room, is about that epoch.
  const int bubbleEpoch = EpochsController::BubbleEpochId();
  EpochController* epoch = GameManager::gameController().GetEpoch(bubbleEpoch);
  if (!epoch) return Step::None;
  if (epoch->bubblesNumber <= 0) {
    // On an event planet the bubbles wait as charges under the board's button.
    PlanetSave* planet = Planet();
    UIGame* game = Core::UI ? Core::UI->game : nullptr;
    if (planet && planet->IsEvent() && planet->GetBubbleCharges() >= 1 && game &&
        Pressable(game->eventBubbleButton) &&
        GameManager::gameController().EnoughSpaceInEpoch(bubbleEpoch)) {
      Press(game->eventBubbleButton, false);
      return Step::Useful;
    }
    return Step::None;
  }
  // A bubble can be tapped only on the board that shows it, so this act makes the swipe and a
  // later one the tap.
  if (view->selectedEpochId != bubbleEpoch) {
    ShowEpoch(bubbleEpoch);
    return Step::Switched;
  }
  for (BubbleView* b : view->bubbleViews)
    if (b && b->GetNode().ActiveInHierarchy() && b->state >= 2) {
      // One bubble per act, and only one whose view is active and whose state is at least 2. While
      // none is that far, the result is None and Act goes on to buying.
      b->_OnMouseDown(0);
      return Step::Useful;
    }
  return Step::None;
}

// Finds the best single purchase within the budget, makes it through the shop's buttons and
// returns true only for money really spent. When nothing was bought with soft money, it tries a
// booster.
bool SimBot::Buy() {
  // A negative limit means no limit; 0 means that this player does not buy.
  if (profile_.buysPerSession >= 0 && buysThisSession_ >= profile_.buysPerSession) return false;
  UICore* ui = Core::UI;
  PlanetSave* planet = Planet();
  if (!ui || !ui->game || !planet || !Core::Player) return false;
  PlayerData& player = *Core::Player;
  EpochsController& model = GameManager::gameController();
  if (planet->IsEvent()) {
    // The event's shop is the button under the board: a bubble for the event's money.
    UIBuyCreatureButton* buy = ui->game->buyCreaturesBtnSoft;
    auto* button = buy ? buy->GetNode().GetComponent<engine::Button>() : nullptr;
    if (!buy || !Pressable(button)) return false;
    auto price = buy->GetPrice();
    if (!price || !player.EnoughMoney(*price) ||
        !model.EnoughSpaceInEpoch(EpochsController::BubbleEpochId()))
      return false;
    Press(button, false);
    return true;
  }
  // The share is applied in whole hundredths, multiplied before it is divided, so that no fraction
  // is needed: a share of 0.25 of 1000 is 1000 * 25 / 100 = 250. A share of 1 or more takes the
  // whole sum.
  const BigInt budget = profile_.spendShare >= 1.0
                            ? player.MoneySoft
                            : player.MoneySoft *
                                  BigInt(static_cast<int64_t>(profile_.spendShare * 100)) /
                                  BigInt(100);
  // The cheapest (or the dearest) of what the player can pay: creatures of the shop and
  // upgrade steps.
  enum class What { None, Creature, Upgrade };
  What what = What::None;
  int creature = 0;
  UpgradeItem* upgrade = nullptr;
  BigInt best;
  auto consider = [&](const BigInt& price, What kind, int id, UpgradeItem* row) {
    if (price > budget) return;
    // Both comparisons are strict, so on equal prices the earlier offer stays, and creatures are
    // offered before upgrades. With a budget of 100 and prices of 30, 80 and 120, the usual player
    // takes 30 and one who buys the best takes 80.
    if (what != What::None && (profile_.buysBest ? !(best < price) : !(price < best))) return;
    what = kind;
    creature = id;
    upgrade = row;
    best = price;
  };
  if (ui->creatures)
    for (int id : planet->GetAvailableForPurchaseCreatures()) {
      Price p = planet->GetCreatureSoftPriceWithMultiplayer(id);
      // Offers at another kind of money are passed over, as the budget is in soft money. A
      // creature without room on its board is left out too.
      if (p.priceType == MoneyType::Soft && model.EnoughSpaceForCreature(id, 0))
        consider(p.priceValue, What::Creature, id, nullptr);
    }
  if (ui->upgrades)
    for (UpgradeItem* row : ui->upgrades->items) {
      if (!row || !row->upgradeData || !row->IsUnlocked()) continue;
      UpgradeProgressData& progress = planet->GetUpgradeProgress(row->ProgressType());
      // A step that is still under way blocks the row until it is done.
      if (progress.IsUpgradeInProgress()) continue;
      const auto& steps = row->upgradeData->steps;
      const int real = progress.RealUpgradeIndex();
      // real + 1 is the step to buy next. With five steps and a real index of 4 there is no step
      // 5, so the row is finished.
      if (real + 1 >= static_cast<int>(steps.size())) continue;
      const UpgradeStep& next = steps[static_cast<size_t>(real + 1)];
      if (!next.ConditionsOkay(UpgradeItem::ConditionContext())) continue;
      const PlanetData* pd = StateServices::Data().Planets.FindPlanet(planet->planetId);
      // The price depends on the planet's own factor; without data for the planet the plain price
      // is used.
      const Price p = next.GetPrice(pd ? pd->pricesFactorSoft : BigInt(1));
      if (p.priceType == MoneyType::Soft) consider(p.priceValue, What::Upgrade, 0, row);
    }
  // Kept so that success can be read from the money itself: a press may be refused without any
  // sign.
  const BigInt before = player.MoneySoft;
  if (what == What::Creature) {
    auto it = ui->creatures->itemsByCreature.find(creature);
    // The shop may have no row for the creature; nothing has been opened yet at this point, so the
    // act can simply give up the purchase.
    if (it == ui->creatures->itemsByCreature.end()) return false;
    Press(ui->game->creaturesBtn, false);
    // Pressing the button may not have opened the window, so it is shown directly in that case.
    // The upgrades below are handled in the same way.
    if (!static_cast<UIBase*>(ui->creatures)->Active()) static_cast<UIBase*>(ui->creatures)->Show();
    Press(it->second->softBtn, false);
    static_cast<UIBase*>(ui->creatures)->Hide();
  } else if (what == What::Upgrade) {
    Press(ui->game->upgradesBtn, false);
    if (!ui->upgrades->Active()) ui->upgrades->Show();
    // The row is brought up to date before the press, so that its button acts on the current
    // state.
    upgrade->UpdateUI();
    Press(upgrade->purchaseSoftBtn, false);
    ui->upgrades->Hide();
  }
  if (player.MoneySoft < before) return true;
  return BuyBooster();
}

// Tries the boosters in the order income, bubble time, discount, and skips a kind that is already
// running. The first one that can be paid ends the search, whether or not the purchase goes
// through.
bool SimBot::BuyBooster() {
  UICore* ui = Core::UI;
  if (!ui || !ui->bank || !ui->game || !Core::Player || !StateServices::HasData()) return false;
  BoostersManager& boosters = StateServices::Boosters();
  struct Offer {
    BoosterType type;
    bool running;
    BoosterItemUI* row;
  };
  const Offer offers[] = {
      {BoosterType::Income, boosters.IsIncomeActive || boosters.IsIncome2Active,
       &ui->bank->incomeBoosterBtn},
      {BoosterType::BubbleTime, boosters.IsBubbleActive, &ui->bank->bubbleBoosterBtn},
      {BoosterType::CreaturesDiscount, boosters.IsCreaturesDiscountActive,
       &ui->bank->discountBoosterBtn}};
  for (const Offer& o : offers) {
    if (o.running) continue;
    for (const BoosterData& b : StateServices::Data().AppStore.boosters)
      if (b.boosterType == o.type && Core::Player->EnoughMoney(b.price)) {
        const BigInt gems = Core::Player->MoneyHard;
        Press(ui->game->boostersBtn, false);
        Press(o.row->btn, false);
        // Leaves the shop before the result is read, so that the next act finds the board and not
        // an open shop.
        ui->SetState(UIState::Game);
        return Core::Player->MoneyHard < gems;
      }
  }
  return false;
}

SimBot::Step SimBot::KillMonster() {
  EpochsView* view = GameManager::gameView;
  PlanetSave* planet = Planet();
  if (!view || !planet) return Step::None;
  for (KillableView* v : view->killableCreatureViews)
    if (v && v->GetNode().ActiveInHierarchy() && v->interactable) {
      // A few taps a second, as a finger would.
      v->click(false, v->GetNode().Position());
      v->click(false, v->GetNode().Position());
      return Step::Useful;
    }
  // Monsters in an epoch not shown: the player swipes there.
  EpochsController& model = GameManager::gameController();
  for (int e : planet->epochs)
    if (EpochController* epoch = model.GetEpoch(e);
        epoch && e != view->selectedEpochId && !epoch->killableCreatures.empty()) {
      // Only epochs other than the shown one are considered, since a switch to the shown one would
      // use up acts without any change.
      ShowEpoch(e);
      return Step::Switched;
    }
  return Step::None;
}

// What is left when the board offers nothing. Several branches only open a window and return
// false; HandleWindows takes it from there in the next act.
bool SimBot::Extras() {
  UICore* ui = Core::UI;
  if (!ui || !ui->game || !Core::Player) return false;
  if (Core::Player->SpinsNumber >= 1 && Pressable(ui->game->slotsBtn)) {
    Press(ui->game->slotsBtn, false);
    return true;
  }
  if (profile_.watchesAds && ui->game->coinsBoosterButton) {
    auto* button = ui->game->coinsBoosterButton->GetNode().GetComponent<engine::Button>();
    if (Pressable(button)) {
      Press(button, false);
      return false;  // the offer's window does the watching
    }
  }
  // The minute is counted only from an ad that was really watched. After a search that found none,
  // the next act may look again.
  if (profile_.watchesAds && record_.playSeconds >= nextAdOffer_ && WatchOfferedAd()) {
    nextAdOffer_ = record_.playSeconds + 60;
    return true;
  }
  // The missions, from the map, every few minutes of play.
  if (record_.playSeconds >= nextMissionLook_ && ui->map && Pressable(ui->game->mapBtn)) {
    // Set before the map opens, so that a look that finds no mission is not repeated for five
    // minutes of play.
    nextMissionLook_ = record_.playSeconds + 300;
    Press(ui->game->mapBtn, false);
    if (Pressable(ui->map->missionsBtn)) Press(ui->map->missionsBtn, false);
    return false;
  }
  return false;
}

// The ads the screens offer besides the windows' ones, a minute of play apart: gems in the
// shop, a creature of the creature shop, a step of an upgrade made shorter, spins.
bool SimBot::WatchOfferedAd() {
  // Relies on Extras having tested the UI, its game screen and the player. Each place is opened,
  // tried and closed again, and done skips the places after the first ad watched. Event planets
  // are left out.
  UICore& ui = *Core::UI;
  PlanetSave* planet = Planet();
  if (!planet || planet->IsEvent()) return false;
  auto watched = [&](engine::Button* button) {
    if (!Pressable(button)) return false;
    Press(button, true);
    return true;
  };
  bool done = false;
  if (ui.bank && Pressable(ui.game->boostersBtn)) {
    Press(ui.game->boostersBtn, false);
    done = watched(ui.bank->hardAdsBtn);
    ui.SetState(UIState::Game);
  }
  if (!done && ui.creatures && Pressable(ui.game->creaturesBtn)) {
    Press(ui.game->creaturesBtn, false);
    // Goes from the end of the list to its start, so that the last creature on offer is tried
    // first, and passes over one whose epoch has no room.
    for (auto it = ui.creatures->items.rbegin(); !done && it != ui.creatures->items.rend(); ++it)
      if ((*it)->GetNode().ActiveSelf() &&
          GameManager::gameController().EnoughSpaceInEpoch(
              StateServices::Data().Epochs.GetByCreatureId((*it)->creatureData->id).id))
        done = watched((*it)->adsBtn);
    static_cast<UIBase*>(ui.creatures)->Hide();
  }
  if (!done && ui.upgrades && Pressable(ui.game->upgradesBtn)) {
    Press(ui.game->upgradesBtn, false);
    for (UpgradeItem* row : ui.upgrades->items)
      if (!done && row && row->GetNode().ActiveSelf()) {
        row->UpdateUI();
        done = watched(row->skipAdsBtn);
      }
    ui.upgrades->Hide();
  }
  // Spins are wanted only when none are left; with one in hand, Extras would have opened the
  // machine already.
  if (!done && ui.slots && Core::Player->SpinsNumber == 0 && Pressable(ui.game->slotsBtn)) {
    Press(ui.game->slotsBtn, false);
    done = watched(ui.slots->adsBtn);  // the machine stays open and spins them next
  }
  return done;
}

// Travel: to a new planet when the player can pay it, to the event while it runs (until it
// offers nothing for a minute, or for twenty minutes at most; again after five), and back. The map
// opens with one tap; its planet is tapped in the next act (HandleMap).
SimBot::Step SimBot::Travel() {
  UICore* ui = Core::UI;
  PlanetSave* planet = Planet();
  if (!ui || !ui->map || !ui->game || !planet || !Core::Player || !StateServices::HasData())
    return Step::None;
  PlayerData& player = *Core::Player;
  const GameData& data = StateServices::Data();
  // Notes the target for HandleMap and opens the map. When the map does not open, the result is
  // None, so the act is not lost and goes on to merges.
  auto openMap = [&](int target) {
    travelTo_ = target;
    Button* map = planet->IsEvent() ? ui->game->eventMapBtn : ui->game->mapBtn;
    if (Pressable(map)) Press(map, false);
    return ui->state() == UIState::Map ? Step::Switched : Step::None;
  };
  if (planet->IsEvent()) {
    // A won event holds the player no longer, whatever time is left.
    const bool won = std::find(player.PlanetsSave.completedEvents.begin(),
                               player.PlanetsSave.completedEvents.end(),
                               planet->EventId()) != player.PlanetsSave.completedEvents.end();
    // Home before the session ends, so that the time away earns on the player's planet.
    const bool ending = GameSeconds() > sessionEnd_ - 20;
    // The visit goes on only while all four hold: not won, more than 20 seconds of the session
    // left, less than 60 seconds of play since the last useful act, and less than 1200 since the
    // trip began.
    if (!won && !ending && record_.playSeconds - idleFromPlay_ < 60 &&
        record_.playSeconds - eventArrival_ < 1200)
      return Step::None;
    PlanetSave* home = player.PlanetsSave.LastNotEventPlanet();
    if (!home) return Step::None;
    nextEventVisit_ = record_.playSeconds + 300;
    return openMap(home->planetId);
  }
  // The next planet, once it can be paid (and, for some players, once this one is finished).
  const bool finished = std::any_of(planet->epochs.begin(), planet->epochs.end(), [&](int e) {
    const EpochData* epoch = data.Epochs.FindById(e);
    return epoch && !epoch->isEvent && epoch->nextEpochs.empty();
  });
  for (const PlanetData& p : data.Planets.planets) {
    if (profile_.finishesPlanets && !finished) break;
    if (p.isEvent || player.PlanetsSave.HasPlanet(p.id)) continue;
    // Planets are taken in the order of the content, and the first one that is too dear ends the
    // search. With 200 in hand and prices of 500 and then 100, the player saves for the first and
    // does not skip ahead.
    if (!player.EnoughMoney(data.Planets.GetPrice(p))) break;
    return openMap(p.id);
  }
  // The event, while it runs and is not won.
  GameEventPlanetButton* event = ui->map->startEventButton;
  // At least a minute of the session must be left; with 20 seconds kept for the way home, a later
  // trip would hardly be worth it.
  if (event && record_.playSeconds >= nextEventVisit_ && GameSeconds() < sessionEnd_ - 60 &&
      !event->IsLocked() && !event->IsCompleted()) {
    const GameEventTimer* timer = player.PlanetsSave.GetTimerByEventId(event->eventId);
    // A timer entry that has no timer or has run out means no visit. An event without any entry is
    // still allowed.
    if (timer && (!timer->timer || timer->timer->IsFinished())) return Step::None;
    // Holds off another try for a minute in case the trip does not come about. Leaving the event
    // later replaces this with five minutes.
    nextEventVisit_ = record_.playSeconds + 60;
    eventArrival_ = record_.playSeconds;
    return openMap(event->planetId);
  }
  return Step::None;
}

bool SimBot::HandleMap(bool& useful) {
  UICore& ui = *Core::UI;
  UIMap& map = *ui.map;
  PlayerData& player = *Core::Player;
  const int target = travelTo_;
  // Cleared before anything is pressed, so a target that cannot be reached is tried once and the
  // next call closes the map. Otherwise the bot could stay on the map for good.
  travelTo_ = 0;
  if (target != 0 && map.startEventButton && map.startEventButton->planetId == target) {
    map.startEventButton->UpdateUI();
    if (Pressable(map.startEventButton->btn)) {
      Press(map.startEventButton->btn, false);
      return true;
    }
  } else if (target != 0) {
    for (PlanetBtn* item : map.planetItems)
      if (item && item->planetId == target && Pressable(item->btn)) {
        const bool owned = player.PlanetsSave.HasPlanet(target);
        Press(item->btn, false);  // buys it, or goes there
        // The first tap may only have bought the planet. The target is then set again and the map
        // left open, so that the next act taps the same planet to travel there.
        if (!owned && player.PlanetsSave.HasPlanet(target)) {
          useful = true;
          travelTo_ = target;  // and the next tap goes there
        }
        return true;
      }
  }
  // Reached without a target, as when the map was opened for the missions, or when the target
  // could not be pressed. Setting the state is the way out when the close button does not work.
  if (Pressable(map.closeBtn))
    Press(map.closeBtn, false);
  else
    ui.SetState(UIState::Game);
  return true;
}

// Taps the first creature that is on screen, out of its box and not merging. False means that
// there was none; the callers here do not need to know.
bool SimBot::TapCreature() {
  EpochsView* view = GameManager::gameView;
  if (!view) return false;
  for (CreatureView* v : view->creatureViews)
    if (v && v->GetNode().ActiveInHierarchy() && !v->inBox && !v->isMerging()) {
      v->click(false, v->GetNode().Position());
      return true;
    }
  return false;
}
