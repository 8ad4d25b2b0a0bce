#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"

namespace engine::testing {

// Boots the app (or any scenes a test registers) headless: a fixed frame time, a seeded
// random, a fresh data folder, development-build behaviour. One per test. Nothing it runs
// reaches past this machine: every outside address goes to a server of its own on the loopback
// interface, which answers the internet probe's page and "404 Not Found" to everything else.
class Harness {
 public:
  struct Options {
    float frameTime = 1.0f / 60.0f;
    uint32_t seed = 20261226;
    // Registers scenes and builds the persistent scene; runs inside the fresh runtime.
    std::function<void()> boot;
  };

  Harness();
  explicit Harness(Options options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // One frame of the given length; 0 is a frame in which no time passes. Before every frame the
  // harness lets the local services' threads finish the jobs they hold (at most 0.2 s of real
  // time), so an answer from them arrives at a fixed frame.
  void RunFrame(float seconds);
  void RunFrames(int frames);
  // Runs whole frames until this much unscaled time has passed.
  void RunFor(float seconds);
  // Runs frames until the condition holds; on time-out the test fails naming `what`.
  bool RunUntil(const std::function<bool()>& condition, float timeoutSeconds, std::string_view what = "condition");

  // For answers that come from other threads (a socket, an advert network's thread) in real
  // time: runs frames with a millisecond of real time between them until the condition holds;
  // after `realSeconds` of wall time the test fails naming `what`.
  bool RunUntilReal(const std::function<bool()>& condition, float realSeconds, std::string_view what = "condition");

  // An active object by name or by path of names from a root ("Canvas/Panel/Button").
  GameObject* Find(std::string_view path) const;

  // Player actions. Each injects through Input and runs the frames it takes, so its effects have
  // happened when it returns. Points are screen pixels (top-left, y down).
  // Tap: pointer down on one frame, up on the next. By path, at the centre of the object's
  // rectangle (or, for an object without one, where the main camera sees it); a missing object
  // fails the test and returns false.
  bool Tap(std::string_view path);
  void Tap(Vector2 point);
  // Press at `from`, move to `to` over `seconds` of frames, release.
  void Drag(Vector2 from, Vector2 to, float seconds);
  // The mouse wheel turned by `notches` (y > 0 away from the user) with the pointer at `point`.
  void Scroll(Vector2 point, Vector2 notches);
  // Down for one frame, then up.
  void PressKey(Key key);
  void TypeText(std::string_view utf8);
  // The screen point a tap by path would use; false when there is no such object.
  bool ScreenPointOf(std::string_view path, Vector2& point) const;

  // Draws the current frame headless; Screenshot also writes it as PNG. False (and a test
  // failure) when drawing or writing fails.
  bool Capture(Image& out);
  // Also fails the test when a notice on screen (a toast) hides a control the player could use,
  // when a modal window's shade leaves part of the screen undimmed, or when a text runs out of
  // its rectangle. It does the same in the desktop window's size (405 x 720, or turned), writing
  // that picture to a folder "405x720" beside `path`.
  bool Screenshot(const std::filesystem::path& path);
  // The desktop window's sides (its default size, 9:16).
  static constexpr int kWindowLongSide = 720;
  static constexpr int kWindowShortSide = 405;

  // The controls a notice on screen now lies over, as "control path under notice path": buttons
  // that are active, interactable, reachable by a tap at their centre but for the notice, not part
  // of a scrolling list (which the player scrolls out from under it) and not a screen-sized backdrop.
  std::vector<std::string> ControlsUnderNotices() const;
  // What keeps a modal window's shade from dimming the whole screen while it shows: a shade that
  // covers only part of the screen, and anything touchable but the shaded windows and the notices
  // that lies over it (a header drawn above the window), each as one line naming it.
  std::vector<std::string> ScreenLeftBrightByShades() const;
  // Texts on screen that need more room than their rectangle gives them at the size they are
  // drawn at, each as "path "text" needs WxH in WxH" (screen pixels).
  std::vector<std::string> TextsOverflowingTheirBoxes() const;

  const std::filesystem::path& dataDir() const { return dataDir_; }
  float frameTime() const { return options_.frameTime; }
  Runtime& runtime() { return *runtime_; }
  // Where outside addresses go, as "http://127.0.0.1:<port>".
  const std::string& outsideBase() const { return outsideBase_; }

  // The variable that moves the app data folder; the harness points it at dataDir().
  static constexpr const char* kDataDirVariable = "QUOR_DATA_DIR";

 private:
  class OutsideServer;
  // Draws the frame, makes the checks of Screenshot (failures name the picture and `where`) and
  // writes it.
  bool CheckAndWrite(const std::filesystem::path& path, const std::string& where);

  Options options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<OutsideServer> outside_;
  std::string outsideBase_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing
