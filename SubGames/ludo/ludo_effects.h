#pragma once
// A development aid: the K key bursts the reach particle; the win animation has no caller.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "hub/matchmaking/ui_particles.h"

namespace Ludo {

class LudoEffects : public engine::Component {
 public:
  static inline LudoEffects* instance = nullptr;
  engine::Ref<QuorKit::UI::UiParticles> GutiReachParticle;
  engine::Ref<engine::GameObject> WinAnimation;

  void PlayGutiReachParticle();
  void PlayWinAnimation();

  void Awake() override { instance = this; }
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Ludo
