/*
 * Sends web requests out through the page's fetch and hands each answer back as a clock event. A
 * request gets an id, and its callback waits in a map under that id. The page calls
 * et_web_fetch_done with the same id, which reaches the one registered client and there moves the
 * callback from the map to the clock. Documents and pictures share this path and differ in the
 * byte cap and in what is done with the body.
 */
#include "platform/web/web_http.h"

#include <emscripten.h>

#include "platform/clock.h"
#include "platform/net/image_decode.h"
#include "platform/net/net_log.h"
#include "platform/net/url_policy.h"

// clang-format off
EM_JS(void, et_js_fetch, (int id, const char* url, double maxBytes, double timeoutMs),
      { etWeb.fetch(id, UTF8ToString(url), maxBytes, timeoutMs); });
EM_JS(void, et_js_fetch_abandon, (), { etWeb.fetchAbandon(); });
// clang-format on

namespace et::net {
namespace {
WebHttp* g_client = nullptr;  // the one the page reports to
}  // namespace

WebHttp::WebHttp(Clock& clock, NetLimits limits) : clock_(clock), limits_(limits) {
  g_client = this;
}

WebHttp::~WebHttp() {
  if (g_client == this) g_client = nullptr;
  et_js_fetch_abandon();
}

void WebHttp::start(const std::string& url, std::size_t maxBytes, Done done) {
  if (!isWebAddress(url)) {
    // Refused like any failure: later, on the event thread.
    clock_.delay(lifetime_, 0, [done = std::move(done)] {
      HttpResponse r;
      r.error = "not an http or https address";
      done(r);
    });
    return;
  }
  const int id = nextId_++;
  // Stored before the fetch goes out, so an answer finds its callback however soon the page
  // reports it.
  pending_[id] = std::move(done);
  et_js_fetch(id, url.c_str(), static_cast<double>(maxBytes),
              static_cast<double>(limits_.timeoutMs));
}

void WebHttp::finished(int id, HttpResponse response) {
  auto it = pending_.find(id);
  // An id that was already answered or never given out has no entry, so a second report for one
  // request does nothing.
  if (it == pending_.end()) return;
  Done done = std::move(it->second);
  pending_.erase(it);
  if (!response.ok) response.body.clear();
  clock_.delay(lifetime_, 0,
               [done = std::move(done), r = std::move(response)]() mutable { done(r); });
}

void WebHttp::get(const std::string& url, std::function<void(HttpResponse)> done) {
  start(url, limits_.maxDocumentBytes, [done = std::move(done)](HttpResponse& r) {
    if (done) done(std::move(r));
  });
}

void WebHttp::load(const std::string& url, std::function<void(std::optional<ImageData>)> done) {
  const int maxSide = limits_.maxImageSide;
  start(url, limits_.maxImageBytes, [url, maxSide, done = std::move(done)](HttpResponse& r) {
    std::optional<ImageData> image;
    std::string error = r.error;
    if (r.ok) image = decodeImage(r.body, maxSide, error);
    if (!image) netLog("picture " + printable(url) + ": " + error);
    if (done) done(std::move(image));
  });
}

}  // namespace et::net

// The page's answer to et_js_fetch.
extern "C" EMSCRIPTEN_KEEPALIVE void et_web_fetch_done(int id, int ok, int status, const char* body,
                                                       int bodyLen, const char* error) {
  if (!et::net::g_client) return;
  et::HttpResponse r;
  r.ok = ok != 0;
  r.status = status;
  // The length is passed along because a picture's bytes may contain zeros, which would end a C
  // string early.
  if (body && bodyLen > 0) r.body.assign(body, static_cast<std::size_t>(bodyLen));
  if (error) r.error = error;
  et::net::g_client->finished(id, std::move(r));
}
