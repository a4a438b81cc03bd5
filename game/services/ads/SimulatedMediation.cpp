/*
 * Simulates an ad service on its own clock, which moves only in Update. Init, loads, failed
 * playback and late rewards are queued through Later and run when their time comes, while an ad on
 * screen lives in shown_ and ages with each Update. For each ad kind a load must finish before a
 * show can succeed, and one ad at most is on screen. Outcomes come from the queues filled by
 * ForceNext or, when those are empty, from random draws against the configured rates.
 */
#include "game/services/ads/SimulatedMediation.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace {

// The codes a mediation service answers with; the game only passes them on.
constexpr int kNotInitialised = 508;
constexpr int kNoFill = 509;
constexpr int kNetworkFailure = 520;
constexpr int kShowFailure = 1022;
constexpr int kNothingLoaded = 1023;

// A missing key or a value that is not a number leaves the default in place.
template <class T>
void ReadNumber(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_number()) out = it->get<T>();
}

const char* KindName(SimulatedMediation::Kind kind) {
  return kind == SimulatedMediation::Kind::Rewarded ? "rewarded" : "interstitial";
}

}  // namespace

std::optional<SimulatedMediationSettings> SimulatedMediationSettings::Parse(const std::string& text,
                                                                            std::string& error) {
  // With exceptions switched off, malformed text gives a discarded value, which the next check
  // turns into an error message.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "it is not a JSON object";
    return std::nullopt;
  }
  SimulatedMediationSettings s;
  auto seed = j.find("seed");
  // A negative or fractional seed is ignored and the default stays.
  if (seed != j.end() && seed->is_number_unsigned()) s.seed = seed->get<uint64_t>();
  ReadNumber(j, "initSeconds", s.initSeconds);
  ReadNumber(j, "loadSecondsMin", s.loadSecondsMin);
  ReadNumber(j, "loadSecondsMax", s.loadSecondsMax);
  ReadNumber(j, "fillRate", s.fillRate);
  ReadNumber(j, "loadFailRate", s.loadFailRate);
  ReadNumber(j, "showFailRate", s.showFailRate);
  ReadNumber(j, "skipRate", s.skipRate);
  ReadNumber(j, "clickRate", s.clickRate);
  ReadNumber(j, "lateRewardRate", s.lateRewardRate);
  ReadNumber(j, "duplicateRewardRate", s.duplicateRewardRate);
  ReadNumber(j, "rewardedSeconds", s.rewardedSeconds);
  ReadNumber(j, "interstitialSeconds", s.interstitialSeconds);
  ReadNumber(j, "interstitialCloseAfter", s.interstitialCloseAfter);
  ReadNumber(j, "lateRewardDelay", s.lateRewardDelay);
  ReadNumber(j, "rewardAmount", s.rewardAmount);
  auto autoClose = j.find("autoClose");
  if (autoClose != j.end() && autoClose->is_boolean()) s.autoClose = autoClose->get<bool>();
  auto name = j.find("rewardName");
  if (name != j.end() && name->is_string()) s.rewardName = name->get<std::string>();
  // Nonsense that would stall or break the service falls back to sane values.
  auto rate = [](float& r) { r = std::clamp(r, 0.0f, 1.0f); };
  for (float* r : {&s.fillRate, &s.loadFailRate, &s.showFailRate, &s.skipRate, &s.clickRate,
                   &s.lateRewardRate, &s.duplicateRewardRate})
    rate(*r);
  auto seconds = [](float& v, float lo, float hi) {
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(v >= lo)) v = lo;
    if (v > hi) v = hi;
  };
  seconds(s.initSeconds, 0, 60);
  seconds(s.loadSecondsMin, 0, 60);
  // The upper bound is checked against the already corrected lower one, so 5 and 2 become 5 and 5.
  seconds(s.loadSecondsMax, s.loadSecondsMin, 60);
  seconds(s.rewardedSeconds, 1, 120);
  seconds(s.interstitialSeconds, 1, 120);
  // This needs interstitialSeconds corrected first, and keeps the close moment within the ad's
  // length.
  seconds(s.interstitialCloseAfter, 0, s.interstitialSeconds);
  seconds(s.lateRewardDelay, 0, 10);
  return s;
}

