#pragma once
// AdSoundsAdapter: the game is silent while an ad is on screen. It mutes when a show is asked
// for and unmutes when the ad closes or fails to show. It subscribes when it is made and stays
// for the whole run.
class AdManager;
class IMutable;

class AdSoundsAdapter {
 public:
  AdSoundsAdapter(AdManager& ads, IMutable& sound);
  ~AdSoundsAdapter();
  AdSoundsAdapter(const AdSoundsAdapter&) = delete;
  AdSoundsAdapter& operator=(const AdSoundsAdapter&) = delete;

 private:
  AdManager& ads_;
  IMutable& sound_;
};
