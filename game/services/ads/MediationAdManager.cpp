/*
 * Passes show and load requests to the mediation client and turns its listener callbacks into ad
 * events. Initialize starts the service, and OnInitCompleted then registers the listener and
 * starts the first two loads. Client callbacks for loading, opening, closing and failing carry no
 * placement name, so the last requested one is remembered per ad kind and put into those events.
 * The reward callback and its flag travel together from ShowRewarded to OnRewarded or
 * OnRewardedShowFailed.
 */
#include "game/services/ads/MediationAdManager.h"

#include "engine/io/Log.h"
#include "engine/time/Scheduler.h"

MediationAdManager::MediationAdManager(IMediationClient& client) : client_(client) {}

MediationAdManager::~MediationAdManager() {
  *alive_ = false;
  // The client is held by reference and can outlive this object, so both ways back into it are
  // taken out here.
  client_.SetListener(nullptr);
  client_.SetInitCompletedHandler({});
}

void MediationAdManager::Initialize() {
  manualRewardedLoad_ = true;
  appKey_ = GetConfig().MediationConfig.AndroidAppKey;
  // The handler holds a weak pointer, so it does not keep the flag alive; a failed lock or a false
  // flag means the manager is gone and its members must not be touched.
  std::weak_ptr<bool> alive = alive_;
  client_.SetInitCompletedHandler([this, alive] {
    if (auto a = alive.lock(); a && *a) OnInitCompleted();
  });
  client_.SetManualRewardedLoad(true);
  client_.SetNetworkTracking(true);
  client_.Init(appKey_);
}

void MediationAdManager::OnInitCompleted() {
  Raise(Initialized);
  // The listener is set before the loads are asked for, so that their answers have somewhere to
  // go.
  client_.SetListener(this);
  LoadRewarded();
  LoadInterstitial();
}

void MediationAdManager::LoadRewarded() {
  if (manualRewardedLoad_) client_.LoadRewarded();
}

void MediationAdManager::LoadInterstitial() {
  client_.LoadInterstitial();
}

void MediationAdManager::RetryLater(void (MediationAdManager::*load)()) {
  std::weak_ptr<bool> alive = alive_;
  // The load to repeat comes as a member pointer, so one helper serves both ad kinds. A further
  // failure comes back through the load-failed callback and schedules the next try.
  engine::Scheduler::After(kLoadRetrySeconds, [this, alive, load] {
    if (auto a = alive.lock(); a && *a) (this->*load)();
  });
}

void MediationAdManager::ShowInterstitial(const std::string& placement) {
  interstitialPlacement_ = placement;
  Raise(InterstitialShowing, AdInfo(placement));
  client_.ShowInterstitial(placement);
}

void MediationAdManager::ShowRewarded(const std::string& placement,
                                      std::function<void()> receivedRewardCallback) {
  rewardedPlacement_ = placement;
  Raise(RewardedShowing, AdInfo(placement));
  // A new request replaces the callback of an earlier one that was never paid. The flag is
  // separate because an empty callback is allowed: its reward still counts as expected and is not
  // logged as a stray one.
  rewardCallback_ = std::move(receivedRewardCallback);
  rewardOutstanding_ = true;
  client_.ShowRewarded(placement);
}

std::shared_ptr<RewardProcess> MediationAdManager::ShowRewarded(const std::string& placement) {
  rewardedPlacement_ = placement;
  Raise(RewardedShowing, AdInfo(placement));
  auto process = std::make_shared<MediationRewardProcess>();
  engine::Log::Error("[Ads] Mediation Reward Process Not Implemented!");
  // The process form pays nobody: a callback of an earlier request must not be paid by it.
  rewardCallback_ = {};
  rewardOutstanding_ = false;
  client_.ShowRewarded(placement);
  return process;
}

void MediationAdManager::ShowBanner(bool active) {
  (void)active;
  engine::Log::Error("[Ads] Mediation banners Not Implemented!");
}

// --- rewarded ------------------------------------------------------------------------------

void MediationAdManager::OnRewardedReady() {
  Raise(RewardedLoaded, AdInfo(rewardedPlacement_));
}

void MediationAdManager::OnRewardedLoadFailed(const MediationError& error) {
  Raise(RewardedFailedToLoad, AdErrorInfo(error.code, error.description, rewardedPlacement_));
  RetryLater(&MediationAdManager::LoadRewarded);
}

void MediationAdManager::OnRewardedOpened() {
  Raise(RewardedShowed, AdInfo(rewardedPlacement_));
}

void MediationAdManager::OnRewardedClosed() {
  Raise(RewardedHidden, AdInfo(rewardedPlacement_));
  // The pending reward is left alone here, because the service may report it after the close.
  LoadRewarded();
}

void MediationAdManager::OnRewardedShowFailed(const MediationError& error) {
  // Nothing was watched: the request's reward is gone with it.
  rewardCallback_ = {};
  rewardOutstanding_ = false;
  Raise(RewardedFailedToShow, AdErrorInfo(error.code, error.description, rewardedPlacement_));
  LoadRewarded();
}

void MediationAdManager::OnRewarded(const MediationPlacement& placement) {
  // The event is raised before the check below, so subscribers hear of each reward the service
  // reports, including those that pay nothing.
  Raise(RewardedReceived, AdInfo(placement.name, placement.rewardName, placement.rewardAmount));
  // One payment per request: taken out before it runs, so that a repeated reward event (or a
  // callback that asks for the next video) cannot pay it again.
  if (!rewardOutstanding_) {
    engine::Log::Warning("[Ads] a reward for " + placement.name +
                         " came with no request waiting for it; nothing is paid");
    return;
  }
  std::function<void()> pay = std::move(rewardCallback_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  rewardCallback_ = {};
  rewardOutstanding_ = false;
  if (!pay) return;
  // A standard exception from the game's callback is logged here rather than passed up into the
  // client that made the call. The request is already cleared, so a failed payment is not tried
  // again.
  try {
    pay();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Ads] the reward of ") + placement.name +
                       " failed: " + e.what());
  }
}

void MediationAdManager::OnRewardedClicked(const MediationPlacement& placement) {
  Raise(RewardedClicked, AdInfo(placement.name));
}

// --- interstitial --------------------------------------------------------------------------

void MediationAdManager::OnInterstitialReady() {
  Raise(InterstitialLoaded, AdInfo(interstitialPlacement_));
}

void MediationAdManager::OnInterstitialLoadFailed(const MediationError& error) {
  Raise(InterstitialFailedToLoad,
        AdErrorInfo(error.code, error.description, interstitialPlacement_));
  RetryLater(&MediationAdManager::LoadInterstitial);
}

void MediationAdManager::OnInterstitialOpened() {
  Raise(InterstitialShowed, AdInfo(interstitialPlacement_));
}

void MediationAdManager::OnInterstitialClicked() {
  Raise(InterstitialClicked, AdInfo(interstitialPlacement_));
}

void MediationAdManager::OnInterstitialShowFailed(const MediationError& error) {
  Raise(InterstitialFailedToShow,
        AdErrorInfo(error.code, error.description, interstitialPlacement_));
  // A failed show asks for a new ad at once; only failed loads go through the delayed retry.
  LoadInterstitial();
}

void MediationAdManager::OnInterstitialClosed() {
  Raise(InterstitialHidden, AdInfo(interstitialPlacement_));
  LoadInterstitial();
}