std::optional<SimulatedMediation::Outcome> SimulatedMediation::OutcomeNamed(
    const std::string& name) {
  static const std::pair<const char*, Outcome> kNames[] = {
      {"fill", Outcome::Fill},
      {"nofill", Outcome::NoFill},
      {"loadfail", Outcome::LoadFail},
      {"showfail", Outcome::ShowFail},
      {"watch", Outcome::Watch},
      {"skip", Outcome::Skip},
      {"click", Outcome::Click},
      {"late-reward", Outcome::LateReward},
      {"duplicate-reward", Outcome::DuplicateReward},
  };
  for (auto& [n, o] : kNames)
    if (name == n) return o;
  return std::nullopt;
}

std::optional<SimulatedMediation::Kind> SimulatedMediation::KindNamed(const std::string& name) {
  if (name == "rewarded") return Kind::Rewarded;
  if (name == "interstitial") return Kind::Interstitial;
  return std::nullopt;
}

SimulatedMediation::SimulatedMediation(SimulatedMediationSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

float SimulatedMediation::Uniform() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

// A rate of 0 draws no number, so it does not advance the random sequence.
bool SimulatedMediation::Chance(float rate) {
  return rate > 0 && Uniform() < rate;
}

void SimulatedMediation::Later(float seconds, std::function<void()> action) {
  // Nothing runs here, even with a delay of 0. The running number keeps actions with the same due
  // time in the order they were queued.
  pending_.push_back({now_ + seconds, order_++, std::move(action)});
}

void SimulatedMediation::SetInitCompletedHandler(std::function<void()> handler) {
  initHandler_ = std::move(handler);
}

void SimulatedMediation::Init(const std::string& appKey) {
  // A second Init is ignored, so the completed handler runs once.
  if (initStarted_) return;
  initStarted_ = true;
  engine::Log::Info(std::string("[Ads] simulated mediation starting") +
                    (appKey.empty() ? " without an application key" : ""));
  Later(settings_.initSeconds, [this] {
    started_ = true;
    engine::Log::Info("[Ads] simulated mediation started");
    // The handler is read when the start completes, so one set after Init still gets called.
    if (initHandler_) initHandler_();
  });
}

void SimulatedMediation::ForceNext(Kind kind, Outcome outcome) {
  KindState& s = State(kind);
  // Load and show outcomes wait in separate queues, so a forced skip stays queued until the next
  // show that gets as far as drawing an outcome.
  const bool forLoad =
      outcome == Outcome::Fill || outcome == Outcome::NoFill || outcome == Outcome::LoadFail;
  (forLoad ? s.forcedLoad : s.forcedShow).push_back(outcome);
}

void SimulatedMediation::Load(Kind kind) {
  KindState& s = State(kind);
  // Each kind has at most one ad loaded or loading; a further request is dropped without an
  // answer.
  if (s.ready || s.loading) return;
  s.loading = true;
  // A range of 1 to 3 seconds and a draw of 0.5 give 2 seconds.
  const float latency =
      settings_.loadSecondsMin + (settings_.loadSecondsMax - settings_.loadSecondsMin) * Uniform();
  Later(latency, [this, kind] { FinishLoad(kind); });
}

void SimulatedMediation::FinishLoad(Kind kind) {
  KindState& s = State(kind);
  // Cleared before the listener is told, so that it can ask for the next load from inside its
  // callback.
  s.loading = false;
  Outcome outcome;
  // A forced outcome comes before the started check, so a forced fill succeeds even on a service
  // that has not started.
  if (!s.forcedLoad.empty()) {
    outcome = s.forcedLoad.front();
    s.forcedLoad.pop_front();
  } else if (!started_ || Chance(settings_.loadFailRate)) {
    outcome = Outcome::LoadFail;
  } else {
    // Fill is drawn only after the failure draw: with a failure rate of 0.1 and a fill rate of
    // 0.8, 72 percent of loads fill, 18 percent find no ad and 10 percent fail.
    outcome = Chance(settings_.fillRate) ? Outcome::Fill : Outcome::NoFill;
  }
  const bool rewarded = kind == Kind::Rewarded;
  if (outcome == Outcome::Fill) {
    s.ready = true;
    engine::Log::Info(std::string("[Ads] simulated ") + KindName(kind) + " loaded");
    if (!listener_) return;
    if (rewarded) {
      listener_->OnRewardedReady();
      listener_->OnRewardedAvailable();
    } else {
      listener_->OnInterstitialReady();
    }
    return;
  }
  MediationError error;
  // Before the start this error replaces the one for the drawn or forced outcome.
  if (!started_) {
    error = {kNotInitialised, "The mediation service has not started"};
  } else if (outcome == Outcome::NoFill) {
    error = {kNoFill, "No fill: no network had an ad to offer"};
  } else {
    error = {kNetworkFailure, "Network failure while loading the ad"};
  }
  engine::Log::Info(std::string("[Ads] simulated ") + KindName(kind) +
                    " load failed: " + error.description);
  if (!listener_) return;
  if (rewarded) {
    listener_->OnRewardedLoadFailed(error);
  } else {
    listener_->OnInterstitialLoadFailed(error);
  }
}

SimulatedMediation::Outcome SimulatedMediation::DrawShowOutcome(Kind kind) {
  KindState& s = State(kind);
  if (!s.forcedShow.empty()) {
    Outcome o = s.forcedShow.front();
    s.forcedShow.pop_front();
    return o;
  }
  // The draws are made in turn, so each rate applies to what the earlier ones left: 0.1 for
  // failure and 0.2 for clicks give 18 percent clicked shows.
  if (Chance(settings_.showFailRate)) return Outcome::ShowFail;
  if (Chance(settings_.clickRate)) return Outcome::Click;
  // The remaining outcomes concern rewards and skipping, which interstitials do not have.
  if (kind == Kind::Interstitial) return Outcome::Watch;
  if (Chance(settings_.skipRate)) return Outcome::Skip;
  if (Chance(settings_.lateRewardRate)) return Outcome::LateReward;
  if (Chance(settings_.duplicateRewardRate)) return Outcome::DuplicateReward;
  return Outcome::Watch;
}

void SimulatedMediation::ShowRewarded(const std::string& placement) {
  Show(Kind::Rewarded, placement);
}

void SimulatedMediation::ShowInterstitial(const std::string& placement) {
  Show(Kind::Interstitial, placement);
}

void SimulatedMediation::Show(Kind kind, const std::string& placement) {
  KindState& s = State(kind);
  const bool rewarded = kind == Kind::Rewarded;
  // Captures by value, because a copy can wait in the queue after Show has returned.
  auto fail = [this, rewarded](MediationError error) {
    engine::Log::Info(std::string("[Ads] simulated ") + (rewarded ? "rewarded" : "interstitial") +
                      " show failed: " + error.description);
    if (!listener_) return;
    if (rewarded) {
      listener_->OnRewardedShowFailed(error);
    } else {
      listener_->OnInterstitialShowFailed(error);
    }
  };
  // This refusal is answered within the call and does not use up a loaded ad.
  if (shown_ || !s.ready) {
    fail({kNothingLoaded, shown_ ? "Another ad is on screen" : "No ad has been loaded"});
    return;
  }
  // The ad is spent before the outcome is known, so a show that fails to play also needs a new
  // load.
  s.ready = false;
  const Outcome outcome = DrawShowOutcome(kind);
  if (outcome == Outcome::ShowFail) {
    Later(0.2f, [fail] { fail({kShowFailure, "The ad could not be played"}); });
    return;
  }
  Shown shown;
  shown.kind = kind;
  shown.placement = placement;
  shown.outcome = outcome;
  if (rewarded) {
    shown.length = settings_.rewardedSeconds;
    shown.skippable = outcome == Outcome::Skip;
    // A skippable ad can be closed after 2 seconds, or at its end if it is shorter; other rewarded
    // ads must run their full length.
    shown.closeAfter = shown.skippable ? std::min(2.0f, shown.length) : shown.length;
  } else {
    shown.length = settings_.interstitialSeconds;
    shown.closeAfter = settings_.interstitialCloseAfter;
  }
  // Set before the listener is called, so a show requested from its callbacks finds the screen
  // taken.
  shown_ = shown;
  engine::Log::Info(std::string("[Ads] house ad on screen: ") + KindName(kind) + " " + placement);
  if (!listener_) return;
  if (rewarded) {
    listener_->OnRewardedOpened();
    listener_->OnRewardedUnavailable();
  } else {
    listener_->OnInterstitialOpened();
    listener_->OnInterstitialShowSucceeded();
  }
}

MediationPlacement SimulatedMediation::PlacementOf(const std::string& name) const {
  return {name, settings_.rewardName, settings_.rewardAmount};
}

void SimulatedMediation::Reward() {
  if (!shown_) return;
  // The mark keeps Update from rewarding the same ad on later frames. It and the reads from shown_
  // come before the listener calls, so the loop does not depend on the ad still being there.
  shown_->rewarded = true;
  const MediationPlacement placement = PlacementOf(shown_->placement);
  const int times = shown_->outcome == Outcome::DuplicateReward ? 2 : 1;
  for (int i = 0; i < times; ++i)
    if (listener_) listener_->OnRewarded(placement);
}

void SimulatedMediation::SendStrayReward(const std::string& placement) {
  if (listener_) listener_->OnRewarded(PlacementOf(placement));
}

bool SimulatedMediation::CanClose() const {
  return shown_ && shown_->elapsed >= shown_->closeAfter;
}

void SimulatedMediation::Click() {
  // One click per ad is reported, whether it comes from a caller or from the Click outcome.
  if (!shown_ || shown_->clicked) return;
  shown_->clicked = true;
  engine::Log::Info("[Ads] the house ad was clicked (the store page would open here)");
  if (!listener_) return;
  if (shown_->kind == Kind::Rewarded) {
    listener_->OnRewardedClicked(PlacementOf(shown_->placement));
  } else {
    listener_->OnInterstitialClicked();
  }
}

void SimulatedMediation::Close() {
  if (!CanClose()) return;
  // The copy lets the screen be freed before the listener runs, so the next ad can be shown from
  // the close callback.
  Shown closed = *shown_;
  shown_.reset();
  engine::Log::Info(std::string("[Ads] house ad closed: ") + KindName(closed.kind) + " " +
                    closed.placement);
  if (closed.kind == Kind::Interstitial) {
    if (listener_) listener_->OnInterstitialClosed();
    return;
  }
  if (listener_) listener_->OnRewardedClosed();
  const bool watched = closed.elapsed >= closed.length;
  // Update leaves out the reward for this outcome, so it is queued here and arrives after the
  // close.
  if (watched && closed.outcome == Outcome::LateReward && !closed.rewarded) {
    MediationPlacement placement = PlacementOf(closed.placement);
    Later(settings_.lateRewardDelay, [this, placement] {
      if (listener_) listener_->OnRewarded(placement);
    });
  }
}

void SimulatedMediation::Update(float seconds) {
  // A step of zero or less leaves the clock alone, but actions already due still run below.
  if (seconds > 0) now_ += seconds;
  if (shown_ && seconds > 0) {
    shown_->elapsed += seconds;
    if (shown_->outcome == Outcome::Click && !shown_->clicked && shown_->elapsed >= 1.0f) Click();
    // The reward comes at full length and before the automatic close below. A skippable ad left
    // open that long earns it too.
    if (shown_->kind == Kind::Rewarded && !shown_->rewarded && shown_->elapsed >= shown_->length &&
        shown_->outcome != Outcome::LateReward)
      Reward();
    // The ad is checked again because the reward callback may have closed it.
    if (shown_ && settings_.autoClose && CanClose()) Close();
  }
  // Due actions are moved out before any runs, because an action may queue another and so change
  // pending_. Anything queued that way waits for the next Update.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // After a long frame, actions due at 1.2 and 1.5 still run in that order. Equal times need the
  // running number because std::sort does not keep the order of equal elements.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.action();
}
