/*
 * Draws frames in memory and keeps one process-wide state, which the runtime's systems, Capture
 * and lastFrame share. Install hooks two steps into the runtime: the input phase publishes screen
 * changes, and the draw phase optionally draws, then accepts a wanted turn. Both drawing paths
 * build a list, paint it on a canvas matching the screen and read the pixels back.
 */
#include "engine/backend/headless_backend.h"

#include <memory>

#include "engine/backend/screen_sync.h"
#include "engine/backend/software_canvas.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

struct State {
  bool installed = false;
  HeadlessBackend::Options options;
  ScreenSync sync;
  // Frames at the screen's size, and at one other a screenshot may take besides; each size draws
  // over its own last pixels.
  std::unique_ptr<SoftwareCanvas> canvas, other;
  DrawList list;
  Image last;
};

State& S() {
  static State state;
  return state;
}

SoftwareCanvas& CanvasForScreen(State& s) {
  const auto fits = [](const std::unique_ptr<SoftwareCanvas>& c) {
    return c->width() == Screen::width() && c->height() == Screen::height();
  };
  if (!s.canvas) s.canvas = std::make_unique<SoftwareCanvas>();
  if (!s.other) s.other = std::make_unique<SoftwareCanvas>();
  // A canvas of width 0 is still unused, so a second size takes `other`; a third size falls
  // through and resizes `canvas`.
  if (fits(s.canvas) || s.canvas->width() == 0) return *s.canvas;
  if (fits(s.other) || s.other->width() == 0) return *s.other;
  return *s.canvas;  // the screen turned
}

bool DrawFrame() {
  State& s = S();
  SoftwareCanvas& canvas = CanvasForScreen(s);
  if (!canvas.Resize(Screen::width(), Screen::height())) return false;
  s.list.Clear();
  // Defaults go in before BuildFrame, which works on the same list afterwards.
  s.list.clear = true;
  s.list.clearColor = Color::black();
  BuildFrame(s.list);
  // A refused draw skips the read.
  return canvas.Draw(s.list) && canvas.Read(s.last);
}

void EndFrame() {
  State& s = S();
  if (s.options.drawEveryFrame) DrawFrame();
  int w = 0, h = 0;
  ScreenOrientation o;
  if (s.sync.TurnWanted(w, h, o)) s.sync.Shown(w, h, o);
}

}  // namespace

void HeadlessBackend::Install(Options options) {
  State& s = S();
  // Stored before the early return, so a repeated Install still changes the options without
  // registering the systems twice.
  s.options = options;
  if (s.installed || !Runtime::Exists()) return;
  s.installed = true;
  s.sync.Start(Screen::width(), Screen::height(), Screen::orientation());
  Runtime& runtime = Runtime::Get();
  runtime.AddSystem(Phase::Input, [] { S().sync.Publish(); });
  runtime.AddSystem(Phase::Draw, EndFrame);
  runtime.AtShutdown([] {
    State& st = S();
    st.canvas.reset();
    st.other.reset();
    st.last = Image{};
    st.list.Clear();
    // The static state outlives the runtime; resetting this lets the next runtime register its own
    // systems.
    st.installed = false;
  });
}

bool HeadlessBackend::installed() { return S().installed; }

bool HeadlessBackend::Capture(Image& out) {
  // On failure `out` is left untouched.
  if (!DrawFrame()) return false;
  out = S().last;
  return true;
}

const Image& HeadlessBackend::lastFrame() { return S().last; }

}  // namespace engine
