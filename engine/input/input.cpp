/*
 * Turns a queue of input events into one fixed picture per frame. The Inject calls check their
 * arguments and append to the queue; BeginFrame clears the last frame's edges, applies events in
 * order until one has to wait, then builds the touch list. The getters only read the result.
 * Everything lives in one State without locking, and BeginFrame must run once per frame, because a
 * second run would wipe the presses and releases just recorded.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>

#include "engine/core/runtime.h"

namespace engine {

namespace {

// One record serves all kinds of event, and each kind fills only its own fields. For Scroll,
// position holds the wheel's turn and not a place.
struct Pending {
  enum Kind { Pointer, PointerMove, Scroll, TouchEv, KeyEv, Text, ReleaseAll } kind;
  Vector2 position;
  bool down = false;
  int button = 0;
  int64_t platformId = 0;
  Input::TouchEvent touch = Input::TouchEvent::Down;
  Key key = Key::None;
  std::string text;
};

// A finger's record outlives its release by one frame, so the end can be reported and its fingerId
// stays taken until then.
struct RealTouch {
  int64_t platformId;
  int fingerId;
  Vector2 position;
  Vector2 previous;
  bool began = false;  // this frame
  bool ended = false;  // this frame; removed at the start of the next
  bool canceled = false;
};

constexpr int kKeys = static_cast<int>(Key::Count);

struct State {
  std::vector<Pending> queue;

  Vector2 mouse;
  Vector2 mousePrevious;
  Vector2 scroll;  // this frame's wheel
  bool mousePresent = false;
  // held lasts from press to release, while down and up mark the change and are cleared by
  // StartFrame.
  bool held[Input::kMouseButtons] = {};
  bool down[Input::kMouseButtons] = {};
  bool up[Input::kMouseButtons] = {};
  bool mouseTouch = false;  // the mouse is standing in for touch 0

  std::bitset<kKeys> keysHeld, keysDown, keysUp;
  std::string text;

  std::vector<RealTouch> real;
  // Rebuilt each frame by BuildTouches; this is what callers see.
  std::vector<Touch> reported;

  bool textInput = false;
  Rect textArea;
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

int Index(Key key) { return static_cast<int>(key); }
bool ValidKey(Key key) { return key != Key::None && Index(key) > 0 && Index(key) < kKeys; }
bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

// Skips ended records, as the platform may use an id again. The pointer goes into the vector, so
// adding a touch can invalidate it.
RealTouch* FindActive(int64_t platformId) {
  for (auto& t : S().real)
    if (t.platformId == platformId && !t.ended) return &t;
  return nullptr;
}

bool AnyTouchActive() {
  State& s = S();
  if (s.mouseTouch) return true;
  for (auto& t : s.real)
    if (!t.ended) return true;
  return false;
}

// Picks the lowest number no real touch uses. With fingers 0 and 1 down and 0 lifted, a new touch
// in that same frame gets 2, and one in the next frame gets 0.
int FreeFingerId() {
  for (int id = 0;; ++id) {
    bool used = std::any_of(S().real.begin(), S().real.end(), [id](const RealTouch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

void StartFrame() {
  State& s = S();
  std::fill(std::begin(s.down), std::end(s.down), false);
  std::fill(std::begin(s.up), std::end(s.up), false);
  s.keysDown.reset();
  s.keysUp.reset();
  s.text.clear();
  s.scroll = {};
  // Removed here and not on release, so that the frame of the release can still report the touch.
  std::erase_if(s.real, [](const RealTouch& t) { return t.ended; });
  for (auto& t : s.real) {
    t.previous = t.position;
    t.began = false;
  }
  s.mousePrevious = s.mouse;
}

// Applies one event; false when it would change something a second time this frame.
bool Apply(const Pending& e) {
  State& s = S();
  switch (e.kind) {
    case Pending::PointerMove:
      s.mouse = e.position;
      s.mousePresent = true;
      return true;
    case Pending::Scroll:
      // Turns add up, so several wheel events in one frame are not lost.
      s.scroll = s.scroll + e.position;
      return true;
    case Pending::Pointer: {
      const int b = e.button;
      // Tested before anything is changed, because a refused event is applied again next frame.
      // For a queued press and release, the press sets down, then the release finds it set and
      // waits.
      if (s.held[b] != e.down && (s.down[b] || s.up[b])) return false;
      s.mouse = e.position;
      s.mousePresent = true;
      // Same button state as before: only the position mattered, and no edge is recorded.
      if (s.held[b] == e.down) return true;
      s.held[b] = e.down;
      (e.down ? s.down : s.up)[b] = true;
      if (b == 0) {
        // Only a left press with no touch active starts a mouse touch, so the mouse does not add
        // one while a finger is down.
        if (e.down && !AnyTouchActive()) s.mouseTouch = true;
        // The release of a mouse touch shows as Ended this frame, so the flag drops next frame.
      }
      return true;
    }
    case Pending::TouchEv: {
      RealTouch* t = FindActive(e.platformId);
      switch (e.touch) {
        case Input::TouchEvent::Down: {
          // A second Down for an active touch counts as a move.
          if (t) {
            t->position = e.position;
            return true;
          }
          for (auto& r : s.real)
            if (r.platformId == e.platformId) return false;  // ended this frame: begin again next frame
          // Ignored, not postponed: true removes the event from the queue, and the later Move and
          // Up of this touch find no record and do nothing.
          if (!Input::multiTouchEnabled && AnyTouchActive()) return true;
          s.real.push_back({e.platformId, FreeFingerId(), e.position, e.position, true, false, false});
          return true;
        }
        case Input::TouchEvent::Move:
          if (t) t->position = e.position;
          return true;
        case Input::TouchEvent::Up:
        case Input::TouchEvent::Cancel:
          if (!t) return true;
          // Began and Ended cannot share a frame, so a quick tap is reported over two.
          if (t->began) return false;
          t->position = e.position;
          t->ended = true;
          t->canceled = e.touch == Input::TouchEvent::Cancel;
          return true;
      }
      return true;
    }
    case Pending::KeyEv: {
      const int k = Index(e.key);
      if (s.keysHeld[k] == e.down) return true;  // key repeat
      if (s.keysDown[k] || s.keysUp[k]) return false;
      s.keysHeld[k] = e.down;
      (e.down ? s.keysDown : s.keysUp)[k] = true;
      return true;
    }
    case Pending::Text:
      s.text += e.text;
      return true;
    case Pending::ReleaseAll: {
      // Waits if anything was pressed this frame, so that each press is seen before it is
      // released.
      bool pressedNow = s.keysDown.any() || std::any_of(std::begin(s.down), std::end(s.down), [](bool d) { return d; }) ||
                        std::any_of(s.real.begin(), s.real.end(), [](const RealTouch& t) { return t.began; });
      if (pressedNow) return false;
      for (int b = 0; b < Input::kMouseButtons; ++b)
        if (s.held[b]) {
          s.held[b] = false;
          s.up[b] = true;
        }
      // Merged with |= to keep releases already recorded this frame.
      s.keysUp |= s.keysHeld;
      s.keysHeld.reset();
      // Touches that ended normally this frame are skipped and stay Ended instead of turning into
      // Canceled.
      for (auto& t : s.real)
        if (!t.ended) t.ended = t.canceled = true;
      return true;
    }
  }
  return true;
}

// Began is tested first and hides any movement in the same frame.
TouchPhase PhaseOf(bool began, bool ended, bool canceled, Vector2 delta) {
  if (began) return TouchPhase::Began;
  if (ended) return canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  return delta == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
}

void BuildTouches() {
  State& s = S();
  s.reported.clear();
  if (s.mouseTouch) {
    const bool began = s.down[0];
    const bool ended = s.up[0];
    // No delta on the first frame, or the pointer's jump to the place of the press would look like
    // a drag.
    const Vector2 delta = began ? Vector2() : s.mouse - s.mousePrevious;
    s.reported.push_back({0, PhaseOf(began, ended, false, delta), s.mouse, delta});
    // Cleared only after the end has been reported, so the touch is gone from the next frame on.
    if (ended) s.mouseTouch = false;
  }
  for (auto& t : s.real) {
    const Vector2 delta = t.began ? Vector2() : t.position - t.previous;
    s.reported.push_back({t.fingerId, PhaseOf(t.began, t.ended, t.canceled, delta), t.position, delta});
  }
  // Also covers multi-touch being turned off while several touches are down.
  if (!Input::multiTouchEnabled && s.reported.size() > 1) s.reported.resize(1);
}

// Installs first so that something will apply the event. Without a runtime the event just stays
// queued.
void Enqueue(Pending e) {
  Input::Install();
  S().queue.push_back(std::move(e));
}

}  // namespace

void Input::Install() {
  State& s = S();
  if (s.installed || !Runtime::Exists()) return;
  s.installed = true;
  Runtime& runtime = Runtime::Get();
  runtime.AddSystem(Phase::Input, [] { BeginFrame(); });
  // Reset keeps the installed flag, so it is cleared separately here; otherwise the next runtime
  // would never get its own input step.
  runtime.AtShutdown([] {
    Reset();
    S().installed = false;
  });
}

void Input::BeginFrame() {
  State& s = S();
  StartFrame();
  // Stops at the first refused event and keeps it with all that follow, which preserves order: of
  // down, up and text, only down applies now. The first event in the queue is never refused, since
  // StartFrame has cleared what could block it, so the queue always advances.
  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
  BuildTouches();
}

void Input::Reset() {
  State& s = S();
  // The system is still in the runtime after a reset. Losing this flag would add it again, and
  // BeginFrame would run twice per frame.
  const bool installed = s.installed;
  s = State{};
  s.installed = installed;
  multiTouchEnabled = true;
}

int Input::touchCount() { return static_cast<int>(S().reported.size()); }

Touch Input::GetTouch(int index) {
  const auto& r = S().reported;
  // An index out of range gives a default Touch, whose phase is Began, so callers should check
  // touchCount first.
  if (index < 0 || index >= static_cast<int>(r.size())) return {};
  return r[static_cast<size_t>(index)];
}

// A view of the stored list, good only until the next BeginFrame or Reset.
std::span<const Touch> Input::touches() { return S().reported; }

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::mousePresent() { return S().mousePresent; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
// The range check comes first, so an unknown button reads as false and the array is not touched.
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[button]; }

bool Input::GetKey(Key key) { return ValidKey(key) && S().keysHeld[Index(key)]; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && S().keysDown[Index(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && S().keysUp[Index(key)]; }
bool Input::anyKey() {
  const State& s = S();
  return s.keysHeld.any() || std::any_of(std::begin(s.held), std::end(s.held), [](bool h) { return h; });
}
bool Input::anyKeyDown() {
  const State& s = S();
  return s.keysDown.any() || std::any_of(std::begin(s.down), std::end(s.down), [](bool d) { return d; });
}
const std::string& Input::inputString() { return S().text; }

void Input::StartTextInput(Rect area) {
  S().textInput = true;
  S().textArea = area;
}
// The area keeps its last value; only the flag tells whether it applies.
void Input::StopTextInput() { S().textInput = false; }
bool Input::textInputActive() { return S().textInput; }
Rect Input::textInputArea() { return S().textArea; }

void Input::InjectPointer(Vector2 position, bool down, int button) {
  // Refused here because Apply indexes the button arrays without checking.
  if (!ValidButton(button)) return;
  Enqueue({.kind = Pending::Pointer, .position = position, .down = down, .button = button});
}

void Input::InjectPointerMove(Vector2 position) { Enqueue({.kind = Pending::PointerMove, .position = position}); }

void Input::InjectScroll(Vector2 notches) {
  if (notches == Vector2()) return;
  Enqueue({.kind = Pending::Scroll, .position = notches});
}

void Input::InjectTouch(int64_t platformId, TouchEvent event, Vector2 position) {
  Enqueue({.kind = Pending::TouchEv, .position = position, .platformId = platformId, .touch = event});
}

void Input::InjectKey(Key key, bool down) {
  // Keeps None and Count out of the queue, as Apply uses the key directly as a bit index.
  if (!ValidKey(key)) return;
  Enqueue({.kind = Pending::KeyEv, .down = down, .key = key});
}

void Input::InjectText(std::string_view utf8) {
  if (utf8.empty()) return;
  // Copied, since the caller's text may be gone by the time the event is applied.
  Enqueue({.kind = Pending::Text, .text = std::string(utf8)});
}

void Input::InjectReleaseAll() { Enqueue({.kind = Pending::ReleaseAll}); }

}  // namespace engine
