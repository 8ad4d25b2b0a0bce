#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

// After the engine's headers: X11's macros (None, Status) would clash with their names.
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace engine {
namespace {

struct PauseRecorder : Component {
  std::vector<bool> pauses;
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Each test opens a real window; without a display (no virtual one could start) they skip.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // a missing sound card must not matter
    Screen::Reset();
    window = SdlWindow::Open();
    if (!window) GTEST_SKIP() << "no display";
    window->Attach();
    // The window system's own start-up events (pointer entering, exposure) come first.
    SDL_Delay(50);
    Frame();
  }
  void TearDown() override {
    window.reset();
    Screen::Reset();
  }
  void Frame() {
    window->PollEvents();
    harness.RunFrames(1);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

  testing::Harness harness;
  std::unique_ptr<SdlWindow> window;
};

TEST_F(WindowTest, TurnsItsAspectOnRequestAndReportsItOnTheNextFrame) {
  Frame();
  ASSERT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  const int shortSide = Screen::width();
  const int longSide = Screen::height();
  ASSERT_LT(shortSide, longSide);

  Screen::RequestOrientation(ScreenOrientation::Landscape);
  Frame();  // the frame at whose end the window turns
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  Frame();
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
  EXPECT_EQ(Screen::width(), longSide);
  EXPECT_EQ(Screen::height(), shortSide);

  // The window system catches up with the new size.
  int w = 0, h = 0;
  for (int i = 0; i < 50 && w != longSide; ++i) {
    Frame();
    window->WindowSize(w, h);
    SDL_Delay(10);
  }
  EXPECT_EQ(w, longSide);
  EXPECT_EQ(h, shortSide);
  EXPECT_EQ(Screen::width(), longSide);
}

TEST_F(WindowTest, MouseAndKeysReachInput) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = 40;
  e.button.y = 60;
  Push(e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  Push(k);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 60));
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));

  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  Push(e);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// The window's events from the window system itself (here the pointer moved by another client)
// reach Input on the very next frame, though frames with nothing from it do not ask SDL to look.
TEST_F(WindowTest, WhatTheWindowSystemSendsArrivesOnTheNextFrame) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window->handle(), &info) || info.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not X11";
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  for (int i = 0; i < 5; ++i) Frame();
  for (const Vector2 at : {Vector2(30, 50), Vector2(70, 20), Vector2(45, 90)}) {
    Frame();
    XWarpPointer(other, 0, info.info.x11.window, 0, 0, 0, 0, static_cast<int>(at.x), static_cast<int>(at.y));
    XSync(other, False);  // the server has moved it
    // and written the window's motion to its connection, or soon does.
    pollfd sent{ConnectionNumber(info.info.x11.display), POLLIN, 0};
    ASSERT_EQ(poll(&sent, 1, 1000), 1);
    Frame();
    EXPECT_EQ(Input::mousePosition(), at);
  }
  XCloseDisplay(other);
}

TEST_F(WindowTest, TheMouseWheelReachesInputWhereThePointerIs) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  e.wheel.preciseY = 2;
  e.wheel.mouseX = 100;
  e.wheel.mouseY = 300;
  Push(e);
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // a "natural" setting: the same turn, reversed numbers
  e.wheel.preciseY = -1;
  Push(e);
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 300));
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
}

TEST_F(WindowTest, TouchesArriveInWindowPixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(Screen::width() * 0.5f, Screen::height() * 0.25f));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WindowTest, MinimisePausesRestoreResumesAndCloseQuits) {
  auto& recorder = GameObject::Create("Recorder").AddComponent<PauseRecorder>();
  Frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(e);
  Frame();
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  Push(e);
  Frame();
  EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  window->PollEvents();
  EXPECT_TRUE(harness.runtime().quitRequested());
}

TEST_F(WindowTest, InputFieldFocusSwitchesTextInput) {
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());
  Input::StartTextInput(Rect(10, 10, 100, 30));
  Frame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "q");
  Push(t);
  Frame();
  EXPECT_EQ(Input::inputString(), "q");
  Input::StopTextInput();
  Frame();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(WindowTest, VibrationShakesTheWindowAndPutsItBack) {
  int homeX = 0, homeY = 0;
  SDL_Window* sdl = window->handle();
  SDL_GetWindowPosition(sdl, &homeX, &homeY);
  Device::Vibrate(150);
  bool moved = false;
  for (int i = 0; i < 5 && !moved; ++i) {
    Frame();
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    moved = x != homeX;
    SDL_Delay(5);
  }
  EXPECT_TRUE(moved);
  SDL_Delay(200);
  Frame();
  int x = 0, y = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  EXPECT_EQ(x, homeX);
  EXPECT_EQ(y, homeY);
}

