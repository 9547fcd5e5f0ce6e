#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the HTTP client: a thread with a listening
// socket that answers every request with one fixed reply, or accepts and never answers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tessaro::test {

class LoopbackHttpServer {
 public:
  // Answers every request with status and body.
  LoopbackHttpServer(int status, std::string body) : status_(status), body_(std::move(body)) { Start(); }
  // Accepts connections and reads the requests, but never answers.
  static constexpr int kNeverAnswers = 0;
  explicit LoopbackHttpServer(int status = kNeverAnswers) : status_(status) { Start(); }
  ~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) close(fd);
    if (listener_ >= 0) close(listener_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1:port"
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  // The head of every request received so far.
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  // A loopback port on which nothing listens.
  static int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
  }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  void Start() {
    // A proxy from the environment must not stand between the client and this server.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
  }

  // Waits up to milliseconds for fd to become readable; false on time-out or stop.
  bool Readable(int fd, int milliseconds) {
    pollfd watched{fd, POLLIN, 0};
    return poll(&watched, 1, milliseconds) > 0;
  }

  void Serve() {
    while (!stop_) {
      if (!Readable(listener_, 20)) continue;
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      std::string request;
      char buffer[1024];
      while (!stop_ && request.find("\r\n\r\n") == std::string::npos && Readable(connection, 1000)) {
        const ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
      }
      if (status_ == kNeverAnswers) {
        held_.push_back(connection);
        continue;
      }
      const std::string reply =
          "HTTP/1.1 " + std::to_string(status_) + (status_ < 400 ? " OK" : " Failed") +
          "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
          "\r\nConnection: close\r\n\r\n" + body_;
      std::size_t sent = 0;
      while (sent < reply.size()) {
        const ssize_t n = write(connection, reply.data() + sent, reply.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      close(connection);
    }
  }

  int status_;
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> held_;  // connections left unanswered, closed at the end
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace tessaro::test
