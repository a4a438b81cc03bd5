#pragma once
// SaveWriter: takes whole saves from the main thread and writes them with SaveFile, so that the
// slow part of a save (flushing to the disk) never stalls a frame.
//
// In the background mode one worker thread does the writing. Submit only moves the text into a
// slot and returns; when saves come faster than the disk takes them, a newer one replaces the
// waiting one (the newest state is the one worth writing, and every write is whole), so the file
// on disk is always a complete save, never more than one write behind. Flush waits until every
// submitted save has been written or has failed: the application calls it when it is paused or
// quits, as the system may end the process right after.
//
// The worker touches only the text and the file, never game state. The inline mode writes inside
// Submit (tests, tools).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "game/state/SaveFile.h"

class SaveWriter {
 public:
  enum class Mode { Background, Inline };

  // What the writer has done so far; read with GetStatus on any thread.
  struct Status {
    uint64_t written = 0;   // writes that put a new save in place
    uint64_t failed = 0;    // writes that left the old save in place
    uint64_t coalesced = 0; // saves replaced by a newer one before they were written
    bool lastFailed = false;
    int64_t lastWrittenVersion = -1;
    int lastErrorCode = 0;
    std::string lastError;
    // A warning about the last write that still put the save in place (its folder sync failed).
    std::string lastWarning;
  };

  SaveWriter(SaveFile& file, Mode mode);
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  Mode GetMode() const { return mode_; }
  // Hands a whole save over; `version` is the record's change counter, for the status.
  void Submit(std::string content, int64_t version);
  // Waits until nothing is waiting or being written.
  void Flush();
  Status GetStatus() const;

 private:
  void Run();
  void WriteNow(const std::string& content, int64_t version);

  SaveFile& file_;
  Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::string pending_;
  int64_t pendingVersion_ = 0;
  bool hasPending_ = false;
  bool busy_ = false;
  bool stop_ = false;
  Status status_;
  std::thread worker_;
};
