/*
 * Obtains the installation's identifier by asking the primary identity repeatedly and the fallback
 * once if all attempts fail, then logs how long it took. RequestAsync wraps RetrieveAsync to log
 * the version and raise Completed. IsValid is a separate check on an identifier's text, decoding
 * it as UTF-8 so that dashes and spaces outside ASCII are recognised.
 */
#include "game/core/ApplicationIdentity.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "game/core/RegularIdentity.h"
#include "game/core/TypeName.h"

std::shared_ptr<IApplicationIdentity> ApplicationIdentity::Default =
    std::make_shared<RegularIdentity>();

namespace {

void LogLine(engine::LogLevel level, const std::string& text) {
  engine::Log::Write(level, ApplicationIdentity::kLogPrefix + text);
}

// Decodes one UTF-8 code point at s[i] and advances i; a broken byte counts as itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The number of continuation bytes the lead byte announces; -1 marks a byte that cannot start a
  // sequence.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // ASCII returns as it is; a stray lead or a sequence cut off by the end gives U+FFFD and moves
  // on one byte.
  if (extra <= 0 || i + extra >= s.size()) {
    ++i;
    return extra == 0 ? b : 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For E2 80 93 that is 2, then 0x80, then 0x2013, an en
  // dash.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsDashOrZero(char32_t c) {
  return c == U'-' || c == U'0' || (c >= 0x2010 && c <= 0x2015);
}

}  // namespace

bool ApplicationIdentity::IsValid(std::string_view id) {
  bool blank = true, meaningful = false;
  for (size_t i = 0; i < id.size();) {
    char32_t c = NextCodePoint(id, i);
    if (IsWhiteSpace(c)) continue;
    blank = false;
    // One such character is enough: "000-a" is valid, "000-0" is not.
    if (!IsDashOrZero(c)) meaningful = true;
  }
  return !blank && meaningful;
}

std::string ApplicationIdentity::FormatElapsed(double seconds) {
  // Works in units of 100 ns, which gives the seven decimals. The sign is taken off first so that
  // the remainders below are not negative.
  auto ticks = static_cast<long long>(std::llround(seconds * 1e7));
  const char* sign = ticks < 0 ? "-" : "";
  if (ticks < 0) ticks = -ticks;
  long long fraction = ticks % 10'000'000, total = ticks / 10'000'000;
  // 90061.5 seconds split into 1 day, 1 h, 1 min and 1 s, printed as "1.01:01:01.5000000".
  long long s = total % 60, m = total / 60 % 60, h = total / 3600 % 24, d = total / 86400;
  char buf[64];
  int n = d > 0 ? std::snprintf(buf, sizeof buf, "%s%lld.%02lld:%02lld:%02lld", sign, d, h, m, s)
                : std::snprintf(buf, sizeof buf, "%s%02lld:%02lld:%02lld", sign, h, m, s);
  if (fraction != 0) std::snprintf(buf + n, sizeof buf - n, ".%07lld", fraction);
  return buf;
}

engine::Task<ApplicationIdentity::Result> ApplicationIdentity::RequestAsync() {
  return RequestAsync(Options());
}

engine::Task<ApplicationIdentity::Result> ApplicationIdentity::RequestAsync(Options options) {
  // Once per process, not once per request.
  static bool versionLogged = false;
  if (!versionLogged) {
    versionLogged = true;
    LogLine(engine::LogLevel::Info, std::string("version ") + kVersion);
  }
  Result result = co_await RetrieveAsync(std::move(options));
  Completed.TryRaise(result);
  co_return result;
}

engine::Task<ApplicationIdentity::Result> ApplicationIdentity::RetrieveAsync(Options options) {
  // Zero or negative settings still give one attempt.
  const int attempts = std::max(options.RetryAttempts(), 1);
  const double start = engine::Time::UnscaledTimeSinceStart();
  const float pause = std::chrono::duration<float>(options.RetryInterval()).count();
  // Local copies keep both objects alive and unchanged across the waits, even if the static
  // members are replaced meanwhile.
  std::shared_ptr<PlatformIdentity> identity = Identity;
  std::shared_ptr<IApplicationIdentity> fallback = Default;

  Result result;
  bool found = false;
  for (int n = 1; n <= attempts && !found; ++n) {
    result = co_await identity->RequestAsync(options.Token(), options.Timeout());
    if (result.IsSuccess) {
      found = true;
      break;
    }
    LogLine(engine::LogLevel::Warning, "(" + std::to_string(n) + ") " + result.Message);
    co_await engine::Delay(pause, /*unscaled=*/true);
  }
  if (!found) {
    LogLine(engine::LogLevel::Warning,
            "Failed to request application identity after " + std::to_string(attempts) +
                " attempts. [" + TypeNameOf(typeid(*fallback)) + "] was requested as fallback");
    // The fallback's answer is final, whether it succeeded or not; it is not retried.
    result = co_await fallback->RequestAsync(options.Token(), options.Timeout());
  }
  LogLine(engine::LogLevel::Info,
          "Time to retrieve identity: " +
              FormatElapsed(engine::Time::UnscaledTimeSinceStart() - start));
  co_return result;
}
