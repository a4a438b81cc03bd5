#include "game/state/SaveFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/time/DeviceClock.h"

namespace {

constexpr const char* kLinkName = ".save.bak.new";

std::string Describe(engine::FileOp op, const std::filesystem::path& path, int error) {
  return std::string(engine::FileOpName(op)) + " of \"" + path.string() +
         "\" failed: " + std::strerror(error);
}

// The answers of a file system that has no way to swap two names.
bool CannotExchange(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

}  // namespace

SaveFile::WriteResult SaveFile::Write(std::string_view content) {
  WriteResult result;
  engine::FileOps& ops = folder_.Ops();
  const std::filesystem::path root = folder_.Root();
  const std::filesystem::path save = root / kSaveName;
  const std::filesystem::path backup = root / kBackupName;
  const std::filesystem::path spare = root / kSpareName;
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

  // A spare that shares its file with another name (a hard link made by hand, or left by a write
  // of the renaming way killed half-way) gets a file of its own: writing over it in place would
  // write over that other name too.
  const auto links = std::filesystem::hard_link_count(spare, ec);
  if (!ec && links > 1) ops.Unlink(spare.c_str());

  int fd = ops.Open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return fail(engine::FileOp::Open, spare, errno);

  // The spare goes with a failed write: what it held is older than both good saves, and on a
  // full disk its room is worth having back.
  auto abandon = [&](engine::FileOp op, int error, bool open) {
    if (open) ops.Close(fd);
    ops.Unlink(spare.c_str());
    return fail(op, spare, error);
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
  // The end of the older, longer save the text was written over.
  if (ops.Truncate(fd, static_cast<off_t>(content.size())) != 0)
    return abandon(engine::FileOp::Truncate, errno, true);
  if (ops.Fsync(fd) != 0) return abandon(engine::FileOp::Fsync, errno, true);
  if (ops.Close(fd) != 0) return abandon(engine::FileOp::Close, errno, false);

  // The folder sync makes the new names last; a failure of it, or of turning the previous save
  // into the backup once the new one is in place, is a warning: "save" is the new save.
  auto finish = [&](engine::FileOp op, std::filesystem::path path, int error) {
    result.replaced = true;
    if (ops.FsyncDir(root.c_str()) != 0 && error == 0) {
      op = engine::FileOp::FsyncDir;
      path = root;
      error = errno;
    }
    if (error != 0) return fail(op, path, error);
    result.ok = true;
    return result;
  };

  if (canExchange_) {
    if (ops.Exchange(spare.c_str(), save.c_str()) == 0) {
      // The spare now holds the previous save, which becomes the backup; the old backup is the
      // spare of the next write. Without a backup yet the previous save simply takes its name.
      if (ops.Exchange(spare.c_str(), backup.c_str()) == 0) return finish({}, {}, 0);
      int error = errno;
      if (error != ENOENT) return finish(engine::FileOp::Exchange, backup, error);
      if (ops.Rename(spare.c_str(), backup.c_str()) == 0) return finish({}, {}, 0);
      return finish(engine::FileOp::Rename, backup, errno);
    }
    int error = errno;
    // ENOENT: there is no save to swap with (the first save, or one set aside as broken).
    if (CannotExchange(error))
      canExchange_ = false;
    else if (error != ENOENT)
      return abandon(engine::FileOp::Exchange, error, false);
  }

  // The renaming way. The good save becomes the backup. It gets a second name first (a hard
  // link, put in place by a rename), so that "save" itself is never missing; where the file
  // system has no hard links it is renamed to the backup instead, and for that moment the loader
  // finds it there. A missing save leaves the backup as it is.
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
  if (ops.Rename(spare.c_str(), save.c_str()) != 0) {
    int error = errno;
    // Put the good save back under its name; should that fail too, the loader finds it as the
    // backup.
    if (rotated) ops.Rename(backup.c_str(), save.c_str());
    ops.Unlink(spare.c_str());
    return fail(engine::FileOp::Rename, save, error);
  }
  return finish({}, {}, 0);
}

bool SaveFile::RemoveSpare(std::string& error) {
  const std::filesystem::path spare = folder_.Root() / kSpareName;
  if (folder_.Ops().Unlink(spare.c_str()) == 0 || errno == ENOENT) return true;
  error = Describe(engine::FileOp::Unlink, spare, errno);
  return false;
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
