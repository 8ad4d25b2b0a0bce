#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/frame_diff.h"
#include "engine/render/renderer.h"
#include "engine/backend/screen_sync.h"
#include "engine/render/draw_list.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class DrawListPainter;
class SoftwareCanvas;
class XQuiet;
class XShow;

// The desktop window: events become Input, the runtime's pause and quit; each frame's DrawList
// is drawn into a kept canvas texture (so a frame that does not clear keeps the last one) and
// shown scaled to the window. A frame that draws what the last one drew presents nothing; one
// that changes a part of the screen repaints and shows only that part. The app's orientation
// request turns the window's aspect.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Quor Games";
    // The long side before fitting the display; the short side is 9/16 of it.
    int longSide = 720;
  };
  // Null (logged) when there is no display. Starts opening the sound device too (silent if none).
  static std::unique_ptr<SdlWindow> Open(Options options);
  static std::unique_ptr<SdlWindow> Open() { return Open(Options{}); }
  // The window open now, or null.
  static SdlWindow* open();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Hooks this window into the current runtime: Screen at the start of each frame, drawing
  // and turning at its end.
  void Attach();
  // Before a frame: hands window events to Input and the runtime.
  void PollEvents();
  // Waits up to `seconds` for an event (input, the window shown again, work posted to the main
  // thread) and hands over the first that comes; false when none came.
  bool WaitForEvent(double seconds);

  int width() const { return sync_.width(); }
  int height() const { return sync_.height(); }
  // The window's size as the window system has it (a turn may land a little later).
  void WindowSize(int& width, int& height) const;
  bool minimised() const { return minimised_; }
  // Frames presented, and of those the ones repainted in part only.
  int presentedFrames() const { return presented_; }
  int partialFrames() const { return partial_; }
  // Whether the last frame showed anything new.
  bool presentedLastFrame() const { return presentedLast_; }
  bool softwareRenderer() const { return software_; }
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  void Handle(const SDL_Event& e);
  void EndFrame();
  void Draw();
  void Present(const FrameChange& change);
  void DrawInMemory(FrameChange change);
  void Turn();
  void SyncTextInput();
  void SyncScreenSaver();
  void UpdateShake();
  bool MakeCanvas(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  std::unique_ptr<DrawListPainter> painter_;
  // Drawing without a graphics card: the frame in memory, copied to the window's pixels.
  std::unique_ptr<SoftwareCanvas> memory_;
  // On X11, the changed part of those pixels sent straight to the window.
  std::unique_ptr<XShow> xshow_;
  const void* xshowSurface_ = nullptr;
  // On X11, whether the window system sent anything since SDL last looked, and when it did.
  std::unique_ptr<XQuiet> xquiet_;
  uint32_t pumpedAt_ = 0;
  Frame frame_;
  bool software_ = false;
  // The window's pixels were lost (shown anew, resized): the next frame is shown whole.
  bool showWhole_ = true;
  bool canvasFresh_ = true;
  int presented_ = 0;
  int partial_ = 0;
  bool presentedLast_ = false;
  uint32_t wakeEvent_ = 0;
  std::shared_ptr<std::atomic<bool>> wakePending_;
  ScreenSync sync_;
  bool minimised_ = false;
  bool textInput_ = false;
  int screenSaverState_ = -1;
  bool targetLogged_ = false;
  // The runtime's hooks reach the window through this, so they go quiet once it closes.
  std::shared_ptr<SdlWindow*> link_ = std::make_shared<SdlWindow*>(this);

  // Vibration arrives from any thread as a shake of the window.
  struct Shake {
    std::atomic<uint32_t> until{0};
    std::atomic<float> strength{0};
  };
  std::shared_ptr<Shake> shake_ = std::make_shared<Shake>();
  bool shaking_ = false;
  int homeX_ = 0;
  int homeY_ = 0;
};

}  // namespace engine
