#pragma once
// Plays animation clips by name on a node and its descendants. Position drives a UI node's
// anchored position (a board node's local position), scale and rotation the node's transform,
// alpha a canvas group's alpha if the node has one (else its graphic's or sprite's alpha), and
// colour the graphic's or sprite's colour. Play starts a clip from its beginning and stops the
// one playing; triggers map names to clips (SetTrigger("Show") plays the clip bound to it, or
// the clip of that name). onClipEnd is raised with the clip's name when a Once clip finishes,
// and onEvent for each event a clip passes. Windows use unscaled time so that they animate
// while the game is paused.
#include <map>
#include <memory>
#include <string>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Animator : public Component {
 public:
  bool useUnscaledTime = true;
  float speed = 1;
  UIEvent<const std::string&> onClipEnd;
  UIEvent<const std::string&> onEvent;

  void AddClip(AnimationClip clip);
  bool HasClip(const std::string& name) const;
  AnimationClip* GetClip(const std::string& name);
  // Starts the clip from its start (and applies its first frame at once).
  bool Play(const std::string& name);
  // Stops where it is; the animated values keep their last state.
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& name) const;
  const std::string& CurrentClip() const;
  void BindTrigger(const std::string& trigger, const std::string& clip);
  void SetTrigger(const std::string& trigger);
  // Moves the playing clip to a time and applies it (tests, skipping an intro).
  void Seek(float time);
  // Advances by dt and applies (Update calls it with the frame time).
  void Advance(float dt);

 protected:
  void Update() override;

 private:
  void Apply(float t);
  void FireEvents(float from, float to);

  std::map<std::string, AnimationClip> clips_;
  std::map<std::string, std::string> triggers_;
  AnimationClip* playing_ = nullptr;
  float time_ = 0;
};

}  // namespace engine
