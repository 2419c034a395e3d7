#pragma once

#include <functional>
#include <map>

#include "platform/lifetime.h"
#include "platform/net/web_client.h"
#include "platform/services.h"

namespace et {
class Clock;
}

namespace et::net {

// HTTP GET and pictures through the page's fetch, under the desktop's limits and address policy:
// http and https only, bodies capped (the page stops reading past the cap), the whole request
// timed out. Pictures are decoded here by the desktop's decoder with its size caps. Completions
// run as events on `clock`, never inside the call; a refused or failed request fails the same way
// as on the desktop, and a cross-origin refusal is one such failure.
class WebHttp final : public HttpClient, public ImageLoader {
 public:
  explicit WebHttp(Clock& clock, NetLimits limits = {});
  ~WebHttp() override;  // requests still out are abandoned: their callbacks never run

  void get(const std::string& url, std::function<void(HttpResponse)> done) override;
  void load(const std::string& url, std::function<void(std::optional<ImageData>)> done) override;
  std::size_t pending() const { return pending_.size(); }

  // From the page when a fetch has ended.
  void finished(int id, HttpResponse response);

 private:
  using Done = std::function<void(HttpResponse&)>;
  void start(const std::string& url, std::size_t maxBytes, Done done);

  Clock& clock_;
  NetLimits limits_;
  Lifetime lifetime_;
  int nextId_ = 1;
  std::map<int, Done> pending_;
};

}  // namespace et::net
