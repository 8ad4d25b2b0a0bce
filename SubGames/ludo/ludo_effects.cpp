/*
 * Plays a particle burst when K is pressed, and on request switches on a win object.
 */
#include "SubGames/ludo/ludo_effects.h"

#include "engine/core/single_instance.h"
#include "engine/input/input.h"

namespace Ludo {

void LudoEffects::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void LudoEffects::PlayGutiReachParticle() {
  if (!GutiReachParticle) return;
  auto& go = GutiReachParticle->gameObject();
  if (!go.activeSelf()) go.SetActive(true);
  // Clearing first drops particles still alive from an earlier burst, so a repeated press starts
  // afresh.
  GutiReachParticle->Clear();
  GutiReachParticle->Play();
}

void LudoEffects::PlayWinAnimation() {
  if (WinAnimation) WinAnimation->SetActive(true);
}

void LudoEffects::Update() {
  if (engine::Input::GetKeyDown(engine::Key::K)) PlayGutiReachParticle();
}

}  // namespace Ludo
