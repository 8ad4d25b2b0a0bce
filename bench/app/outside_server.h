#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace bench_app {

// The internet as the benchmarks see it, on the loopback interface: the internet probe's page
// answers, nothing else is there. Counts the requests it answered.
class OutsideServer {
 public:
  OutsideServer() {
    server_.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content("<html>online</html>", "text/html");
    });
    // As a real site's server does, a connection stays open for many requests (the library
    // closes it after 5), so the probe's connections are opened once, not every fifth probe.
    server_.set_keep_alive_max_count(100000);
    server_.set_keep_alive_timeout(60);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~OutsideServer() {
    server_.stop();
    thread_.join();
  }
  OutsideServer(const OutsideServer&) = delete;
  OutsideServer& operator=(const OutsideServer&) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

 private:
  std::atomic<int> requests_{0};
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace bench_app
