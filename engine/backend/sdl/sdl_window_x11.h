#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Shows a part of a frame in an X11 window without waiting on the X server. SDL's window update
// makes a round trip to the server each time. Here a server on this machine takes the part from
// shared memory, told to when it has taken the last one; otherwise (or while it has not) the part
// is copied into the request (XPutImage), which leaves nothing for the server to read later.
class XShow {
 public:
  // Null unless `window` is an X11 window whose surface `shown` holds pixels as the window does.
  static std::unique_ptr<XShow> For(SDL_Window* window, const SDL_Surface* shown);
  ~XShow();
  XShow(const XShow&) = delete;
  XShow& operator=(const XShow&) = delete;

  // Sends the part `r` of `frame`, a surface of the window's size, to the window; false if it
  // cannot (pixels laid out otherwise than the window's).
  bool Show(const SDL_Surface* frame, const SDL_Rect& r);
  // The type of the event by which the server says it took a part from shared memory, or -1.
  int takenEvent() const;

 private:
  struct State;
  explicit XShow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Tells whether an X11 window's connection brought anything since SDL last read it, without
// reading it: SDL's look for events reads the connection several times even when nothing came.
class XQuiet {
 public:
  // Null unless `window` is an X11 window.
  static std::unique_ptr<XQuiet> For(SDL_Window* window);
  ~XQuiet();
  XQuiet(const XQuiet&) = delete;
  XQuiet& operator=(const XQuiet&) = delete;

  // True while no event waits: none queued by Xlib and nothing to read on the connection but
  // events of type `dropped` (unless -1), which are read and dropped.
  bool Quiet(int dropped) const;

 private:
  struct State;
  explicit XQuiet(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
