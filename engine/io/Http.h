#pragma once
// HTTP(S) requests that never block the frame and never call back on another thread. Request()
// starts a transfer and returns at once; the frame loop calls Update() once per frame, which moves
// every transfer along and runs the callbacks of the finished ones right there, on the main loop.
// A request that cannot even start (a bad address, a bad header) also answers through its
// callback at the next Update(), so callers have one path for every failure.
//
// Every request is bounded: certificates and host names are verified, a time-out is always set
// (10 s unless the request says otherwise), the answer is capped (1 MiB unless the request says
// otherwise; a longer one fails with "response too large"), only http and https are spoken and
// redirects (at most 5) may only lead to http or https addresses.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD, ...: upper-case letters
  std::string url;             // http:// or https://
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;              // sent with every method but GET and HEAD when not empty
  double timeoutSeconds = 10.0;  // whole transfer; 0, negative or NaN means 10
  size_t maxResponseBytes = size_t{1} << 20;  // 0 means 1 MiB
};

struct HttpResponse {
  // The exchange completed and the status is 2xx.
  bool ok = false;
  // The HTTP status, 0 when no answer arrived.
  int status = 0;
  // The answer's body: also for a non-2xx status; empty after a transport failure.
  std::string body;
  // Empty when ok; otherwise what went wrong: "HTTP status 404", "response too large",
  // "Timeout was reached: ...", "Couldn't connect to server: ...", "invalid header", ...
  std::string error;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
// Names one request; 0 never does.
using HttpHandle = uint64_t;

class Http {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10.0;
  static constexpr size_t kDefaultMaxResponseBytes = size_t{1} << 20;

  Http();
  // Cancels what is still running; no callback runs.
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The game's shared instance, updated by the frame loop.
  static Http& Default();

  HttpHandle Request(HttpRequest request, HttpCallback callback);
  // Stops a request; its callback will not run. False when it already finished (or never was).
  bool Cancel(HttpHandle handle);
  void CancelAll();

  // Moves the transfers along and runs the callbacks of the finished ones. Never blocks.
  void Update();
  // Blocks until a transfer has something to do or `maxMilliseconds` pass; for tools and tests
  // that wait for an answer outside a frame loop. Never call it from the game's frame.
  void Wait(int maxMilliseconds);

  // Requests started and not yet called back.
  size_t Pending() const;

  // Trusts the certificate authorities in this PEM file instead of the system's (a test server
  // with its own certificate). Verification itself stays on. Empty goes back to the system's.
  void SetCaBundle(std::string pemFile);

  // One running transfer; defined in the implementation.
  struct Transfer;

 private:
  struct Finished {
    HttpCallback callback;
    HttpResponse response;
  };

  void FailLater(HttpHandle handle, HttpCallback callback, std::string error);
  // Moves what has finished into ready_.
  void Collect();

  void* multi_ = nullptr;
  HttpHandle nextHandle_ = 1;
  std::map<HttpHandle, std::unique_ptr<Transfer>> transfers_;
  // Requests that could not start; they answer at the next Update.
  std::map<HttpHandle, Finished> failedAtStart_;
  // Finished requests whose callbacks this Update has still to run.
  std::map<HttpHandle, Finished> ready_;
  std::string caBundle_;
};

}  // namespace engine
