#pragma once
// Work that runs later on the main loop: delayed calls on game time (or real time) and posted
// tasks. Post is the one thread-safe entry: another thread hands a result back by posting, and
// the continuation runs in the next frame on the main thread. No other thread touches game state.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using CallId = uint64_t;

  // Runs action once after `seconds` of scaled game time (unscaled: real time). A delay of 0
  // runs in the next frame's pass, never inside the caller.
  static CallId After(float seconds, std::function<void()> action, bool unscaled = false);
  static bool Cancel(CallId id);
  // Runs action in the next pass on the main loop. Safe from any thread.
  static void Post(std::function<void()> action);

  // Called once per frame by the loop (after Time::Advance): runs the due delayed calls in the
  // order they fall due, then the posted actions. Work queued while running waits a frame.
  static void RunDue();
  static size_t PendingCount();
  static void Clear();

 private:
  struct Delayed {
    CallId id;
    double due;
    bool unscaled;
    uint64_t order;
    std::function<void()> action;
  };
  static inline std::vector<Delayed> delayed_;
  static inline std::mutex postMutex_;
  static inline std::vector<std::function<void()>> posted_;
  static inline CallId nextId_ = 1;
  static inline uint64_t order_ = 0;
};

}  // namespace engine
