#pragma once
// The aquarium behind the table: bubble emitters whose rates change every few seconds and a
// clown fish that swims from side to side, blinks, opens its jaw with bubbles and darts away
// when tapped; and the scene's social start-up, which also records the first run's time.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "hub/matchmaking/ui_particles.h"

namespace Domino {

// A particle emitter with a rate over time, over the UI's particles.
class BubbleEmitter : public engine::Component {
 public:
  engine::Ref<QuorKit::UI::UiParticles> particles;
  float rateOverTime = 2;  // bubbles a second
  bool isPlaying = true;
  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }
  void Update() override;

 private:
  float carry_ = 0;
};

class DominoAquaBg : public engine::Component {
 public:
  std::vector<engine::Ref<BubbleEmitter>> _bubbles;
  void Start() override;
  // Every emitter's rate a random value in [0, n], n a random whole number in [1, 8).
  void ChangeRates();
};

class DominoFish : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<BubbleEmitter> _bubble;
  engine::Ref<engine::Button> fishBtn;
  bool isOnLeft = true;
  float xVal = 420;   // just beyond this x the fish is off the screen, on either side
  float yVal = 380;   // vertical swimming range
  int time = 20;      // the longest crossing in seconds
  float xRange = 260; // horizontal range of a mid-screen target
  engine::Vector3 scale = {1, 1, 1};  // natural scale (facing left); a negative x mirrors it
  bool tapped = false;
  int cnt = 0;

  float RandomY() const;
  float RandomX() const;
  float RandomTime() const;
  float Tilt(engine::Vector2 target) const;

  void Start() override;
  void OnDestroy() override;
  void SwimRight();
  void SwimLeft();
  void Jaw(float probability);
  void OnFishTapped();

 private:
  void Count();
  void SwimTo(int side);
  void OffEdge(int side);
  void StopTweens();
  engine::Vector2 LocalPosition() const;
};

class FaceBookManager : public engine::Component {
 public:
  static inline FaceBookManager* Instance = nullptr;
  static inline bool isFacebookAnalyticsReady = false;
  std::string INSTALL_TIME_KEY = "app_install_time";

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void StartUp();
};

}  // namespace Domino
