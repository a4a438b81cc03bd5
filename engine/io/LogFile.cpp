/*
 * Copies log lines into a file by listening to Log, and starts a new file when the current one is
 * full. Open rotates the older files and then registers Append as a listener; Close reverses this.
 * mutex_ guards the file, since lines may arrive from several threads.
 */
#include "engine/io/LogFile.h"

#include <chrono>
#include <system_error>

namespace engine {
namespace {

// A steady clock keeps line times from jumping when the system time is changed.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "off";
  }
}

}  // namespace

LogFile::~LogFile() {
  Close();
}

// Expects mutex_ held and file_ closed.
bool LogFile::Rotate(std::string& error) {
  std::error_code ec;
  auto numbered = [&](int n) {
    return n == 0 ? path_ : folder_ / (std::string(kFileName) + "." + std::to_string(n));
  };
  std::filesystem::remove(numbered(kKeptFiles), ec);
  // Runs from the oldest down so each target name is free: if kKeptFiles were 2, .2 is removed, .1
  // becomes .2 and the current file becomes .1.
  for (int n = kKeptFiles - 1; n >= 0; --n) {
    if (std::filesystem::exists(numbered(n), ec))
      std::filesystem::rename(numbered(n), numbered(n + 1), ec);
  }
  file_ = std::fopen(path_.c_str(), "w");
  if (!file_) {
    error = "cannot write the log file " + path_.string() + ": " +
            std::generic_category().message(errno);
    return false;
  }
  written_ = 0;
  return true;
}

bool LogFile::Open(const std::filesystem::path& folder, std::string& error, uint64_t maxBytes) {
  // Must precede the lock below, because Close takes mutex_ itself.
  Close();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the log folder " + folder.string() + ": " + ec.message();
    return false;
  }
  std::lock_guard lock(mutex_);
  folder_ = folder;
  path_ = folder / kFileName;
  maxBytes_ = maxBytes;
  start_ = Now();
  if (!Rotate(error)) return false;
  listener_ = Log::AddListener([this](LogLevel level, std::string_view m) { Append(level, m); });
  return true;
}

void LogFile::Close() {
  if (listener_) Log::RemoveListener(listener_);
  listener_ = 0;
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void LogFile::Append(LogLevel level, std::string_view message) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  // Tested before writing, so the last line may overshoot: with a limit of 100 and 95 written, a
  // 30-byte line still goes in and the next one rotates.
  if (written_ >= maxBytes_) {
    std::fclose(file_);
    file_ = nullptr;
    std::string error;
    if (!Rotate(error)) return;
  }
  int n = std::fprintf(file_, "%10.3f [%s] %.*s\n", Now() - start_, LevelName(level),
                       static_cast<int>(message.size()), message.data());
  if (n > 0) written_ += static_cast<uint64_t>(n);
  // Warnings and errors leave the stdio buffer at once, so they survive a crash of the process.
  if (level >= LogLevel::Warning) std::fflush(file_);
}

}  // namespace engine
