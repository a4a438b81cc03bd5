#pragma once
// Shared pieces of the core's tests: a frame loop on the virtual clock without a backend, and the
// lines of the log that start with a prefix.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "tests/unit/engine/io/LogCapture.h"

namespace core_test {

// The engine's frame order (clock, delayed calls and tasks, starts, updates, late updates, end
// of frame), driven by hand on a virtual clock.
class VirtualLoop {
 public:
  explicit VirtualLoop(engine::SceneManager* scenes = nullptr) : scenes_(scenes) {
    engine::Time::Reset();
    engine::Scheduler::Clear();
  }
  ~VirtualLoop() {
    engine::Scheduler::Clear();
    engine::Time::Reset();
  }
  void Frame(double seconds = 1.0 / 60) {
    engine::Time::Advance(seconds);
    engine::Scheduler::RunDue();
    if (scenes_) {
      scenes_->RunStarts();
      scenes_->RunUpdate();
      scenes_->RunLateUpdate();
      scenes_->EndOfFrame();
    }
  }
  // Frames until the future is ready; false when it is not after maxFrames.
  template <class T>
  bool RunUntilReady(const engine::Future<T>& future, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !future.IsReady(); ++i) Frame();
    return future.IsReady();
  }

 private:
  engine::SceneManager* scenes_;
};

inline std::vector<std::string> LinesStartingWith(const engine::testing::LogCapture& log,
                                                  std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& [level, line] : log.Lines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace core_test
