#pragma once
// The full log of a run, kept in a file while the terminal shows only what a player should see.
// Every line of every level goes to "<folder>/merge-epochs.log" with the time since start; at
// each start the previous files move down one place (merge-epochs.log -> .1 -> .2 -> .3, the
// oldest dropped), and a run that writes more than the size cap starts a fresh file the same way,
// so the logs of a long game or a loop of errors never fill the disk.
//
// The file is written by the logging thread itself (the logger's listeners run on whichever
// thread logs); lines are buffered and flushed at every warning or error and when the sink
// closes, so a crash loses at most a few information lines.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/io/Log.h"

namespace engine {

class LogFile {
 public:
  static constexpr const char* kFileName = "merge-epochs.log";
  static constexpr int kKeptFiles = 3;                       // beside the current one
  static constexpr uint64_t kMaxBytes = 4ull * 1024 * 1024;  // per file

  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Rotates the old files and starts listening. False (with the reason) when the folder or file
  // cannot be made: the game then runs with the terminal log only.
  bool Open(const std::filesystem::path& folder, std::string& error, uint64_t maxBytes = kMaxBytes);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  void Append(LogLevel level, std::string_view message);
  bool Rotate(std::string& error);

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::filesystem::path folder_, path_;
  uint64_t written_ = 0, maxBytes_ = kMaxBytes;
  int listener_ = 0;
  double start_ = 0;
};

}  // namespace engine
