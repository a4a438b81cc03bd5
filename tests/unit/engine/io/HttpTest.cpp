/*
 * Drives the Http service against real servers on the loopback address and checks what reaches the
 * callbacks. Request only starts the work; answers and failures alike are delivered inside Update,
 * so the tests pump the service with RunUntil, or with Fetch for a single request. The server
 * handlers run beside the test thread and share flags with it through atomics. The last group
 * starts an openssl TLS server in a child process to check certificate trust and host names.
 */
#include "engine/io/Http.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/LoopbackServer.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::LoopbackServer;
using testing::TempFolder;

// Runs the frame loop's part until `done` holds; bounded so that a broken test fails, not hangs.
bool RunUntil(Http& http, const std::function<bool()>& done, double seconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // Update comes before the check because callbacks run only inside it; done would otherwise see
    // the state of the previous round. Wait keeps the loop from spinning between rounds.
    http.Update();
    if (done()) return true;
    http.Wait(10);
  }
  return false;
}

// Starts a request and runs the loop until it answers.
std::optional<HttpResponse> Fetch(Http& http, HttpRequest request) {
  std::optional<HttpResponse> answer;
  http.Request(std::move(request), [&](const HttpResponse& r) { answer = r; });
  // The result of RunUntil is not needed: on a timeout the optional stays empty, which callers
  // catch with ASSERT_TRUE.
  RunUntil(http, [&] { return answer.has_value(); });
  return answer;
}

// Leaves the other fields at their defaults, including the method, so tests set only what they are
// about.
HttpRequest Get(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return r;
}

TEST(Http, ASuccessfulAnswerArrivesOnlyInsideUpdate) {
  LoopbackServer server([](int fd, const std::string&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, "hello"));
  });
  Http http;
  std::optional<HttpResponse> answer;
  HttpHandle handle =
      http.Request(Get(server.Url("/countries")), [&](const HttpResponse& r) { answer = r; });
  // Zero is not a valid handle, so it can stand for no request.
  EXPECT_NE(handle, 0u);
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(http.Pending(), 1u);
  ASSERT_TRUE(RunUntil(http, [&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "hello");
  EXPECT_EQ(answer->error, "");
  EXPECT_EQ(http.Pending(), 0u);
  // Fatal on a mismatch, since the next line indexes the first received request.
  ASSERT_EQ(server.Requests(), 1);
  // rfind with start position 0 can match only at the very beginning, so this is a starts-with
  // test.
  EXPECT_EQ(server.ReceivedRequests()[0].rfind("GET /countries HTTP/1.1\r\n", 0), 0u);
}

TEST(Http, APostCarriesItsHeadersAndBody) {
  LoopbackServer server([](int fd, const std::string&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(201, ""));
  });
  Http http;
  HttpRequest request = Get(server.Url("/events"));
  request.method = "POST";
  request.headers = {{"Content-Type", "application/json"}, {"X-Client", "merge-epochs"}};
  request.body = "{\"event\":\"start\"}";
  auto answer = Fetch(http, request);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok);
  EXPECT_EQ(answer->status, 201);
  std::string seen = server.ReceivedRequests().at(0);
  EXPECT_EQ(seen.rfind("POST /events HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(seen.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
  EXPECT_NE(seen.find("\r\nX-Client: merge-epochs\r\n"), std::string::npos);
  // The blank line ends the headers, so finding the body right behind it shows it was sent as the
  // body.
  EXPECT_NE(seen.find("\r\n\r\n{\"event\":\"start\"}"), std::string::npos);
}

TEST(Http, AnErrorStatusIsNotOkButKeepsTheBody) {
  LoopbackServer server([](int fd, const std::string&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(404, "{\"error\":\"no such list\"}"));
  });
  Http http;
  auto answer = Fetch(http, Get(server.Url()));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 404);
  EXPECT_EQ(answer->body, "{\"error\":\"no such list\"}");
  // The server did answer, so the status and body stay available and the error text is made from
  // the status. A status of 0 is what the tests below expect when no HTTP answer came.
  EXPECT_EQ(answer->error, "HTTP status 404");
}

