/*
 * Drops a set number of coins over a set time and raises a stack as they land. Run works out how
 * many should have left by now and calls DropOne for each one due; the tween started there moves a
 * pooled coin and, on landing, shows the next stack coin. ResetAllStackCoins must run first if the
 * stack is to grow from empty again.
 */
#include "hub/matchmaking/matching_coin_anim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween.h"

namespace QuorKit::UI {

using namespace engine;

void MatchingCoinAnim::Awake() { KeepFirstInstance(Instance, *this); }
void MatchingCoinAnim::OnDestroy() { ReleaseInstance(Instance, *this); }

void MatchingCoinAnim::Update() {
  if (Input::GetKey(Key::Escape)) isBackButtonLock = false;
}

void MatchingCoinAnim::ResetAllStackCoins() {
  for (auto& coin : Coins)
    if (coin) coin->gameObject().SetActive(false);
  nextStack_ = 0;
}

void MatchingCoinAnim::StartAnim(std::function<void()> finish) { StartRoutine(Run(std::move(finish))); }

Routine MatchingCoinAnim::Run(std::function<void()> finish) {
  float elapsed = 0;
  int dropped = 0;
  while (dropped < m_CoinToDrop) {
    co_await NextFrame{};
    elapsed += Time::deltaTime;
    // Coins due so far: with 30 coins over 5 seconds, 1 second gives 6. The loop below catches up
    // when one long frame makes several due, and a time of zero drops them all at once.
    const float count = m_AnimTimeSec > 0 ? m_CoinToDrop * Mathf::Clamp01(elapsed / m_AnimTimeSec) : m_CoinToDrop;
    const int rounded = static_cast<int>(std::lround(count));
    while (dropped < rounded) {
      ++dropped;
      DropOne();
    }
  }
  // Called when the last coin has left, not landed; its tween can run up to 1.5 seconds more.
  if (finish) finish();
}

void MatchingCoinAnim::DropOne() {
  if (m_AllCoins.empty() || !m_LeftFrom || !m_RightFrom || !m_CenterOfLeftRight) return;
  Transform* coin = m_AllCoins[static_cast<size_t>(nextPool_) % m_AllCoins.size()].get();
  nextPool_ = (nextPool_ + 1) % static_cast<int>(m_AllCoins.size());
  if (!coin) return;
  const Vector3 from = (Random::Range(0, 2) == 0 ? m_LeftFrom : m_RightFrom)->position();
  Transform* stack = Coins.empty() ? nullptr : Coins[static_cast<size_t>(nextStack_) % Coins.size()].get();
  const Vector3 centre = m_CenterOfLeftRight->position();
  const float landY = stack ? stack->position().y : centre.y;
  static constexpr float kDurations[] = {0.1f, 0.5f, 0.9f, 1.2f, 1.5f};
  const float duration = kDurations[Random::Range(0, 5)];
  const float sideways = static_cast<float>(SidewaysFactor(Random::Range(40, 80)));
  coin->SetPosition(from);
  coin->gameObject().SetActive(true);
  Ref<Transform> c(coin);
  Ref<MatchingCoinAnim> self(this);
  Tween::Value(0.0f, 1.0f, duration, [c, from, centre, landY, sideways](float p) {
    if (!c) return;
    // A factor of 2 (n from 40 to 50) brings the coin to the centre at half its time, after which
    // it falls straight; a factor of 1 moves it sideways all the way.
    const float x = Mathf::Lerp(from.x, centre.x, std::min(1.0f, p * sideways));
    c->SetPosition(Vector3(x, Mathf::Lerp(from.y, landY, p), from.z));
  })
      .SetTarget(*coin)
      .OnComplete([c, self] {
        if (c) c->gameObject().SetActive(false);
        if (!self || self->Coins.empty()) return;
        auto& next = self->Coins[static_cast<size_t>(self->nextStack_) % self->Coins.size()];
        if (next) next->gameObject().SetActive(true);
        // Stops at the last stack coin, so later landings leave the full stack as it is.
        self->nextStack_ = std::min(self->nextStack_ + 1, static_cast<int>(self->Coins.size()) - 1);
      });
}

}  // namespace QuorKit::UI
