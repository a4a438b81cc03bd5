#pragma once
// A list of callbacks raised together (a button's click, a toggle's change). Listeners run in
// the order they were added; a listener may remove itself or add others while it runs.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    listeners_.emplace_back(++nextId_, std::move(fn));
    return nextId_;
  }
  void Remove(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
  }
  void Clear() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }
  void Invoke(Args... args) {
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Fn>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine
