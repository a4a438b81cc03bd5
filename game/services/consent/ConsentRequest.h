#pragma once
// One HTTPS GET of the consent services: certificate and host name checked, the answer capped,
// and a time-out kept by the caller's own frame-by-frame check of real time (the transfer is
// aborted when it runs out), so a server that never answers cannot hold the start-up.
#include <string>

#include "engine/time/Task.h"

struct ConsentAnswer {
  bool ok = false;
  bool timedOut = false;
  int status = 0;
  std::string body;
  std::string error;
};

class ConsentRequest {
 public:
  static constexpr size_t kMaxBodyBytes = 64 * 1024;
  static engine::Task<ConsentAnswer> Get(std::string url, double timeoutSeconds);
};
