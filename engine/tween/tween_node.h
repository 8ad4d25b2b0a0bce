#pragma once
// The state behind a tween handle. Game code uses tween.h; this is shared with the shortcuts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/easing.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// Index and generation of a pooled tween; a handle to a tween that has ended fails the
// generation check and reads as inactive.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;
};

// What a tween animates. Startup reads the start value when the tween first runs.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Startup(bool relative) = 0;
  // `eased` is the eased progress of the current loop; `increments` the loops to add on top
  // (incremental loops only).
  virtual void Apply(float eased, int increments, bool snapping) = 0;
  // Size of the change, for speed-based tweens.
  virtual float Distance() const { return 0; }
};

struct TweenNode;

struct SequenceItem {
  float at = 0;
  TweenNode* tween = nullptr;  // null: a callback
  std::function<void()> callback;
};

struct TweenNode {
  uint32_t index = 0;
  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  bool isSequence = false;
  TweenNode* parent = nullptr;

  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  EaseParams easeParams;
  std::function<float(float)> curve;
  bool relative = false;
  bool speedBased = false;
  bool snapping = false;
  bool unscaled = false;
  bool autoKill = true;
  bool hasId = false;
  int id = 0;
  std::string tag;
  const Object* target = nullptr;
  std::shared_ptr<Liveness> targetLife;

  std::function<void()> onStart, onUpdate, onComplete, onStepComplete, onKill, onRewind;

  bool playing = true;
  bool backwards = false;
  bool startupDone = false;
  bool complete = false;
  float delayElapsed = 0;
  float elapsed = 0;
  std::unique_ptr<TweenDriver> driver;

  // Sequences: their items, the position and loop last rendered, and where Join attaches.
  std::vector<SequenceItem> items;
  float lastPosition = -1;
  int lastLoop = 0;
  float lastStart = 0;

  bool targetGone() const { return targetLife && !targetLife->alive; }
};

// The live tween behind an id, or null once it ended or was killed.
TweenNode* Lookup(TweenId id);
TweenId Create(std::unique_ptr<TweenDriver> driver, float duration);
TweenId CreateSequence();

void Complete(TweenNode& n);
void Kill(TweenNode& n, bool complete);
void Play(TweenNode& n, bool backwards);
void Restart(TweenNode& n, bool includeDelay);
void Goto(TweenNode& n, float seconds, bool andPlay);
void SetTarget(TweenNode& n, const Object& target);

}  // namespace detail
}  // namespace engine
