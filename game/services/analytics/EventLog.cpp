/*
 * Keeps the lines in memory and mirrors them to the disk through a queue of jobs that one writer
 * thread works off in order. Append() changes lines_ on the caller's thread and queues either the
 * new line or, when the cap dropped some, the whole text. Text reaches the writer inside a Job, so
 * lines_ needs no lock; mutex_ guards the queue, the flags, the tickets and the error text.
 * Flush() and the destructor both wait until the queue has run empty.
 */
#include "game/services/analytics/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Reads errno, so it has to be called before another system call can change it; that is why
// WriteAtomically builds the error text before it closes the file.
std::string Failure(const std::string& what, const std::filesystem::path& path) {
  return what + " of \"" + path.string() + "\" failed: " + std::strerror(errno);
}

// Temporary file beside the target, flushed to the disk, renamed over it, folder synced.
std::string WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                            const std::string& content) {
  std::filesystem::path target = folder / name;
  std::filesystem::path temp = folder / ("." + name + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("open", temp);
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  std::string error = ok ? "" : Failure("write", temp);
  ::close(fd);
  if (!ok) return error;
  if (::rename(temp.c_str(), target.c_str()) != 0) return Failure("rename", temp);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

// The number of a line {"seq":N,...}; 0 for anything else.
int64_t SeqOf(const std::string& text) {
  static constexpr std::string_view kStart = "{\"seq\":";
  // At least one digit and the closing brace must follow the start. As the last character is a
  // brace, the number ends before the text does and *end can be read. {"seq":12,"name":"x"} gives
  // 12, {"seq":12.5} gives 0.
  if (text.size() < kStart.size() + 2 || text.compare(0, kStart.size(), kStart) != 0 ||
      text.back() != '}')
    return 0;
  int64_t seq = 0;
  const char* begin = text.data() + kStart.size();
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), seq);
  if (error != std::errc() || end == begin || (*end != ',' && *end != '}')) return 0;
  return seq;
}

}  // namespace

EventLog::EventLog(std::filesystem::path folder, std::string fileName, int64_t capBytes)
    : folder_(std::move(folder)), path_(folder_ / fileName), cap_(std::max<int64_t>(capBytes, 1)) {
  Load();
  writer_ = std::thread([this] { Run(); });
}

EventLog::~EventLog() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The writer leaves its loop only with an empty queue, so join() waits for the last writes.
  // After it no other thread uses fd_, which can then be closed here.
  writer_.join();
  if (fd_ >= 0) ::close(fd_);
}

void EventLog::Load() {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string all = buffer.str();
  // A last line without its break makes the file unclean: without a rewrite the next append would
  // be glued to the fragment.
  bool clean = all.empty() || all.back() == '\n';
  size_t start = 0;
  int64_t lastSeq = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    bool complete = end != std::string::npos;
    if (!complete) end = all.size();
    std::string text = all.substr(start, end - start);
    start = end + 1;
    if (!complete) break;  // cut short by a crash
    // Lines are written by this log and start with their number; reading just that keeps the
    // start-up quick with a full log. A line damaged inside is skipped when a batch is built.
    int64_t seq = SeqOf(text);
    // Numbers must rise, since After() searches by them: 5, 7, 7, 6, 8 keeps 5, 7 and 8. A line
    // without a readable number gives 0 and is dropped too.
    if (seq <= lastSeq) {
      clean = false;
      continue;
    }
    lastSeq = seq;
    bytes_ += static_cast<int64_t>(text.size()) + 1;
    lines_.push_back({lastSeq, std::move(text)});
  }
  nextSeq_ = lastSeq + 1;
  size_t before = lines_.size();
  CapLines();
  if (!clean || lines_.size() != before) jobs_.push_back({Job::Kind::rewrite, "", AllText(), 0});
}

void EventLog::RaiseNextSeq(int64_t atLeast) {
  nextSeq_ = std::max(nextSeq_, atLeast);
}

