/*
 * Runs the engine for a test with a headless backend, a simulated clock, a temporary data folder
 * and a loopback server in place of the internet. The helpers all advance the app through
 * RunFrame: input helpers inject events and then run frames to deliver them, and waiting helpers
 * run frames until a condition holds. Screenshot captures the current screen, records layout
 * problems as test failures and repeats this at the desktop window's size. The constructor
 * prepares the whole environment before the boot function runs, and the destructor takes the
 * runtime down before anything it may still use.
 */
#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/backend/headless_backend.h"
#include "engine/backend/software_canvas.h"
#include "engine/net/http.h"
#include "engine/net/worker_pool.h"
#include "engine/net/tests/loopback_server.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/sdk/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/notice.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/render/font.h"

namespace engine::testing {

namespace {
std::filesystem::path MakeTempDir() {
  // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
  // pattern then holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "quor-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "could not make a temporary data folder";
    return std::filesystem::temp_directory_path();
  }
  return pattern;
}
}  // namespace

// The internet as a test sees it: the probe's page answers, nothing else is there.
class Harness::OutsideServer {
 public:
  static constexpr const char* kProbePath = "/";
  // Only this one route is registered, so a request for any other path gets the server's not-found
  // answer.
  OutsideServer()
      : server_([](httplib::Server& s) {
          s.Get(kProbePath, [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>online</html>", "text/html"); });
        }) {}
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

 private:
  LoopbackServer server_;
};

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options)
    : options_(std::move(options)),
      dataDir_(MakeTempDir()),
      outside_(std::make_unique<OutsideServer>()),
      outsideBase_(outside_->Base()) {
  // Set before the runtime exists, so whatever it opens at startup already goes to the temporary
  // folder.
  setenv(kDataDirVariable, dataDir_.c_str(), 1);
  Build::SetDevelopment(true);
  Log::SetFilter(LogLevel::Info);
  // The same seed in the options gives the same random sequence from the start of each test.
  Random::Seed(options_.seed);
  Screen::Reset();
  runtime_ = std::make_unique<Runtime>(Runtime::Options{.simulatedClock = true});
  Input::Reset();
  Input::Install();
  HeadlessBackend::Install();
  // Routing and probe address must be in place before boot, which may already start requests.
  Http::RouteOutsideTo(outsideBase_);
  Services::Settings().internet.probeUrl = outsideBase_ + OutsideServer::kProbePath;
  if (options_.boot) options_.boot();
}

// The runtime goes first, while the server, the data folder and the variable still exist. Removing
// the folder earlier would let the closing runtime write into a missing one.
Harness::~Harness() {
  runtime_.reset();
  outside_.reset();
  std::error_code ec;
  // With an error code a failed removal is not thrown out of the destructor.
  std::filesystem::remove_all(dataDir_, ec);
  unsetenv(kDataDirVariable);
}

// The seconds are test time. Zero runs a frame without moving any timer, which Eventually relies
// on. The wait before the frame is real time, given a limit of 200 ms.
void Harness::RunFrame(float seconds) {
  // The local services' threads finish what they were given first, so their answers land in
  // this frame however busy the machine is.
  WorkerPool::WaitForLocalServices(std::chrono::milliseconds(200));
  runtime_->Frame(seconds);
}

void Harness::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame(options_.frameTime);
}

// Rounds up to whole frames and runs at least one, even for zero seconds. The small subtraction
// absorbs float error: at 0.02 s a frame, 0.1 s may divide to slightly more than 5 and must still
// give 5 frames, not 6.
void Harness::RunFor(float seconds) {
  int frames = static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4f));
  RunFrames(frames < 1 ? 1 : frames);
}

