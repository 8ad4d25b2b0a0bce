#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/easing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween_node.h"

namespace engine {

class Tween;

// Options and control shared by tweens and sequences. Every call on a handle whose tween has
// ended (completed, killed, or its target destroyed) does nothing, so handles can be kept.
// Set options before a tween starts or is added to a sequence.
template <typename Self>
class TweenControls {
 public:
  Self& SetDelay(float seconds) { return Set([&](detail::TweenNode& n) { n.delay = seconds > 0 ? seconds : 0; }); }
  // count -1 loops forever.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Set([&](detail::TweenNode& n) {
      n.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      n.loopType = type;
    });
  }
  Self& SetEase(Ease ease, EaseParams params = {}) {
    return Set([&](detail::TweenNode& n) {
      n.ease = ease;
      n.easeParams = params;
      n.curve = nullptr;
    });
  }
  // A custom curve from progress (0 to 1) to eased progress.
  Self& SetEase(std::function<float(float)> curve) { return Set([&](detail::TweenNode& n) { n.curve = std::move(curve); }); }
  Self& SetEase(Curve curve) {
    return SetEase(std::function<float(float)>([c = std::move(curve)](float t) { return c.Evaluate(t); }));
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool on = true) { return Set([&](detail::TweenNode& n) { n.relative = on; }); }
  // The duration given is a speed, in units per second.
  Self& SetSpeedBased(bool on = true) { return Set([&](detail::TweenNode& n) { n.speedBased = on; }); }
  // Values are rounded to whole units.
  Self& SetSnapping(bool on = true) { return Set([&](detail::TweenNode& n) { n.snapping = on; }); }
  // Runs on real time, so it keeps moving while Time::timeScale is 0.
  Self& SetUnscaledTime(bool on = true) { return Set([&](detail::TweenNode& n) { n.unscaled = on; }); }
  // Off: the tween stays (paused at its end) after completing, to be played backwards or restarted.
  Self& SetAutoKill(bool on) { return Set([&](detail::TweenNode& n) { n.autoKill = on; }); }
  Self& SetId(int id) {
    return Set([&](detail::TweenNode& n) {
      n.id = id;
      n.hasId = true;
    });
  }
  Self& SetTag(std::string tag) { return Set([&](detail::TweenNode& n) { n.tag = std::move(tag); }); }
  // The tween stops silently once the target is destroyed.
  Self& SetTarget(const Object& target) { return Set([&](detail::TweenNode& n) { detail::SetTarget(n, target); }); }

  Self& OnStart(std::function<void()> f) { return Set([&](detail::TweenNode& n) { n.onStart = std::move(f); }); }
  Self& OnUpdate(std::function<void()> f) { return Set([&](detail::TweenNode& n) { n.onUpdate = std::move(f); }); }
  Self& OnComplete(std::function<void()> f) { return Set([&](detail::TweenNode& n) { n.onComplete = std::move(f); }); }
  // At the end of every loop, the last one included.
  Self& OnStepComplete(std::function<void()> f) { return Set([&](detail::TweenNode& n) { n.onStepComplete = std::move(f); }); }
  Self& OnKill(std::function<void()> f) { return Set([&](detail::TweenNode& n) { n.onKill = std::move(f); }); }
  // When playing backwards reaches the start.
  Self& OnRewind(std::function<void()> f) { return Set([&](detail::TweenNode& n) { n.onRewind = std::move(f); }); }

  // Jumps to the end and runs the completion; an endless tween ends at the end of its current loop.
  void Complete() const { Do([](detail::TweenNode& n) { detail::Complete(n); }); }
  // Stops where it stands, or first completes.
  void Kill(bool complete = false) const { Do([&](detail::TweenNode& n) { detail::Kill(n, complete); }); }
  void Pause() const { Do([](detail::TweenNode& n) { n.playing = false; }); }
  // Resumes in the current direction.
  void Play() const { Do([](detail::TweenNode& n) { detail::Play(n, n.backwards); }); }
  void PlayForward() const { Do([](detail::TweenNode& n) { detail::Play(n, false); }); }
  // Plays towards the start; OnRewind runs when it gets there, and the tween then pauses.
  void PlayBackwards() const { Do([](detail::TweenNode& n) { detail::Play(n, true); }); }
  void Restart(bool includeDelay = true) const { Do([&](detail::TweenNode& n) { detail::Restart(n, includeDelay); }); }
  // Moves to `seconds` after the delay (loops counted in), running the callbacks it passes.
  void Goto(float seconds, bool andPlay = false) const {
    Do([&](detail::TweenNode& n) { detail::Goto(n, seconds, andPlay); });
  }

  bool IsActive() const { return node() != nullptr; }
  bool IsPlaying() const {
    auto* n = node();
    return n && n->playing && !n->complete;
  }
  bool IsComplete() const {
    auto* n = node();
    return n && n->complete;
  }
  bool IsBackwards() const {
    auto* n = node();
    return n && n->backwards;
  }
  // Seconds played after the delay, loops included.
  float Elapsed() const {
    auto* n = node();
    return n ? n->elapsed : 0;
  }
  // One loop's length, or every loop's (-1 for endless).
  float Duration(bool includeLoops = false) const {
    auto* n = node();
    if (!n) return 0;
    if (!includeLoops) return n->duration;
    return n->loops < 0 ? -1 : n->duration * static_cast<float>(n->loops);
  }
  int CompletedLoops() const {
    auto* n = node();
    if (!n || n->duration <= 0) return n && n->complete ? n->loops : 0;
    int done = static_cast<int>(n->elapsed / n->duration + 1e-4f);
    return n->loops >= 0 && done > n->loops ? n->loops : done;
  }
  explicit operator bool() const { return IsActive(); }

  detail::TweenId id() const { return id_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(detail::TweenId id) : id_(id) {}
  detail::TweenNode* node() const { return detail::Lookup(id_); }

 private:
  template <typename F>
  Self& Set(F&& f) {
    if (auto* n = node()) f(*n);
    return static_cast<Self&>(*this);
  }
  template <typename F>
  void Do(F&& f) const {
    if (auto* n = node()) f(*n);
  }

  detail::TweenId id_;
};

