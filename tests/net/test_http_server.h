#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace et::testing {

// What the server answers on one path.
struct Reply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Sends the headers and half the body, then waits until the server stops: a response that
  // never completes.
  bool hang = false;
  // No Content-Length: the body ends when the connection closes.
  bool noLength = false;
};

// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the system), one thread per connection,
// for tests that must never reach the internet. Unknown paths answer 404.
class TestHttpServer {
 public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const;
  void route(const std::string& path, Reply reply);
  // Paths asked for, in order of arrival.
  std::vector<std::string> requests() const;

 private:
  void acceptLoop();
  void serve(int fd);

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// Runs the clock in small steps while real time passes, until `done` holds or `realMs` of real
// time are over: network completions arrive in real time. True if `done` held.
bool pumpUntil(Clock& clock, const std::function<bool()>& done, double realMs = 5000);

// Keeps the tests off any proxy the environment names.
void bypassProxies();

}  // namespace et::testing