// Counts the timeout in test time. The condition is tested before the first frame, so one that
// already holds costs none, and once more after the last frame. With frames of 0.25 s and a limit
// of 1 s, four frames run and the fifth test decides.
bool Harness::RunUntil(const std::function<bool()>& condition, float timeoutSeconds, std::string_view what) {
  float waited = 0;
  while (!condition()) {
    if (waited >= timeoutSeconds) {
      ADD_FAILURE() << "timed out after " << timeoutSeconds << " s waiting for " << what;
      return false;
    }
    RunFrame(options_.frameTime);
    waited += options_.frameTime;
  }
  return true;
}

// Limits the wait by the wall clock, for work on other threads. Each frame still takes its normal
// test time, so the app's timers go on running meanwhile, unlike in Eventually.
bool Harness::RunUntilReal(const std::function<bool()>& condition, float realSeconds, std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "timed out after " << realSeconds << " s of real time waiting for " << what;
      return false;
    }
    RunFrame(options_.frameTime);
    // Leaves the processor to the threads being waited for.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

GameObject* Harness::Find(std::string_view path) const { return SceneManager::FindObject(path); }

// An interface object gives the centre of its rectangle, any other object its position projected
// by the main camera. Returns false and leaves point alone when the object, or the camera it
// needs, is not there.
bool Harness::ScreenPointOf(std::string_view path, Vector2& point) const {
  GameObject* go = Find(path);
  if (!go) return false;
  if (auto* rt = dynamic_cast<RectTransform*>(&go->transform())) {
    point = rt->screenCenter();
    return true;
  }
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Vector3 s = cam->WorldToScreenPoint(go->transform().position());
  point = {s.x, s.y};
  return true;
}

bool Harness::Tap(std::string_view path) {
  Vector2 p;
  if (!ScreenPointOf(path, p)) {
    ADD_FAILURE() << "nothing to tap at '" << path << "'";
    return false;
  }
  Tap(p);
  return true;
}

// Press and release get a frame each, so the app sees the pointer down before it sees it up.
void Harness::Tap(Vector2 point) {
  Input::InjectPointer(point, true);
  RunFrames(1);
  Input::InjectPointer(point, false);
  RunFrames(1);
}

void Harness::Drag(Vector2 from, Vector2 to, float seconds) {
  // The same rounding as in RunFor. At 0.02 s a frame, a drag of 0.1 s takes 5 moves, the last
  // exactly on the target, and with the frames for press and release 7 frames in all.
  const int steps = std::max(1, static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4f)));
  Input::InjectPointer(from, true);
  RunFrames(1);
  for (int i = 1; i <= steps; ++i) {
    Input::InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    RunFrames(1);
  }
  Input::InjectPointer(to, false);
  RunFrames(1);
}

void Harness::Scroll(Vector2 point, Vector2 notches) {
  // The pointer moves first, so the scroll applies at this point and not where the pointer was
  // before.
  Input::InjectPointerMove(point);
  Input::InjectScroll(notches);
  RunFrames(1);
}

void Harness::PressKey(Key key) {
  // Both events are injected before a frame runs, unlike in Tap.
  Input::InjectKey(key, true);
  Input::InjectKey(key, false);
  RunFrames(2);
}

void Harness::TypeText(std::string_view utf8) {
  Input::InjectText(utf8);
  RunFrames(1);
}

bool Harness::Capture(Image& out) {
  if (!HeadlessBackend::Capture(out)) {
    ADD_FAILURE() << "the frame could not be drawn";
    return false;
  }
  return true;
}

