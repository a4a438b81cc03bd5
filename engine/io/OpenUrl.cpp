/*
 * Hands a web or mail address to an external opener program. OpenUrl checks the address, copies
 * the opener command while holding the mutex, appends the address as the last argument and passes
 * the list to SpawnDetached. That forks twice and waits only until the opener's exec has worked or
 * failed, not until the opener ends. Failures come back as text and are logged by OpenUrl.
 */
#include "engine/io/OpenUrl.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/io/Log.h"

namespace engine {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_command = {"xdg-open"};

// The prefix must be given in lower case, since only the characters of the text are folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

// Starts argv detached: a short-lived child starts the opener as a grandchild and exits at once,
// so the opener is adopted by init and never becomes our zombie. A close-on-exec pipe tells the
// parent whether the exec itself worked.
bool SpawnDetached(const std::vector<std::string>& args, std::string& error) {
  // Built before the fork because growing a vector allocates, which the child must not do. The
  // pointers lead into args, so args has to stay unchanged and hold at least the program name.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("pipe failed: ") + std::strerror(errno);
    return false;
  }
  pid_t child = ::fork();
  if (child < 0) {
    error = std::string("fork failed: ") + std::strerror(errno);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    ::close(pipeFds[0]);
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild < 0) {
      int e = errno;
      [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &e, sizeof e);
      ::_exit(1);
    }
    if (grandchild == 0) {
      int devNull = ::open("/dev/null", O_RDWR);
      if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        // If the process runs without standard streams, open itself may return 0, 1 or 2, and
        // closing that would undo the redirection.
        if (devNull > STDERR_FILENO) ::close(devNull);
      }
      ::execvp(argv[0], argv.data());
      int e = errno;
      [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &e, sizeof e);
      ::_exit(127);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t n;
  // A successful exec closes the last write end and read gives 0; a failed fork or exec sends its
  // errno first. The parent's own write end must be closed by now, or this read would never end.
  do {
    n = ::read(pipeFds[0], &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  ::close(pipeFds[0]);
  if (n > 0) {
    error = "could not start \"" + args[0] + "\": " + std::strerror(execError);
    return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == ' ') return false;
  }
  if (StartsWithNoCase(url, "http://")) return url.size() > 7;
  if (StartsWithNoCase(url, "https://")) return url.size() > 8;
  if (StartsWithNoCase(url, "mailto:")) return url.size() > 7;
  return false;
}

void SetUrlOpenerCommand(std::vector<std::string> command) {
  std::lock_guard lock(g_mutex);
  g_command = std::move(command);
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenUrl: refused \"" + Printable(url) +
                 "\" (only http, https and mailto addresses are opened)");
    return false;
  }
  std::vector<std::string> args;
  {
    // Copying keeps the lock from being held while SpawnDetached forks and waits.
    std::lock_guard lock(g_mutex);
    args = g_command;
  }
  if (args.empty()) {
    Log::Info("OpenUrl: " + std::string(url) + " (no opener in this run)");
    return true;
  }
  args.emplace_back(url);
  std::string error;
  if (!SpawnDetached(args, error)) {
    Log::Warning("OpenUrl: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
