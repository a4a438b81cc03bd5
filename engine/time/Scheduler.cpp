/*
 * Holds two queues that RunDue drains once per pass: delayed calls, compared against scaled or
 * unscaled time, and posted actions. Only the posted queue is guarded by the mutex, so After,
 * Cancel and RunDue belong on the main thread.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/time/Time.h"

namespace engine {

Scheduler::CallId Scheduler::After(float seconds, std::function<void()> action, bool unscaled) {
  double now = unscaled ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
  CallId id = nextId_++;
  // Negative delays count as zero. The order number keeps calls with equal due times in the order
  // they were scheduled.
  delayed_.push_back({id, now + std::max(0.0f, seconds), unscaled, order_++, std::move(action)});
  return id;
}

bool Scheduler::Cancel(CallId id) {
  auto it = std::find_if(delayed_.begin(), delayed_.end(), [id](auto& d) { return d.id == id; });
  if (it == delayed_.end()) return false;
  delayed_.erase(it);
  return true;
}

void Scheduler::Post(std::function<void()> action) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(action));
}

namespace {
void RunGuarded(const std::function<void()>& f) {
  // A failing piece of delayed work is logged; it must not take the frame down with it.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("delayed call failed: ") + e.what());
  } catch (...) {
    Log::Error("delayed call failed with an unknown exception");
  }
}
}  // namespace

void Scheduler::RunDue() {
  // Due calls are moved out before any runs, so an action can call After or Cancel without
  // disturbing this loop. Cancel returns false for a call already moved out.
  std::vector<Delayed> due;
  double now = Time::TimeSinceStart(), unow = Time::UnscaledTimeSinceStart();
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->due <= (it->unscaled ? unow : now)) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& d : due) RunGuarded(d.action);

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postMutex_);
    // Swapping under the lock and running outside it lets a posted action call Post without
    // deadlocking.
    posted.swap(posted_);
  }
  for (auto& p : posted) RunGuarded(p);
}

size_t Scheduler::PendingCount() {
  std::lock_guard lock(postMutex_);
  return delayed_.size() + posted_.size();
}

void Scheduler::Clear() {
  delayed_.clear();
  std::lock_guard lock(postMutex_);
  posted_.clear();
}

}  // namespace engine
