// The remote settings fetched over https from a local TLS server with a certificate of its own
// (made by the openssl program for the test): a good answer replaces the settings, a broken,
// oversized or missing one leaves the settings in force.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Http.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "tests/unit/engine/io/LoopbackServer.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

using engine::testing::LoopbackServer;
using engine::testing::TempFolder;

// Runs the whole fetch path, from Start through TLS, size limit and parsing to the settings in
// force, against an openssl process serving files from a temporary folder. SetUp makes the
// certificate and answer files first, then picks a port and starts the server. FetchFrom starts
// the manager with that certificate as its trust bundle, notes the settings in force, and pumps
// the shared Http object until the fetch ends. Tests then compare the result with the noted
// settings.
class RemoteSettingsHttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "the openssl program is not installed";
    const std::string dir = folder.Path().string();
    cert = dir + "/cert.pem";
    // The certificate signs itself and names the IP address as subjectAltName, because the client
    // connects by address and not by host name. With -nodes the key has no passphrase, so the
    // server starts unattended.
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        dir + "/key.pem -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // The value of ads_config_android is itself JSON inside a string, which is why its quotes are
    // escaped and it is parsed a second time.
    Write("good.json",
          R"({"ads_config_android": "{\"groupName\": \"remote\", \"defaultTimeout\": 33, )"
          R"(\"timeoutByCreatureRank\": \"1,40\"}", "other_key": "x"})");
    Write("broken.json", R"({"ads_config_android": "{\"groupName\": )");
    // Both JSON layers are sound here; only the 4x in the list does not read.
    Write(
        "notwhole.json",
        R"({"ads_config_android": "{\"groupName\": \"bad\", \"timeoutByCreatureRank\": \"1,4x\"}"})");
    // Sound JSON of over 8000 bytes, against the 4096 allowed in FetchFrom, so size alone must
    // stop it.
    std::string big = R"({"ads_config_android": "{\"groupName\": \"big\"}", "pad": ")";
    big += std::string(8000, 'x') + "\"}";
    Write("big.json", big);
    // The temporary server gives its port up at the end of this statement, before openssl binds to
    // it.
    port = LoopbackServer(nullptr).Port();  // a free port for the TLS server
    StartServer(dir);
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp, when `server` may still be -1; kill with
    // -1 would signal every process it may reach.
    if (server > 0) {
      kill(server, SIGTERM);
      // Waits for the child so that no zombie is left and its folder is no longer in use when it
      // is removed.
      waitpid(server, nullptr, 0);
    }
    RemoteSettingsManager::Reset();
    // The default Http object is shared by the tests in this process, so it must not keep pointing
    // at a certificate in a deleted folder.
    engine::Http::Default().SetCaBundle("");
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends.
    std::ofstream(folder.Path() / name) << text;
  }
  void StartServer(const std::string& dir) {
    const std::string accept = "127.0.0.1:" + std::to_string(port);
    const std::string key = dir + "/key.pem";
    std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-WWW", "-accept",
                                     accept,    "-cert",    cert,     "-key", key};
    server = fork();
    if (server == 0) {
      int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, 0);
      dup2(devNull, 1);
      dup2(devNull, 2);
      // -WWW serves files relative to the working directory, so the child moves there first. It
      // leaves with _exit so that the test program's own exit handlers do not run a second time.
      if (chdir(dir.c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      // These pointers refer into `args`, which must stay unchanged until execvp; the null at the
      // end marks where the list stops.
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("openssl", argv.data());
      _exit(127);
    }
    ASSERT_TRUE(WaitUntilListening(port)) << "the TLS test server did not start";
  }
  static bool WaitUntilListening(int port) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // A new socket for each try, since one whose connect has failed cannot be relied on for
      // another.
      int s = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      addr.sin_port = htons(static_cast<uint16_t>(port));
      const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
      ::close(s);
      if (up) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // Starts the manager on `url` and waits (bounded) for the fetch to end.
  void FetchFrom(const std::string& url, double timeoutSeconds = 5) {
    RemoteSettingsAddress address;
    address.url = url;
    address.caBundle = cert;
    address.timeoutSeconds = timeoutSeconds;
    address.maxBytes = 4096;
    RemoteSettingsManager::Start(address);
    // What Start put in force (the content's defaults) while the answer is on its way.
    before = InForce();
    ASSERT_NE(RemoteSettingsManager::Service(), nullptr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The 20 s limit is well above the longest request time-out used here, 5 s, so a fetch that
    // never ends fails the check below instead of hanging.
    while (RemoteSettingsManager::Service()->Fetching() &&
           std::chrono::steady_clock::now() < deadline) {
      engine::Http::Default().Wait(50);
      engine::Http::Default().Update();
    }
    ASSERT_FALSE(RemoteSettingsManager::Service()->Fetching());
  }
  std::string Url(const std::string& file) const {
    return "https://127.0.0.1:" + std::to_string(port) + "/" + file;
  }
  const RemoteConfigs& InForce() { return RemoteSettingsManager::RemoteConfigs(); }
  void ExpectUnchanged() {
    EXPECT_EQ(InForce().groupName, before.groupName);
    EXPECT_EQ(InForce().defaultTimeout, before.defaultTimeout);
    EXPECT_EQ(InForce().parsedTimeouts, before.parsedTimeouts);
    // `before` is taken anew at each fetch, so settings left by an earlier bad answer would match
    // it; the two names catch that.
    EXPECT_NE(InForce().groupName, "bad");
    EXPECT_NE(InForce().groupName, "big");
  }

  TempFolder folder;
  RemoteConfigs before;
  std::string cert;
  int port = 0;
  pid_t server = -1;
};

TEST_F(RemoteSettingsHttpsTest, AGoodAnswerReplacesTheSettings) {
  FetchFrom(Url("good.json"));
  EXPECT_EQ(InForce().groupName, "remote");
  EXPECT_EQ(InForce().defaultTimeout, 33);
  // The fetched list 1,40 has one pair, which covers rank 25.
  EXPECT_EQ(InForce().GetTimeoutByCreature(25), 40);
}

TEST_F(RemoteSettingsHttpsTest, BrokenOversizedOrMissingAnswersKeepTheSettings) {
  // The last name is never written to the folder, so the server has no such file to send.
  for (const char* file : {"broken.json", "notwhole.json", "big.json", "nothing-here.json"}) {
    FetchFrom(Url(file));
    ExpectUnchanged();
  }
}

TEST_F(RemoteSettingsHttpsTest, PlainHttpIsNotAsked) {
  LoopbackServer plain([](int fd, const std::string&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, R"({"ads_config_android": "{}"})"));
  });
  FetchFrom(plain.Url("/good.json"));
  // The server would answer if asked, so zero requests shows that the address was refused before
  // any connection was used.
  EXPECT_EQ(plain.Requests(), 0);
  EXPECT_EQ(InForce().groupName, before.groupName);
}

TEST_F(RemoteSettingsHttpsTest, ASilentServerTimesOutAndTheSettingsStay) {
  // Accepts the client but sends nothing, holding on for up to 5 s while the request may take only
  // 1 s, so the client's time-out comes first.
  LoopbackServer silent(
      [](int fd, const std::string&) { LoopbackServer::WaitForClientToClose(fd, 5); });
  FetchFrom("https://127.0.0.1:" + std::to_string(silent.Port()) + "/good.json", 1);
  ExpectUnchanged();
}

}  // namespace
