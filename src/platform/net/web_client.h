#pragma once

#include <cstddef>
#include <memory>

#include "platform/services.h"

namespace et {
class Clock;
}

namespace et::net {

// What the app accepts from the network; everything beyond a limit is a failed request.
struct NetLimits {
  std::size_t maxDocumentBytes = std::size_t{1} << 20;  // bodies of get()
  std::size_t maxImageBytes = std::size_t{4} << 20;     // encoded pictures of load()
  int maxImageSide = 2048;                              // pixels, width and height alike
  long timeoutMs = 10000;                               // whole request, redirects included
  long maxRedirects = 3;
  double pollMs = 15;  // how often the event thread collects finished requests while any run
};

// HTTP GET and picture loading through libcurl on one worker thread, for http and https
// addresses only (redirects likewise). Completions run on the event thread: while requests are
// out, a repeating timer on `clock` collects them. Pictures are decoded on the worker.
// A failed picture is reported through netLog, one line each.
class WebClient final : public HttpClient, public ImageLoader {
 public:
  explicit WebClient(Clock& clock, NetLimits limits = {});
  // Abandons requests still out; their callbacks never run.
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  void get(const std::string& url, std::function<void(HttpResponse)> done) override;
  void load(const std::string& url, std::function<void(std::optional<ImageData>)> done) override;

  // Requests whose callbacks have not run yet.
  std::size_t pending() const;
  const NetLimits& limits() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace et::net
