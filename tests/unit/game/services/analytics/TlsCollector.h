#pragma once
// An HTTPS collector on 127.0.0.1 for the uploader's tests: a certificate of its own made by the
// openssl program (the uploader is told to trust it), one thread that takes connections one
// after another, reads each request (head and Content-Length body) and answers with the status
// the test's handler picks, or holds the request unanswered (a game killed while it waited).
// Every wait is bounded, so a broken test ends instead of hanging.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TlsCollector {
 public:
  struct Answer {
    int status = 200;
    bool hold = false;  // never answer; the connection stays open until the collector ends
    std::string body = "{}";
  };
  // Gets the request's body and its number (0 for the first request).
  using Handler = std::function<Answer(const std::string& body, int index)>;

  // False (and nothing started) when the openssl program is missing or fails.
  static bool MakeCertificate(const std::filesystem::path& dir) {
    std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        (dir / "key.pem").string() + " -out " + (dir / "cert.pem").string() + " >/dev/null 2>&1";
    return std::system(make.c_str()) == 0;
  }

  TlsCollector(const std::filesystem::path& dir, Handler handler)
      : dir_(dir), handler_(std::move(handler)) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(ctx_, (dir / "cert.pem").c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(ctx_, (dir / "key.pem").c_str(), SSL_FILETYPE_PEM);
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }

  ~TlsCollector() {
    stop_ = true;
    thread_.join();
    for (auto& [ssl, fd] : held_) {
      SSL_free(ssl);
      ::close(fd);
    }
    ::close(listen_);
    SSL_CTX_free(ctx_);
  }

  TlsCollector(const TlsCollector&) = delete;
  TlsCollector& operator=(const TlsCollector&) = delete;

  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/events"; }
  std::string CaFile() const { return (dir_ / "cert.pem").string(); }
  std::vector<std::string> Bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> Heads() const {
    std::lock_guard lock(mutex_);
    return heads_;
  }
  int Requests() const { return requests_; }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      timeval tv{5, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
      SSL* ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ::close(fd);
        continue;
      }
      std::string head, body;
      if (!ReadRequest(ssl, head, body)) {
        SSL_free(ssl);
        ::close(fd);
        continue;
      }
      int index;
      {
        std::lock_guard lock(mutex_);
        index = static_cast<int>(bodies_.size());
        heads_.push_back(head);
        bodies_.push_back(body);
      }
      Answer answer = handler_ ? handler_(body, index) : Answer{};
      ++requests_;
      if (answer.hold) {
        held_.emplace_back(ssl, fd);
        continue;
      }
      std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                          " Answer\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          answer.body;
      SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
      SSL_shutdown(ssl);
      SSL_free(ssl);
      ::close(fd);
    }
  }

  static bool ReadRequest(SSL* ssl, std::string& head, std::string& body) {
    std::string all;
    char buffer[4096];
    size_t headEnd;
    while ((headEnd = all.find("\r\n\r\n")) == std::string::npos) {
      int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) return false;
      all.append(buffer, static_cast<size_t>(n));
    }
    head = all.substr(0, headEnd);
    size_t length = 0;
    for (const char* key : {"Content-Length: ", "content-length: "}) {
      size_t at = head.find(key);
      if (at != std::string::npos) length = std::stoul(head.substr(at + std::strlen(key)));
    }
    body = all.substr(headEnd + 4);
    while (body.size() < length) {
      int n = SSL_read(ssl, buffer, sizeof buffer);
      if (n <= 0) return false;
      body.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  std::filesystem::path dir_;
  Handler handler_;
  SSL_CTX* ctx_ = nullptr;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::vector<std::string> heads_;
  std::vector<std::pair<SSL*, int>> held_;
};
