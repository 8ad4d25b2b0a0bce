#include "engine/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/backend/draw_list_painter.h"
#include "engine/backend/pixel_blend.h"
#include "engine/backend/sdl/sdl_window_x11.h"
#include "engine/backend/software_canvas.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

Key KeyFor(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (sym - SDLK_0));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_KP_0: return Key::Digit0;
    default: return Key::None;
  }
}

int ButtonFor(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The window's long side fitted into the display's usable height, leaving room for decorations.
int FittedLongSide(int wanted) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return wanted;
  const int room = static_cast<int>(usable.h * 0.92f);
  return std::max(240, std::min(wanted, room));
}

// The pixels a partly repainted frame changed, within the frame.
PixelBox ChangedPixels(const FrameChange& change, int width, int height) {
  const Rect& a = change.area;
  return OuterPixels(a.xMin(), a.yMin(), a.xMax(), a.yMax(), width, height);
}

SdlWindow* g_open = nullptr;

// The longest SDL goes without looking at the window system while the connection is quiet.
constexpr uint32_t kLongestUnpumpedMs = 50;

}  // namespace

SdlWindow* SdlWindow::open() { return g_open; }

std::unique_ptr<SdlWindow> SdlWindow::Open(Options options) {
  // Touches stay touches and the mouse stays the mouse; Input decides when one stands for the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Drawing in software shows the frame through the window's own pixels, not through a texture
  // of an accelerated renderer (which on a machine without a graphics card is a GL driver
  // drawing in software as well). An accelerated renderer never uses those pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(Format("Window: cannot start the display ({0})", SDL_GetError()));
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; a window nobody can see is a failure
  // unless that driver was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    Log::Error("Window: no display to open a window on (set QUOR_HEADLESS=1 to run without one)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  const int longSide = FittedLongSide(options.longSide);
  int width = longSide * 9 / 16;
  int height = longSide;
  const ScreenOrientation start = Screen::requestedOrientation();
  ScreenSync::Turned(start, width, height);
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    Log::Error(Format("Window: cannot open a window ({0})", SDL_GetError()));
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    Log::Error(Format("Window: cannot draw into the window ({0})", SDL_GetError()));
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  Log::Info(Format("Window: {0} x {1}, drawing with {2}", width, height, info.name ? info.name : "?"));
  w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (w->software_) {
    // Without a graphics card the frame is drawn in memory, where rectangles and pictures are
    // blended directly, and copied to the window's own pixels: SDL allows no renderer on a
    // window whose surface is used.
    SDL_DestroyRenderer(w->renderer_);
    w->renderer_ = nullptr;
    w->memory_ = std::make_unique<SoftwareCanvas>();
  } else {
    w->painter_ = std::make_unique<DrawListPainter>(w->renderer_);
  }
  w->xquiet_ = XQuiet::For(w->window_);
  w->sync_.Start(width, height, start);
  // SDL starts with text input on; it stays off until an input field asks.
  SDL_StopTextInput();
  std::weak_ptr<Shake> shake = w->shake_;
  Device::SetShakeHook([shake](int milliseconds, float strength) {
    if (auto s = shake.lock()) {
      s->until = SDL_GetTicks() + static_cast<uint32_t>(std::clamp(milliseconds, 0, 2000));
      s->strength = std::clamp(strength, 0.0f, 1.0f);
    }
  });
  Audio::OpenDeviceInBackground();
  // Work posted from another thread wakes a loop waiting for events.
  w->wakeEvent_ = SDL_RegisterEvents(1);
  if (w->wakeEvent_ != static_cast<uint32_t>(-1)) {
    const uint32_t type = w->wakeEvent_;
    auto pending = std::make_shared<std::atomic<bool>>(false);
    w->wakePending_ = pending;
    MainThread::SetWakeHook([type, pending] {
      if (pending->exchange(true)) return;
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
  g_open = w.get();
  return w;
}

SdlWindow::~SdlWindow() {
  if (g_open == this) g_open = nullptr;
  if (wakePending_) MainThread::SetWakeHook(nullptr);
  link_.reset();
  Device::SetShakeHook(nullptr);
  Audio::CloseDevice();
  painter_.reset();
  xshow_.reset();
  xquiet_.reset();
  memory_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (textInput_) SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Attach() {
  if (!Runtime::Exists()) return;
  Input::Install();
  Audio::Install();
  sync_.Shown(sync_.width(), sync_.height());
  sync_.Publish();
  Runtime& runtime = Runtime::Get();
  std::weak_ptr<SdlWindow*> link = link_;
  runtime.AddSystem(Phase::Input, [link] {
    if (auto self = link.lock()) (*self)->sync_.Publish();
  });
  runtime.AddSystem(Phase::Draw, [link] {
    if (auto self = link.lock()) (*self)->EndFrame();
  });
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::PollEvents() {
  // One look at the window system a frame, then the events queued taken one by one: polling
  // for each event would ask the window system again for every event taken. On X11 SDL's look
  // reads the connection several times even when nothing came, so while nothing has it is left
  // out, for a few frames at most: SDL's own timed work (a focus change it holds back, keeping
  // the screen saver away) and a Ctrl+C it turns into a quit come with its look.
  const uint32_t now = SDL_GetTicks();
  if (!xquiet_ || textInput_ || SDL_TICKS_PASSED(now, pumpedAt_ + kLongestUnpumpedMs) || !xquiet_->Quiet()) {
    SDL_PumpEvents();
    pumpedAt_ = now;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(e);
}

bool SdlWindow::WaitForEvent(double seconds) {
  SDL_Event e;
  const int ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 3600.0) * 1000));
  if (!SDL_WaitEventTimeout(&e, ms)) return false;
  Handle(e);
  return true;
}

void SdlWindow::Handle(const SDL_Event& e) {
  const float w = static_cast<float>(sync_.width());
  const float h = static_cast<float>(sync_.height());
  if (wakePending_ && e.type == wakeEvent_) {
    wakePending_->store(false);
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      if (Runtime::Exists()) Runtime::Get().Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (e.window.data1 > 0 && e.window.data2 > 0) sync_.Shown(e.window.data1, e.window.data2);
          showWhole_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          showWhole_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_ && Runtime::Exists()) Runtime::Get().SetPaused(true);
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised_ && Runtime::Exists()) Runtime::Get().SetPaused(false);
          minimised_ = false;
          showWhole_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Input::InjectReleaseAll();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectPointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonFor(e.button.button);
      if (button >= 0 && e.button.which != SDL_TOUCH_MOUSEID)
        Input::InjectPointer({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                             e.type == SDL_MOUSEBUTTONDOWN, button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The wheel turns where the pointer is, which may not have moved since it entered.
      Input::InjectPointerMove({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
      Input::InjectScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Input::TouchEvent kind = e.type == SDL_FINGERDOWN   ? Input::TouchEvent::Down
                                     : e.type == SDL_FINGERUP   ? Input::TouchEvent::Up
                                                                : Input::TouchEvent::Move;
      Input::InjectTouch(static_cast<int64_t>(e.tfinger.fingerId), kind, {e.tfinger.x * w, e.tfinger.y * h});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyFor(e.key.keysym.sym);
      if (key != Key::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      break;
    default:
      break;
  }
}

bool SdlWindow::MakeCanvas(int width, int height) {
  if (canvas_ && canvasWidth_ == width && canvasHeight_ == height) return true;
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  canvasWidth_ = width;
  canvasHeight_ = height;
  if (!canvas_) {
    if (!targetLogged_) Log::Warning(Format("Window: no canvas texture ({0}); every frame is drawn afresh", SDL_GetError()));
    targetLogged_ = true;
    return false;
  }
  // A new canvas starts black, as the first frame of a window does.
  canvasFresh_ = true;
  showWhole_ = true;
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  return true;
}

void SdlWindow::Draw() {
  FrameChange change = frame_.Update();
  if (memory_) {
    DrawInMemory(change);
    return;
  }
  const bool canvas = MakeCanvas(sync_.width(), sync_.height());
  if (!canvas || canvasFresh_) change.AddWhole();
  canvasFresh_ = false;
  if (change.none() && !showWhole_) return;
  if (!canvas) {
    painter_->Paint(frame_.layers(), frame_.clear(), frame_.clearColor());
    SDL_RenderPresent(renderer_);
    ++presented_;
    return;
  }
  SDL_SetRenderTarget(renderer_, canvas_);
  if (!change.none())
    painter_->Paint(frame_.layers(), frame_.clear(), frame_.clearColor(), change.whole() ? nullptr : &change.area);
  SDL_SetRenderTarget(renderer_, nullptr);
  Present(change);
}

// The software renderer draws into the window's own pixels, which stay between frames, so only
// the changed part is copied there; other renderers' back buffers do not keep the last frame.
void SdlWindow::Present(const FrameChange& change) {
  const bool part = software_ && !showWhole_ && change.kind == FrameChange::Kind::Area;
  if (part) {
    const PixelBox b = ChangedPixels(change, canvasWidth_, canvasHeight_);
    if (b.w > 0 && b.h > 0) {
      const SDL_Rect r{b.x, b.y, b.w, b.h};
      SDL_RenderCopy(renderer_, canvas_, &r, &r);
    }
    ++partial_;
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  showWhole_ = false;
  ++presented_;
}

void SdlWindow::DrawInMemory(FrameChange change) {
  const bool fresh = memory_->width() != sync_.width() || memory_->height() != sync_.height();
  if (fresh) {
    if (!memory_->Resize(sync_.width(), sync_.height())) return;
    change.AddWhole();
    showWhole_ = true;
  }
  if (change.none() && !showWhole_) return;
  if (!change.none())
    memory_->Draw(frame_.layers(), frame_.clear(), frame_.clearColor(), change.whole() ? nullptr : &change.area);
  SDL_Surface* frame = memory_->surface();
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!frame || !shown) {
    if (!targetLogged_) Log::Warning(Format("Window: cannot show the frame ({0})", SDL_GetError()));
    targetLogged_ = true;
    return;
  }
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  const bool sameSize = shown->w == frame->w && shown->h == frame->h;
  if (sameSize && !showWhole_ && change.kind == FrameChange::Kind::Area) {
    const PixelBox b = ChangedPixels(change, frame->w, frame->h);
    if (b.w > 0 && b.h > 0) {
      SDL_Rect r{b.x, b.y, b.w, b.h};
      SDL_BlitSurface(frame, &r, shown, &r);
      if (!xshow_ || !xshow_->Show(shown, r)) SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }
    ++partial_;
  } else {
    // A window the window system has not yet turned or resized shows the frame stretched.
    if (sameSize)
      SDL_BlitSurface(frame, nullptr, shown, nullptr);
    else
      SDL_BlitScaled(frame, nullptr, shown, nullptr);
    SDL_UpdateWindowSurface(window_);
    // The surface is made anew when the window's size changes.
    if (shown != xshowSurface_) {
      xshow_ = XShow::For(window_, shown);
      xshowSurface_ = shown;
    }
  }
  showWhole_ = false;
  ++presented_;
}

void SdlWindow::Turn() {
  int w = 0, h = 0;
  ScreenOrientation o;
  if (!sync_.TurnWanted(w, h, o)) return;
  SDL_SetWindowSize(window_, w, h);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  // The frame is drawn at the turned size from now on, whenever the window system catches up.
  sync_.Shown(w, h, o);
}

void SdlWindow::SyncTextInput() {
  const bool wanted = Input::textInputActive();
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted) {
    const Rect a = Input::textInputArea();
    SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.width), static_cast<int>(a.height)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlWindow::SyncScreenSaver() {
  const int never = (Device::ScreenNeverSleeps() || Screen::sleepTimeout() == Screen::kNeverSleep) ? 1 : 0;
  if (never == screenSaverState_) return;
  screenSaverState_ = never;
  if (never)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void SdlWindow::UpdateShake() {
  const uint32_t now = SDL_GetTicks();
  const uint32_t until = shake_->until.load();
  const bool active = until != 0 && !SDL_TICKS_PASSED(now, until);
  if (active && !shaking_) {
    SDL_GetWindowPosition(window_, &homeX_, &homeY_);
    shaking_ = true;
  }
  if (active) {
    const int reach = 2 + static_cast<int>(6 * shake_->strength.load());
    const int dx = static_cast<int>(now / 16 % 2 == 0 ? reach : -reach);
    SDL_SetWindowPosition(window_, homeX_ + dx, homeY_);
  } else if (shaking_) {
    SDL_SetWindowPosition(window_, homeX_, homeY_);
    shaking_ = false;
    shake_->until = 0;
  }
}

void SdlWindow::EndFrame() {
  const int before = presented_;
  if (!minimised_) Draw();
  Turn();
  SyncTextInput();
  SyncScreenSaver();
  UpdateShake();
  // A shaking window moves on every frame.
  presentedLast_ = presented_ != before || shaking_;
}

}  // namespace engine