namespace {

// Walks up from the object and puts each parent in front, so a Label in a Button under Menu gives
// Menu/Button/Label.
std::string PathOf(const Transform& t) {
  std::string path = t.gameObject().name();
  for (const Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

// An object counts as within itself. The callers rely on this for a graphic that sits directly on
// a button or notice.
bool Within(const Transform& t, const Transform& root) {
  for (const Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Starts at the parent, so an object is not counted as inside a list because of its own
// ScrollRect.
bool InScrollingList(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<ScrollRect>()) return true;
  return false;
}

// The overlap must exceed two pixels in both directions. Spans of 0 to 100 and 98 to 200 share
// just 2 and do not meet; from 97 they share 3 and do.
bool Meets(Rect a, Rect b) {
  // A pixel of shared edge or anti-aliasing is not a cover.
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > 2 &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > 2;
}

// Seen at all: active, drawn with some colour, under no canvas group that fades it out.
bool Showing(const Graphic& g) {
  if (!g.isActiveAndEnabled() || g.color().a <= 0.01f) return false;
  float alpha = 1;
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    const auto* group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    // Nested groups multiply: 0.05 inside 0.1 leaves 0.005, which counts as hidden. A disabled
    // group is skipped, along with its wish to ignore its parents.
    alpha *= group->alpha;
    if (group->ignoreParentGroups) break;
  }
  return alpha > 0.01f;
}

}  // namespace

// Lists the usable buttons that a visible notice covers, one text per pair of button and notice. A
// button counts only if it could be tapped with the notice away, so one already hidden by another
// window is not reported.
std::vector<std::string> Harness::ControlsUnderNotices() const {
  std::vector<std::string> out;
  const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (Notice* notice : SceneManager::FindObjectsOfType<Notice>()) {
    auto* area = dynamic_cast<RectTransform*>(&notice->transform());
    if (!area || !notice->gameObject().activeInHierarchy()) continue;
    const Rect cover = area->screenRect();
    if (!Meets(cover, screen)) continue;  // resting out of sight
    for (Button* button : SceneManager::FindObjectsOfType<Button>()) {
      auto* rect = dynamic_cast<RectTransform*>(&button->transform());
      if (!rect || !button->isActiveAndEnabled() || !button->interactable()) continue;
      // A notice may cover its own buttons, and a button in a list can be scrolled out from under
      // it.
      if (Within(button->transform(), notice->transform()) || InScrollingList(button->transform())) continue;
      const Rect area = rect->screenRect();
      if (!Meets(area, cover)) continue;
      // A button the size of the screen is a backdrop (an advert, a shade that closes its window).
      if (area.width >= screen.width * 0.9f && area.height >= screen.height * 0.9f) continue;
      // Reachable: the first touchable thing under its centre, the notice aside, is the button's.
      bool reachable = false;
      // Only the first hit outside the notice decides. A button whose centre hits nothing else
      // counts as unreachable.
      for (Graphic* g : EventSystem::RaycastAll(rect->screenCenter())) {
        if (Within(g->transform(), notice->transform())) continue;
        reachable = Within(g->transform(), button->transform());
        break;
      }
      if (reachable) out.push_back(PathOf(button->transform()) + " under " + PathOf(notice->transform()));
    }
  }
  return out;
}

// Finds places where an open shaded window fails to dim or cover the rest: shades that do not
// reach the screen's edges, and graphics lying in front of the window. Both kinds of finding go
// into one list, and with no visible shade it is empty.
std::vector<std::string> Harness::ScreenLeftBrightByShades() const {
  std::vector<std::string> out;
  const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  std::vector<const Transform*> windows;
  for (ModalShade* shade : SceneManager::FindObjectsOfType<ModalShade>()) {
    const auto* graphic = shade->gameObject().GetComponent<Graphic>();
    auto* area = dynamic_cast<RectTransform*>(&shade->transform());
    if (!graphic || !area || !Showing(*graphic)) continue;
    const Rect cover = area->screenRect();
    // One pixel of slack on each side allows for rounding.
    if (cover.xMin() > screen.xMin() + 1 || cover.yMin() > screen.yMin() + 1 || cover.xMax() < screen.xMax() - 1 ||
        cover.yMax() < screen.yMax() - 1)
      out.push_back(PathOf(shade->transform()) + " dims only part of the screen");
    // The window is taken to be the shade's parent, so the shade's siblings, such as the window's
    // panel, count as part of it. A shade without a parent stands for itself.
    windows.push_back(shade->transform().parent() ? shade->transform().parent() : &shade->transform());
  }
  if (windows.empty()) return out;
  // Over the whole screen the first touchable thing, notices and the platform's overlays aside,
  // is a shaded window's own.
  const std::vector<Notice*> notices = SceneManager::FindObjectsOfType<Notice>();
  const std::vector<PlatformOverlay*> overlays = SceneManager::FindObjectsOfType<PlatformOverlay>();
  auto inNotice = [&](const Transform& t) {
    return std::any_of(notices.begin(), notices.end(), [&](Notice* n) { return Within(t, n->transform()); }) ||
           std::any_of(overlays.begin(), overlays.end(), [&](PlatformOverlay* o) { return Within(t, o->transform()); });
  };
  auto inWindow = [&](const Transform& t) {
    return std::any_of(windows.begin(), windows.end(), [&](const Transform* w) { return Within(t, *w); });
  };
  // A screen of its own laid over the shaded windows (an opaque backdrop that fills the screen)
  // hides them and their shades altogether.
  for (Graphic* g : EventSystem::RaycastAll(screen.center())) {
    if (inNotice(g->transform())) continue;
    auto* area = dynamic_cast<RectTransform*>(&g->transform());
    // Judged by the first hit at the screen's centre that is not a notice or overlay. If it lies
    // outside the windows, is nearly opaque and fills the screen, the grid check is skipped, but
    // shades already found too small are still returned.
    if (!inWindow(g->transform()) && area && g->color().a >= 0.9f) {
      const Rect r = area->screenRect();
      if (r.xMin() <= 1 && r.yMin() <= 1 && r.xMax() >= screen.xMax() - 1 && r.yMax() >= screen.yMax() - 1) return out;
    }
    break;
  }
  constexpr int kAcross = 12, kDown = 20;
  for (int i = 0; i < kAcross; ++i)
    for (int j = 0; j < kDown; ++j) {
      // Samples the middle of each of 12 by 20 cells. On a screen of 1200 by 2000 the points are
      // 100 apart, starting at 50, 50.
      const Vector2 point(screen.width * (i + 0.5f) / kAcross, screen.height * (j + 0.5f) / kDown);
      for (Graphic* g : EventSystem::RaycastAll(point)) {
        if (inNotice(g->transform())) continue;
        if (!inWindow(g->transform())) out.push_back(PathOf(g->transform()) + " lies over the shade at " + std::to_string(static_cast<int>(point.x)) +
                                "," + std::to_string(static_cast<int>(point.y)));
        // Only the frontmost graphic that is not a notice or overlay matters, so each point adds
        // at most one entry.
        break;
      }
    }
  return out;
}

// Measures each visible text at its drawn size and lists those that need more room than their box
// has, with both sizes in pixels.
std::vector<std::string> Harness::TextsOverflowingTheirBoxes() const {
  std::vector<std::string> out;
  const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (Text* text : SceneManager::FindObjectsOfType<Text>()) {
    auto* rt = dynamic_cast<RectTransform*>(&text->transform());
    if (!rt || text->text().empty() || !Showing(*text) || !Meets(rt->screenRect(), screen)) continue;
    const Rect area = rt->screenRect();
    const Vector2 box = rt->rect().size();
    // An empty box has no scale to work out, and the division below needs a width above zero.
    if (box.x <= 0 || box.y <= 0) continue;
    // A box 200 units wide drawn over 300 pixels gives 1.5, so a font size of 20 is measured at 30
    // pixels.
    const float scale = area.width / box.x;  // screen pixels per canvas unit, as drawn
    // A text a tween is growing or shrinking cannot be judged until it rests at its canvas's scale.
    const Canvas* canvas = text->canvas();
    const float resting = canvas ? canvas->scaleFactor() : 1;
    // Up to two percent off the canvas's scale still counts as resting.
    if (resting <= 0 || std::fabs(scale / resting - 1) > 0.02f) continue;
    const int px = std::max(1, static_cast<int>(std::lround(text->drawnFontSize() * scale)));
    // A width of 0 stands for no wrapping. With wrapping the text is broken at the box's width, so
    // it usually shows as too tall instead of too wide.
    const Vector2 need = MeasureText(text->shownText(), px, text->bold, text->wrap ? area.width : 0, text->lineSpacing);
    // A couple of pixels of a glyph's overhang is not an overflow.
    if (need.x > area.width + 2 || need.y > area.height + 2)
      out.push_back(PathOf(text->transform()) + " \"" + text->text() + "\" needs " + std::to_string(static_cast<int>(need.x)) +
                    "x" + std::to_string(static_cast<int>(need.y)) + " in " + std::to_string(static_cast<int>(area.width)) + "x" +
                    std::to_string(static_cast<int>(area.height)));
  }
  return out;
}

// Layout problems are recorded as failures but do not stop the picture from being written, so it
// is there to look at. The result is false only when capturing or writing fails.
bool Harness::CheckAndWrite(const std::filesystem::path& path, const std::string& where) {
  Image img;
  if (!Capture(img)) return false;
  for (const std::string& covered : ControlsUnderNotices())
    ADD_FAILURE() << "on " << path.filename() << where << ": " << covered;
  for (const std::string& bright : ScreenLeftBrightByShades())
    ADD_FAILURE() << "on " << path.filename() << where << ": " << bright;
  for (const std::string& over : TextsOverflowingTheirBoxes())
    ADD_FAILURE() << "on " << path.filename() << where << ": " << over;
  // The screens folder of a fresh build does not exist until the first picture goes there.
  std::error_code ec;
  // A bare file name has no folder to make. An error here is not reported by itself, as writing
  // the picture then fails below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!WritePng(img, path)) {
    ADD_FAILURE() << "the screenshot could not be written to " << path;
    return false;
  }
  return true;
}

namespace {
// Needed after a change of screen size, because no frame runs before the next capture and the
// rectangles would still fit the old size.
void LayOutCanvases() {
  for (Canvas* canvas : Canvas::all())
    if (canvas->isActiveAndEnabled()) canvas->Layout();
}
}  // namespace

// Returns false at once if the first picture fails, and otherwise returns the result of the
// second, or true when the screen already has the window's size.
bool Harness::Screenshot(const std::filesystem::path& path) {
  if (!CheckAndWrite(path, "")) return false;
  // The same screen in the desktop window, laid out and drawn at its size for this picture only:
  // a text can wrap there where it does not at the tests' size.
  const int width = Screen::width(), height = Screen::height();
  // The window keeps the orientation of the test's screen. A square screen counts as portrait.
  const bool landscape = width > height;
  const int windowWidth = landscape ? kWindowLongSide : kWindowShortSide;
  const int windowHeight = landscape ? kWindowShortSide : kWindowLongSide;
  if (width == windowWidth && height == windowHeight) return true;
  // Saved because the size is changed for the second picture, and put back after the old size is
  // restored.
  const Rect safeArea = Screen::safeArea();
  Screen::SetSize(windowWidth, windowHeight);
  LayOutCanvases();
  // The folder name has the short side first in either orientation, so landscape and portrait
  // pictures share it.
  const std::string size = std::to_string(kWindowShortSide) + "x" + std::to_string(kWindowLongSide);
  const std::filesystem::path small = path.parent_path() / size / path.filename();
  // The result is held back so that size, safe area and layout are restored even when this picture
  // fails.
  const bool written = CheckAndWrite(small, " at " + std::to_string(windowWidth) + " x " + std::to_string(windowHeight));
  Screen::SetSize(width, height);
  Screen::SetSafeArea(safeArea);
  LayOutCanvases();
  return written;
}

}  // namespace engine::testing
