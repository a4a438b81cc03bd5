/*
 * Passes file operations straight to POSIX system calls, with no state of its own. Results and
 * errno come back as the system left them, and nothing is retried, so a short write or an EINTR is
 * the caller's to handle. FileOps::Posix hands out one shared instance, and FileOpName supplies
 * the words for messages about a failed call.
 */
#include "engine/io/FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

class PosixFileOps final : public FileOps {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    // O_CLOEXEC joins whatever flags come in, so a program started through exec does not inherit
    // the descriptor.
    return ::open(path, flags | O_CLOEXEC, mode);
  }
  ssize_t Write(int fd, const void* data, size_t size) override { return ::write(fd, data, size); }
  int Fsync(int fd) override { return ::fsync(fd); }
  int Close(int fd) override { return ::close(fd); }
  int Rename(const char* from, const char* to) override { return ::rename(from, to); }
  int FsyncDir(const char* path) override {
    int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = ::fsync(fd);
    // close may overwrite errno, so the reason for a failed fsync is kept and put back for the
    // caller.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return result;
  }
  int Unlink(const char* path) override { return ::unlink(path); }
  ssize_t Read(int fd, void* data, size_t size) override { return ::read(fd, data, size); }
  int Truncate(int fd, off_t size) override { return ::ftruncate(fd, size); }
  int Exchange(const char* a, const char* b) override {
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE);
  }
};

}  // namespace

const char* FileOpName(FileOp op) {
  switch (op) {
    case FileOp::Open:
      return "open";
    case FileOp::Write:
      return "write";
    case FileOp::Fsync:
      return "fsync";
    case FileOp::Close:
      return "close";
    case FileOp::Rename:
      return "rename";
    case FileOp::FsyncDir:
      return "fsync of the folder";
    case FileOp::Unlink:
      return "unlink";
    case FileOp::Read:
      return "read";
    case FileOp::Truncate:
      return "truncate";
    case FileOp::Exchange:
      return "exchange";
  }
  return "file call";
}

std::shared_ptr<FileOps> FileOps::Posix() {
  static std::shared_ptr<FileOps> ops = std::make_shared<PosixFileOps>();
  return ops;
}

}  // namespace engine
