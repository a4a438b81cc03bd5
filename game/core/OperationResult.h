#pragma once
// The answer of an identity request: success with a value, or failure with a message. Requests
// answer with one of these instead of throwing, so the caller always gets something to act on.
// Results compare by value (success, message, result).
#include <string>
#include <utility>

template <class T>
struct OperationResult {
  bool IsSuccess = false;
  std::string Message;  // the failure text; empty on success
  T Result{};

  static OperationResult Succeeded(T result) { return {true, {}, std::move(result)}; }
  static OperationResult Failed(std::string message) { return {false, std::move(message), T{}}; }

  bool operator==(const OperationResult&) const = default;
};
