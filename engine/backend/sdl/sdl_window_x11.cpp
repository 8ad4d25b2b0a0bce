/*
 * Copies a rectangle of an SDL window's surface straight to its X11 window, and tells whether
 * events are waiting, both over the display connection SDL already holds. Each For asks SDL for
 * the native handles and returns null where the window does not suit; the State it fills serves
 * the later calls. Where SDL has no X11 driver, the second half stands in and For returns null.
 */
#include "engine/backend/sdl/sdl_window_x11.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlibint.h>
#include <poll.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

struct XShow::State {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XImage image{};
};

std::unique_ptr<XShow> XShow::For(SDL_Window* window, const SDL_Surface* shown) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the struct the caller was built with, so it
  // must be set before SDL_GetWindowWMInfo.
  SDL_VERSION(&info.version);
  if (!window || !shown || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) || !attributes.visual) return nullptr;
  const Visual* v = attributes.visual;
  const SDL_PixelFormat* f = shown->format;
  // Pixels are sent as they lie in memory, with no conversion, so depth, pixel size and the three
  // colour masks must agree with the window's visual.
  if (attributes.depth != 24 || f->BytesPerPixel != 4 || f->Rmask != v->red_mask || f->Gmask != v->green_mask ||
      f->Bmask != v->blue_mask)
    return nullptr;
  auto s = std::make_unique<State>();
  s->display = info.info.x11.display;
  s->window = info.info.x11.window;
  s->gc = XCreateGC(s->display, s->window, 0, nullptr);
  if (!s->gc) return nullptr;
  XImage& i = s->image;
  i.format = ZPixmap;
  i.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  i.bitmap_unit = 32;
  i.bitmap_bit_order = i.byte_order;
  i.bitmap_pad = 32;
  i.depth = attributes.depth;
  i.bits_per_pixel = 32;
  i.red_mask = v->red_mask;
  i.green_mask = v->green_mask;
  i.blue_mask = v->blue_mask;
  return std::unique_ptr<XShow>(new XShow(std::move(s)));
}

// The display belongs to SDL and is not closed here, but it must still be open for the XFreeGC.
XShow::~XShow() {
  if (state_->gc) XFreeGC(state_->display, state_->gc);
}

bool XShow::Show(const SDL_Surface* shown, const SDL_Rect& r) {
  // The image only borrows the surface's pixels, and size, pitch and pointer are set anew from the
  // surface passed in.
  XImage& i = state_->image;
  i.width = shown->w;
  i.height = shown->h;
  i.bytes_per_line = shown->pitch;
  i.data = static_cast<char*>(shown->pixels);
  if (!XInitImage(&i)) return false;
  XPutImage(state_->display, state_->window, state_->gc, &i, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
            static_cast<unsigned>(r.h));
  // Sent now, without XFlush's look for events after it: SDL reads those when it next pumps, and
  // that look costs the frame reads of the socket that find nothing.
  Display* d = state_->display;
  LockDisplay(d);
  _XSend(d, nullptr, 0);
  UnlockDisplay(d);
  return true;
}

struct XQuiet::State {
  Display* display = nullptr;
};

std::unique_ptr<XQuiet> XQuiet::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto s = std::make_unique<State>();
  s->display = info.info.x11.display;
  return std::unique_ptr<XQuiet>(new XQuiet(std::move(s)));
}

bool XQuiet::Quiet() const {
  Display* d = state_->display;
  // Events Xlib has already read sit in its queue, where poll on the socket would miss them, so
  // the queue is checked first. The zero timeout makes poll return at once, and a poll error
  // counts as not quiet.
  if (QLength(d) > 0) return false;
  pollfd p{ConnectionNumber(d), POLLIN, 0};
  return poll(&p, 1, 0) == 0;
}

#else

struct XQuiet::State {};
std::unique_ptr<XQuiet> XQuiet::For(SDL_Window*) { return nullptr; }
bool XQuiet::Quiet() const { return false; }

struct XShow::State {};
std::unique_ptr<XShow> XShow::For(SDL_Window*, const SDL_Surface*) { return nullptr; }
XShow::~XShow() = default;
bool XShow::Show(const SDL_Surface*, const SDL_Rect&) { return false; }

#endif

XShow::XShow(std::unique_ptr<State> state) : state_(std::move(state)) {}
XQuiet::XQuiet(std::unique_ptr<State> state) : state_(std::move(state)) {}
XQuiet::~XQuiet() = default;

}  // namespace engine
