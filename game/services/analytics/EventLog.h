#pragma once
// The local event log: one JSON object per line in a file of the data folder, appended in the
// order the events happened, each line with its sequence number. The file is capped: once it
// grows past the cap, the oldest lines are dropped (down to three quarters of the cap, so that
// a full log is not rewritten at every event).
//
// Writing happens on the log's own writer thread, so a frame never waits for the disk; the
// thread touches nothing but its queue and its files. The lines also stay in memory, where the
// uploader reads its batches. The same thread writes other small files of the analytics
// service atomically (the uploader's sent position), in order with the lines.
//
// A line that was cut short by a crash, or that does not start with its sequence number (each
// higher than the one before), is dropped when the log opens. Main thread only, except for the
// writer.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class EventLog {
 public:
  struct Line {
    int64_t seq = 0;
    std::string text;  // the JSON object, without the line break
  };

  // folder: the data folder; fileName: a plain file name in it.
  EventLog(std::filesystem::path folder, std::string fileName, int64_t capBytes);
  // Writes what is queued, then stops the writer.
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // The number the next line gets: one more than any line seen, and never below `atLeast`.
  int64_t NextSeq() const { return nextSeq_; }
  void RaiseNextSeq(int64_t atLeast);

  // Appends a line with the number NextSeq() gave (its text carries that number too).
  void Append(int64_t seq, std::string text);

  // The lines held, oldest first.
  const std::deque<Line>& Lines() const { return lines_; }
  // At most `count` lines with a number above `seq`, oldest first.
  std::vector<const Line*> After(int64_t seq, size_t count) const;
  int64_t Bytes() const { return bytes_; }
  // Lines dropped by the cap since the log opened.
  int64_t Dropped() const { return dropped_; }

  // Queues an atomic write of another file of the folder (temporary file, flushed, renamed).
  // The returned ticket counts as done once IsDone(ticket) says so.
  uint64_t WriteFile(std::string fileName, std::string content);
  bool IsDone(uint64_t ticket) const;

  // Blocks until everything queued is on the disk (quit, going to the background, tests).
  void Flush();

  const std::filesystem::path& Path() const { return path_; }

  // The writer's last failure since the previous call, empty when none (logged by the caller on
  // the main thread: the writer does not log).
  std::string TakeWriteError();

 private:
  struct Job {
    enum class Kind { append, rewrite, file } kind;
    std::string name;  // file: the target
    std::string data;
    uint64_t ticket = 0;
  };

  void Load();
  void Enqueue(Job job);
  void Run();
  void DoJob(const Job& job);
  void CapLines();
  std::string AllText() const;

  std::filesystem::path folder_;
  std::filesystem::path path_;
  int64_t cap_;
  std::deque<Line> lines_;
  int64_t bytes_ = 0;
  int64_t nextSeq_ = 1;
  int64_t dropped_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  uint64_t nextTicket_ = 1;
  uint64_t doneTicket_ = 0;
  std::string writeError_;
  int fd_ = -1;  // the writer's append handle
  std::thread writer_;
};