// A value animated from its start to an end over a duration with an ease. Tweens start on
// their own in the frame's tween phase and, by default, are gone once complete.
class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(detail::TweenId id) : TweenControls(id) {}

  // Animates what `getter` reads to `end` through `setter`; the start is read when it starts.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                  float duration);

  // A value of its own from `from` to `to`, handed to `onUpdate` every frame.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
  static Tween Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onUpdate);
  static Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onUpdate);
  static Tween Value(Color from, Color to, float duration, std::function<void(Color)> onUpdate);

  // Calls `callback` after `seconds`; a tween with nothing to animate.
  static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaledTime = false);

  // These return how many tweens they ended. Completing ones run their completion first.
  static int KillTarget(const Object& target, bool complete = false);
  static int KillTag(std::string_view tag, bool complete = false);
  static int KillId(int id, bool complete = false);
  static int KillAll(bool complete = false);
  static int CompleteTarget(const Object& target);
  // Whether any tween of the target is active, paused ones included.
  static bool IsTweening(const Object& target);
  // Tweens and sequences running on their own (not inside a sequence).
  static int ActiveCount();
};

// Tweens and callbacks laid out on one timeline; itself a tween. Lay it out before it starts.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // Alongside the tween last appended or inserted.
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Pushes everything laid out so far later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  operator Tween() const { return Tween(id()); }  // NOLINT: a sequence nests like any tween

 private:
  explicit Sequence(detail::TweenId id) : TweenControls(id) {}
  Sequence& Add(float at, Tween tween, bool join);
};

}  // namespace engine
