/*
 * Advances one playing clip at a time and writes its sampled tracks to the nodes they name. Each
 * step converts the running time to clip time, fires the events passed, applies the tracks and
 * finally reports the end. Event handlers may start or stop clips, so the code compares playing_
 * with the clip it began with before carrying on.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
uint8_t Byte(float v) {
  // Rounds to nearest: 0.5 gives 127.5, which becomes 128.
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
}
const std::string kNone;
}  // namespace

void Animator::AddClip(AnimationClip clip) {
  // The name is copied first because the clip is moved into the map below.
  std::string name = clip.Name();
  bool wasPlaying = playing_ && playing_->Name() == name;
  clips_.insert_or_assign(name, std::move(clip));
  // playing_ points into clips_. Replacing the playing clip leaves time_ alone, so the new version
  // continues from the same moment.
  if (wasPlaying) playing_ = &clips_.at(name);
}

bool Animator::HasClip(const std::string& name) const {
  return clips_.count(name) > 0;
}

AnimationClip* Animator::GetClip(const std::string& name) {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

bool Animator::Play(const std::string& name) {
  AnimationClip* c = GetClip(name);
  if (!c) return false;
  playing_ = c;
  time_ = 0;
  // FireEvents excludes its lower bound, so starting from -1 includes events at time 0.
  FireEvents(-1, 0);
  if (playing_ == c) Apply(0);
  return true;
}

void Animator::Stop() {
  playing_ = nullptr;
}

bool Animator::IsPlaying(const std::string& name) const {
  return playing_ && playing_->Name() == name;
}

const std::string& Animator::CurrentClip() const {
  return playing_ ? playing_->Name() : kNone;
}

void Animator::BindTrigger(const std::string& trigger, const std::string& clip) {
  triggers_[trigger] = clip;
}

void Animator::SetTrigger(const std::string& trigger) {
  auto it = triggers_.find(trigger);
  // An unbound trigger is used as a clip name; if no such clip exists, the current one plays on.
  Play(it == triggers_.end() ? trigger : it->second);
}

void Animator::Seek(float time) {
  if (!playing_) return;
  time_ = time;
  bool finished;
  // Seeking applies the pose without firing events or ending the clip.
  Apply(playing_->WrapTime(time_, finished));
}

void Animator::Update() {
  Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::FireEvents(float from, float to) {
  if (!playing_) return;
  AnimationClip* clip = playing_;
  for (const AnimEvent& e : clip->events)
    if (e.time > from && e.time <= to) {
      onEvent.Invoke(e.name);
      if (playing_ != clip) return;
    }
}

void Animator::Advance(float dt) {
  if (!playing_) return;
  AnimationClip* clip = playing_;
  float before = time_;
  time_ += dt * speed;
  bool finished;
  float wrappedBefore = clip->WrapTime(before, finished);
  // This call overwrites finished, so the result for the new time is what counts.
  float wrapped = clip->WrapTime(time_, finished);
  // A smaller wrapped time means the loop restarted. With a length of 1, going from 0.9 to 1.1
  // fires events in (0.9, 1], then from the start through 0.1.
  if (clip->wrap == AnimationClip::Wrap::Loop && wrapped < wrappedBefore) {
    FireEvents(wrappedBefore, clip->Length());
    if (playing_ == clip) FireEvents(-1, wrapped);
  } else {
    FireEvents(wrappedBefore, wrapped);
  }
  if (playing_ != clip) return;
  Apply(wrapped);
  if (finished) {
    // Cleared before the callback, so a handler can start the next clip without having it stopped
    // here.
    playing_ = nullptr;
    onClipEnd.Invoke(clip->Name());
  }
}

void Animator::Apply(float t) {
  if (!playing_) return;
  for (const AnimTrack& tr : playing_->tracks) {
    // An empty path targets the animator's own node; tracks whose node isn't found are skipped.
    Node* n = tr.path.empty() ? &GetNode() : GetNode().Find(tr.path);
    if (!n) continue;
    float v[4] = {0, 0, 0, 0};
    tr.Sample(t, v);
    switch (tr.property) {
      case AnimProperty::Position:
        if (auto* rt = n->GetComponent<RectTransform>()) {
          rt->anchoredPosition = {v[0], v[1]};
        } else {
          Vec3 p = n->LocalPosition();
          n->SetLocalPosition({v[0], v[1], p.z});
        }
        break;
      case AnimProperty::Scale:
        n->SetLocalScale(Vec2{v[0], v[1]});
        break;
      case AnimProperty::Rotation:
        n->SetLocalRotation(v[0]);
        break;
      case AnimProperty::Alpha:
        if (auto* g = n->GetComponent<CanvasGroup>())
          g->alpha = Clamp01(v[0]);
        else if (auto* gr = n->GetComponent<Graphic>())
          gr->color.a = Byte(v[0]);
        else if (auto* s = n->GetComponent<SpriteRenderer>())
          s->color.a = Byte(v[0]);
        break;
      case AnimProperty::Color: {
        Color c{Byte(v[0]), Byte(v[1]), Byte(v[2]), Byte(v[3])};
        if (auto* gr = n->GetComponent<Graphic>())
          gr->color = c;
        else if (auto* s = n->GetComponent<SpriteRenderer>())
          s->color = c;
        break;
      }
    }
  }
}

}  // namespace engine