void EventLog::Append(int64_t seq, std::string text) {
  nextSeq_ = std::max(nextSeq_, seq + 1);
  bytes_ += static_cast<int64_t>(text.size()) + 1;
  lines_.push_back({seq, text});
  // Counted after the new line went in, so a smaller number afterwards means the cap dropped
  // lines. The rewrite then already contains the new line.
  size_t before = lines_.size();
  CapLines();
  if (lines_.size() != before)
    Enqueue({Job::Kind::rewrite, "", AllText(), 0});
  else
    Enqueue({Job::Kind::append, "", text + "\n", 0});
}

void EventLog::CapLines() {
  if (bytes_ <= cap_) return;
  // With a cap of 1000 the target is 750: ten lines of 101 bytes (1010) lose three and end at 707.
  // A single line larger than the cap is dropped as well.
  const int64_t target = cap_ / 4 * 3;
  while (!lines_.empty() && bytes_ > target) {
    bytes_ -= static_cast<int64_t>(lines_.front().text.size()) + 1;
    lines_.pop_front();
    ++dropped_;
  }
}

std::string EventLog::AllText() const {
  std::string all;
  all.reserve(static_cast<size_t>(bytes_));
  for (const Line& line : lines_) {
    all += line.text;
    all += '\n';
  }
  return all;
}

// The pointers lead into lines_ and hold until the cap drops their line. With 5, 7, 8 and 9 held,
// After(6, 2) gives 7 and 8.
std::vector<const EventLog::Line*> EventLog::After(int64_t seq, size_t count) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), seq,
                             [](int64_t s, const Line& line) { return s < line.seq; });
  std::vector<const Line*> out;
  for (; it != lines_.end() && out.size() < count; ++it) out.push_back(&*it);
  return out;
}

uint64_t EventLog::WriteFile(std::string fileName, std::string content) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = nextTicket_++;
  }
  Enqueue({Job::Kind::file, std::move(fileName), std::move(content), ticket});
  return ticket;
}

bool EventLog::IsDone(uint64_t ticket) const {
  std::lock_guard lock(mutex_);
  return doneTicket_ >= ticket;
}

void EventLog::Enqueue(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void EventLog::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: Run() takes the whole queue before it writes, and busy_ stays
  // set until that batch has been worked off.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::string EventLog::TakeWriteError() {
  std::lock_guard lock(mutex_);
  return std::exchange(writeError_, {});
}

void EventLog::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) break;  // stopping with nothing left to write
    // Everything queued goes in one pass; consecutive appends become one write.
    std::deque<Job> batch;
    batch.swap(jobs_);
    busy_ = true;
    lock.unlock();
    std::string appends;
    std::string error;
    for (Job& job : batch) {
      if (job.kind == Job::Kind::append) {
        appends += job.data;
        continue;
      }
      if (!appends.empty()) {
        DoJob({Job::Kind::append, "", std::move(appends), 0});
        appends.clear();
      }
      DoJob(job);
    }
    if (!appends.empty()) DoJob({Job::Kind::append, "", std::move(appends), 0});
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

// Runs on the writer thread; only the job's data, the files and the error text are touched.
void EventLog::DoJob(const Job& job) {
  std::string error;
  switch (job.kind) {
    case Job::Kind::append:
      if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (fd_ < 0 || !WriteAll(fd_, job.data)) error = Failure("append", path_);
      break;
    case Job::Kind::rewrite:
      // The rename puts a new file under the name, and an open append handle would go on writing
      // to the old one. The next append opens the new file.
      if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
      }
      error = WriteAtomically(folder_, path_.filename().string(), job.data);
      break;
    case Job::Kind::file:
      error = WriteAtomically(folder_, job.name, job.data);
      break;
  }
  std::lock_guard lock(mutex_);
  if (job.kind == Job::Kind::file) doneTicket_ = std::max(doneTicket_, job.ticket);
  if (!error.empty()) writeError_ = error;
}
