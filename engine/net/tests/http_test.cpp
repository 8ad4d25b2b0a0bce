/*
 * Exercises the HTTP client against a loopback server and temporary resource files, then its
 * shutdown, its address routing and the worker pool beneath it. The fixture's fetch helpers issue
 * a request, check that nothing completed inside the call, and pump frames until the callback has
 * run, because completions arrive through the main-thread queue. Tests that need a job to hang
 * block it on a condition variable and release it later. Declaration order therefore matters:
 * whatever a handler or job touches by reference has to outlive it.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stb/stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>

#include "engine/net/http.h"
#include "engine/net/tests/loopback_server.h"
#include "engine/net/worker_pool.h"

namespace engine {
namespace {

using testing::Harness;
using testing::LoopbackServer;
using testing::PumpUntil;

std::string EncodePng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = 255;
  }
  std::string out;
  // The writer may hand over its output in several pieces, so the callback appends.
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

std::string EncodeJpeg(int w, int h) {
  // Every channel is 200, an even grey, so a decoded pixel can be checked despite lossy
  // compression.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 200);
  std::string out;
  stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 3, rgb.data(), 90);
  return out;
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest()
      : server_([this](httplib::Server& s) {
          // Limits each connection to five requests, so the reuse test also passes through
          // connections the server has closed.
          s.set_keep_alive_max_count(5);
          s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
          s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
          });
          // Holds the reply until the fixture is destroyed, or for five seconds, well past the
          // time-out its test asks for.
          s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex_);
            slowRelease_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
            res.set_content("late", "text/plain");
          });
          s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
          });
          s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked reply has no announced length, so the client can notice the excess only
            // while the five pieces of 1000 bytes arrive.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
              const std::string chunk(1000, 'y');
              for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
              sink.done();
              return true;
            });
          });
          // Answers with the client's port, which identifies the connection: two requests with the
          // same port came over the same one.
          s.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
          });
          s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
          s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
          s.Get("/red.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(EncodePng(3, 2, 255, 0, 0), "image/png");
          });
          s.Get("/grey.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(EncodeJpeg(16, 8), "image/jpeg");
          });
          s.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(EncodePng(300, 10, 0, 0, 255), "image/png");
          });
          s.Get("/text.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("not a picture", "image/png"); });
          // Sixty bytes keep the 8-byte signature and the 25-byte header chunk, so the dimensions
          // can be read but the pixel data breaks off.
          s.Get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(EncodePng(64, 64, 1, 2, 3).substr(0, 60), "image/png");
          });
        }) {}

  // Runs before the members are destroyed, so a handler still waiting in "/slow" is let go before
  // the server stops.
  ~HttpTest() override {
    {
      // Changing the flag under the mutex keeps a handler from missing the wake-up between testing
      // the flag and going to sleep.
      std::lock_guard lock(slowMutex_);
      released_ = true;
    }
    slowRelease_.notify_all();
  }

  // Issues a GET and waits for its completion, checking it arrives on the main thread and in a
  // later frame than the call.
  HttpResponse Fetch(HttpRequest request) {
    // The callback writes into these locals by reference, so the helper pumps until it has run
    // before it returns.
    std::optional<HttpResponse> got;
    const auto mainThread = std::this_thread::get_id();
    const int64_t callFrame = Time::frameCount;
    bool wrongThread = false;
    int64_t doneFrame = -1;
    Http::Get(std::move(request), [&](const HttpResponse& r) {
      wrongThread = std::this_thread::get_id() != mainThread;
      doneFrame = Time::frameCount;
      got = r;
    });
    EXPECT_FALSE(got.has_value()) << "completed inside the call";
    EXPECT_TRUE(PumpUntil(harness_, [&] { return got.has_value(); }));
    EXPECT_FALSE(wrongThread);
    EXPECT_GT(doneFrame, callFrame);
    // If the pump gave up, the expectation above has already failed; the default response avoids
    // reading an empty optional.
    return got.value_or(HttpResponse{});
  }

  ImageResponse FetchImage(ImageRequest request) {
    std::optional<ImageResponse> got;
    Http::GetImage(std::move(request), [&](const ImageResponse& r) { got = r; });
    EXPECT_FALSE(got.has_value()) << "completed inside the call";
    EXPECT_TRUE(PumpUntil(harness_, [&] { return got.has_value(); }));
    return got.value_or(ImageResponse{});
  }

  // The handlers use these three, so they are declared before the server: members are destroyed in
  // reverse order and these go last.
  std::mutex slowMutex_;
  std::condition_variable slowRelease_;
  bool released_ = false;
  LoopbackServer server_;
  // Ended before the server, so the connections it keeps open are closed when the server stops.
  Harness harness_;
};

TEST_F(HttpTest, ReturnsBodyAndStatusOnSuccess) {
  HttpResponse r = Fetch({server_.Url("/hello")});
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello");
}

// Requests one after another go over the connections already open (one for each of the four
// workers at most; this server closes one after five requests) instead of each connecting anew.
TEST_F(HttpTest, RequestsOneAfterAnotherReuseOpenConnections) {
  std::set<std::string> ports;
  for (int i = 0; i < 8; ++i) {
    HttpResponse r = Fetch({server_.Url("/port")});
    ASSERT_TRUE(r.ok()) << r.errorText;
    ports.insert(r.body);
  }
  // Without reuse each of the eight requests would open a connection of its own, normally with a
  // port of its own.
  EXPECT_LE(ports.size(), 4u);
}

TEST_F(HttpTest, FollowsRedirectsWithinHttp) {
  HttpResponse r = Fetch({server_.Url("/to-hello")});
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.body, "hello");
}

TEST_F(HttpTest, ReportsErrorStatusWithItsBody) {
  HttpResponse r = Fetch({server_.Url("/missing")});
  EXPECT_EQ(r.error, HttpError::Status);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.body, "no such page");
}

TEST_F(HttpTest, ReportsTimeOutWhenTheServerIsSlow) {
  // The second field is the time-out: 0.2 s against a handler that waits up to five.
  HttpResponse r = Fetch({server_.Url("/slow"), 0.2f});
  EXPECT_EQ(r.error, HttpError::Timeout) << r.errorText;
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, ReportsNetworkErrorWhenConnectionIsRefused) {
  HttpResponse r = Fetch({"http://127.0.0.1:" + std::to_string(testing::UnusedPort()) + "/hello", 2.0f});
  EXPECT_EQ(r.error, HttpError::Network) << r.errorText;
  // No server answered, so there is no status to report.
  EXPECT_EQ(r.status, 0);
}

TEST_F(HttpTest, RefusesBodyOverTheBound) {
  // Covers both ways the bound is enforced: "/big" announces 5000 bytes up front, while
  // "/big-chunked" has to be stopped during the transfer.
  for (const char* path : {"/big", "/big-chunked"}) {
    HttpRequest request{server_.Url(path)};
    request.maxBodyBytes = 1000;
    HttpResponse r = Fetch(request);
    EXPECT_EQ(r.error, HttpError::TooLarge) << path << ": " << r.errorText;
    EXPECT_TRUE(r.body.empty()) << path;
  }
  // A body of exactly the bound is accepted, since only a larger one is refused.
  HttpRequest exact{server_.Url("/big")};
  exact.maxBodyBytes = 5000;
  EXPECT_TRUE(Fetch(exact).ok());
}

// The first four have a scheme outside the allowed set, the next two have none, and the "res" ones
// hold an absolute path or a ".." part. All are refused before a transfer starts.
TEST_F(HttpTest, RefusesAddressesThatAreNotHttp) {
  const std::string cases[] = {
      "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1/",
      "/etc/passwd", "", "res://../CMakeLists.txt", "res:///etc/passwd", "res://a/../../CMakeLists.txt",
  };
  for (const auto& url : cases) {
    HttpResponse r = Fetch({url});
    EXPECT_EQ(r.error, HttpError::Refused) << url << ": " << r.errorText;
    EXPECT_TRUE(r.body.empty()) << url;
  }
}

// The first address is plain http and passes the scheme check, so this covers the limit on
// redirect protocols.
TEST_F(HttpTest, RefusesRedirectToFile) {
  HttpResponse r = Fetch({server_.Url("/to-file")});
  EXPECT_EQ(r.error, HttpError::Refused) << r.errorText;
  EXPECT_EQ(r.body.find("root:"), std::string::npos);
}

TEST_F(HttpTest, DecodesPngAndJpegIntoRgbaImages) {
  ImageResponse png = FetchImage({server_.Url("/red.png")});
  ASSERT_TRUE(png.ok()) << png.errorText;
  ASSERT_TRUE(png.image);
  EXPECT_EQ(png.image->width, 3);
  EXPECT_EQ(png.image->height, 2);
  // Four bytes a pixel although the picture is opaque: 3 x 2 x 4 = 24.
  ASSERT_EQ(png.image->rgba.size(), 3u * 2 * 4);
  EXPECT_EQ(png.image->rgba[0], 255);
  EXPECT_EQ(png.image->rgba[1], 0);
  EXPECT_EQ(png.image->rgba[3], 255);

  ImageResponse jpg = FetchImage({server_.Url("/grey.jpg")});
  ASSERT_TRUE(jpg.ok()) << jpg.errorText;
  EXPECT_EQ(jpg.image->width, 16);
  EXPECT_EQ(jpg.image->height, 8);
  // JPEG is lossy, so the grey may come back a few steps away from 200.
  EXPECT_NEAR(jpg.image->rgba[0], 200, 4);
}

TEST_F(HttpTest, RefusesBadOrOversizedPictures) {
  // The cases fail at different stages: the text at the signature, the cut file at the pixel
  // decode, the wide one at the dimension check, and the missing one before the decoder is called
  // at all.
  struct Case {
    const char* path;
    HttpError error;
  } cases[] = {
      {"/text.png", HttpError::BadImage},
      {"/cut.png", HttpError::BadImage},
      {"/wide.png", HttpError::BadImage},  // wider than the bound below
      {"/missing", HttpError::Status},
  };
  for (const auto& c : cases) {
    ImageRequest request{server_.Url(c.path)};
    // The byte bound and maxHeight keep their defaults, so the width of 300 alone puts "/wide.png"
    // over the limit.
    request.maxWidth = 256;
    ImageResponse r = FetchImage(request);
    EXPECT_EQ(r.error, c.error) << c.path << ": " << r.errorText;
    EXPECT_FALSE(r.image) << c.path;
  }
}

TEST_F(HttpTest, ServesBuiltInPicturesThroughTheResourceScheme) {
  const auto assets = harness_.dataDir() / "assets";
  std::filesystem::create_directories(assets / "avatars");
  std::ofstream(assets / "avatars" / "3.png", std::ios::binary) << EncodePng(4, 4, 0, 255, 0);
  // Points resource loading at the temporary directory for the fetches below.
  setenv("QUOR_ASSETS_DIR", assets.c_str(), 1);

  std::ofstream(assets / "avatars" / "5.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150"><rect width="300" height="150" fill="#00FF00"/></svg>)";

  ImageResponse r = FetchImage({"res://avatars/3.png"});
  ImageResponse missing = FetchImage({"res://avatars/4.png"});
  ImageRequest drawingRequest{"res://avatars/5.svg"};
  // Narrower than the drawing's own 300, so the result has to be scaled.
  drawingRequest.maxWidth = 120;
  ImageResponse drawing = FetchImage(drawingRequest);
  ImageResponse missingDrawing = FetchImage({"res://avatars/6.svg"});
  // Cleared before the assertions, because a failing ASSERT returns at once and would leave the
  // variable set for later tests.
  unsetenv("QUOR_ASSETS_DIR");

  ASSERT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.image->width, 4);
  EXPECT_EQ(r.image->rgba[1], 255);
  EXPECT_EQ(missing.error, HttpError::Status);
  // A drawing comes at its own size, within the bounds asked for.
  ASSERT_TRUE(drawing.ok()) << drawing.errorText;
  // The width allows 120 / 300 = 0.4 of the drawing's size, and the height follows: 150 x 0.4 =
  // 60.
  EXPECT_EQ(drawing.image->width, 120);
  EXPECT_EQ(drawing.image->height, 60);
  EXPECT_EQ(drawing.image->rgba[1], 255);
  // A missing drawing fails in the drawing branch and a missing PNG in the resource read, yet
  // callers see the same error kind.
  EXPECT_EQ(missingDrawing.error, HttpError::Status);
  EXPECT_EQ(missing.status, 404);
}

}  // namespace

// Outside the fixture: the harness must go while a request still waits on the server.
TEST(HttpShutdown, DropsPendingCompletionsAndJoinsAtShutdown) {
  // These and the server are declared outside the harness's scope, because the handler is still
  // waiting on them after the harness has gone.
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  std::atomic<bool> answered{false};
  LoopbackServer server([&](httplib::Server& s) {
    s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(m);
      cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
      res.set_content("late", "text/plain");
      answered = true;
    });
  });
  bool called = false;
  {
    testing::Harness harness;
    // The 30 s time-out is far longer than the test, so it cannot be what ends the request.
    Http::Get(server.Url("/slow"), 30.0f, [&](const HttpResponse&) { called = true; });
    harness.RunFrames(3);
  }
  // Had shutdown waited for the transfer, the server would have answered by now.
  EXPECT_FALSE(answered);
  {
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  // The closure refers to a local of this test, so a late completion would show here.
  EXPECT_FALSE(called);

  // A later runtime gets a working client again.
  testing::Harness next;
  std::optional<HttpResponse> got;
  // A bare scheme is refused without a server, yet the answer still travels through a new
  // session's worker and the main-thread queue.
  Http::Get("res://", 1.0f, [&](const HttpResponse& r) { got = r; });
  EXPECT_TRUE(PumpUntil(next, [&] { return got.has_value(); }));
  EXPECT_EQ(got->error, HttpError::Refused);
}

TEST(HttpRouting, OutsideAddressesGoToTheLoopbackBaseWithTheirPath) {
  testing::Harness harness;
  // The trailing slash is dropped when the route is set, so the expected addresses have a single
  // slash after the port.
  Http::RouteOutsideTo("http://127.0.0.1:4000/");
  const std::pair<const char*, const char*> cases[] = {
      {"https://www.wikipedia.org/", "http://127.0.0.1:4000/"},
      {"https://storage.quor.games/quor/Lobby/data.json?v=2", "http://127.0.0.1:4000/quor/Lobby/data.json?v=2"},
      {"http://user@example.org:8080?q=1", "http://127.0.0.1:4000/?q=1"},
      {"HTTP://example.org", "http://127.0.0.1:4000/"},
      {"http://127.0.0.1:5000/page", "http://127.0.0.1:5000/page"},
      {"http://localhost/page", "http://localhost/page"},
      {"http://[::1]:80/page", "http://[::1]:80/page"},
      {"res://avatars/1.png", "res://avatars/1.png"},
      {"ftp://example.org/file", "ftp://example.org/file"},
  };
  // Routed only rewrites the text, so no request is sent for these addresses.
  for (const auto& [url, routed] : cases) EXPECT_EQ(Http::Routed(url), routed) << url;
  // An empty base turns routing off, and outside addresses come back as given.
  Http::RouteOutsideTo("");
  EXPECT_EQ(Http::Routed("https://www.wikipedia.org/"), "https://www.wikipedia.org/");
}

TEST(HttpRouting, UnderTheHarnessTheProbePageAnswersAndOtherOutsidePagesAreMissing) {
  testing::Harness harness;
  std::optional<HttpResponse> probe, page;
  Http::Get("https://www.wikipedia.org/", 5.0f, [&](const HttpResponse& r) { probe = r; });
  Http::Get("https://storage.quor.games/quor/Lobby/lobby_data_v2.json", 5.0f, [&](const HttpResponse& r) { page = r; });
  // Both requests are in flight together and may finish in either order, so the pump waits for the
  // two of them.
  ASSERT_TRUE(PumpUntil(harness, [&] { return probe && page; }));
  EXPECT_TRUE(probe->ok()) << probe->errorText;
  EXPECT_EQ(page->status, 404);
  EXPECT_EQ(page->error, HttpError::Status);
}

TEST(WorkerPool, StopWithinLeavesAJobThatWillNotEndAndItFinishesSafelyLater) {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  // Shared and captured by value, because the job goes on running after the pool's scope has
  // closed.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto started = std::make_shared<std::atomic<bool>>(false);
  {
    WorkerPool pool(2);
    ASSERT_TRUE(pool.Post([&, finished, started] {
      started->store(true);
      {
        // The lock is released before "finished" is stored, so once the test sees that flag the
        // job no longer touches the mutex or the condition variable.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
      }
      finished->store(true);
    }));
    while (!started->load()) std::this_thread::yield();
    // The job is known to be running by now, so the stop meets a busy worker and not merely a
    // queued job; 10 ms pass and it reports failure.
    EXPECT_FALSE(pool.StopWithin(std::chrono::milliseconds(10)));
    EXPECT_FALSE(pool.Post([] {})) << "a stopping pool takes no more work";
  }
  // The pool is gone; the job still runs, and ends when let go.
  EXPECT_FALSE(finished->load());
  {
    // Only now may the job end, which shows that it outlived the pool object.
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  while (!finished->load()) std::this_thread::yield();

  WorkerPool quick(1);
  std::atomic<bool> ran{false};
  ASSERT_TRUE(quick.Post([&] { ran = true; }));
  while (!ran) std::this_thread::yield();
  // The job has already run, so the five seconds are only an upper limit.
  EXPECT_TRUE(quick.StopWithin(std::chrono::seconds(5))) << "an idle pool stops at once";
}

// The harness waits for the local services' pools before each frame: queued and running jobs
// are done when the wait returns; one that cannot end makes the wait give up at its limit; a
// plain pool is not waited for.
TEST(WorkerPool, WaitForLocalServicesWaitsForTheirJobsOnly) {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  WorkerPool plain(1);
  // Blocks the plain pool's one worker until the release further down, so a wait that counted this
  // pool would fail in the first check below.
  ASSERT_TRUE(plain.Post([&] {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return release; });
  }));
  {
    WorkerPool local(1, WorkerPool::Kind::LocalService);
    std::atomic<int> done{0};
    // One worker takes the three jobs in turn, about 15 ms in all, so the wait has to cover queued
    // jobs as well as the running one.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(local.Post([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++done;
      }));
    }
    EXPECT_TRUE(WorkerPool::WaitForLocalServices(std::chrono::seconds(5)));
    EXPECT_EQ(done.load(), 3);

    ASSERT_TRUE(local.Post([&] {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return release; });
    }));
    // The job cannot end before the release below, so the wait runs into its 20 ms limit and
    // reports failure.
    EXPECT_FALSE(WorkerPool::WaitForLocalServices(std::chrono::milliseconds(20)));
    {
      std::lock_guard lock(m);
      // Lets go both the local job and the plain pool's job, which wait on the same flag.
      release = true;
    }
    cv.notify_all();
    EXPECT_TRUE(WorkerPool::WaitForLocalServices(std::chrono::seconds(5)));
  }
  // A limit of zero leaves no time for waiting, so success means there was nothing left to wait
  // for.
  EXPECT_TRUE(WorkerPool::WaitForLocalServices(std::chrono::milliseconds(0))) << "a pool that is gone is not waited for";
}

}  // namespace engine