TEST(Http, AServerThatNeverAnswersTimesOut) {
  LoopbackServer server(
      [](int fd, const std::string&) { LoopbackServer::WaitForClientToClose(fd); });
  Http http;
  HttpRequest request = Get(server.Url());
  // Far below the 10 seconds that RunUntil allows, so it is the request's own limit that ends the
  // wait.
  request.timeoutSeconds = 0.2;
  auto answer = Fetch(http, request);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error.find("Timeout"), std::string::npos) << answer->error;
}

TEST(Http, ARefusedConnectionFails) {
  // A port bound but not listening refuses connections, and stays ours while the test runs.
  int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port was left at 0, so the system picks a free port, which getsockname then reads back.
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(holder, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);

  Http http;
  auto answer = Fetch(http, Get("http://127.0.0.1:" + std::to_string(port) + "/"));
  ::close(holder);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error.find("connect"), std::string::npos) << answer->error;
}

// One answer of bodyBytes bytes, sent with or without a length header. The two ways matter because
// an unannounced size shows only while the bytes arrive.
struct SizeCase {
  const char* name;
  size_t bodyBytes;
  bool announceLength;
  bool ok;
};

class AnswerSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AnswerSize, IsCappedAtTheRequestsLimit) {
  const SizeCase& c = GetParam();
  LoopbackServer server([&](int fd, const std::string&) {
    std::string body(c.bodyBytes, 'z');
    if (c.announceLength) {
      LoopbackServer::Send(fd, LoopbackServer::Answer(200, body));
    } else {
      // No length: the answer ends when the server closes the connection.
      LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    }
  });
  Http http;
  HttpRequest request = Get(server.Url());
  // The limit is inclusive: a body of exactly 1000 bytes passes, while 5000 and 50000 fail.
  request.maxResponseBytes = 1000;
  auto answer = Fetch(http, request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->ok, c.ok) << answer->error;
  if (c.ok) {
    EXPECT_EQ(answer->body.size(), c.bodyBytes);
  } else {
    EXPECT_EQ(answer->error, "response too large");
    // Whatever arrived before the cap was hit is not handed over, so a cut-off body cannot be
    // mistaken for a full one.
    EXPECT_TRUE(answer->body.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Http, AnswerSize,
                         ::testing::Values(SizeCase{"AtTheCapWithLength", 1000, true, true},
                                           SizeCase{"AtTheCapWithoutLength", 1000, false, true},
                                           SizeCase{"OverTheCapWithLength", 5000, true, false},
                                           SizeCase{"OverTheCapWithoutLength", 50000, false,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Http, TheDefaultCapIsOneMebibyte) {
  LoopbackServer server([](int fd, const std::string&) {
    // 1 << 20 is 1048576 bytes; one byte more is already too much when the request sets no limit
    // of its own.
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, std::string((1 << 20) + 1, 'q')));
  });
  Http http;
  auto answer = Fetch(http, Get(server.Url()));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->error, "response too large");
}

TEST(Http, ACancelledRequestNeverCallsBack) {
  // Both flags are written by the server's handler while the test thread polls them, hence the
  // atomics.
  std::atomic<bool> arrived{false};
  std::atomic<bool> clientClosed{false};
  LoopbackServer server([&](int fd, const std::string&) {
    arrived = true;
    clientClosed = LoopbackServer::WaitForClientToClose(fd);
  });
  Http http;
  bool called = false;
  HttpHandle handle = http.Request(Get(server.Url()), [&](const HttpResponse&) { called = true; });
  // Waits until the server has the request, so that Cancel hits a live connection and not one
  // still being set up.
  ASSERT_TRUE(RunUntil(http, [&] { return arrived.load(); }));
  EXPECT_TRUE(http.Cancel(handle));
  EXPECT_EQ(http.Pending(), 0u);
  // The connection is really dropped, and nothing comes back through Update.
  ASSERT_TRUE(RunUntil(http, [&] { return clientClosed.load(); }));
  for (int i = 0; i < 20; ++i) http.Update();
  EXPECT_FALSE(called);
  // The handle is spent after the first Cancel, so cancelling again reports false.
  EXPECT_FALSE(http.Cancel(handle));
}

TEST(Http, AFinishedRequestCanBeCancelledByAnEarlierCallbackOfTheSameUpdate) {
  Http http;
  // Both fail at the start, so both are ready at the same Update.
  bool secondCalled = false;
  HttpHandle second = 0;
  // second is captured by reference because its handle does not exist yet. By the time Update runs
  // this callback, the line below has filled it in.
  http.Request(Get("ftp://127.0.0.1/"), [&](const HttpResponse&) { http.Cancel(second); });
  second = http.Request(Get("ftp://127.0.0.1/"), [&](const HttpResponse&) { secondCalled = true; });
  http.Update();
  EXPECT_FALSE(secondCalled);
  EXPECT_EQ(http.Pending(), 0u);
}

class RefusedAddress : public ::testing::TestWithParam<std::string> {};

// These addresses are refused without network traffic, so a single Update delivers the failure
// with no waiting. The callback still does not run inside Request, which gives callers one path
// for all failures.
TEST_P(RefusedAddress, FailsThroughTheCallbackAtTheNextUpdate) {
  Http http;
  std::optional<HttpResponse> answer;
  http.Request(Get(GetParam()), [&](const HttpResponse& r) { answer = r; });
  EXPECT_FALSE(answer.has_value());
  http.Update();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->ok);
  EXPECT_NE(answer->error.find("invalid address"), std::string::npos) << answer->error;
}

