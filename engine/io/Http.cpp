/*
 * Drives HTTP transfers through one curl multi handle, on the thread that calls Update. Request
 * checks and configures a transfer, then files it in transfers_, or in failedAtStart_ when it
 * cannot start. Collect moves both kinds of outcome into ready_, and Update empties ready_ by
 * running the callbacks. A handle sits in at most one of these maps at a time. No lock guards
 * them, so calls on one instance must not overlap across threads.
 */
#include "engine/io/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>

#include "engine/io/Log.h"

namespace engine {

// curl keeps raw pointers to this object and its errorBuffer, so it is held by unique_ptr and must
// not change address. The easy handle has to leave the multi handle before the object is
// destroyed.
struct Http::Transfer {
  HttpHandle handle = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string response;
  size_t maxBytes = kDefaultMaxResponseBytes;
  bool tooLarge = false;
  HttpCallback callback;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

constexpr long kMaxRedirects = 5;
// One day is 86,400,000 ms, which still fits a 32-bit long.
constexpr double kMaxTimeoutSeconds = 24.0 * 3600.0;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* p) {
  return static_cast<CURLM*>(p);
}

// curl calls this for every piece of the body. The cap is tested before appending, so response
// never grows past maxBytes: with a cap of 100 and 90 bytes held, a piece of 10 fits and a piece
// of 11 aborts. This also catches answers that declare no length beforehand.
size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Http::Transfer*>(user);
  size_t n = size * count;
  if (t->response.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  t->response.append(data, n);
  return n;
}

// Methods other than GET, HEAD and POST go into the request line as given, so spaces and line
// breaks must not get through.
bool ValidMethod(const std::string& method) {
  return !method.empty() && method.size() <= 16 &&
         std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool ValidHeaderName(const std::string& name) {
  static constexpr std::string_view kTokenPunctuation = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kTokenPunctuation.find(c) != std::string_view::npos;
  });
}

