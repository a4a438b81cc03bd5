#pragma once
// IMutable: something that falls silent while an ad is on screen (the audio manager).
class IMutable {
 public:
  virtual ~IMutable() = default;
  virtual void Mute() = 0;
  virtual void Unmute() = 0;
};
