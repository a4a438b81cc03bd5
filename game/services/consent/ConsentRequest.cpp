/*
 * Runs one GET as a coroutine that pumps the HTTP client once per frame until the callback marks
 * the shared record done or the time runs out.
 */
#include "game/services/consent/ConsentRequest.h"

#include <memory>

#include "engine/time/Time.h"
#include "game/services/consent/ConsentEnvironment.h"

engine::Task<ConsentAnswer> ConsentRequest::Get(std::string url, double timeoutSeconds) {
  struct Shared {
    bool done = false;
    engine::HttpResponse response;
  };
  // The callback holds its own reference, so the record stays valid even when the coroutine has
  // already returned on a time-out.
  auto shared = std::make_shared<Shared>();
  engine::Http& http = ConsentEnvironment::Get().Http();
  engine::HttpRequest request;
  request.url = url;
  // The transfer's own limit is a second longer, so the manual check below is what ends it.
  request.timeoutSeconds = timeoutSeconds + 1;
  request.maxResponseBytes = kMaxBodyBytes;
  engine::HttpHandle handle = http.Request(request, [shared](const engine::HttpResponse& r) {
    shared->done = true;
    shared->response = r;
  });
  double started = engine::Time::UnscaledTimeSinceStart();
  ConsentAnswer answer;
  while (true) {
    // Pumped before both checks, so an answer that completes in this pass wins even if the time is
    // already up.
    ConsentEnvironment::Get().Http().Update();
    if (shared->done) break;
    if (engine::Time::UnscaledTimeSinceStart() - started > timeoutSeconds) {
      ConsentEnvironment::Get().Http().Cancel(handle);
      answer.timedOut = true;
      answer.error = "timeout";
      co_return answer;
    }
    co_await NextFrame();
  }
  answer.ok = shared->response.ok;
  answer.status = shared->response.status;
  answer.body = std::move(shared->response.body);
  answer.error = std::move(shared->response.error);
  co_return answer;
}
