/*
 * Puts planned failures in front of another FileOps: each operation first goes through ShouldFail,
 * which counts the call and consults that operation's own plan. A call chosen to fail returns -1
 * with errno set and, except for Close, never reaches the wrapped object. Plans are indexed by the
 * FileOp value, so failing one operation leaves the others' countdowns alone.
 */
#include "engine/io/FaultInjectingFileOps.h"

#include <algorithm>
#include <cerrno>

namespace engine {

FaultInjectingFileOps::FaultInjectingFileOps(std::shared_ptr<FileOps> inner)
    : inner_(inner ? std::move(inner) : FileOps::Posix()) {}

void FaultInjectingFileOps::FailOnce(FileOp op, int error) {
  FailAfter(op, 0, error);
}

void FaultInjectingFileOps::FailAfter(FileOp op, int callsToPass, int error) {
  Plan& plan = plans_[static_cast<size_t>(op)];
  // Negative counts are raised to 0, because -1 in this field means that no single failure is
  // planned.
  plan.passBeforeFailure = std::max(callsToPass, 0);
  plan.error = error;
}

void FaultInjectingFileOps::FailFromNow(FileOp op, int error) {
  Plan& plan = plans_[static_cast<size_t>(op)];
  plan.always = true;
  plan.error = error;
}

void FaultInjectingFileOps::SetMaxBytesPerWrite(size_t bytes) {
  maxBytesPerWrite_ = bytes;
}

void FaultInjectingFileOps::Clear() {
  // A fresh Plan holds -1, not 0, so nothing is left due to fail.
  plans_ = {};
  maxBytesPerWrite_ = 0;
}

int FaultInjectingFileOps::Calls(FileOp op) const {
  return calls_[static_cast<size_t>(op)];
}

bool FaultInjectingFileOps::ShouldFail(FileOp op) {
  size_t i = static_cast<size_t>(op);
  ++calls_[i];
  Plan& plan = plans_[i];
  bool fail = plan.always;
  // With a count of 2, two calls pass (2 to 1, 1 to 0), the third fails and sets -1, and later
  // calls pass again. While `always` is set the countdown stands still.
  if (!fail && plan.passBeforeFailure >= 0) {
    if (plan.passBeforeFailure == 0) {
      fail = true;
      plan.passBeforeFailure = -1;
    } else {
      --plan.passBeforeFailure;
    }
  }
  if (fail) {
    ++injected_;
    errno = plan.error;
  }
  return fail;
}

int FaultInjectingFileOps::Open(const char* path, int flags, mode_t mode) {
  if (ShouldFail(FileOp::Open)) return -1;
  return inner_->Open(path, flags, mode);
}

ssize_t FaultInjectingFileOps::Write(int fd, const void* data, size_t size) {
  if (ShouldFail(FileOp::Write)) return -1;
  // The caller sees a short write and must loop: with a limit of 7, DataFolder::Write sends 20
  // bytes as 7, 7 and 6, counted as three calls.
  if (maxBytesPerWrite_ > 0) size = std::min(size, maxBytesPerWrite_);
  return inner_->Write(fd, data, size);
}

int FaultInjectingFileOps::Fsync(int fd) {
  if (ShouldFail(FileOp::Fsync)) return -1;
  return inner_->Fsync(fd);
}

int FaultInjectingFileOps::Close(int fd) {
  if (ShouldFail(FileOp::Close)) {
    // A failed close(2) still releases the descriptor on Linux; do the same so that no
    // descriptor leaks from a test that fails closes.
    int saved = errno;
    inner_->Close(fd);
    // The real close may have changed errno, so the planned error is put back.
    errno = saved;
    return -1;
  }
  return inner_->Close(fd);
}

int FaultInjectingFileOps::Rename(const char* from, const char* to) {
  if (ShouldFail(FileOp::Rename)) return -1;
  return inner_->Rename(from, to);
}

int FaultInjectingFileOps::FsyncDir(const char* path) {
  if (ShouldFail(FileOp::FsyncDir)) return -1;
  return inner_->FsyncDir(path);
}

int FaultInjectingFileOps::Unlink(const char* path) {
  if (ShouldFail(FileOp::Unlink)) return -1;
  return inner_->Unlink(path);
}

ssize_t FaultInjectingFileOps::Read(int fd, void* data, size_t size) {
  if (ShouldFail(FileOp::Read)) return -1;
  return inner_->Read(fd, data, size);
}

int FaultInjectingFileOps::Truncate(int fd, off_t size) {
  if (ShouldFail(FileOp::Truncate)) return -1;
  return inner_->Truncate(fd, size);
}

int FaultInjectingFileOps::Exchange(const char* a, const char* b) {
  if (ShouldFail(FileOp::Exchange)) return -1;
  return inner_->Exchange(a, b);
}

}  // namespace engine
