#pragma once
// The consent platform's form: what the game and its partners would like to do with the
// player's data, one switch per purpose, and three answers: accept all, reject all, or the
// switches as set. The answer is the per-purpose string ("1" granted, "0" denied, one
// character per purpose). Closing it without an answer (the back key) gives no string.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class Toggle;
}  // namespace engine

class ConsentFormWindow : public engine::Component {
 public:
  using Answered = std::function<void(std::optional<std::string> purposes)>;

  static ConsentFormWindow* Create(engine::Node& parent, int purposeCount,
                                   const std::string& current, Answered answered);
  void AcceptAll();
  void RejectAll();
  void SaveChoices();
  void Dismiss();
  void SetPurpose(int index, bool granted);

  std::vector<engine::Toggle*> toggles;

 private:
  void Finish(std::optional<std::string> purposes);
  void Build(int purposeCount, const std::string& current);
  Answered answered_;
  bool done_ = false;
};
