#pragma once
// A FileOps that passes every call to another one (POSIX by default) except the calls it is told
// to fail. Tests use it to prove that a write interrupted at any step leaves the old file whole:
// "fail the next fsync with EIO", "fail every write from now on with ENOSPC", "fail the second
// write", "write at most 7 bytes a call". It also counts the calls it has seen.
#include <array>
#include <cstddef>
#include <memory>

#include "engine/io/FileOps.h"

namespace engine {

class FaultInjectingFileOps final : public FileOps {
 public:
  explicit FaultInjectingFileOps(std::shared_ptr<FileOps> inner = FileOps::Posix());

  // The next call of `op` fails with `error` (an errno value such as ENOSPC, EIO or EROFS).
  void FailOnce(FileOp op, int error);
  // Lets `callsToPass` calls of `op` through, then fails the one after them once.
  void FailAfter(FileOp op, int callsToPass, int error);
  // Every call of `op` fails with `error` until Clear().
  void FailFromNow(FileOp op, int error);
  // Each write passes at most this many bytes on (0: no limit), like a slow pipe or a full disk.
  void SetMaxBytesPerWrite(size_t bytes);
  // Removes every planned failure and the write limit; the counts stay.
  void Clear();

  // Calls of `op` seen so far, failed ones included.
  int Calls(FileOp op) const;
  // Calls that were failed on purpose so far, all operations together.
  int InjectedFailures() const { return injected_; }

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Write(int fd, const void* data, size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int FsyncDir(const char* path) override;
  int Unlink(const char* path) override;
  ssize_t Read(int fd, void* data, size_t size) override;
  int Truncate(int fd, off_t size) override;
  int Exchange(const char* a, const char* b) override;

 private:
  struct Plan {
    int passBeforeFailure = -1;  // -1: no single failure planned
    bool always = false;
    int error = 0;
  };
  static constexpr size_t kOps = 10;

  // Counts the call and says whether it is to fail; sets errno when it is.
  bool ShouldFail(FileOp op);

  std::shared_ptr<FileOps> inner_;
  std::array<Plan, kOps> plans_{};
  std::array<int, kOps> calls_{};
  size_t maxBytesPerWrite_ = 0;
  int injected_ = 0;
};

}  // namespace engine
