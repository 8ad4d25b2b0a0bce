/*
 * Runs the tweens: a shared pool keeps their nodes and handles refer to them by index and
 * generation. Once a frame the pool advances the tweens that stand on their own; each is rendered
 * at its new elapsed time, which applies its driver or, for a sequence, moves its parts by
 * rendering them in turn. Killing only marks a node, and a sweep after the advance frees it, so
 * callbacks may kill or start tweens while nodes are in use. Parts are driven by their sequence
 * and ignore steering from outside.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/value_driver.h"

namespace engine {
namespace detail {

namespace {

// Float frame times that add up to a whole duration land a hair short of it.
constexpr float kEndSlack = 1e-5f;

// The pool owns nodes through unique_ptr, so a node keeps its address when the vector grows, and
// the raw pointers in roots_, parents and sequence items stay valid. Nodes are reused, never
// deleted while the pool lives.
class Pool {
 public:
  // A reused node is already back to defaults because Release and Clear reset it; just its index
  // and raised generation carry over.
  TweenNode& Acquire() {
    EnsureInstalled();
    TweenNode* n;
    if (!free_.empty()) {
      n = nodes_[free_.back()].get();
      free_.pop_back();
    } else {
      nodes_.push_back(std::make_unique<TweenNode>());
      n = nodes_.back().get();
      n->index = static_cast<uint32_t>(nodes_.size() - 1);
    }
    n->inUse = true;
    return *n;
  }

  // Returns null for a killed node even before the sweep frees it, so a handle goes dead at the
  // moment of the kill. The generation check rejects handles to an earlier user of the slot.
  TweenNode* Find(TweenId id) const {
    if (id.index >= nodes_.size()) return nullptr;
    TweenNode* n = nodes_[id.index].get();
    if (!n->inUse || n->killed || n->generation != id.generation) return nullptr;
    return n;
  }

  void AddRoot(TweenNode& n) { roots_.push_back(&n); }
  const std::vector<TweenNode*>& roots() const { return roots_; }

  void Tick();
  void Clear();
  // Real seconds until a tween moves: 0 while one runs, the rest of the shortest delay while
  // all wait out theirs.
  double SecondsToNextMove() const;

 private:
  // Registers with the runtime once. Without a runtime, tweens can still be created but nothing
  // ticks them until a later Acquire finds one.
  void EnsureInstalled() {
    if (installed_ || !Runtime::Exists()) return;
    installed_ = true;
    Runtime::Get().AddSystem(Phase::Tweens, [this] { Tick(); });
    Runtime::Get().AddWaitSource([this] { return SecondsToNextMove(); });
    Runtime::Get().AtShutdown([this] { Clear(); });
  }
  void Release(TweenNode& n);

  std::vector<std::unique_ptr<TweenNode>> nodes_;
  std::vector<uint32_t> free_;
  // Holds each new tween, including one since adopted by a sequence, until the next sweep. Code
  // that walks it must therefore skip nodes with a parent.
  std::vector<TweenNode*> roots_;
  bool installed_ = false;
};

Pool& pool() {
  static Pool p;
  return p;
}

bool Alive(const TweenNode& n) { return n.inUse && !n.killed; }

// Rechecks before each callback, because the one before it may have killed the tween.
void Call(TweenNode& n, const std::function<void()>& f) {
  if (f && Alive(n)) f();
}

// Three loops of 0.5 seconds make 1.5; endless loops give infinity, so the end is never reached.
float TotalDuration(const TweenNode& n) {
  return n.loops < 0 ? std::numeric_limits<float>::infinity() : n.duration * static_cast<float>(n.loops);
}

// Counts full loops: 1.25 seconds at 0.5 each gives 2. The slack counts a loop that float sums
// left a hair short. Zero duration is handled apart to avoid dividing by zero.
int LoopsDone(const TweenNode& n, float elapsed) {
  if (n.duration <= 0) return elapsed >= TotalDuration(n) ? n.loops : 0;
  int done = static_cast<int>(std::floor(elapsed / n.duration + kEndSlack));
  return n.loops >= 0 ? std::min(done, n.loops) : done;
}

float EaseOf(const TweenNode& n, float t) { return n.curve ? n.curve(t) : Evaluate(n.ease, t, n.easeParams); }

// Marks the node and all nested parts without running any callback.
void SilentKill(TweenNode& n) {
  n.killed = true;
  for (auto& item : n.items)
    if (item.tween) SilentKill(*item.tween);
}

// Declared early because rendering a sequence leads back to rendering its parts.
void Render(TweenNode& n, float elapsed);

// A 0.2 second delay and two loops of 0.5 take up 1.2 seconds of the timeline. An endless part
// counts as a single loop.
float ItemLength(const TweenNode& t) { return t.delay + t.duration * static_cast<float>(t.loops < 0 ? 1 : t.loops); }

void RenderItem(TweenNode& child, float local) {
  if (child.killed) return;
  if (child.targetGone()) {
    SilentKill(child);
    return;
  }
  float t = local - child.delay;
  // Still inside its own delay and not started: rendering now would read the start value too
  // early. A part that has started goes on, and the clamp below puts it back at its start.
  if (t < 0 && !child.startupDone) return;
  Render(child, std::clamp(t, 0.0f, ItemLength(child) - child.delay));
}

// Moves a sequence's items from one position of its timeline to another, in timeline order
// (reversed when going back). Callbacks run only going forward.
void MoveItems(TweenNode& seq, float from, float to, bool callbacks) {
  // Alive is checked at each step because a callback or a part may kill the sequence.
  if (to >= from) {
    for (size_t i = 0; i < seq.items.size() && Alive(seq); ++i) {
      SequenceItem& item = seq.items[i];
      if (!item.tween) {
        // Open at the start and closed at the end, so a callback on the border of two moves runs
        // once: moving from 0.25 to 0.5 fires the one at 0.5, and the next move from 0.5 doesn't.
        // At time 0 it needs a from below zero.
        if (callbacks && item.at > from + kEndSlack && item.at <= to + kEndSlack && item.callback) item.callback();
        continue;
      }
      float end = item.at + ItemLength(*item.tween);
      // Takes any part that touches the span, so one that ended within it still gets its final
      // value. A part from 0 to 1 in a move from 0.99 to 1.01 is clamped to its end.
      if (end >= from && item.at <= to) RenderItem(*item.tween, to - item.at);
    }
  } else {
    // Backwards, so when two parts drive the same value the earlier one writes last and its start
    // value stands. The test decrements after comparing, which keeps the unsigned index from
    // wrapping.
    for (size_t i = seq.items.size(); i-- > 0 && Alive(seq);) {
      SequenceItem& item = seq.items[i];
      if (!item.tween) continue;
      float end = item.at + ItemLength(*item.tween);
      if (item.at <= from && end >= to) RenderItem(*item.tween, to - item.at);
    }
  }
}

// Moves from the position and loop of the last render to the new ones, closing the old loop before
// entering the next, so that parts reach their ends and callbacks near the border aren't lost.
void ApplySequence(TweenNode& seq, float position, int loop) {
  const bool yoyo = seq.loopType == LoopType::Yoyo;
  // Odd yoyo loops run from the full duration down to 0; all others run upwards from 0.
  auto startOf = [&](int l) { return yoyo && (l % 2) ? seq.duration : 0.0f; };
  auto endOf = [&](int l) { return yoyo && (l % 2) ? 0.0f : seq.duration; };
  if (loop > seq.lastLoop) {
    MoveItems(seq, seq.lastPosition, endOf(seq.lastLoop), true);
    float start = startOf(loop);
    if (!yoyo) {
      // Takes the parts back to their start without callbacks before the timeline replays. Yoyo
      // needs no such jump, since one loop ends where the next begins.
      MoveItems(seq, endOf(seq.lastLoop), start, false);
      start = -1;  // callbacks at the very start run again
    }
    seq.lastPosition = start;
  } else if (loop < seq.lastLoop) {
    // Going back into an earlier loop: first undo the current one to its start, then silently put
    // the parts where the earlier loop ended.
    MoveItems(seq, seq.lastPosition, startOf(seq.lastLoop), false);
    MoveItems(seq, startOf(seq.lastLoop), endOf(loop), false);
    seq.lastPosition = endOf(loop);
  }
  seq.lastLoop = loop;
  MoveItems(seq, seq.lastPosition, position, true);
  seq.lastPosition = position;
}

// Runs at the first render, not at creation, so a delayed tween or a later part starts from the
// value it finds then. The flag is set first so that onStart can render the tween again without
// starting it twice.
void Startup(TweenNode& n) {
  n.startupDone = true;
  if (n.driver) {
    n.driver->Startup(n.relative);
    // Until now duration held a speed: a distance of 10 at speed 5 becomes 2 seconds. Parts are
    // left out because their sequence has already laid them out by length.
    if (n.speedBased && !n.parent) {
      float speed = n.duration;
      n.duration = speed > 0 ? n.driver->Distance() / speed : 0;
    }
  }
  Call(n, n.onStart);
}

void ApplyAt(TweenNode& n, int loop, float local) {
  // A zero-length tween goes straight to its end value. Yoyo turns progress round before easing,
  // so the way back retraces the same curve.
  float t = n.duration > 0 ? local / n.duration : 1.0f;
  if (n.loopType == LoopType::Yoyo && (loop % 2)) t = 1 - t;
  // Only the input is clamped; curves such as InBack may return values outside 0 to 1.
  float eased = EaseOf(n, std::clamp(t, 0.0f, 1.0f));
  if (n.isSequence) {
    ApplySequence(n, eased * n.duration, loop);
  } else if (n.driver) {
    n.driver->Apply(eased, n.loopType == LoopType::Incremental ? loop : 0, n.snapping);
  }
}

// Sets the tween at `elapsed` seconds after its delay and runs the callbacks that passing
// there calls for.
void Render(TweenNode& n, float elapsed) {
  if (!n.startupDone) {
    // Startup may change the duration and onStart may kill the tween, so the total is read, and
    // anything applied, only after both.
    Startup(n);
    if (!Alive(n)) return;
  }
  const float total = TotalDuration(n);
  elapsed = std::clamp(elapsed, 0.0f, total);
  // Snaps to the exact end, so that a sum such as 0.999995 completes in this frame instead of one
  // frame later.
  if (total - elapsed < kEndSlack) elapsed = total;
  const float previous = n.elapsed;
  n.elapsed = elapsed;
  const bool atEnd = elapsed >= total;
  int loop, before = LoopsDone(n, previous), after = LoopsDone(n, elapsed);
  float local;
  if (atEnd) {
    // At the end, stay in the last loop instead of entering one more. Two yoyo loops finish in
    // loop 1, which ends at the start value.
    loop = std::max(n.loops - 1, 0);
    local = n.duration;
  } else {
    loop = after;
    // LoopsDone may round up, which can leave this a hair below zero; the clamp in ApplyAt takes
    // care of it.
    local = elapsed - static_cast<float>(loop) * n.duration;
  }
  ApplyAt(n, loop, local);
  Call(n, n.onUpdate);
  // Runs once for each loop passed, even if one long frame passes several, and not at all when
  // going backwards.
  for (int i = before; i < after && Alive(n); ++i) Call(n, n.onStepComplete);
  // The flag keeps onComplete from repeating while the tween rests at its end. Moving off the end
  // clears it, so a replay completes again.
  if (atEnd && !n.complete) {
    n.complete = true;
    Call(n, n.onComplete);
  } else if (!atEnd) {
    n.complete = false;
  }
}

void KillNode(TweenNode& n) {
  if (!Alive(n)) return;
  // Set before onKill runs, so a callback that kills the same tween again finds it dead already.
  // The node itself is freed later by the sweep in Tick.
  n.killed = true;
  if (n.onKill) n.onKill();
  for (auto& item : n.items)
    if (item.tween) SilentKill(*item.tween);
}

void Advance(TweenNode& n, float dt) {
  if (!n.backwards && n.delayElapsed < n.delay) {
    n.delayElapsed += dt;
    if (n.delayElapsed < n.delay) return;
    // Time beyond the delay goes into the run: with 0.49 of a 0.5 delay passed, a step of 0.02
    // plays 0.01.
    dt = n.delayElapsed - n.delay;
    n.delayElapsed = n.delay;
  }
  if (n.backwards) {
    Render(n, n.elapsed - dt);
    // Back at the start the tween stops but is not killed, whatever autoKill says.
    if (Alive(n) && n.elapsed <= 0) {
      n.playing = false;
      Call(n, n.onRewind);
    }
    return;
  }
  Render(n, n.elapsed + dt);
  if (Alive(n) && n.complete) {
    if (n.autoKill)
      KillNode(n);
    else
      n.playing = false;
  }
}

void Pool::Tick() {
  // The count is fixed up front, so tweens started by callbacks wait for the next tick. Access is
  // by index because those additions may reallocate roots_.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenNode& n = *roots_[i];
    if (!Alive(n) || n.parent) continue;
    // Comes before the playing check, so a paused tween is dropped as well when its target goes.
    if (n.targetGone()) {
      SilentKill(n);
      continue;
    }
    if (!n.playing) continue;
    Advance(n, n.unscaled ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  // Compacts the list in place and frees the dead nodes, now that no render or callback of this
  // tick is using them.
  size_t out = 0;
  for (size_t i = 0; i < roots_.size(); ++i) {
    TweenNode* n = roots_[i];
    // Owned by a sequence now, or released already along with the sequence that owned it.
    if (n->parent || !n->inUse) continue;
    if (!Alive(*n)) {
      Release(*n);
      continue;
    }
    roots_[out++] = n;
  }
  roots_.resize(out);
}

double Pool::SecondsToNextMove() const {
  double soonest = Runtime::kForever;
  for (const TweenNode* n : roots_) {
    if (!Alive(*n) || n->parent || !n->playing) continue;
    const float scale = n->unscaled ? 1.0f : Time::timeScale;
    // With time stopped a scaled tween can't move, so it asks for no frame.
    if (scale <= 0) continue;
    // Turns tween time into real time: 1.5 seconds of delay left at half speed is a wait of 3.
    const double wait = !n->backwards && n->delayElapsed < n->delay ? (n->delay - n->delayElapsed) / scale : 0;
    soonest = std::min(soonest, wait);
    if (soonest <= 0) return 0;
  }
  return soonest;
}

// Frees the parts first, because resetting the node clears its item list. The raised generation
// makes all old handles to the slot fail.
void Pool::Release(TweenNode& n) {
  for (auto& item : n.items)
    if (item.tween) Release(*item.tween);
  const uint32_t index = n.index;
  const uint32_t generation = n.generation + 1;
  n = TweenNode();
  n.index = index;
  n.generation = generation;
  free_.push_back(index);
}

// Drops all tweens without callbacks but keeps the nodes, so that generations go on rising and old
// handles stay dead. Resetting installed_ lets the next runtime get its own registration.
void Pool::Clear() {
  roots_.clear();
  free_.clear();
  for (uint32_t i = 0; i < nodes_.size(); ++i) {
    const uint32_t generation = nodes_[i]->generation + 1;
    *nodes_[i] = TweenNode();
    nodes_[i]->index = i;
    nodes_[i]->generation = generation;
    free_.push_back(i);
  }
  installed_ = false;
}

TweenId IdOf(const TweenNode& n) { return {n.index, n.generation}; }

}  // namespace

TweenNode* Lookup(TweenId id) { return pool().Find(id); }

TweenId Create(std::unique_ptr<TweenDriver> driver, float duration) {
  TweenNode& n = pool().Acquire();
  n.driver = std::move(driver);
  // Anything not above zero, NaN included, becomes 0.
  n.duration = duration > 0 ? duration : 0;
  pool().AddRoot(n);
  return IdOf(n);
}

TweenId CreateSequence() {
  TweenNode& n = pool().Acquire();
  n.isSequence = true;
  // A linear ease lets the timeline run at an even pace; another ease would bend the time of the
  // whole sequence.
  n.ease = Ease::Linear;
  pool().AddRoot(n);
  return IdOf(n);
}

void SetTarget(TweenNode& n, const Object& target) {
  // The address alone can't show whether the target still exists, so its life is stored beside it.
  n.target = &target;
  n.targetLife = target.life();
}

void Complete(TweenNode& n) {
  if (n.parent) return;
  if (n.targetGone()) {
    SilentKill(n);
    return;
  }
  // An endless tween needs a finite end to jump to, so it gets the end of its current loop: with
  // 10 loops done, the total becomes 11.
  if (n.loops < 0) n.loops = LoopsDone(n, n.elapsed) + 1;
  n.delayElapsed = n.delay;
  n.backwards = false;
  Render(n, TotalDuration(n));
  if (!Alive(n)) return;
  if (n.autoKill)
    KillNode(n);
  else
    n.playing = false;
}

void Kill(TweenNode& n, bool complete) {
  if (n.parent) return;
  if (n.targetGone()) {
    SilentKill(n);
    return;
  }
  // A tween resting at its end isn't completed twice. If a callback of the render kills the tween,
  // KillNode below does nothing.
  if (complete && !n.complete) {
    if (n.loops < 0) n.loops = LoopsDone(n, n.elapsed) + 1;
    n.delayElapsed = n.delay;
    n.backwards = false;
    Render(n, TotalDuration(n));
  }
  KillNode(n);
}

void Play(TweenNode& n, bool backwards) {
  if (n.parent) return;
  n.backwards = backwards;
  // The direction is already set, but a tween at the end it is heading for stays as it is.
  if (backwards && n.elapsed <= 0) return;  // already at the start
  if (!backwards && n.complete) return;
  n.playing = true;
}

void Restart(TweenNode& n, bool includeDelay) {
  if (n.parent || n.targetGone()) return;
  n.backwards = false;
  n.playing = true;
  n.delayElapsed = includeDelay ? 0 : n.delay;
  // A tween that hasn't started has nothing to put back; it reads its start value at its first
  // render.
  if (!n.startupDone) return;
  Render(n, 0);
  // Callbacks at the very start of a sequence run again.
  if (n.isSequence) n.lastPosition = -1;
}

// Seconds count from the end of the delay, which is skipped. Callbacks due between the old and new
// place run through Render.
void Goto(TweenNode& n, float seconds, bool andPlay) {
  if (n.parent) return;
  if (n.targetGone()) {
    SilentKill(n);
    return;
  }
  n.delayElapsed = n.delay;
  Render(n, seconds);
  if (!Alive(n)) return;
  if (andPlay) n.playing = !n.complete;
  else n.playing = false;
}

}  // namespace detail

using detail::TweenNode;

namespace {

template <typename T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  return Tween(detail::Create(std::make_unique<detail::ValueDriver<T>>(std::move(getter), std::move(setter), end), duration));
}

template <typename T>
Tween MakeValue(T from, T to, float duration, std::function<void(T)> onUpdate) {
  // Getter and setter are separate closures that outlive this call, so they share the current
  // value through a shared_ptr.
  auto value = std::make_shared<T>(from);
  return MakeTo<T>([value] { return *value; },
                   [value, f = std::move(onUpdate)](T v) {
                     *value = v;
                     if (f) f(v);
                   },
                   to, duration);
}

template <typename Pred>
int KillWhere(Pred pred, bool complete) {
  // Killing can start other tweens (OnKill, OnComplete); work from a copy.
  std::vector<detail::TweenId> ids;
  // Parts are left out; they go down with their sequence. Ids are kept instead of pointers, and
  // the lookup below skips tweens that an earlier callback has killed, which then don't count.
  for (TweenNode* n : detail::pool().roots())
    if (detail::Alive(*n) && !n->parent && pred(*n)) ids.push_back(detail::IdOf(*n));
  int killed = 0;
  for (auto id : ids) {
    if (TweenNode* n = detail::Lookup(id)) {
      detail::Kill(*n, complete);
      ++killed;
    }
  }
  return killed;
}

}  // namespace

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return MakeTo(std::move(g), std::move(s), end, d); }
Tween Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) { return MakeTo(std::move(g), std::move(s), end, d); }
Tween Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) { return MakeTo(std::move(g), std::move(s), end, d); }
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) { return MakeTo(std::move(g), std::move(s), end, d); }
Tween Tween::To(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Quaternion end, float d) { return MakeTo(std::move(g), std::move(s), end, d); }

Tween Tween::Value(float a, float b, float d, std::function<void(float)> f) { return MakeValue(a, b, d, std::move(f)); }
Tween Tween::Value(Vector2 a, Vector2 b, float d, std::function<void(Vector2)> f) { return MakeValue(a, b, d, std::move(f)); }
Tween Tween::Value(Vector3 a, Vector3 b, float d, std::function<void(Vector3)> f) { return MakeValue(a, b, d, std::move(f)); }
Tween Tween::Value(Color a, Color b, float d, std::function<void(Color)> f) { return MakeValue(a, b, d, std::move(f)); }

// A tween without a driver: it moves nothing and just lets time pass until onComplete runs the
// callback. A delay of 0 fires at the next tick.
Tween Tween::DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime) {
  Tween t(detail::Create(nullptr, seconds));
  t.SetEase(Ease::Linear).SetUnscaledTime(unscaledTime).OnComplete(std::move(callback));
  return t;
}

int Tween::KillTarget(const Object& target, bool complete) {
  // The address can be reused by a new object, so the target must still be the living one the
  // tween was given.
  return KillWhere([&](const TweenNode& n) { return n.target == &target && !n.targetGone(); }, complete);
}
int Tween::KillTag(std::string_view tag, bool complete) {
  return KillWhere([&](const TweenNode& n) { return n.tag == tag; }, complete);
}
int Tween::KillId(int id, bool complete) {
  // hasId keeps tweens without an id from matching by their default number.
  return KillWhere([&](const TweenNode& n) { return n.hasId && n.id == id; }, complete);
}
int Tween::KillAll(bool complete) {
  return KillWhere([](const TweenNode&) { return true; }, complete);
}
int Tween::CompleteTarget(const Object& target) {
  std::vector<detail::TweenId> ids;
  for (TweenNode* n : detail::pool().roots())
    if (detail::Alive(*n) && !n->parent && n->target == &target && !n->targetGone()) ids.push_back(detail::IdOf(*n));
  int done = 0;
  for (auto id : ids)
    if (TweenNode* n = detail::Lookup(id)) {
      detail::Complete(*n);
      ++done;
    }
  return done;
}
bool Tween::IsTweening(const Object& target) {
  for (TweenNode* n : detail::pool().roots())
    if (detail::Alive(*n) && !n->parent && n->target == &target && !n->targetGone()) return true;
  return false;
}
// A sequence counts once however many parts it has; paused and delayed tweens count too.
int Tween::ActiveCount() {
  int count = 0;
  for (TweenNode* n : detail::pool().roots())
    if (detail::Alive(*n) && !n->parent) ++count;
  return count;
}

// ---- sequences ----

Sequence Sequence::Create() { return Sequence(detail::CreateSequence()); }

// Puts a tween on the timeline and stretches the sequence to hold it. Both must be unstarted,
// since a part's start value is read when its turn comes. Its length is measured here, so loops
// and delay should be set before adding.
Sequence& Sequence::Add(float at, Tween tween, bool join) {
  TweenNode* seq = node();
  TweenNode* child = detail::Lookup(tween.id());
  if (!seq || !child) return *this;
  if (child == seq || child->parent || child->startupDone || seq->startupDone) {
    Log::Warning("A tween can join a sequence only once and before either has started");
    return *this;
  }
  if (child->loops < 0) child->loops = 1;  // an endless tween would never let the sequence end
  child->parent = seq;
  child->speedBased = false;
  child->playing = true;
  // Join reuses the start of the last added tween. After a 1 second Append, joining a 2 second
  // tween makes the sequence 2 long, and the next Append starts at 2.
  if (join) at = seq->lastStart;
  at = std::max(at, 0.0f);
  seq->items.push_back({at, child, nullptr});
  seq->lastStart = at;
  seq->duration = std::max(seq->duration, at + detail::ItemLength(*child));
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  TweenNode* seq = node();
  return seq ? Add(seq->duration, tween, false) : *this;
}
Sequence& Sequence::Join(Tween tween) { return Add(0, tween, true); }
Sequence& Sequence::Insert(float at, Tween tween) { return Add(at, tween, false); }

Sequence& Sequence::AppendInterval(float seconds) {
  // A wait needs no item: a longer duration is enough to push the next Append back.
  if (TweenNode* seq = node(); seq && !seq->startupDone) seq->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenNode* seq = node();
  if (!seq || seq->startupDone) return *this;
  seconds = std::max(seconds, 0.0f);
  // Shifts everything already placed: with a prefix of 0.5 a callback at 0.25 moves to 0.75.
  // lastStart moves too, so a later Join still lines up.
  for (auto& item : seq->items) item.at += seconds;
  seq->lastStart += seconds;
  seq->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenNode* seq = node();
  return seq ? InsertCallback(seq->duration, std::move(callback)) : *this;
}

// Leaves lastStart alone, so a Join after a callback still starts with the last tween.
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  TweenNode* seq = node();
  if (!seq || seq->startupDone) return *this;
  at = std::max(at, 0.0f);
  seq->items.push_back({at, nullptr, std::move(callback)});
  seq->duration = std::max(seq->duration, at);
  return *this;
}

}  // namespace engine

namespace engine::detail {

// Spherical interpolation: turns from a to b at an even rate.
Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping b picks the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations the sine below comes close to zero, so a straight blend avoids
  // dividing by it.
  if (d > 0.9995f)
    return Quaternion::Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  float theta = std::acos(std::fmin(d, 1.0f));
  float s = std::sin(theta);
  // At t = 0.5 and a 90 degree turn theta is 45 degrees, and both weights are sin(22.5) / sin(45),
  // about 0.54.
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion::Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

}  // namespace engine::detail
