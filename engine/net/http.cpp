/*
 * Runs GET requests on a pool of worker threads and brings the results back to the main thread.
 * The public calls rewrite the address on the calling thread, then Dispatch queues a blocking job
 * on the current session's pool. The job returns a response that also carries any error, and a
 * second closure on the main-thread queue hands it to the caller. The session is created on first
 * use, taken away at shutdown and co-owned by its jobs, so the abort flag stays valid for a
 * transfer that outlasts the runtime. Pictures take the same path, with decoding or drawing done
 * on the worker.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/runtime.h"
#include "engine/render/picture.h"
#include "engine/net/resource_url.h"
#include "engine/net/worker_pool.h"

namespace engine {

namespace {

constexpr int kWorkers = 4;
constexpr long kMaxRedirects = 5;

// How long a shutdown waits for transfers in flight before it leaves them behind.
constexpr std::chrono::milliseconds kShutdownGrace{50};

// One runtime's requests. A transfer left running at shutdown still holds its session, sees it
// aborted and delivers nothing, even when a later runtime has started a session of its own.
struct Session {
  // Set once by Shutdown and read by the workers, both during a transfer and after it, hence
  // atomic.
  std::atomic<bool> aborting{false};
  WorkerPool pool{kWorkers};
};

// Guards the pointer only; a session's own flag and pool are used without it.
std::mutex g_sessionMutex;
std::shared_ptr<Session> g_session;

// The session lives as long as the runtime that first needed it.
std::shared_ptr<Session> CurrentSession() {
  std::lock_guard lock(g_sessionMutex);
  if (!g_session) {
    // Sessions come and go with runtimes, but curl's global setup must happen once per process and
    // before the first transfer handle exists.
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    g_session = std::make_shared<Session>();
    if (Runtime::Exists()) Runtime::Get().AtShutdown([] { Http::Shutdown(); });
  }
  return g_session;
}

// Written and read on the main thread without a lock; workers receive addresses that are already
// routed.
std::string g_outsideRoute;

// The host of an http(s) address: between "://" (and any user part) and the port or path.
std::string_view HostOf(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // An IPv6 host holds colons itself, so "[::1]:80" is cut after the bracket and gives "[::1]".
  if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "localhost" || lower == "[::1]" || lower.rfind("127.", 0) == 0;
}

std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return {};
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

struct Transfer {
  std::string body;
  size_t maxBody = 0;
  bool tooLarge = false;
};

// Curl calls this once per piece received. The bound is tested before appending, so the body never
// grows past maxBody, while one of exactly maxBody bytes passes.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->maxBody) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

// A nonzero return makes curl abort the transfer, which is how Shutdown reaches a worker blocked
// inside curl_easy_perform.
int OnProgress(void* aborting, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(aborting)->load() ? 1 : 0;
}

HttpResponse Fail(HttpError error, std::string text) {
  HttpResponse r;
  r.error = error;
  r.errorText = std::move(text);
  return r;
}

// Each thread that fetches keeps one transfer handle, and with it the connections it opened: a
// request after another to the same site (the internet probe's, back to back) goes over the open
// connection instead of connecting, and for https shaking hands, again. Its options are reset
// after each request, so it holds no pointer into a finished one.
CURL* WorkerTransfer() {
  // Being thread-local, the handle needs no lock and is cleaned up when its thread ends. It stays
  // null if curl could not create it, which Perform reports as a network error.
  struct Handle {
    CURL* curl = curl_easy_init();
    ~Handle() {
      if (curl) curl_easy_cleanup(curl);
    }
  };
  thread_local Handle handle;
  return handle.curl;
}

// Blocks the calling worker until the request is over. Failures come back inside the response.
// Built-in resources are answered first and never touch curl.
HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>& aborting) {
  const std::string scheme = SchemeOf(request.url);
  if (scheme == "res") {
    if (!ResourcePathOf(request.url)) return Fail(HttpError::Refused, "not a built-in resource address");
    HttpResponse r;
    std::string error;
    auto bytes = ReadResourceUrl(request.url, error);
    if (!bytes) {
      r = Fail(HttpError::Status, error);
      r.status = 404;
      return r;
    }
    // The resource is already in memory here; the bound limits what is delivered, not what is
    // read.
    if (bytes->size() > request.maxBodyBytes) return Fail(HttpError::TooLarge, "resource over the size bound");
    r.status = 200;
    r.body = std::move(*bytes);
    return r;
  }
  if (scheme != "http" && scheme != "https") return Fail(HttpError::Refused, "only http and https addresses are fetched");

  CURL* curl = WorkerTransfer();
  if (!curl) return Fail(HttpError::Network, "could not start a transfer");
  Transfer t;
  t.maxBody = request.maxBodyBytes;
  // Curl takes a time-out of 0 as no limit, so short values are raised: 0.0004 s truncates to 0 ms
  // and becomes 1.
  const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0f));
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have their own protocol list; without it the scheme check above would cover only the
  // first address.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for its time-outs, which does not work with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Stops early when the server announces a length over the bound. A chunked reply announces none,
  // so OnBody enforces the same bound on the bytes that arrive.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Curl calls the progress function only when this is off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&aborting));
  // An abandoned transfer must not wait for its name lookup to end.
  curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_reset(curl);

  HttpResponse r;
  // Kept on failure too: a reply cut off for its size can still carry status 200.
  r.status = static_cast<int>(status);
  if (code != CURLE_OK) {
    const std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    // Tested first, because a stop by OnBody reaches us as a plain write error and would otherwise
    // be reported as a network error.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = HttpError::TooLarge;
      r.errorText = Format("reply over {0} bytes", request.maxBodyBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      r.error = HttpError::Timeout;
      r.errorText = detail;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      r.error = HttpError::Refused;
      r.errorText = detail;
    } else {
      r.error = HttpError::Network;
      r.errorText = detail;
    }
    return r;
  }
  // Moved before the status check, so an error page's text reaches the caller together with the
  // Status error.
  r.body = std::move(t.body);
  if (status < 200 || status > 299) {
    r.error = HttpError::Status;
    r.errorText = Format("HTTP status {0}", status);
  }
  return r;
}

// Runs `work` on a worker and hands its result to `deliver` on the main thread.
template <typename Result>
void Dispatch(std::function<Result(const std::atomic<bool>&)> work, std::function<void(Result&)> deliver) {
  std::shared_ptr<Session> session = CurrentSession();
  // The closure below takes over the shared pointer and so keeps the session alive while the job
  // runs; the pool is reached through this raw one.
  Session* s = session.get();
  const bool posted = s->pool.Post([session = std::move(session), work = std::move(work), deliver = std::move(deliver)]() mutable {
    // Held by a shared pointer so that the main-thread closure carries the result without copying
    // the body.
    auto result = std::make_shared<Result>(work(session->aborting));
    // An aborted transfer ends as an ordinary failure response, which must not reach a caller
    // whose runtime is going away.
    if (session->aborting) return;
    MainThread::Post([result, deliver = std::move(deliver)] { deliver(*result); });
  });
  if (!posted) Log::Warning("HTTP request dropped: the network workers are shutting down");
}

}  // namespace

const char* ToString(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Network: return "network error";
    case HttpError::Timeout: return "time-out";
    case HttpError::Status: return "HTTP error status";
    case HttpError::TooLarge: return "too large";
    case HttpError::Refused: return "refused address";
    case HttpError::BadImage: return "bad picture";
  }
  return "unknown";
}

void Http::RouteOutsideTo(std::string loopbackBase) {
  while (!loopbackBase.empty() && loopbackBase.back() == '/') loopbackBase.pop_back();
  // Only a change from no route to a route registers the reset, so switching between two routes
  // does not add another.
  const bool first = g_outsideRoute.empty();
  g_outsideRoute = std::move(loopbackBase);
  if (first && !g_outsideRoute.empty() && Runtime::Exists()) Runtime::Get().AtShutdown([] { g_outsideRoute.clear(); });
}

std::string Http::Routed(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (g_outsideRoute.empty() || (scheme != "http" && scheme != "https")) return std::string(url);
  const std::string_view host = HostOf(url);
  if (IsLoopbackHost(host)) return std::string(url);
  // A non-empty scheme means "://" was found, so this search cannot miss.
  const size_t start = url.find("://") + 3;
  const size_t path = url.find_first_of("/?#", start);
  std::string routed = g_outsideRoute;
  if (path == std::string_view::npos) return routed + "/";
  if (url[path] != '/') routed += '/';
  routed += url.substr(path);
  return routed;
}

void Http::Get(HttpRequest request, Done done) {
  request.url = Routed(request.url);
  Dispatch<HttpResponse>([request = std::move(request)](const std::atomic<bool>& aborting) { return Perform(request, aborting); },
                         [done = std::move(done)](HttpResponse& r) {
                           // An empty callback is allowed; the request still runs and its result
                           // is dropped.
                           if (done) done(r);
                         });
}

void Http::Get(std::string url, float timeoutSeconds, Done done) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = timeoutSeconds;
  Get(std::move(request), std::move(done));
}

namespace {
struct ImageWork {
  ImageResponse response;
};
}  // namespace

namespace {
// A built-in SVG drawing ("res://avatars/1.svg") comes as an image at its own size, within the
// request's bounds; drawings from anywhere else are never rasterised.
std::optional<ImageResponse> BuiltInDrawing(const ImageRequest& request) {
  // Returning nullopt means "not a built-in drawing" and sends the caller on to Perform; a drawing
  // that fails returns a response with its error instead. The size test keeps the suffix position
  // from wrapping below zero, and the match is case-sensitive.
  const auto path = ResourcePathOf(request.url);
  if (!path || path->size() < 4 || path->compare(path->size() - 4, 4, ".svg") != 0) return std::nullopt;
  ImageResponse r;
  auto picture = LoadPicture(*path);
  if (!picture) {
    r.error = HttpError::Status;
    r.status = 404;
    r.errorText = "no such built-in picture";
    return r;
  }
  const Vector2 own = picture->size();
  // Scales down to fit both bounds and never up: a 300x150 drawing with maxWidth 120 gives min(1,
  // 0.4, ...) = 0.4, so 120x60. Taking at least 1 for each side avoids dividing by zero.
  const float k = std::min({1.0f, request.maxWidth / std::max(own.x, 1.0f), request.maxHeight / std::max(own.y, 1.0f)});
  r.image = picture->ImageFor(own * k);
  if (!r.image) {
    r.error = HttpError::BadImage;
    r.errorText = "the built-in picture cannot be drawn";
    return r;
  }
  r.status = 200;
  return r;
}
}  // namespace

void Http::GetImage(ImageRequest request, ImageDone done) {
  request.url = Routed(request.url);
  Dispatch<ImageWork>(
      [request = std::move(request)](const std::atomic<bool>& aborting) {
        ImageWork w;
        // Asked before Perform, which would return the SVG text that the decoder cannot read.
        if (auto drawing = BuiltInDrawing(request)) {
          w.response = *drawing;
          return w;
        }
        HttpRequest get{request.url, request.timeoutSeconds, request.maxBodyBytes};
        HttpResponse r = Perform(get, aborting);
        w.response.error = r.error;
        w.response.status = r.status;
        w.response.errorText = r.errorText;
        if (!r.ok()) return w;
        std::string reason;
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size());
        // The bounds go to the decoder, so a picture over them fails as BadImage; TooLarge is kept
        // for the byte count.
        w.response.image = DecodeImage(bytes, &reason, request.maxWidth, request.maxHeight);
        if (!w.response.image) {
          w.response.error = HttpError::BadImage;
          w.response.errorText = reason;
        }
        return w;
      },
      [done = std::move(done)](ImageWork& w) {
        if (done) done(w.response);
      });
}

void Http::GetImage(std::string url, ImageDone done) {
  ImageRequest request;
  request.url = std::move(url);
  GetImage(std::move(request), std::move(done));
}

void Http::Shutdown() {
  std::shared_ptr<Session> session;
  {
    std::lock_guard lock(g_sessionMutex);
    // Leaves the global empty, so a second Shutdown returns early and the next request starts a
    // fresh session. The wait below happens after the lock is released, so it does not hold up
    // CurrentSession.
    session = std::move(g_session);
  }
  if (!session) return;
  // Must come before the stop, so that running transfers see the flag and can end within the grace
  // period.
  session->aborting = true;
  if (!session->pool.StopWithin(kShutdownGrace))
    Log::Info("HTTP: requests still in flight at shutdown are abandoned");
}

}  // namespace engine