// Covers schemes other than HTTP, an empty and a relative address, and one with a line break that
// would otherwise add a header line to the request.
INSTANTIATE_TEST_SUITE_P(Http, RefusedAddress,
                         ::testing::Values("file:///etc/passwd", "ftp://127.0.0.1/",
                                           "gopher://127.0.0.1/", "javascript:alert(1)", "",
                                           "/relative/path", "http://127.0.0.1/a\r\nHost: x",
                                           "dict://127.0.0.1:11211/"));

TEST(Http, ARedirectToAnotherSchemeIsNotFollowed) {
  LoopbackServer server([](int fd, const std::string&) {
    // The third argument adds raw header lines, so it has to bring its own line ending.
    LoopbackServer::Send(fd, LoopbackServer::Answer(302, "", "Location: file:///etc/hostname\r\n"));
  });
  Http http;
  auto answer = Fetch(http, Get(server.Url()));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_TRUE(answer->body.empty());
  EXPECT_NE(answer->error.find("file"), std::string::npos) << answer->error;
  EXPECT_EQ(server.Requests(), 1);
}

TEST(Http, ARedirectToHttpIsFollowed) {
  // The handler needs the server's own address, which exists only once the server is built. The
  // pointer is set right after construction and before the first request, so the handler never
  // sees it null.
  LoopbackServer* self = nullptr;
  LoopbackServer server([&](int fd, const std::string& request) {
    // The space after the path makes this match /old exactly and not a longer path that starts the
    // same.
    if (request.rfind("GET /old ", 0) == 0) {
      LoopbackServer::Send(
          fd, LoopbackServer::Answer(301, "", "Location: " + self->Url("/new") + "\r\n"));
    } else {
      LoopbackServer::Send(fd, LoopbackServer::Answer(200, "moved here"));
    }
  });
  self = &server;
  Http http;
  auto answer = Fetch(http, Get(server.Url("/old")));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->body, "moved here");
  // One request for the old path and one for the new.
  EXPECT_EQ(server.Requests(), 2);
}

TEST(Http, AHeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
  LoopbackServer server([](int fd, const std::string&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, ""));
  });
  Http http;
  HttpRequest request = Get(server.Url());
  request.headers = {{"X-Note", "a\r\nX-Injected: 1"}};
  auto answer = Fetch(http, request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->error, "invalid header");
  // A space is not allowed in a header name. Fetch takes the request by value, so the same object
  // can be changed and sent again.
  request.headers = {{"Bad Name", "v"}};
  answer = Fetch(http, request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->error, "invalid header");
  // The server saw neither request, so the headers were checked before any were sent.
  EXPECT_EQ(server.Requests(), 0);
}

