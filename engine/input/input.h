#pragma once
// Positions in Input are window pixels with the origin at the TOP-LEFT and y growing DOWN,
// the same space as DrawList vertices: a point read here can be hit-tested against drawn
// rectangles without conversion. Deltas use the same axes (moving down is +y).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
};

enum class Key {
  None,
  Escape,  // the back key
  Return,
  Space,
  Backspace,
  Tab,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count
};

// Polled input. Events (from the window or injected by tests) queue up and are applied in the
// Input phase at the start of the next frame, so a whole frame sees one consistent state and
// "down"/"up" are true for exactly one frame. An event that would change a button, key or
// touch a second time in the same frame waits for the following frame, so a press and release
// injected together read as two frames (down, then up).
//
// The per-frame step installs itself into the current runtime on first use (any Inject* or
// Install()); the harness and the window backend call Install() when they start.
class Input {
 public:
  static void Install();

  // Touches this frame: real touches, or the mouse as touch 0 while no real touch is down.
  // With multiTouchEnabled off, only the first touch is reported.
  static int touchCount();
  static Touch GetTouch(int index);
  static std::span<const Touch> touches();
  static inline bool multiTouchEnabled = true;

  // The mouse: button 0 is the left (primary) button, 1 right, 2 middle.
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool mousePresent();
  // The mouse wheel's turn this frame, in notches: y > 0 turned away from the user, x > 0 to
  // the right. The wheel acts where the pointer is.
  static Vector2 mouseScrollDelta();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKey();
  static bool anyKeyDown();
  // UTF-8 text typed this frame, for input fields.
  static const std::string& inputString();

  // Text entry: an input field calls Start when it gains focus and Stop when it loses it; the
  // window turns the platform's text input (and on-screen keyboard) on and off to match.
  static void StartTextInput(Rect area = {});
  static void StopTextInput();
  static bool textInputActive();
  static Rect textInputArea();

  // Feeding, used by the window backend and by tests. Pointer = the mouse (moves without a
  // button change are fine). Touch ids are the platform's; touches get small fingerIds.
  static void InjectPointer(Vector2 position, bool down, int button = 0);
  static void InjectPointerMove(Vector2 position);
  static void InjectScroll(Vector2 notches);
  enum class TouchEvent { Down, Move, Up, Cancel };
  static void InjectTouch(int64_t platformId, TouchEvent event, Vector2 position);
  static void InjectKey(Key key, bool down);
  static void InjectText(std::string_view utf8);
  // Everything released at once (the window lost focus): ends touches, lifts buttons and keys.
  static void InjectReleaseAll();

  // Drops all state and queued events and turns multi-touch back on; runs at runtime shutdown.
  static void Reset();

  // Applies the queued events; the installed Input-phase system calls it once per frame.
  static void BeginFrame();

  static constexpr int kMouseButtons = 3;
};

}  // namespace engine
