#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace engine::testing {

// An HTTP server on 127.0.0.1 at a free port, serving the routes a test gives, on its own
// thread for the life of the object.
class LoopbackServer {
 public:
  // Each connection answers one request and is closed, so a server that goes while the HTTP
  // workers still keep their connections does not wait for them to time out; a test of
  // connections kept open sets a count of its own in `routes`.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
    server_.set_keep_alive_max_count(1);
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Runs frames until the condition holds or `realSeconds` of wall time pass: replies from a real
// socket take wall time, which the harness's test clock does not measure.
inline bool PumpUntil(Harness& harness, const std::function<bool()>& condition, float realSeconds = 10.0f) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    harness.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A port nothing listens on: bound, then closed again.
inline int UnusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace engine::testing
