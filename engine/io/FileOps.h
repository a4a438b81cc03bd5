#pragma once
// The handful of file-system calls the private data folder makes, behind one small interface.
// The default forwards to POSIX; tests (and anything built on the data folder, such as the save
// file) swap in FaultInjectingFileOps to see how a write behaves when the disk is full, the
// device fails or the folder turns read-only.
//
// Every call follows the POSIX convention: a negative result means failure, and the reason is in
// errno.
#include <sys/types.h>

#include <cstddef>
#include <memory>

namespace engine {

enum class FileOp { Open, Write, Fsync, Close, Rename, FsyncDir, Unlink, Read, Truncate, Exchange };

// "open", "write", ... as used in error messages.
const char* FileOpName(FileOp op);

class FileOps {
 public:
  virtual ~FileOps() = default;

  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Write(int fd, const void* data, size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  // Flushes a folder's entries (a rename inside it) to the disk.
  virtual int FsyncDir(const char* path) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual ssize_t Read(int fd, void* data, size_t size) = 0;
  virtual int Truncate(int fd, off_t size) = 0;
  // Swaps the files of two names in one step (both must exist). Where the file system cannot
  // (EINVAL, ENOSYS, ENOTSUP), callers fall back to renames.
  virtual int Exchange(const char* a, const char* b) = 0;

  // The plain POSIX calls; shared, stateless.
  static std::shared_ptr<FileOps> Posix();
};

}  // namespace engine
