/*
 * Answers HTTP requests on the loopback address from a table of routes that tests may change while
 * it runs. One thread accepts connections and gives each its own thread, which reads one request,
 * records its path, sends the reply and closes. A mutex guards the routes, the recorded paths and
 * the list of threads. A pipe wakes the waiting threads when the server is destroyed. The clock
 * pump at the end lets a test wait for such real-time answers while its own clock advances.
 */
#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace et::testing {
namespace {

// send() may take only part of the data, so it is repeated for the rest. MSG_NOSIGNAL turns a
// client that has hung up into a false result instead of a SIGPIPE that would end the test
// program.
bool sendAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket");
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname() below finds out which.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 64) != 0)
    throw std::runtime_error("bind/listen");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // The pipe must exist before the thread starts, as acceptLoop() polls it from the first round.
  // The socket is listening already, so clients can connect as soon as the constructor returns.
  if (::pipe(stopPipe_) != 0) throw std::runtime_error("pipe");
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  // One byte stops every thread: nobody reads it, so the pipe stays readable for all that poll it.
  const char c = 'x';
  (void)!::write(stopPipe_[1], &c, 1);
  // Joined first, so that no connection can be added after the list is taken.
  acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken out under the lock but joined without it, since serve() needs the same mutex to
    // finish.
    connections.swap(connections_);
  }
  for (auto& t : connections) t.join();
  ::close(listenFd_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::route(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces an earlier reply; requests already being answered keep the copy they took.
  routes_[path] = std::move(reply);
}

std::vector<std::string> TestHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void TestHttpServer::acceptLoop() {
  while (true) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The stop pipe is looked at before the listening socket, so waiting clients cannot delay the
    // shutdown.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // Finished threads stay in the list until the destructor joins them.
    connections_.emplace_back([this, fd] {
      serve(fd);
      ::close(fd);
    });
  }
}

void TestHttpServer::serve(int fd) {
  std::string request;
  char buf[4096];
  // Reads up to the blank line that ends the headers, or about 64 KiB. A client silent for 5
  // seconds is dropped.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, 5000) <= 0 || fds[1].revents) return;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  // "GET /path HTTP/1.1"
  const auto sp1 = request.find(' ');
  const auto sp2 = request.find(' ', sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) return;
  const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
  Reply reply;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the reply is sent, so a client that has its answer can rely on the path
    // being listed. The reply is copied under the lock and sent without it.
    requests_.push_back(path);
    auto it = routes_.find(path);
    if (it != routes_.end())
      reply = it->second;
    else
      reply = Reply{404, "not here", {}, false};
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
                     "\r\nConnection: close\r\n";
  if (!reply.noLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  for (const auto& [k, v] : reply.headers) head += k + ": " + v + "\r\n";
  head += "\r\n";
  if (!sendAll(fd, head.data(), head.size())) return;
  if (reply.hang) {
    // Half of the body, while any Content-Length sent gives the full size, so the client keeps
    // waiting.
    sendAll(fd, reply.body.data(), reply.body.size() / 2);
    // Until the server stops or the client gives up.
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    while (::poll(fds, 2, -1) >= 0) {
      if (fds[1].revents) return;
      if (fds[0].revents) {
        // Bytes that still arrive are thrown away; 0 or an error means the client has gone.
        if (::recv(fd, buf, sizeof buf, 0) <= 0) return;
      }
    }
    return;
  }
  sendAll(fd, reply.body.data(), reply.body.size());
}

bool pumpUntil(Clock& clock, const std::function<bool()>& done, double realMs) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(static_cast<long long>(realMs * 1000));
  // The condition is tested first, so one that already holds succeeds without moving the clock.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    // Each round moves the clock by 5 ms but sleeps for only about 1 ms, so clock time can run
    // ahead of real time.
    clock.runFor(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void bypassProxies() {
  for (const char* v :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    ::unsetenv(v);
  ::setenv("no_proxy", "127.0.0.1", 1);
}

}  // namespace et::testing
