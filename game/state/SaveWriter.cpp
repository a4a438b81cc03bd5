/*
 * Passes saves through a one-place slot from the submitting thread to a worker, which writes them.
 * The mutex guards the slot, the flags and the status; wake_ tells the worker there is work or a
 * stop, and idle_ tells Flush that a write has ended. In inline mode there is no worker and Submit
 * calls WriteNow itself.
 */
#include "game/state/SaveWriter.h"

SaveWriter::SaveWriter(SaveFile& file, Mode mode) : file_(file), mode_(mode) {
  if (mode_ == Mode::Background) worker_ = std::thread([this] { Run(); });
}

SaveWriter::~SaveWriter() {
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // The worker writes what is still waiting before it ends.
    worker_.join();
  }
}

void SaveWriter::Submit(std::string content, int64_t version) {
  if (mode_ == Mode::Inline) {
    WriteNow(content, version);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (hasPending_) ++status_.coalesced;
    // The old text is freed by the worker's next swap, not here.
    pending_.swap(content);
    pendingVersion_ = version;
    hasPending_ = true;
  }
  wake_.notify_one();
}

void SaveWriter::Flush() {
  if (mode_ == Mode::Inline) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // Both flags are needed: the slot is already empty while its text is still being written.
  idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

SaveWriter::Status SaveWriter::GetStatus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

void SaveWriter::WriteNow(const std::string& content, int64_t version) {
  // Done before the lock is taken, so a slow disk does not hold up Submit or GetStatus.
  SaveFile::WriteResult r = file_.Write(content);
  std::lock_guard<std::mutex> lock(mutex_);
  if (r.replaced) {
    ++status_.written;
    status_.lastFailed = false;
    status_.lastWrittenVersion = version;
    status_.lastWarning = r.ok ? std::string() : r.error;
  } else {
    ++status_.failed;
    status_.lastFailed = true;
    status_.lastErrorCode = r.errorCode;
    status_.lastError = r.error;
  }
}

void SaveWriter::Run() {
  std::string content;
  for (;;) {
    int64_t version;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return hasPending_ || stop_; });
      if (!hasPending_) return;  // stopping, nothing left
      content.swap(pending_);
      version = pendingVersion_;
      hasPending_ = false;
      // Set under the same lock that empties the slot, so Flush cannot see both flags false in
      // between.
      busy_ = true;
    }
    WriteNow(content, version);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Cleared after WriteNow has updated the status, so a caller returning from Flush finds that
      // write counted.
      busy_ = false;
    }
    idle_.notify_all();
  }
}
