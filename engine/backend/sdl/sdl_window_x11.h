#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Shows a part of an X11 window's surface without waiting on the X server. SDL's window update
// makes a round trip to the server each time; a part copied into the request instead
// (XPutImage without shared memory) leaves nothing for the server to read later, so nothing
// needs waiting for, and no word comes back to read.
class XShow {
 public:
  // Null unless `window` is an X11 window whose surface `shown` holds pixels as the window does.
  static std::unique_ptr<XShow> For(SDL_Window* window, const SDL_Surface* shown);
  ~XShow();
  XShow(const XShow&) = delete;
  XShow& operator=(const XShow&) = delete;

  // Sends the part `r` of `shown` (the window's surface) to the window; false if it cannot.
  bool Show(const SDL_Surface* shown, const SDL_Rect& r);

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

  // True while no event waits: none queued by Xlib and nothing to read on the connection.
  bool Quiet() const;

 private:
  struct State;
  explicit XQuiet(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
