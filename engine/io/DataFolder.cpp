#include "engine/io/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr const char* kAppFolder = "merge-epochs";
constexpr const char* kLockName = ".lock";

std::string Describe(const char* what, const std::filesystem::path& path, int error) {
  return std::string(what) + " of \"" + path.string() + "\" failed: " + std::strerror(error);
}

FileResult Failure(const char* what, const std::filesystem::path& path, int error) {
  FileResult r;
  r.errorCode = error;
  r.error = Describe(what, path, error);
  return r;
}

FileResult RefusedName(std::string_view name) {
  FileResult r;
  r.errorCode = EINVAL;
  r.error = "\"" + std::string(name) + "\" is not a plain file name inside the data folder";
  return r;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

// A relative --data-dir is taken from the folder the game was started in, once, so that
// nothing that changes the working folder later can move the player's files.
std::filesystem::path Absolute(std::filesystem::path root) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(root, ec);
  return ec ? root : absolute;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root, std::shared_ptr<FileOps> ops)
    : root_(Absolute(std::move(root))), ops_(ops ? std::move(ops) : FileOps::Posix()) {}

DataFolder::~DataFolder() {
  Unlock();
}

DataFolder& DataFolder::Default() {
  static DataFolder folder(PlatformDefaultRoot());
  return folder;
}

std::filesystem::path DataFolder::PlatformDefaultRoot() {
  // A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / kAppFolder;
  std::string home = HomeFolder();
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  // No home at all (a bare service account): the working folder is the only place left.
  return std::filesystem::current_path() / kAppFolder;
}

void DataFolder::SetRoot(std::filesystem::path root) {
  Unlock();
  root_ = Absolute(std::move(root));
  ++generation_;
}

void DataFolder::SetFileOps(std::shared_ptr<FileOps> ops) {
  ops_ = ops ? std::move(ops) : FileOps::Posix();
}

bool DataFolder::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  if (name.front() == '.') return false;  // also rules out "." and ".."
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

std::filesystem::path DataFolder::PathOf(std::string_view name) const {
  if (!IsValidName(name)) return {};
  return root_ / std::string(name);
}

bool DataFolder::EnsureFolder(FileResult& result) const {
  std::error_code ec;
  if (std::filesystem::is_directory(root_, ec)) return true;
  bool created = std::filesystem::create_directories(root_, ec);
  if (ec) {
    result = Failure("creating the data folder", root_, ec.value());
    return false;
  }
  if (created) {
    // The save and the preferences are the player's own business.
    ::chmod(root_.c_str(), 0700);
  }
  return true;
}

ReadResult DataFolder::Read(std::string_view name) const {
  ReadResult r;
  if (!IsValidName(name)) {
    FileResult refused = RefusedName(name);
    r.errorCode = refused.errorCode;
    r.error = refused.error;
    return r;
  }
  std::filesystem::path path = PathOf(name);
  int fd = ops_->Open(path.c_str(), O_RDONLY, 0);
  if (fd < 0) {
    r.errorCode = errno;
    r.notFound = r.errorCode == ENOENT;
    r.error = Describe("open", path, r.errorCode);
    return r;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ops_->Read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.errorCode = errno;
      r.error = Describe("read", path, r.errorCode);
      r.content.clear();
      ops_->Close(fd);
      return r;
    }
    if (n == 0) break;
    r.content.append(buffer, static_cast<size_t>(n));
  }
  // A failed close after a complete read loses nothing.
  ops_->Close(fd);
  r.ok = true;
  return r;
}

FileResult DataFolder::Write(std::string_view name, std::string_view content) {
  if (!IsValidName(name)) return RefusedName(name);
  FileResult result;
  if (!EnsureFolder(result)) return result;

  std::filesystem::path target = PathOf(name);
  std::filesystem::path temp = root_ / ("." + std::string(name) + ".tmp");

  // Every failure before the rename ends here: the temporary file goes, the old file was never
  // touched.
  auto abandon = [&](FileResult failure) {
    if (ops_->Unlink(temp.c_str()) != 0 && errno != ENOENT) {
      failure.error += "; removing the temporary file also failed: ";
      failure.error += std::strerror(errno);
    }
    return failure;
  };

  int fd = ops_->Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return abandon(Failure("open", temp, errno));

  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ops_->Write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // write(2) returning 0 for a non-empty buffer means the device took nothing: treat it as
      // a full disk rather than loop forever.
      int error = n < 0 ? errno : ENOSPC;
      ops_->Close(fd);
      return abandon(Failure("write", temp, error));
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (ops_->Fsync(fd) != 0) {
    int error = errno;
    ops_->Close(fd);
    return abandon(Failure("fsync", temp, error));
  }
  // close(2) can report a delayed write error (network file systems); the data is suspect then.
  if (ops_->Close(fd) != 0) return abandon(Failure("close", temp, errno));
  if (ops_->Rename(temp.c_str(), target.c_str()) != 0) {
    return abandon(Failure("rename", temp, errno));
  }
  if (ops_->FsyncDir(root_.c_str()) != 0) {
    FileResult late = Failure("fsync of the folder", root_, errno);
    late.error += " (the new content is in place but may not survive a power cut)";
    late.replaced = true;
    return late;
  }
  result.ok = true;
  result.replaced = true;
  return result;
}

bool DataFolder::Exists(std::string_view name) const {
  if (!IsValidName(name)) return false;
  struct stat st {};
  return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileResult DataFolder::Delete(std::string_view name) {
  if (!IsValidName(name)) return RefusedName(name);
  std::filesystem::path path = PathOf(name);
  if (ops_->Unlink(path.c_str()) != 0 && errno != ENOENT) return Failure("unlink", path, errno);
  FileResult r;
  r.ok = true;
  return r;
}

DataFolder::LockResult DataFolder::TryLockExclusive() {
  if (lockFd_ >= 0) return LockResult::Acquired;
  lockError_.clear();
  FileResult folder;
  if (!EnsureFolder(folder)) {
    lockError_ = folder.error;
    return LockResult::Failed;
  }
  std::filesystem::path path = root_ / kLockName;
  // Close-on-exec, so that a browser started by the game cannot inherit the lock and hold it
  // after the game has quit.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    lockError_ = Describe("open", path, errno);
    return LockResult::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      lockError_ = "the data folder \"" + root_.string() + "\" is in use by another process";
      return LockResult::HeldByOther;
    }
    lockError_ = Describe("flock", path, error);
    return LockResult::Failed;
  }
  // The holder's process id, for a person wondering who has the folder; nothing reads it.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t ignored = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  lockFd_ = fd;
  return LockResult::Acquired;
}

void DataFolder::Unlock() {
  if (lockFd_ < 0) return;
  ::close(lockFd_);
  lockFd_ = -1;
}

}  // namespace engine
