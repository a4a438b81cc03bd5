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
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIChestReward.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIGame.h"
#include "game/ui/UILoader.h"
#include "game/ui/UIMissionRewards.h"
#include "game/ui/UIMoneyBox.h"
#include "game/ui/UIMoneyButtons.h"
#include "game/ui/UINewEpoch.h"
#include "game/ui/UINextEpochChoose.h"
#include "game/ui/UIVipDailyReward.h"
#include "game/ui/UIWelcomeBack.h"

namespace {

constexpr double kStartHour = 8;  // the first start is at 08:00 of the virtual start date

PlanetSave* Planet() {
  if (Core::Player == nullptr) return nullptr;
  return Core::Player->PlanetsSave.CurrentPlanet();
}

bool Unlocked(const PlanetSave& planet, int epochId) {
  return std::find(planet.epochs.begin(), planet.epochs.end(), epochId) != planet.epochs.end();
}

// The buttons under a node that a finger could press now, in tree order.
void PressableButtons(engine::Node& node, std::vector<engine::Button*>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (auto* b = node.GetComponent<engine::Button>())
    if (b->IsActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
  for (size_t i = 0; i < node.ChildCount(); ++i) PressableButtons(*node.Child(i), out);
}

}  // namespace

SimBot::SimBot(engine::Engine& engine, SimProfile profile, double hours, int64_t startTicks)
    : engine_(engine),
      profile_(std::move(profile)),
      endSeconds_(hours * 3600),
      startTicks_(startTicks) {
  record_.profile = profile_.name;
}

double SimBot::GameSeconds() const {
  return static_cast<double>(engine::DeviceClock::UtcNowTicks() - startTicks_) /
         static_cast<double>(engine::DeviceClock::kTicksPerSecond);
}

bool SimBot::GameReady() const {
  return Core::UI != nullptr && Core::UI->state() != UIState::Loading &&
         GameManager::gameView != nullptr && GameManager::instance != nullptr &&
         Core::Player != nullptr && Planet() != nullptr;
}

void SimBot::Frame() {
  engine::Time::SetTargetFrameRate(kFramesPerSecond);
  if (done_) return;
  const double now = GameSeconds();
  if (!ready_) {
    if (!GameReady()) {
      if (now > 120) {
        engine::Log::Error("simulator: the game did not reach its board in two minutes");
        done_ = true;
        engine_.RequestQuit(1);
      }
      return;
    }
    ready_ = true;
    BeginSession(now, profile_.firstSessionMinutes);
  }
  if (inSession_) record_.playSeconds += engine::Time::UnscaledDeltaTime();
  if (++framesToPoll_ >= 5) {
    framesToPoll_ = 0;
    PollMilestones(now);
  }
  if (now >= nextSample_) Sample(now);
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
  bool waiting = false;
  if (Act(waiting)) Useful(now);
}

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
  nextAct_ = now + 2;  // the game shows its welcome windows first
  lastUseful_ = now;
  idleFromPlay_ = record_.playSeconds;
  buysThisSession_ = 0;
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
  Sample(now);
  inSession_ = false;
  const double next = NextSessionStart(now);
  if (next >= endSeconds_) {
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
  const double secondOfDay = std::fmod(next, 86400.0);
  for (const SimProfile::Session& s : profile_.day)
    if (std::abs((s.startHour - kStartHour) * 3600 - secondOfDay) < 1 ||
        std::abs((s.startHour - kStartHour + 24) * 3600 - secondOfDay) < 1)
      minutes = s.minutes;
  BeginSession(GameSeconds(), minutes > 0 ? minutes : 2);
}

double SimBot::NextSessionStart(double after) const {
  double best = 1e300;
  const double day0 = std::floor(after / 86400.0);
  for (int d = 0; d < 2; ++d)
    for (const SimProfile::Session& s : profile_.day) {
      double at = (day0 + d) * 86400.0 + (s.startHour - kStartHour) * 3600.0;
      if (at < 0) at += 86400.0;
      if (at > after + 1 && at < best) best = at;
    }
  return best;
}

void SimBot::PollMilestones(double now) {
  if (Core::Player == nullptr) return;
  const PlayerData& player = StateServices::Player();
  const double play = record_.playSeconds;
  const int session = record_.sessions;
  for (int id : player.PlanetsSave.collection)
    record_.Reach("creature_" + std::to_string(id), now, play, session);
  for (const auto& planet : player.PlanetsSave.planets) {
    if (!planet) continue;
    if (planet->IsEvent()) {
      record_.Reach("event_" + std::to_string(planet->EventId()), now, play, session);
      continue;
    }
    record_.Reach("planet_" + std::to_string(planet->planetId), now, play, session);
    for (int e : planet->epochs) record_.Reach("epoch_" + std::to_string(e), now, play, session);
  }
  for (int e : player.PlanetsSave.completedEvents)
    record_.Reach("event_" + std::to_string(e) + "_won", now, play, session);
}

void SimBot::Sample(double now) {
  nextSample_ = now + kSamplePeriod;
  if (Core::Player == nullptr) return;
  const PlayerData& player = StateServices::Player();
  SimRecord::Sample s;
  s.gameSeconds = now;
  s.soft = player.MoneySoft.ToString();
  s.hard = player.MoneyHard.ToString();
  s.income = GameManager::gameController().MoneySoftSpeed.ToString();
  if (!record_.timeline.empty() && record_.timeline.back().gameSeconds == now) return;
  record_.timeline.push_back(std::move(s));
}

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

bool SimBot::Act(bool& waiting) {
  bool useful = false;
  if (HandleWindows(useful)) {
    waiting = true;
    return useful;
  }
  if (Merge()) {
    ++record_.merges;
    if (record_.merges == 1)
      record_.Reach("first_merge", GameSeconds(), record_.playSeconds, record_.sessions);
    return true;
  }
  if (OpenBubble()) return true;
  if (Buy()) {
    ++record_.purchases;
    ++buysThisSession_;
    return true;
  }
  if (profile_.tapsCreatures) TapCreature();
  return false;
}

bool SimBot::HandleWindows(bool& useful) {
  UICore* ui = Core::UI;
  if (!ui) return false;
  // The windows the player answers first: what the last merge or the return brought.
  if (ui->nextEpochSelection && ui->nextEpochSelection->Active()) {
    UINextEpochChoose& w = *ui->nextEpochSelection;
    // Each choice takes the next branch in turn, so that every epoch is reached in time.
    w.Choose(epochChoices_ % 2);
    if (w.selection < 0) w.Choose(0);
    ++epochChoices_;
    w.OnOk();
    useful = true;
    return true;
  }
  for (UIBase* w : ui->allUI) {
    if (!w || !w->Active()) continue;
    if (w == static_cast<UIBase*>(ui->game) || w == static_cast<UIBase*>(ui->moneyButtons))
      continue;
    if (HandleWindow(*w, useful)) return true;
  }
  return false;
}

bool SimBot::HandleWindow(UIBase& window, bool& useful) {
  UICore& ui = *Core::UI;
  // The screens the player keeps open for a while are closed by the acts that opened them.
  if (&window == static_cast<UIBase*>(ui.loader)) return true;
  // Rewards: taken doubled for an ad by the player who watches them, plain otherwise.
  static const std::vector<std::string> kAdFirst = {
      "TakeX2", "X2",  "Ads", "AdsButton", "Watch",    "Take", "Collect",
      "Claim",  "Get", "Ok",  "OK",        "Continue", "Close"};
  static const std::vector<std::string> kPlain = {"Take", "Collect",  "Claim", "Get",   "Ok",
                                                  "OK",   "Continue", "No",    "Later", "Close"};
  const auto& names = profile_.watchesAds ? kAdFirst : kPlain;
  const bool reward = &window == static_cast<UIBase*>(ui.welcomeBack) ||
                      &window == static_cast<UIBase*>(ui.moneyBox) ||
                      &window == static_cast<UIBase*>(ui.vipDailyReward) ||
                      &window == static_cast<UIBase*>(ui.chestReward) ||
                      &window == static_cast<UIBase*>(ui.missionRewards);
  if (PressPreferred(window.GetNode(), names)) {
    useful = reward;
    return true;
  }
  // A window with nothing to press: closed the way the back key would.
  const std::string name = window.GetNode().Name();
  if (unknownWindows_[name]++ == 0)
    engine::Log::Info("simulator: closing " + name + " with the back key");
  window.Hide();
  return true;
}

bool SimBot::PressPreferred(engine::Node& root, const std::vector<std::string>& names) {
  std::vector<engine::Button*> buttons;
  PressableButtons(root, buttons);
  if (buttons.empty()) return false;
  for (const std::string& n : names)
    for (engine::Button* b : buttons)
      if (b->GetNode().Name() == n) {
        b->Press();
        return true;
      }
  return false;
}

bool SimBot::ShowEpoch(int epochId) {
  EpochsView* view = GameManager::gameView;
  if (!view) return false;
  if (view->selectedEpochId == epochId) return true;
  view->SelectEpoch(epochId, false, 0);
  return view->selectedEpochId == epochId;
}

bool SimBot::Merge() {
  EpochsView* view = GameManager::gameView;
  PlanetSave* planet = Planet();
  if (!view || !planet) return false;
  EpochsController& model = GameManager::gameController();
  // The shown epoch first, then the others in order: a box to open or a pair to merge.
  std::vector<int> order = {view->selectedEpochId};
  for (int e : planet->epochs)
    if (e != view->selectedEpochId) order.push_back(e);
  for (int epochId : order) {
    EpochController* epoch = model.GetEpoch(epochId);
    if (!epoch || !Unlocked(*planet, epochId)) continue;
    std::map<int, int> count;
    for (const auto& c : epoch->creatures)
      if (c) ++count[c->creatureId];
    bool candidate = false;
    for (const auto& c : epoch->creatures)
      if (c && count[c->creatureId] >= 2 &&
          model.PlanMerge(*c).kind != EpochsController::MergeOutcome::Kind::None)
        candidate = true;
    const bool boxes = planet->creaturesInBox && !planet->creaturesInBox->empty();
    if (!candidate && !boxes) continue;
    if (epochId != view->selectedEpochId) {
      if (!candidate) continue;
      ShowEpoch(epochId);
      return false;  // the next act sees the epoch's creatures
    }
    std::vector<CreatureView*> shown;
    for (CreatureView* v : view->creatureViews)
      if (v && v->GetNode().ActiveInHierarchy() && v->creatureController &&
          v->creatureController->epoch == epoch && !v->isMerging())
        shown.push_back(v);
    for (CreatureView* v : shown)
      if (v->inBox) {
        v->click(false, v->GetNode().Position());
        return true;
      }
    // The lowest pair first: it frees room soonest and climbs the line.
    std::sort(shown.begin(), shown.end(), [](CreatureView* a, CreatureView* b) {
      return a->creatureController->creatureData && b->creatureController->creatureData
                 ? a->creatureController->creatureData->creatureRank <
                       b->creatureController->creatureData->creatureRank
                 : a->CreatureId() < b->CreatureId();
    });
    for (size_t i = 0; i + 1 < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        if (shown[i]->CreatureId() == shown[j]->CreatureId() &&
            model.PlanMerge(*shown[i]->creatureController).kind !=
                EpochsController::MergeOutcome::Kind::None) {
          if (shown[i]->tryMerge(shown[j])) return true;
        }
  }
  return false;
}

bool SimBot::OpenBubble() {
  EpochsView* view = GameManager::gameView;
  if (!view) return false;
  const int bubbleEpoch = EpochsController::BubbleEpochId();
  EpochController* epoch = GameManager::gameController().GetEpoch(bubbleEpoch);
  if (!epoch || epoch->bubblesNumber <= 0) return false;
  if (view->selectedEpochId != bubbleEpoch) {
    ShowEpoch(bubbleEpoch);
    return false;
  }
  for (BubbleView* b : view->bubbleViews)
    if (b && b->GetNode().ActiveInHierarchy() && b->state >= 2) {
      b->_OnMouseDown(0);
      return true;
    }
  return false;
}

bool SimBot::Buy() {
  if (profile_.buysPerSession >= 0 && buysThisSession_ >= profile_.buysPerSession) return false;
  UICore* ui = Core::UI;
  PlanetSave* planet = Planet();
  if (!ui || !ui->creatures || !planet) return false;
  PlayerData& player = StateServices::Player();
  EpochsController& model = GameManager::gameController();
  const BigInt budget = profile_.spendShare >= 1.0
                            ? player.MoneySoft
                            : player.MoneySoft *
                                  BigInt(static_cast<int64_t>(profile_.spendShare * 100)) /
                                  BigInt(100);
  int bestId = 0;
  BigInt best;
  for (int id : planet->GetAvailableForPurchaseCreatures()) {
    Price p = planet->GetCreatureSoftPriceWithMultiplayer(id);
    if (p.priceType != MoneyType::Soft || p.priceValue > budget) continue;
    if (!model.EnoughSpaceForCreature(id, 0)) continue;
    if (bestId == 0 || p.priceValue < best) {
      bestId = id;
      best = p.priceValue;
    }
  }
  if (bestId == 0) return false;
  auto it = ui->creatures->itemsByCreature.find(bestId);
  if (it == ui->creatures->itemsByCreature.end() || !it->second->softBtn) return false;
  const BigInt before = player.MoneySoft;
  static_cast<UIBase*>(ui->creatures)->Show();
  it->second->softBtn->Press();
  static_cast<UIBase*>(ui->creatures)->Hide();
  return player.MoneySoft < before;
}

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
