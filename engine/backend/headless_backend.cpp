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
  std::unique_ptr<SoftwareCanvas> canvas;
  DrawList list;
  Image last;
};

State& S() {
  static State state;
  return state;
}

bool DrawFrame() {
  State& s = S();
  if (!s.canvas) s.canvas = std::make_unique<SoftwareCanvas>();
  if (!s.canvas->Resize(Screen::width(), Screen::height())) return false;
  s.list.Clear();
  s.list.clear = true;
  s.list.clearColor = Color::black();
  BuildFrame(s.list);
  return s.canvas->Draw(s.list) && s.canvas->Read(s.last);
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
    st.last = Image{};
    st.list.Clear();
    st.installed = false;
  });
}

bool HeadlessBackend::installed() { return S().installed; }

bool HeadlessBackend::Capture(Image& out) {
  if (!DrawFrame()) return false;
  out = S().last;
  return true;
}

const Image& HeadlessBackend::lastFrame() { return S().last; }

}  // namespace engine
