/*
 * Drives the frame: advances the clock, runs queued work, fixed steps, component hooks, routines,
 * delayed calls and destruction, then drawing, in the order written in Frame. Refresh turns a
 * component's enabled and active state into Awake, OnEnable and OnDisable calls and queues its
 * Start, and Track files it in one list per hook it uses. Destroy requests go to a queue that is
 * worked off near the end of the frame. Callbacks may remove components from lists that are being
 * walked, so their entries are set to null and the lists are tidied later.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
const auto g_processStart = std::chrono::steady_clock::now();
constexpr int kUpdate = 0, kFixed = 1, kLate = 2;
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : options_(options), start_(std::chrono::steady_clock::now()) {
  if (g_current) Log::Error("A second runtime was created while one exists");
  g_current = this;
  Time::Reset();
  MainThread::Discard();
}

Runtime::~Runtime() {
  // Everything goes, the persistent scene last.
  while (!scenes_.empty()) UnloadNow(*scenes_.back());
  routines_.StopAll();
  // Run while Get still works, since g_current is cleared last.
  for (auto& cleanup : shutdown_) cleanup();
  MainThread::Discard();
  g_current = nullptr;
}

Runtime& Runtime::Get() { return *g_current; }
bool Runtime::Exists() { return g_current != nullptr; }

float Runtime::RealTime() {
  if (g_current && g_current->options_.simulatedClock) return static_cast<float>(g_current->simulatedReal_);
  auto since = g_current ? g_current->start_ : g_processStart;
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - since).count();
}

HandlerId Runtime::AddSystem(Phase phase, std::function<void()> system) {
  HandlerId id = ++nextSystemId_;
  systems_[static_cast<int>(phase)].emplace_back(id, std::move(system));
  return id;
}

void Runtime::RemoveSystem(HandlerId id) {
  for (auto& list : systems_) std::erase_if(list, [id](const auto& e) { return e.first == id; });
  std::erase_if(waitSources_, [id](const auto& e) { return e.first == id; });
}

HandlerId Runtime::AddWaitSource(std::function<double()> secondsToNextFrame) {
  HandlerId id = ++nextSystemId_;
  waitSources_.emplace_back(id, std::move(secondsToNextFrame));
  return id;
}

// Zero means that work is queued already; otherwise the result is the nearest of the routine,
// delayed call, delayed destroy and wait source times, in real seconds.
double Runtime::SecondsToNextFrame() const {
  if (!sceneOps_.empty() || !pendingStarts_.empty() || !pendingDestroy_.empty()) return 0;
  double soonest = std::min(routines_.SecondsToNextResume(), invokes_.SecondsToNextCall());
  if (Time::timeScale > 0)
    for (const Delayed& d : delayedDestroy_) soonest = std::min(soonest, static_cast<double>((d.due - Time::time) / Time::timeScale));
  for (const auto& [id, source] : waitSources_) {
    if (soonest <= 0) break;
    soonest = std::min(soonest, source());
  }
  return std::max(soonest, 0.0);
}

void Runtime::AtShutdown(std::function<void()> cleanup) { shutdown_.push_back(std::move(cleanup)); }

void Runtime::RunSystems(Phase phase) {
  auto& list = systems_[static_cast<int>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i].second();
}

void Runtime::Frame(float unscaledDelta) {
  simulatedReal_ += unscaledDelta;
  // Game time moves by the clamped delta: if the maximum allows it, 0.1 at time scale 0.5 adds 0.1
  // to unscaledTime and 0.05 to time.
  float udt = std::clamp(unscaledDelta, 0.0f, Time::maximumDeltaTime);
  ++Time::frameCount;
  Time::unscaledDeltaTime = udt;
  Time::unscaledTime += udt;
  Time::deltaTime = udt * Time::timeScale;
  Time::time += Time::deltaTime;

  RunSystems(Phase::Input);
  MainThread::Drain();
  RunSystems(Phase::AfterQueue);
  ProcessSceneOps();
  FixedSteps();
  RunStarts();
  RunHook(kUpdate, &Component::Update);
  routines_.Tick(false);
  invokes_.Tick();
  RunSystems(Phase::Tweens);
  RunHook(kLate, &Component::LateUpdate);
  RunSystems(Phase::UI);
  routines_.Tick(true);
  ProcessDestroys();
  if (listHoles_) CompactLists();
  RunSystems(Phase::Draw);
}

void Runtime::FixedSteps() {
  const double step = Time::fixedDeltaTime;
  if (step <= 0) return;
  fixedAccumulator_ += Time::deltaTime;
  int steps = 0;
  // A little slack so that float frame times that add up to whole steps count as such.
  while (fixedAccumulator_ + 1e-6 >= step) {
    if (steps == Time::maximumFixedSteps) {
      // After too many steps the backlog is dropped but the part step is kept: with a step of
      // 0.02, 0.05 left over becomes 0.01.
      fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
      break;
    }
    fixedAccumulator_ -= step;
    Time::fixedTime += static_cast<float>(step);
    // Callbacks in a step read the step length as deltaTime; the frame's own value is put back
    // afterwards.
    const float frameDelta = Time::deltaTime;
    Time::deltaTime = static_cast<float>(step);
    Time::inFixedTimeStep = true;
    RunStarts();
    RunHook(kFixed, &Component::FixedUpdate);
    RunSystems(Phase::FixedStep);
    Time::inFixedTimeStep = false;
    Time::deltaTime = frameDelta;
    ++steps;
  }
  // The slack can let a step run slightly early: 0.0199995 less a step of 0.02 leaves a tiny
  // negative rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// ---- components ----

void Runtime::Track(Component& c) {
  for (int list = 0; list < 3; ++list) {
    // One bit per list: a hooks_ value of 5 puts the component in the update list (0) and the late
    // list (2).
    if (!(c.hooks_ & (1 << list))) continue;
    c.slots_[list] = static_cast<int32_t>(lists_[list].size());
    lists_[list].push_back(&c);
  }
}

void Runtime::Untrack(Component& c) {
  for (int list = 0; list < 3; ++list) {
    if (c.slots_[list] < 0) continue;
    // Nulled so that a RunHook in progress keeps its indices; CompactLists closes the gap.
    lists_[list][c.slots_[list]] = nullptr;
    c.slots_[list] = -1;
    listHoles_ = true;
  }
  if (c.startQueued_) std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
  if (c.pendingBatch_) std::replace(batchAwake_.begin(), batchAwake_.end(), &c, static_cast<Component*>(nullptr));
}

void Runtime::CompactLists() {
  for (int list = 0; list < 3; ++list) {
    auto& l = lists_[list];
    size_t out = 0;
    for (size_t i = 0; i < l.size(); ++i) {
      if (!l[i]) continue;
      l[out] = l[i];
      // Untrack finds the entry by this slot, so it must follow the move.
      l[out]->slots_[list] = static_cast<int32_t>(out);
      ++out;
    }
    l.resize(out);
  }
  listHoles_ = false;
}

// Compares the state a component should have with the one it has and sends the callbacks for the
// difference. Awake comes once, when its object is first found active, even if the component is
// disabled. Flags are set before each callback, so a nested Refresh doesn't send it twice.
void Runtime::Refresh(Component& c) {
  if (c.destroying_ || c.pendingBatch_) return;
  GameObject& go = *c.gameObject_;
  if (go.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.destroying_) return;
  }
  // Read after Awake, which may have changed the enabled flag or the object's state.
  bool want = c.enabled_ && go.activeInHierarchy_;
  const bool wasLive = c.live_;
  if (want && !c.live_) {
    c.live_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(&c);
    }
  } else if (!want && c.live_) {
    c.live_ = false;
    c.ticking_ = false;
    c.OnDisable();
  }
  // Hooks stay off until Start has run; enabling the component again later turns them on at once.
  c.ticking_ = c.live_ && c.started_;
  if (c.live_ != wasLive && &c != go.transform_ && !go.destroying_) go.transform_->OnHierarchyChanged(HierarchyChange::Components);
}

void Runtime::RefreshObject(GameObject& go) {
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    Refresh(c);
    // Tied to the object's active state, not to the component's enabled flag.
    if (!go.activeInHierarchy_) routines_.StopAllOf(&c);
  }
}

void Runtime::RunStarts() {
  if (pendingStarts_.empty()) return;
  // The size is read anew each time round, so a component enabled by another's Start is started in
  // the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    pendingStarts_[i] = nullptr;
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;  // disabled again: queued anew when enabled
    c->started_ = true;
    c->Start();
    c->ticking_ = c->live_;
  }
  pendingStarts_.clear();
}

void Runtime::RunHook(int list, void (Component::*hook)()) {
  auto& l = lists_[list];
  // Components added by a hook lie past this count and get their first call in a later pass.
  const size_t n = l.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l[i];
    if (c && c->ticking_) (c->*hook)();
  }
}

void Runtime::BeginBatch() { ++batchDepth_; }

void Runtime::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Awake may build more (a template inside a builder); those join the end of this list.
  for (size_t i = 0; i < batchAwake_.size(); ++i) {
    Component* c = batchAwake_[i];
    if (!c) continue;
    batchAwake_[i] = nullptr;
    c->pendingBatch_ = false;
    Refresh(*c);
  }
  batchAwake_.clear();
}

void Runtime::SetPaused(bool paused) {
  // Collected first, as callbacks may change the scenes; a Ref reads as null if its component was
  // destroyed in between.
  std::vector<Ref<Component>> targets;
  for (auto& scene : scenes_)
    for (GameObject* root : scene->roots())
      for (Component* c : root->GetComponentsInChildren<Component>()) targets.emplace_back(c);
  for (auto& c : targets)
    if (c && c->live_) c->OnApplicationPause(paused);
}

void Runtime::Quit() {
  if (!quitSent_) {
    quitSent_ = true;
    std::vector<Ref<Component>> targets;
    for (auto& scene : scenes_)
      for (GameObject* root : scene->roots())
        for (Component* c : root->GetComponentsInChildren<Component>()) targets.emplace_back(c);
    for (auto& c : targets)
      if (c && c->live_) c->OnApplicationQuit();
  }
  quitRequested_ = true;
}

// ---- destruction ----

void Destroy(Object* object, float delay) {
  if (!object || !Runtime::Exists()) return;
  Runtime::Get().QueueDestroy(object, delay);
}

void Runtime::QueueDestroy(Object* object, float delay) {
  // A delay of zero or less still goes through the queue, so the object lives until
  // ProcessDestroys runs.
  if (delay > 0) {
    delayedDestroy_.push_back({Ref<Object>(object), Time::time + delay});
  } else {
    pendingDestroy_.emplace_back(object);
  }
}

void Runtime::ProcessDestroys() {
  if (!delayedDestroy_.empty()) {
    std::erase_if(delayedDestroy_, [this](Delayed& d) {
      if (!d.object) return true;
      if (d.due > Time::time) return false;
      pendingDestroy_.push_back(d.object);
      return true;
    });
  }
  while (!pendingDestroy_.empty()) {
    std::vector<Ref<Object>> batch;
    // Swapped out, since OnDestroy may queue more; the outer loop takes those in the same frame.
    // An object queued twice, or already destroyed with its parent, reads as null below.
    batch.swap(pendingDestroy_);
    for (auto& ref : batch) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(*c);
      }
    }
  }
}

void Runtime::DestroyNow(GameObject& go) {
  if (go.destroying_) return;
  std::vector<GameObject*> subtree;
  go.CollectSubtree(subtree);
  // The flags go up across the subtree before any callback, so Refresh and a second DestroyNow on
  // these objects return at once.
  for (GameObject* g : subtree) {
    g->destroying_ = true;
    for (auto& c : g->components_) c->destroying_ = true;
  }
  // Everything in the subtree hears OnDisable, then OnDestroy, while all of it still exists.
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      if (!c.live_) continue;
      c.live_ = false;
      c.ticking_ = false;
      c.OnDisable();
    }
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->components_[i]->awoken_) g->components_[i]->OnDestroy();
  for (GameObject* g : subtree) {
    // Done after the callbacks, so routines and delayed calls started in OnDestroy are cancelled
    // too.
    for (auto& c : g->components_) {
      routines_.StopAllOf(c.get());
      invokes_.CancelAll(c.get());
      Untrack(*c);
      // Refs read as null from here on, before the first object is freed.
      c->MarkDead();
    }
    g->MarkDead();
  }
  go.transform_->Detach();
  Scene& scene = *go.scene_;
  // Children first, so no freed object is reached through a parent.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) scene.Release(**it).reset();
}

void Runtime::DestroyComponentNow(Component& c) {
  if (c.destroying_) return;
  GameObject& go = *c.gameObject_;
  if (&c == go.transform_) {
    Log::Error("Can't destroy Transform component of '" + go.name() + "'. Destroy the game object instead.");
    return;
  }
  c.destroying_ = true;
  if (c.live_) {
    c.live_ = false;
    c.ticking_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
  routines_.StopAllOf(&c);
  invokes_.CancelAll(&c);
  Untrack(c);
  c.MarkDead();
  auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](auto& p) { return p.get() == &c; });
  // The component may be gone after this, so the code below uses just its game object.
  if (it != go.components_.end()) go.components_.erase(it);
  if (!go.destroying_) go.transform_->OnHierarchyChanged(HierarchyChange::Components);
}

}  // namespace engine
