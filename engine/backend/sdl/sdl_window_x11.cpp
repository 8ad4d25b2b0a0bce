#include "engine/backend/sdl/sdl_window_x11.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Sends the requests queued without XFlush's look for events after it: SDL reads those when it
// next pumps, and that look costs reads of the socket that find nothing.
void Send(Display* d) {
  LockDisplay(d);
  _XSend(d, nullptr, 0);
  UnlockDisplay(d);
}

bool g_attachFailed = false;
int OnAttachError(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

}  // namespace

struct XShow::State {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  unsigned long masks[3] = {};
  XImage image{};
  // A segment shared with a server on this machine, the window's size: a part is copied there and
  // the server told to take it, so the pixels do not travel through the socket. Its part is written
  // again only once the server has said it took the last one (the completion event, which SDL
  // reads off the connection, moves the last request the server is known to have processed).
  XImage* shared = nullptr;
  XShmSegmentInfo segment{};
  unsigned long sentAt = 0;
  bool sent = false;
  int taken = -1;

  ~State() {
    if (shared) {
      XShmDetach(display, &segment);
      Send(display);
      shared->data = nullptr;
      XDestroyImage(shared);
    }
    if (segment.shmaddr) shmdt(segment.shmaddr);
    if (gc) XFreeGC(display, gc);
  }

  // Only for a server on this machine, which can see the segment; a failed attach (another
  // machine's server after all) leaves the plain request.
  void Share(Visual* visual, int depth, int width, int height) {
    const char* name = DisplayString(display);
    const bool local = name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
    if (!local || !XShmQueryExtension(display)) return;
    XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) {
      XDestroyImage(image);
      return;
    }
    void* at = shmat(segment.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
      shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(image);
      return;
    }
    segment.shmaddr = image->data = static_cast<char*>(at);
    segment.readOnly = True;
    XSync(display, False);
    g_attachFailed = false;
    XErrorHandler before = XSetErrorHandler(OnAttachError);
    const bool attached = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(before);
    // Marked for removal now, it goes when the last of this process and the server lets go.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached || g_attachFailed) {
      image->data = nullptr;
      XDestroyImage(image);
      shmdt(segment.shmaddr);
      segment.shmaddr = nullptr;
      return;
    }
    shared = image;
    taken = XShmGetEventBase(display) + ShmCompletion;
  }
};

std::unique_ptr<XShow> XShow::For(SDL_Window* window, const SDL_Surface* shown) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !shown || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) || !attributes.visual) return nullptr;
  const Visual* v = attributes.visual;
  const SDL_PixelFormat* f = shown->format;
  if (attributes.depth != 24 || f->BytesPerPixel != 4 || f->Rmask != v->red_mask || f->Gmask != v->green_mask ||
      f->Bmask != v->blue_mask)
    return nullptr;
  auto s = std::make_unique<State>();
  s->display = info.info.x11.display;
  s->window = info.info.x11.window;
  s->gc = XCreateGC(s->display, s->window, 0, nullptr);
  if (!s->gc) return nullptr;
  s->masks[0] = v->red_mask;
  s->masks[1] = v->green_mask;
  s->masks[2] = v->blue_mask;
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
  s->Share(attributes.visual, attributes.depth, shown->w, shown->h);
  return std::unique_ptr<XShow>(new XShow(std::move(s)));
}

XShow::~XShow() = default;

bool XShow::Show(const SDL_Surface* frame, const SDL_Rect& r) {
  State& s = *state_;
  const SDL_PixelFormat* f = frame->format;
  if (f->BytesPerPixel != 4 || f->Rmask != s.masks[0] || f->Gmask != s.masks[1] || f->Bmask != s.masks[2]) return false;
  const bool taken = !s.sent || LastKnownRequestProcessed(s.display) >= s.sentAt;
  XImage* shared = s.shared;
  if (shared && taken && r.x >= 0 && r.y >= 0 && r.x + r.w <= shared->width && r.y + r.h <= shared->height) {
    const size_t row = static_cast<size_t>(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y)
      std::memcpy(shared->data + static_cast<ptrdiff_t>(y) * shared->bytes_per_line + r.x * 4,
                  static_cast<const char*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch + r.x * 4, row);
    s.sentAt = NextRequest(s.display);
    XShmPutImage(s.display, s.window, s.gc, shared, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), True);
    s.sent = true;
    Send(s.display);
    return true;
  }
  XImage& i = s.image;
  i.width = frame->w;
  i.height = frame->h;
  i.bytes_per_line = frame->pitch;
  i.data = static_cast<char*>(frame->pixels);
  if (!XInitImage(&i)) return false;
  XPutImage(s.display, s.window, s.gc, &i, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  Send(s.display);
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

bool XQuiet::Quiet(int dropped) const {
  Display* d = state_->display;
  if (QLength(d) == 0) {
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    if (poll(&p, 1, 0) == 0) return true;
    if (dropped < 0) return false;
    XEventsQueued(d, QueuedAfterReading);
  }
  // Reading them is what tells XShow its parts were taken; SDL has no use for them.
  XEvent e;
  while (dropped >= 0 && QLength(d) > 0) {
    XPeekEvent(d, &e);
    if (e.type != dropped) return false;
    XNextEvent(d, &e);
  }
  return QLength(d) == 0;
}

int XShow::takenEvent() const { return state_->taken; }

#else

struct XQuiet::State {};
std::unique_ptr<XQuiet> XQuiet::For(SDL_Window*) { return nullptr; }
bool XQuiet::Quiet(int) const { return false; }

struct XShow::State {};
std::unique_ptr<XShow> XShow::For(SDL_Window*, const SDL_Surface*) { return nullptr; }
XShow::~XShow() = default;
bool XShow::Show(const SDL_Surface*, const SDL_Rect&) { return false; }
int XShow::takenEvent() const { return -1; }

#endif

XShow::XShow(std::unique_ptr<State> state) : state_(std::move(state)) {}
XQuiet::XQuiet(std::unique_ptr<State> state) : state_(std::move(state)) {}
XQuiet::~XQuiet() = default;

}  // namespace engine
