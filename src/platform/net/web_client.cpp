/*
 * Runs HTTP requests on one libcurl worker thread and hands the results back on the event thread.
 * An accepted request becomes a TransferJob in incoming; run() starts it and holds it in active
 * during the transfer, then complete() judges the outcome, decodes a picture and moves the job to
 * finished. A clock timer on the event thread calls collect(), which runs the callbacks. One mutex
 * guards the queues and the stop flag, and it is not held while a picture is decoded or a callback
 * runs.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/lifetime.h"
#include "platform/net/image_decode.h"
#include "platform/net/net_log.h"
#include "platform/net/url_policy.h"

namespace et::net {
namespace {

// Transfers the worker runs at once; later ones wait their turn.
constexpr std::size_t kMaxActive = 16;
// An idle worker's sleep; curl_multi_wakeup ends it early.
constexpr int kIdleWaitMs = 24 * 60 * 60 * 1000;

void initCurlOnce() {
  // libcurl's global setup belongs to the process, so several clients share this one call.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Outside the anonymous namespace because Impl holds it, and Impl has linkage.
struct TransferJob {
  std::string url;
  std::size_t maxBytes = 0;
  bool picture = false;
  // Event thread only: created there, run there, destroyed there.
  std::function<void(HttpResponse&, std::optional<ImageData>&)> done;

  // Worker side, until the job is handed back.
  CURL* easy = nullptr;
  // Set by onBody so that complete() can tell our own abort from a genuine write error.
  bool tooLarge = false;
  // libcurl writes here during the transfer, so the buffer has to live as long as the easy handle.
  char errorText[CURL_ERROR_SIZE] = {};
  HttpResponse response;
  std::optional<ImageData> image;
  std::string imageError;
};

namespace {

// Called by libcurl for each piece of body. A body of exactly maxBytes passes: with a limit of
// 1000 and 900 bytes held, a piece of 100 is kept, while one of 101 stops the transfer before
// anything is appended.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<TransferJob*>(user);
  const std::size_t n = size * count;
  if (job->response.body.size() + n > job->maxBytes) {
    job->tooLarge = true;
    return 0;  // aborts the transfer
  }
  job->response.body.append(data, n);
  return n;
}

}  // namespace

struct WebClient::Impl {
  Impl(Clock& c, NetLimits l) : clock(c), limits(l) {}

  // libcurl and the worker start with the first request: most runs make none for minutes.
  void startOnce() {
    if (started) return;
    // Set before the outcome is known, so a failed curl_multi_init is not retried and later
    // requests are refused too.
    started = true;
    initCurlOnce();
    multi = curl_multi_init();
    if (multi) worker = std::thread([this] { run(); });
  }

  // The order matters: the worker must be woken and joined before the handles are touched, because
  // it uses them without the lock. Each easy handle leaves the multi handle before either is
  // cleaned up.
  ~Impl() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    if (multi) curl_multi_wakeup(multi);
    if (worker.joinable()) worker.join();
    for (auto& job : active) {
      curl_multi_remove_handle(multi, job->easy);
      curl_easy_cleanup(job->easy);
    }
    if (multi) curl_multi_cleanup(multi);
  }

  // Event thread.
  void submit(std::unique_ptr<TransferJob> job) {
    startOnce();
    ++outstanding;
    // A refused request fails like any other: later, on the event thread, never inside the call.
    const bool refused = !multi || !isWebAddress(job->url);
    if (refused) {
      job->response.error = multi ? "not an http or https address" : "the network is not available";
      job->imageError = job->response.error;
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      (refused ? finished : incoming).push_back(std::move(job));
    }
    if (!refused) curl_multi_wakeup(multi);
    // One timer serves all outstanding requests; deliver() cancels it when the last one is handed
    // over.
    if (!polling) polling = clock.every(lifetime, limits.pollMs, [this] { collect(); });
  }

  void collect() {
    std::deque<std::unique_ptr<TransferJob>> done;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Emptying the queue by swap lets the callbacks run unlocked. A callback may call get() or
      // load(), which lock the same mutex in submit().
      done.swap(finished);
    }
    for (auto& job : done) deliver(std::move(job));
  }

  void deliver(std::unique_ptr<TransferJob> job) {
    // Counting down and stopping the timer come before the callback, so a request made inside it
    // finds polling at 0 and starts a new timer.
    --outstanding;
    if (outstanding == 0 && polling) {
      clock.cancel(polling);
      polling = 0;
    }
    if (job->picture && !job->image)
      netLog("picture " + printable(job->url) + ": " + job->imageError);
    if (job->done) job->done(job->response, job->image);
  }

  // Worker thread.
  void run() {
    while (true) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) return;
        while (!incoming.empty() && active.size() < kMaxActive) {
          std::unique_ptr<TransferJob> job = std::move(incoming.front());
          incoming.pop_front();
          if (start(*job)) {
            active.push_back(std::move(job));
          } else {
            job->response.error = "cannot start the request";
            job->imageError = job->response.error;
            finished.push_back(std::move(job));
          }
        }
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        // Both values are read from msg before complete() runs; removing the handle there
        // invalidates the message.
        if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
      }
      // With nothing in flight it sleeps until woken for a new request or to stop.
      bool idle = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        idle = active.empty() && incoming.empty();
      }
      // Returns early on socket activity or a wakeup. A wakeup sent between the idle check and
      // this call is remembered by libcurl, so a request queued in that gap does not wait out the
      // long sleep.
      curl_multi_poll(multi, nullptr, 0, idle ? kIdleWaitMs : 1000, nullptr);
    }
  }

  // Hands libcurl the raw address of the job. That stays valid while the job moves between queues,
  // since only its unique_ptr moves.
  bool start(TransferJob& job) {
    CURL* e = curl_easy_init();
    if (!e) return false;
    job.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Lets libcurl refuse a body whose announced size is too large; onBody does its own count for
    // bodies with no announced size.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "escape-trio/0.1");
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      job.easy = nullptr;
      return false;
    }
    return true;
  }

  // Worker thread. The job stays in active, and so stays owned, until the result is complete; only
  // then does it move to finished, where the event thread may take it.
  void complete(CURL* easy, CURLcode result) {
    TransferJob* job = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &job);
    curl_multi_remove_handle(multi, easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);

    HttpResponse& r = job->response;
    r.status = status;
    // Tested first because an abort from onBody also arrives as a failed result, and would
    // otherwise be reported as a write error.
    if (job->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "larger than " + std::to_string(job->maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
      r.error = job->errorText[0] ? job->errorText : curl_easy_strerror(result);
    } else if (status < 200 || status > 299) {
      // To libcurl a 404 page is a successful transfer, so the status has to be checked here; the
      // page's body is then dropped below.
      r.error = "HTTP status " + std::to_string(status);
    } else {
      r.ok = true;
    }
    if (!r.ok) r.body.clear();
    if (job->picture) {
      if (r.ok)
        job->image = decodeImage(r.body, limits.maxImageSide, job->imageError);
      else
        job->imageError = r.error;
      r.body.clear();
    }

    // Locked only now, so a slow decode does not hold up submit() or collect() on the event
    // thread.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = active.begin(); it != active.end(); ++it) {
      if (it->get() != job) continue;
      finished.push_back(std::move(*it));
      active.erase(it);
      break;
    }
  }

  Clock& clock;
  NetLimits limits;
  Lifetime lifetime;
  TimerId polling = 0;
  bool started = false;
  std::size_t outstanding = 0;

  // While the worker runs, the event thread may only call curl_multi_wakeup on this, the one multi
  // call libcurl allows from another thread.
  CURLM* multi = nullptr;
  std::mutex mutex;
  bool stop = false;
  std::deque<std::unique_ptr<TransferJob>> incoming;  // guarded by mutex
  std::deque<std::unique_ptr<TransferJob>> finished;  // guarded by mutex
  std::vector<std::unique_ptr<TransferJob>> active;   // worker; guarded by mutex where shared
  std::thread worker;
};

WebClient::WebClient(Clock& clock, NetLimits limits)
    : impl_(std::make_unique<Impl>(clock, limits)) {}

WebClient::~WebClient() = default;

void WebClient::get(const std::string& url, std::function<void(HttpResponse)> done) {
  auto job = std::make_unique<TransferJob>();
  job->url = url;
  job->maxBytes = impl_->limits.maxDocumentBytes;
  job->done = [done = std::move(done)](HttpResponse& r, std::optional<ImageData>&) {
    if (done) done(std::move(r));
  };
  impl_->submit(std::move(job));
}

// The callback gets just a picture or nullopt; the reason for a failure goes to netLog in
// deliver().
void WebClient::load(const std::string& url, std::function<void(std::optional<ImageData>)> done) {
  auto job = std::make_unique<TransferJob>();
  job->url = url;
  job->maxBytes = impl_->limits.maxImageBytes;
  job->picture = true;
  job->done = [done = std::move(done)](HttpResponse&, std::optional<ImageData>& img) {
    if (done) done(std::move(img));
  };
  impl_->submit(std::move(job));
}

// Needs no lock, as the count changes on the event thread alone. Inside a callback, that
// callback's own request is no longer counted.
std::size_t WebClient::pending() const {
  return impl_->outstanding;
}

const NetLimits& WebClient::limits() const {
  return impl_->limits;
}

}  // namespace et::net