// Both renderers: the accelerated one the machine offers (the virtual display's GL) and SDL's
// software one.
class RetainedWindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    if (*GetParam()) setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    Screen::Reset();
    window = SdlWindow::Open();
    unsetenv("SDL_RENDER_DRIVER");
    if (!window) GTEST_SKIP() << "no display";
    window->Attach();
    auto& canvasGo = GameObject::Create<RectTransform>("Canvas");
    canvasGo.AddComponent<Canvas>();
    auto& boxGo = GameObject::Create<RectTransform>("Box", &canvasGo.transform());
    static_cast<RectTransform&>(boxGo.transform()).SetSizeDelta({100, 100});
    box = &boxGo.AddComponent<UIImage>();
    box->SetColor(Color::red());
    SDL_Delay(50);
    for (int i = 0; i < 3; ++i) Frame();
  }
  void TearDown() override {
    window.reset();
    Screen::Reset();
  }
  void Frame() {
    window->PollEvents();
    harness.RunFrames(1);
  }
  // The window's pixel at the screen centre: from its own pixels when it draws in memory, else
  // read back from its renderer.
  bool CentreIs(uint8_t r, uint8_t g, uint8_t b) {
    const int x = window->width() / 2, y = window->height() / 2;
    uint8_t px[4] = {};
    if (SDL_Renderer* renderer = SDL_GetRenderer(window->handle())) {
      const SDL_Rect at{x, y, 1, 1};
      if (SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return false;
    } else {
      SDL_Surface* shown = SDL_GetWindowSurface(window->handle());
      if (!shown) return false;
      const uint8_t* p = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch + x * shown->format->BytesPerPixel;
      uint32_t value = 0;
      std::memcpy(&value, p, shown->format->BytesPerPixel);
      SDL_GetRGBA(value, shown->format, &px[0], &px[1], &px[2], &px[3]);
    }
    return px[0] == r && px[1] == g && px[2] == b;
  }
  // The pixel at the screen centre as the X server shows it, or false when it cannot be read.
  bool ShownCentreIs(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window->handle(), &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, window->width() / 2, window->height() / 2, 1, 1,
                              AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    const bool same = ((p & image->red_mask) >> 16) == r && ((p & image->green_mask) >> 8) == g && (p & image->blue_mask) == b;
    XDestroyImage(image);
    return same;
  }

  testing::Harness harness;
  std::unique_ptr<SdlWindow> window;
  UIImage* box = nullptr;
};

TEST_P(RetainedWindowTest, AnUnchangedFramePresentsNothingAndAChangedOneOnlyItsPart) {
  const int presented = window->presentedFrames();
  const int partial = window->partialFrames();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(window->presentedFrames(), presented) << "nothing changed";

  box->SetColor(Color::blue());
  Frame();
  EXPECT_EQ(window->presentedFrames(), presented + 1);
  if (window->softwareRenderer()) {
    EXPECT_EQ(window->partialFrames(), partial + 1) << "the box's part only";
    EXPECT_TRUE(CentreIs(0, 0, 255));
    EXPECT_TRUE(ShownCentreIs(0, 0, 255)) << "the changed part reached the window";
  }
  Frame();
  EXPECT_EQ(window->presentedFrames(), presented + 1);

  // A window shown anew has lost its pixels: the next frame is shown whole, changed or not.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(window->handle());
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  const int partialBefore = window->partialFrames();
  Frame();
  EXPECT_EQ(window->presentedFrames(), presented + 2);
  EXPECT_EQ(window->partialFrames(), partialBefore);
}

// A picture is held once: through a graphics card by its texture alone, its pixels let go once
// uploaded; drawing in memory by its pixels alone. Either way it keeps being drawn.
TEST_P(RetainedWindowTest, APictureIsHeldOnceAndStaysOnScreen) {
  auto picture = Sprite::RoundedRectangle(8, Color::white());
  box->SetSprite(picture);
  box->SetColor(Color::green());
  LogCapture log;
  Frame();
  ASSERT_FALSE(Canvas::all().empty());
  const auto image = picture->ImageForBox({100, 100}, Canvas::all().front()->scaleFactor());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->rgba.empty(), !window->softwareRenderer()) << "pixels kept only where they are what is drawn";
  const int presented = window->presentedFrames();
  box->SetColor(Color::blue());
  Frame();
  EXPECT_EQ(window->presentedFrames(), presented + 1);
  EXPECT_FALSE(log.Contains("Drawing:")) << "drawn again without its pixels";
  if (window->softwareRenderer()) {
    EXPECT_TRUE(CentreIs(0, 0, 255));
  }
}

INSTANTIATE_TEST_SUITE_P(Renderers, RetainedWindowTest, ::testing::Values("", "software"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "accelerated"); });

}  // namespace
}  // namespace engine
