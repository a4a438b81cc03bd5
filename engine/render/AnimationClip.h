#pragma once
// A named, keyframed animation: tracks of position, scale, rotation, alpha or colour, each on
// the animated node or on a descendant by path, with an easing curve per key (the curve runs
// from that key to the next), events at given times, and a wrap mode. A clip only describes;
// the Animator component plays it.
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

enum class Ease {
  Linear,
  Step,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
  OutElastic,
  OutBounce
};
float ApplyEase(Ease ease, float t);

enum class AnimProperty { Position, Scale, Rotation, Alpha, Color };

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};  // x, y | x, y | degrees | alpha | r, g, b, a (0..1)
  Ease ease = Ease::Linear;
};

struct AnimTrack {
  std::string path;  // "" for the animated node, else a path of child names
  AnimProperty property = AnimProperty::Position;
  std::vector<Keyframe> keys;  // by time
  // The value at time t (held before the first key and after the last).
  void Sample(float t, float out[4]) const;
};

struct AnimEvent {
  float time = 0;
  std::string name;
};

class AnimationClip {
 public:
  enum class Wrap { Once, Loop, PingPong, ClampForever };

  explicit AnimationClip(std::string name = "Clip") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  Wrap wrap = Wrap::Once;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;

  // Builders; each returns the clip for chaining.
  AnimationClip& Position(const std::string& path, std::vector<std::pair<float, Vec2>> keys,
                          Ease ease = Ease::OutCubic);
  AnimationClip& Scale(const std::string& path, std::vector<std::pair<float, Vec2>> keys,
                       Ease ease = Ease::OutCubic);
  AnimationClip& Rotation(const std::string& path, std::vector<std::pair<float, float>> keys,
                          Ease ease = Ease::OutCubic);
  AnimationClip& Alpha(const std::string& path, std::vector<std::pair<float, float>> keys,
                       Ease ease = Ease::Linear);
  AnimationClip& Tint(const std::string& path, std::vector<std::pair<float, Color>> keys,
                      Ease ease = Ease::Linear);
  AnimationClip& Event(float time, std::string name);

  // The time of the last key or event.
  float Length() const;
  // The clip's local time for a playing time (wrap applied); finished is set for Once clips
  // that ran past their length.
  float WrapTime(float playing, bool& finished) const;

 private:
  std::string name_;
};

}  // namespace engine
