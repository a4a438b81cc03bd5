/*
 * Builds keyframed clips and evaluates them at a given time. The builder methods turn typed key
 * lists into tracks of up to four floats, sorted by time, and sampling and length both depend on
 * that order. For playback, WrapTime maps the playing time into the clip, and Sample finds the two
 * keys around it and blends them with ApplyEase. Code that fills tracks directly must keep the
 * keys sorted too.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Input outside 0..1 is clamped, but the result is not: OutBack and OutElastic rise above 1 before
// settling, so a blended value can pass its target key.
float ApplyEase(Ease e, float t) {
  t = Clamp01(t);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      return t < 1 ? 0.0f : 1.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::OutElastic:
      // The formula misses the end slightly, giving about 1.0005 at t = 1, so both ends are
      // returned exactly.
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * 3.14159265f / 3)) + 1;
    // Four parabolas that meet at 1. Each branch shifts t to the low point of its own arc; the
    // second bottoms out at 0.75 when t = 1.5 / 2.75, about 0.545.
    case Ease::OutBounce: {
      const float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

// Leaves out untouched when there are no keys, so the caller's values remain; otherwise it writes
// all four floats, whatever the property uses.
void AnimTrack::Sample(float t, float out[4]) const {
  if (keys.empty()) return;
  const Keyframe* a = &keys.front();
  const Keyframe* b = a;
  if (t <= keys.front().time) {
    b = a;
  } else if (t >= keys.back().time) {
    a = b = &keys.back();
  } else {
    // Stops at the first key later than t, so the chosen pair has a positive span. With keys at 0,
    // 1, 1 and 2, t = 1 blends from the second key at 1, which makes an instant jump possible.
    for (size_t i = 1; i < keys.size(); ++i)
      if (t < keys[i].time) {
        a = &keys[i - 1];
        b = &keys[i];
        break;
      }
  }
  float span = b->time - a->time;
  // The earlier key's ease shapes the segment. Linear keys at 1 and 3 sampled at 2 give k = 0.5.
  float k = span > 0 ? ApplyEase(a->ease, (t - a->time) / span) : 1;
  if (a == b) k = 0;
  for (int i = 0; i < 4; ++i) out[i] = a->value[i] + (b->value[i] - a->value[i]) * k;
}

namespace {
// Shared by the typed builders: fill writes a key's components into its float array, and those it
// leaves alone stay 0. All keys of the track get the same ease.
template <class T, class F>
AnimTrack MakeTrack(const std::string& path, AnimProperty p,
                    const std::vector<std::pair<float, T>>& keys, Ease ease, F fill) {
  AnimTrack tr;
  tr.path = path;
  tr.property = p;
  for (auto& [time, v] : keys) {
    Keyframe k;
    k.time = time;
    k.ease = ease;
    fill(v, k.value);
    tr.keys.push_back(k);
  }
  std::sort(tr.keys.begin(), tr.keys.end(),
            [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return tr;
}
}  // namespace

AnimationClip& AnimationClip::Position(const std::string& path,
                                       std::vector<std::pair<float, Vec2>> keys, Ease ease) {
  tracks.push_back(MakeTrack(path, AnimProperty::Position, keys, ease, [](Vec2 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
  }));
  return *this;
}
AnimationClip& AnimationClip::Scale(const std::string& path,
                                    std::vector<std::pair<float, Vec2>> keys, Ease ease) {
  tracks.push_back(MakeTrack(path, AnimProperty::Scale, keys, ease, [](Vec2 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
  }));
  return *this;
}
AnimationClip& AnimationClip::Rotation(const std::string& path,
                                       std::vector<std::pair<float, float>> keys, Ease ease) {
  tracks.push_back(
      MakeTrack(path, AnimProperty::Rotation, keys, ease, [](float v, float* o) { o[0] = v; }));
  return *this;
}
AnimationClip& AnimationClip::Alpha(const std::string& path,
                                    std::vector<std::pair<float, float>> keys, Ease ease) {
  tracks.push_back(
      MakeTrack(path, AnimProperty::Alpha, keys, ease, [](float v, float* o) { o[0] = v; }));
  return *this;
}
AnimationClip& AnimationClip::Tint(const std::string& path,
                                   std::vector<std::pair<float, Color>> keys, Ease ease) {
  tracks.push_back(MakeTrack(path, AnimProperty::Color, keys, ease, [](Color c, float* o) {
    o[0] = c.r / 255.0f;
    o[1] = c.g / 255.0f;
    o[2] = c.b / 255.0f;
    o[3] = c.a / 255.0f;
  }));
  return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string name) {
  events.push_back({time, std::move(name)});
  std::sort(events.begin(), events.end(),
            [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return *this;
}

// Relies on sorted keys, as it looks at the last one of each track. An event after the last key
// lengthens the clip, so it falls within the playing time.
float AnimationClip::Length() const {
  float len = 0;
  for (auto& t : tracks)
    if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
  for (auto& e : events) len = std::max(len, e.time);
  return len;
}

float AnimationClip::WrapTime(float t, bool& finished) const {
  float len = Length();
  finished = false;
  // A clip without length has nothing to divide by in fmod; a Once clip counts as finished at
  // once.
  if (len <= 0) {
    finished = wrap == Wrap::Once;
    return 0;
  }
  switch (wrap) {
    case Wrap::Once:
      if (t >= len) finished = true;
      return std::min(t, len);
    case Wrap::ClampForever:
      return std::min(t, len);
    case Wrap::Loop:
      return std::fmod(t, len);
    // One round trip lasts twice the length. With a length of 2, time 3 is on the way back and
    // maps to 4 - 3 = 1.
    case Wrap::PingPong: {
      float m = std::fmod(t, 2 * len);
      return m <= len ? m : 2 * len - m;
    }
  }
  return t;
}

}  // namespace engine
