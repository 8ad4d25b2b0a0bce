/*
 * Animates the aquarium and starts the social service. The fish runs as a loop of tweens: a swim
 * to a point in mid-water, a leg off the edge, a turn, then the same the other way, each leg
 * started by the completion of the one before. A tap cuts into that loop with a short dart and
 * rejoins it at the edge leg. `isOnLeft` holds the side the current crossing began on and so gives
 * its heading. Bubbles are driven by rates that the background and the jaw change while the
 * emitters turn them into whole particles.
 */
#include "SubGames/domino/domino_aquarium.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/utc_text.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "engine/tween/shortcuts.h"

namespace Domino {

using engine::Random;
using engine::Vector2;
using engine::Vector3;

void BubbleEmitter::Update() {
  if (!isPlaying || !particles || rateOverTime <= 0) return;
  carry_ += rateOverTime * engine::Time::deltaTime;
  const int n = static_cast<int>(carry_);
  if (n <= 0) return;
  // The fraction is kept for later frames, so low rates still emit. At 5 a second, a frame of 0.25
  // s gives 1.25: one bubble now and 0.25 carried over.
  carry_ -= static_cast<float>(n);
  particles->Emit(n);
}

void DominoAquaBg::Start() {
  // The component is passed as a parameter because a coroutine copies its parameters into its
  // frame, whereas captures would die with this temporary lambda.
  StartRoutine([](DominoAquaBg* self) -> engine::Routine {
    for (;;) {
      co_await engine::Seconds(3);
      self->ChangeRates();
    }
  }(this));
}

void DominoAquaBg::ChangeRates() {
  for (auto& b : _bubbles) {
    if (!b) continue;
    // Drawing the upper bound first favours low rates: a rate near 7 needs both a high `n` and a
    // high second draw.
    const int n = Random::Range(1, 8);
    b->rateOverTime = Random::Range(0.0f, static_cast<float>(n));
  }
}

float DominoFish::RandomY() const {
  // An even or odd draw picks the lower or upper half with equal chance. With `yVal` 380 the
  // result lies between -380 and 1 or between 0 and 381.
  return Random::Range(0, 10) % 2 == 0 ? Random::Range(-yVal, 1.0f) : Random::Range(0.0f, yVal + 1);
}

float DominoFish::RandomX() const {
  return Random::Range(0, 10) % 2 == 0 ? Random::Range(-xRange, 1.0f) : Random::Range(0.0f, xRange + 1);
}

// The whole-number range leaves out its upper bound, so the + 1 lets `time` itself be drawn: 12 to
// 20 seconds by default.
float DominoFish::RandomTime() const { return static_cast<float>(Random::Range(12, time + 1)); }

Vector2 DominoFish::LocalPosition() const { return transform().localPosition(); }

// Gives only the size of the tilt; the callers choose its sign. The slope's angle in radians times
// 9 stays below about 14.2, and a target 200 across and 200 up gives about 7.07. A nearly vertical
// path returns 0 and avoids dividing by a tiny `dx`.
float DominoFish::Tilt(Vector2 target) const {
  const Vector2 at = LocalPosition();
  const float dx = target.x - at.x;
  if (std::fabs(dx) < 1e-3f) return 0;
  return std::fabs(std::atan((target.y - at.y) / dx)) * 9;
}

void DominoFish::Start() {
  RegisterInvokable("Count", [this] { Count(); });
  InvokeRepeating("Count", 1, 1);
  if (fishBtn) {
    engine::Ref<DominoFish> self(this);
    fishBtn->onClick.AddListener([self] {
      if (self) self->OnFishTapped();
    });
  }
  engine::Ref<DominoFish> self(this);
  engine::Tween::DelayedCall(0.1f, [self] {
    if (!self) return;
    self->StopTweens();
    if (self->isOnLeft)
      self->SwimRight();
    else
      self->SwimLeft();
  }).SetTarget(*this);
}

void DominoFish::OnDestroy() { StopTweens(); }

void DominoFish::Count() {
  // Counts seconds and blinks on every fourth. Wrapping from 3999 to 0 keeps the beat, since 3996
  // and 0 are also four ticks apart.
  cnt = cnt >= 3999 ? 0 : cnt + 1;
  if (cnt % 4 != 0 || !_animator) return;
  _animator->SetBool("blink", true);
  engine::Ref<engine::Animator> anim(_animator);
  engine::Tween::DelayedCall(1.2f, [anim] {
    if (anim) anim->SetBool("blink", false);
  }).SetTarget(*this);
}

// Cancels what is keyed to the transform. The blink delays and the jaw sequence are keyed to the
// component instead.
void DominoFish::StopTweens() { engine::Tween::KillTarget(transform()); }

void DominoFish::Jaw(float probability) {
  if (Random::Value() >= probability || !_animator) return;
  _animator->SetBool("jaw", true);
  engine::Ref<DominoFish> self(this);
  // The jaw opens at once, bubbles start at 0.5 s, the jaw shuts at 1 s and the bubbles stop at 3
  // s. Each step tests its references again because the fish may be gone by then.
  auto seq = engine::Sequence::Create();
  seq.AppendInterval(0.5f);
  seq.AppendCallback([self] {
    if (!self || !self->_bubble) return;
    self->_bubble->rateOverTime = Random::Range(1.0f, 8.0f);
    self->_bubble->Play();
  });
  seq.AppendInterval(0.5f);
  seq.AppendCallback([self] {
    if (self && self->_animator) self->_animator->SetBool("jaw", false);
  });
  seq.AppendInterval(2);
  seq.AppendCallback([self] {
    if (self && self->_bubble) self->_bubble->Stop();
  });
  seq.SetTarget(*this);
}

// A crossing towards `side` (+1 right, -1 left): a tilt and a swim to a target in mid-water, then
// the leg off that side's edge.
void DominoFish::SwimTo(int side) {
  engine::Transform& t = transform();
  const Vector2 target(RandomX(), RandomY());
  const float tilt = Tilt(target);
  // The sign depends on the target's height and the heading: swimming right, a target at y = 50
  // tilts negatively and one at 150 positively.
  if (side > 0) {
    engine::tween::LocalRotateZ(t, target.y < 100 ? -tilt : tilt, 1);
  } else {
    engine::tween::LocalRotateZ(t, target.y > -100 ? -tilt : tilt, 1).SetEase(engine::Ease::InCubic);
  }
  Jaw(0.2f);
  engine::Ref<DominoFish> self(this);
  engine::tween::LocalMove(t, Vector3(target.x, target.y, 0), RandomTime()).OnComplete([self, side] {
    if (self) self->OffEdge(side);
  });
}

void DominoFish::SwimRight() { SwimTo(1); }
void DominoFish::SwimLeft() { SwimTo(-1); }

// Off the edge of `side`; there the fish turns round and crosses back.
void DominoFish::OffEdge(int side) {
  engine::Transform& t = transform();
  tapped = false;
  // One unit past `xVal`, so the turn happens out of sight: x = 421 on the right, -421 on the
  // left.
  const Vector2 target(static_cast<float>(side) * (xVal + 1), RandomY());
  const float tilt = Tilt(target);
  if (side > 0) {
    engine::tween::LocalRotateZ(t, target.y < 0 ? -tilt : tilt, 1).SetEase(engine::Ease::Linear);
  } else {
    engine::tween::LocalRotateZ(t, target.y > 0 ? -tilt : tilt, 1);
  }
  Jaw(0.8f);
  engine::Ref<DominoFish> self(this);
  engine::tween::LocalMove(t, Vector3(target.x, target.y, 0), RandomTime())
      .SetEase(engine::Ease::Linear)
      .SetDelay(Random::Range(0.0f, side > 0 ? 0.3f : 0.2f))
      .OnComplete([self, side] {
        if (!self) return;
        self->Jaw(0.6f);
        // Facing left is the natural scale; facing right, its mirror.
        const Vector3 s = self->scale;
        engine::tween::Scale(self->transform(), side > 0 ? s : Vector3(-s.x, s.y, s.z), 0.2f);
        // Updated only at the edge, so during the next crossing it still names the side the fish
        // came from, which a tap relies on.
        self->isOnLeft = side < 0;
        self->SwimTo(-side);
      });
}

void DominoFish::OnFishTapped() {
  // The running leg has to go first, or two moves would pull the fish at once. Its completion can
  // then no longer be counted on to continue the loop, so the dart starts the edge leg itself.
  StopTweens();
  tapped = true;
  if (_animator) _animator->speed = 8;
  // The dart follows the current heading: a fish that came from the left at x = 40 goes to 140,
  // then on to the right edge.
  const float dx = isOnLeft ? 100.0f : -100.0f;
  engine::Ref<DominoFish> self(this);
  engine::tween::LocalMoveX(transform(), transform().localPosition().x + dx, 1).OnComplete([self] {
    if (!self) return;
    if (self->_animator) {
      self->_animator->speed = 1;
      self->_animator->Play("ClownFishEyeBlink");
    }
    self->OffEdge(self->isOnLeft ? 1 : -1);
  });
}

void FaceBookManager::Awake() {
  if (!Instance) Instance = this;
}

void FaceBookManager::Start() { StartUp(); }

void FaceBookManager::OnApplicationPause(bool paused) {
  // Coming back from a pause repeats the start-up, so everything in StartUp must bear being run
  // many times.
  if (!paused) StartUp();
}

void FaceBookManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void FaceBookManager::StartUp() {
  auto& social = engine::Services::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    // The callback captures nothing and touches only the service and a static flag, so it does not
    // depend on this component still existing when it runs.
    social.Initialize([] {
      auto& s = engine::Services::Social();
      s.ActivateApp();
      isFacebookAnalyticsReady = s.IsInitialized();
    });
  }
  // The key's presence marks a known user, so the time is written on the first run and later
  // starts leave it alone.
  if (!engine::Preferences::HasKey(INSTALL_TIME_KEY)) {
    engine::Log::Info("new user detected");
    engine::Preferences::SetString(INSTALL_TIME_KEY, engine::FormatUtc(engine::Time::UtcNow()));
  }
}

}  // namespace Domino
