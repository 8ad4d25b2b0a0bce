#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"

namespace engine {

enum class HttpError {
  None,
  Network,     // no connection, refused, reset, bad reply
  Timeout,
  Status,      // the server answered with a status outside 200-299
  TooLarge,    // the body (or the picture) is over the bound
  Refused,     // an address we do not fetch: not http, https or a built-in resource
  BadImage,    // the bytes are not a PNG or JPEG we can decode
};

const char* ToString(HttpError error);

struct HttpRequest {
  std::string url;
  float timeoutSeconds = 10.0f;
  size_t maxBodyBytes = 4 * 1024 * 1024;
};

struct HttpResponse {
  HttpError error = HttpError::None;
  int status = 0;  // 0 when no reply came
  std::string body;
  std::string errorText;
  bool ok() const { return error == HttpError::None; }
};

struct ImageRequest {
  std::string url;
  float timeoutSeconds = 10.0f;
  size_t maxBodyBytes = 8 * 1024 * 1024;
  int maxWidth = 2048;
  int maxHeight = 2048;
};

struct ImageResponse {
  HttpError error = HttpError::None;
  int status = 0;
  std::shared_ptr<const Image> image;  // set when ok
  std::string errorText;
  bool ok() const { return error == HttpError::None; }
};

// GET requests on a small pool of worker threads. Completions run on the main thread through the
// main-thread queue, so always in a later frame and never inside the call. Addresses are http
// and https; "res://<path>" reads a built-in resource from assets/ (the local services' pictures).
// In-flight transfers are aborted when the runtime shuts down; their completions never run, and
// one that cannot stop at once (a name lookup) is left to end on its own thread. Main thread.
class Http {
 public:
  using Done = std::function<void(const HttpResponse&)>;
  using ImageDone = std::function<void(const ImageResponse&)>;

  static constexpr const char* kResourceScheme = "res://";

  static void Get(HttpRequest request, Done done);
  static void Get(std::string url, float timeoutSeconds, Done done);
  static void GetImage(ImageRequest request, ImageDone done);
  static void GetImage(std::string url, ImageDone done);

  // Sends every http and https address whose host is not this machine to `loopbackBase` (such as
  // "http://127.0.0.1:8080"), path and query kept, so a test run never reaches past the loopback
  // interface. Empty turns it off; it also ends with the runtime. Main thread.
  static void RouteOutsideTo(std::string loopbackBase);
  // The address a request for `url` goes to.
  static std::string Routed(std::string_view url);

  // Aborts what is in flight and stops the workers, waiting a moment at most; the runtime does
  // this at shutdown.
  static void Shutdown();
};

}  // namespace engine
