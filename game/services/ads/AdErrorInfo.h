#pragma once
// AdErrorInfo: what comes with the four failure events: the network's error code and message
// and the placement the failed load or show was for. Read-only once made.
#include <string>

class AdErrorInfo {
 public:
  AdErrorInfo(int code, std::string message, std::string placement)
      : code_(code), message_(std::move(message)), placement_(std::move(placement)) {}

  int code() const { return code_; }
  const std::string& message() const { return message_; }
  const std::string& placement() const { return placement_; }

 private:
  int code_;
  std::string message_;
  std::string placement_;
};