// A value with a line break could smuggle a header (or a whole request) of its own.
bool ValidHeaderValue(const std::string& value) {
  // A NUL would also end the C string given to curl early and drop the rest of the value.
  return std::none_of(value.begin(), value.end(),
                      [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool ValidUrl(const std::string& url) {
  if (!ValidHeaderValue(url) || url.find(' ') != std::string::npos) return false;
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

Http::Http() {
  GlobalInit();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("Http: could not start the transfer engine; every request will fail");
}

Http::~Http() {
  // The easy handles must be detached while the multi handle still exists; transfers_ itself would
  // be destroyed only after this body.
  CancelAll();
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

Http& Http::Default() {
  static Http http;
  return http;
}

void Http::SetCaBundle(std::string pemFile) {
  caBundle_ = std::move(pemFile);
}

size_t Http::Pending() const {
  return transfers_.size() + failedAtStart_.size() + ready_.size();
}

// Parks the failure instead of calling back at once, so the caller holds the handle before its
// callback runs. The response keeps its defaults: ok is false and status is 0.
void Http::FailLater(HttpHandle handle, HttpCallback callback, std::string error) {
  Finished f;
  f.callback = std::move(callback);
  f.response.error = std::move(error);
  failedAtStart_.emplace(handle, std::move(f));
}

HttpHandle Http::Request(HttpRequest request, HttpCallback callback) {
  // The handle is taken before any check, so a request that fails to start can be cancelled like
  // the others.
  HttpHandle handle = nextHandle_++;
  if (!multi_) {
    FailLater(handle, std::move(callback), "the transfer engine is not available");
    return handle;
  }
  if (!ValidUrl(request.url)) {
    FailLater(handle, std::move(callback), "invalid address: only http and https are allowed");
    return handle;
  }
  if (!ValidMethod(request.method)) {
    FailLater(handle, std::move(callback), "invalid method");
    return handle;
  }

  auto t = std::make_unique<Transfer>();
  t->handle = handle;
  t->callback = std::move(callback);
  t->maxBytes = request.maxResponseBytes > 0 ? request.maxResponseBytes : kDefaultMaxResponseBytes;
  for (const auto& [name, value] : request.headers) {
    if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
      FailLater(handle, std::move(t->callback), "invalid header");
      return handle;
    }
    // curl_slist_append copies the text and returns null on failure, leaving the old list as it
    // was. Assigning the result directly to t->headers would then leak that list.
    curl_slist* grown = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (!grown) {
      FailLater(handle, std::move(t->callback), "out of memory");
      return handle;
    }
    t->headers = grown;
  }

  t->easy = curl_easy_init();
  if (!t->easy) {
    FailLater(handle, std::move(t->callback), "could not create a transfer");
    return handle;
  }
  double timeout = request.timeoutSeconds;
  // Infinity takes the default as well, not the one-day limit.
  if (!std::isfinite(timeout) || timeout <= 0) timeout = kDefaultTimeoutSeconds;
  timeout = std::min(timeout, kMaxTimeoutSeconds);
  // A time-out of 0 means no limit to curl, so tiny values are raised to 1 ms: 0.0001 s is 0.1 ms,
  // rounds to 0 and becomes 1. 2.5 s gives 2500.
  long timeoutMs = std::max(1L, std::lround(timeout * 1000.0));

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  // Lets Collect get from a finished easy handle back to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Keeps curl from using signals for time-outs, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caBundle_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caBundle_.c_str());
  // Refuses an answer whose declared length is already over the cap; OnData handles the rest.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "merge-epochs/" ME_VERSION);
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  const std::string& m = request.method;
  if (m == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (m == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    // Replaces just the method word; the body options below still decide what is sent. A PUT with
    // an empty body therefore skips them, while a POST always sets a length, even 0.
    if (m != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
    if (m == "POST" || !request.body.empty()) {
      // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once. Without
      // it curl would stop at the first NUL. The copy is needed because request is gone when this
      // method returns.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
  }

  CURLMcode added = curl_multi_add_handle(Multi(multi_), e);
  if (added != CURLM_OK) {
    FailLater(handle, std::move(t->callback), curl_multi_strerror(added));
    return handle;
  }
  transfers_.emplace(handle, std::move(t));
  return handle;
}

bool Http::Cancel(HttpHandle handle) {
  // Finished requests still waiting for their callback can be cancelled too, for example from
  // another request's callback.
  if (failedAtStart_.erase(handle) > 0 || ready_.erase(handle) > 0) return true;
  auto it = transfers_.find(handle);
  if (it == transfers_.end()) return false;
  curl_multi_remove_handle(Multi(multi_), it->second->easy);
  transfers_.erase(it);
  return true;
}

void Http::CancelAll() {
  failedAtStart_.clear();
  ready_.clear();
  for (auto& [handle, t] : transfers_) curl_multi_remove_handle(Multi(multi_), t->easy);
  transfers_.clear();
}

void Http::Collect() {
  // Comes before the early return, so failed starts are delivered even without a multi handle or
  // running transfers. Handles are unique, so the merge leaves nothing behind.
  ready_.merge(failedAtStart_);
  failedAtStart_.clear();
  if (!multi_ || transfers_.empty()) return;

  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    CURLcode code = msg->data.result;
    auto it = t ? transfers_.find(t->handle) : transfers_.end();
    if (it == transfers_.end()) continue;

    Finished f;
    f.callback = std::move(t->callback);
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    f.response.status = static_cast<int>(status);
    // Tested first because the abort from OnData reaches here as a curl write error, which would
    // hide the real reason.
    if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      f.response.error = "response too large";
    } else if (code != CURLE_OK) {
      f.response.error = curl_easy_strerror(code);
      if (t->errorBuffer[0] != '\0') {
        f.response.error += ": ";
        f.response.error += t->errorBuffer;
      }
    } else {
      // The body is kept for other statuses too: a 404 gives ok false, its body and "HTTP status
      // 404".
      f.response.body = std::move(t->response);
      f.response.ok = status >= 200 && status < 300;
      if (!f.response.ok) f.response.error = "HTTP status " + std::to_string(status);
    }
    // Erasing destroys t, so the handle is copied first. Detaching also invalidates msg, whose
    // result was saved above.
    HttpHandle handle = t->handle;
    curl_multi_remove_handle(Multi(multi_), t->easy);
    transfers_.erase(it);
    ready_.emplace(handle, std::move(f));
  }
}

void Http::Update() {
  Collect();
  // Callbacks run one at a time after the bookkeeping, so that one may start requests (they
  // answer at a later Update) or cancel others, including finished ones still waiting here.
  while (!ready_.empty()) {
    // Taking the node out of the map keeps f valid even if the callback calls CancelAll. The
    // lowest handle, so the earliest request, goes first.
    auto node = ready_.extract(ready_.begin());
    Finished& f = node.mapped();
    if (!f.callback) continue;
    // An exception ends here, so the remaining callbacks still run.
    try {
      f.callback(f.response);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Http: a request's callback failed: ") + ex.what());
    } catch (...) {
      Log::Error("Http: a request's callback failed");
    }
  }
}

void Http::Wait(int maxMilliseconds) {
  // Failed starts already have an answer waiting for Update, so there is no reason to block.
  if (!multi_ || !failedAtStart_.empty()) return;
  int events = 0;
  curl_multi_poll(Multi(multi_), nullptr, 0, std::max(0, maxMilliseconds), &events);
}

}  // namespace engine
