#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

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

std::mutex g_poolMutex;
std::unique_ptr<WorkerPool> g_pool;
std::atomic<bool> g_aborting{false};

// The pool lives as long as the runtime that first needed it.
WorkerPool* Pool() {
  std::lock_guard lock(g_poolMutex);
  if (!g_pool) {
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    g_aborting = false;
    g_pool = std::make_unique<WorkerPool>(kWorkers);
    if (Runtime::Exists()) Runtime::Get().AtShutdown([] { Http::Shutdown(); });
  }
  return g_pool.get();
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

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return g_aborting ? 1 : 0; }

HttpResponse Fail(HttpError error, std::string text) {
  HttpResponse r;
  r.error = error;
  r.errorText = std::move(text);
  return r;
}

HttpResponse Perform(const HttpRequest& request) {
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
    if (bytes->size() > request.maxBodyBytes) return Fail(HttpError::TooLarge, "resource over the size bound");
    r.status = 200;
    r.body = std::move(*bytes);
    return r;
  }
  if (scheme != "http" && scheme != "https") return Fail(HttpError::Refused, "only http and https addresses are fetched");

  CURL* curl = curl_easy_init();
  if (!curl) return Fail(HttpError::Network, "could not start a transfer");
  Transfer t;
  t.maxBody = request.maxBodyBytes;
  const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0f));
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  HttpResponse r;
  r.status = static_cast<int>(status);
  if (code != CURLE_OK) {
    const std::string detail = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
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
  r.body = std::move(t.body);
  if (status < 200 || status > 299) {
    r.error = HttpError::Status;
    r.errorText = Format("HTTP status {0}", status);
  }
  return r;
}

// Runs `work` on a worker and hands its result to `deliver` on the main thread.
template <typename Result>
void Dispatch(std::function<Result()> work, std::function<void(Result&)> deliver) {
  WorkerPool* pool = Pool();
  const bool posted = pool->Post([work = std::move(work), deliver = std::move(deliver)]() mutable {
    auto result = std::make_shared<Result>(work());
    if (g_aborting) return;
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

void Http::Get(HttpRequest request, Done done) {
  Dispatch<HttpResponse>([request = std::move(request)] { return Perform(request); },
                         [done = std::move(done)](HttpResponse& r) {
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

void Http::GetImage(ImageRequest request, ImageDone done) {
  Dispatch<ImageWork>(
      [request = std::move(request)] {
        ImageWork w;
        HttpRequest get{request.url, request.timeoutSeconds, request.maxBodyBytes};
        HttpResponse r = Perform(get);
        w.response.error = r.error;
        w.response.status = r.status;
        w.response.errorText = r.errorText;
        if (!r.ok()) return w;
        std::string reason;
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(r.body.data()), r.body.size());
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
  std::unique_ptr<WorkerPool> pool;
  {
    std::lock_guard lock(g_poolMutex);
    pool = std::move(g_pool);
  }
  if (!pool) return;
  g_aborting = true;
  pool->Stop();
}

}  // namespace engine