TEST(Http, ACallbackMayStartTheNextRequestAndAThrowingOneIsContained) {
  LoopbackServer server([](int fd, const std::string&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, "x"));
  });
  Http http;
  LogCapture log;
  bool secondDone = false;
  http.Request(Get(server.Url("/first")), [&](const HttpResponse&) {
    http.Request(Get(server.Url("/second")), [&](const HttpResponse& r) {
      // Set before the throw, so the loop below can end although the callback never returns
      // normally.
      secondDone = r.ok;
      throw std::runtime_error("a handler bug");
    });
  });
  ASSERT_TRUE(RunUntil(http, [&] { return secondDone; }));
  // Another Update after the exception shows that the service still runs and does not call the
  // failed callback again: the log count stays at one.
  http.Update();
  EXPECT_EQ(log.Count(LogLevel::Error, "a handler bug"), 1);
  EXPECT_EQ(server.Requests(), 2);
}

TEST(Http, DestroyingTheServiceDropsRequestsWithoutCallingBack) {
  std::atomic<bool> arrived{false};
  LoopbackServer server([&](int fd, const std::string&) {
    arrived = true;
    LoopbackServer::WaitForClientToClose(fd);
  });
  bool called = false;
  {
    Http http;
    http.Request(Get(server.Url()), [&](const HttpResponse&) { called = true; });
    // The request must be in flight when the scope ends, so that the Http destructor has a live
    // connection to drop.
    ASSERT_TRUE(RunUntil(http, [&] { return arrived.load(); }));
  }
  EXPECT_FALSE(called);
}

// HTTPS against a local TLS server with a certificate of its own, made by the openssl program
// for this test: without trust in that certificate the request must fail, with it the request
// must succeed, and a name the certificate does not carry must fail again.
class HttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) {
      // Skipping here ends SetUp before the fork, but TearDown still runs.
      GTEST_SKIP() << "the openssl program is not installed";
    }
    std::string dir = folder.Path().string();
    cert = dir + "/cert.pem";
    std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
        "-nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout " +
        dir + "/key.pem -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);

    port = FreePort();
    std::string accept = "127.0.0.1:" + std::to_string(port);
    std::string key = dir + "/key.pem";
    std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept",
                                     accept,    "-cert",    cert,     "-key", key};
    server = fork();
    if (server == 0) {
      // The server's input and output go to /dev/null, so it neither reads the test's input nor
      // mixes its messages into the test output.
      int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      // execvp finds the end of the arguments by this null pointer. The other entries point into
      // args, which stays alive until the program is replaced.
      argv.push_back(nullptr);
      execvp("openssl", argv.data());
      // Reached only if execvp failed; it keeps the child from running on as a second copy of the
      // test program.
      _exit(127);
    }
    ASSERT_TRUE(WaitUntilListening()) << "the TLS test server did not start";
  }

  void TearDown() override {
    // server is still -1 when SetUp was skipped or failed before the fork; kill with -1 would
    // signal every process the user may signal.
    if (server > 0) {
      kill(server, SIGTERM);
      // Collects the ended child, so it does not stay behind as a zombie.
      waitpid(server, nullptr, 0);
    }
  }

  static int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

  // Tries a plain TCP connection every 20 ms for up to 10 seconds. Each try uses a new socket, and
  // a successful one is closed at once, since only the accepting port matters here.
  bool WaitUntilListening() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      addr.sin_port = htons(static_cast<uint16_t>(port));
      bool up = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      ::close(s);
      if (up) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string Url(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port) + "/";
  }

  TempFolder folder;
  std::string cert;
  int port = 0;
  pid_t server = -1;
};

TEST_F(HttpsTest, AnUntrustedCertificateIsRefused) {
  Http http;
  auto answer = Fetch(http, Get(Url("127.0.0.1")));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  // The TLS handshake fails before any HTTP is exchanged, so there is no status.
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
}

TEST_F(HttpsTest, ATrustedCertificateForTheRightNameIsAccepted) {
  Http http;
  // The certificate is its own issuer, so naming it as the CA bundle is enough to trust it.
  http.SetCaBundle(cert);
  auto answer = Fetch(http, Get(Url("127.0.0.1")));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok) << answer->error;
  EXPECT_EQ(answer->status, 200);
}

TEST_F(HttpsTest, ATrustedCertificateForAnotherNameIsRefused) {
  Http http;
  http.SetCaBundle(cert);
  // The certificate is trusted here, but localhost is not among its names. Trust alone must not be
  // enough.
  auto answer = Fetch(http, Get(Url("localhost")));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->status, 0);
}

}  // namespace
}  // namespace engine
