#include "game/state/SaveFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/time/DeviceClock.h"

namespace {

constexpr const char* kTempName = ".save.new";
constexpr const char* kLinkName = ".save.bak.new";

std::string Describe(engine::FileOp op, const std::filesystem::path& path, int error) {
  return std::string(engine::FileOpName(op)) + " of \"" + path.string() +
         "\" failed: " + std::strerror(error);
}

}  // namespace

SaveFile::WriteResult SaveFile::Write(std::string_view content) {
  WriteResult result;
  engine::FileOps& ops = folder_.Ops();
  const std::filesystem::path root = folder_.Root();
  const std::filesystem::path save = root / kSaveName;
  const std::filesystem::path backup = root / kBackupName;
  const std::filesystem::path temp = root / kTempName;
  const std::filesystem::path linkTemp = root / kLinkName;

  auto fail = [&](engine::FileOp op, const std::filesystem::path& path, int error) {
    result.ok = false;
    result.errorCode = error;
    result.error = Describe(op, path, error);
    return result;
  };

  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::filesystem::create_directories(root, ec);
    if (ec) {
      result.errorCode = ec.value();
      result.error = "cannot create the data folder \"" + root.string() + "\": " + ec.message();
      return result;
    }
  }

  int fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(engine::FileOp::Open, temp, errno);

  auto abandon = [&](engine::FileOp op, int error, bool open) {
    if (open) ops.Close(fd);
    ops.Unlink(temp.c_str());
    return fail(op, temp, error);
  };

  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ops.Write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon(engine::FileOp::Write, errno, true);
    }
    if (n == 0) return abandon(engine::FileOp::Write, EIO, true);
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ops.Fsync(fd) != 0) return abandon(engine::FileOp::Fsync, errno, true);
  if (ops.Close(fd) != 0) return abandon(engine::FileOp::Close, errno, false);

  // The good save becomes the backup. It gets a second name first (a hard link, put in place by
  // a rename), so that "save" itself is never missing; where the file system has no hard links
  // it is renamed to the backup instead, and for that moment the loader finds it there. A
  // missing save (first save, or one set aside as broken) leaves the backup as it is.
  bool rotated = false;
  std::filesystem::remove(linkTemp, ec);
  std::filesystem::create_hard_link(save, linkTemp, ec);
  if (!ec) {
    if (ops.Rename(linkTemp.c_str(), backup.c_str()) != 0) {
      int error = errno;
      std::filesystem::remove(linkTemp, ec);
      return abandon(engine::FileOp::Rename, error, false);
    }
  } else if (ec != std::errc::no_such_file_or_directory) {
    if (ops.Rename(save.c_str(), backup.c_str()) != 0) {
      if (errno != ENOENT) return abandon(engine::FileOp::Rename, errno, false);
    } else {
      rotated = true;
    }
  }
  if (ops.Rename(temp.c_str(), save.c_str()) != 0) {
    int error = errno;
    // Put the good save back under its name; should that fail too, the loader finds it as the
    // backup.
    if (rotated) ops.Rename(backup.c_str(), save.c_str());
    ops.Unlink(temp.c_str());
    return fail(engine::FileOp::Rename, save, error);
  }
  result.replaced = true;
  if (ops.FsyncDir(root.c_str()) != 0) return fail(engine::FileOp::FsyncDir, root, errno);
  result.ok = true;
  return result;
}

std::string SaveFile::KeepAside(std::string_view name, std::string& error, std::string_view why) {
  int64_t ticks = engine::DeviceClock::UtcNowTicks();
  std::time_t t = static_cast<std::time_t>((ticks - engine::DeviceClock::kUnixEpochTicks) /
                                           engine::DeviceClock::kTicksPerSecond);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = std::string(name) + "." + std::string(why) + "-" + stamp;
  std::string target = base;
  for (int i = 2; folder_.Exists(target); ++i) target = base + "-" + std::to_string(i);
  const std::filesystem::path from = folder_.Root() / std::string(name);
  const std::filesystem::path to = folder_.Root() / target;
  if (folder_.Ops().Rename(from.c_str(), to.c_str()) != 0) {
    error = Describe(engine::FileOp::Rename, from, errno);
    return {};
  }
  folder_.Ops().FsyncDir(folder_.Root().c_str());
  return target;
}
