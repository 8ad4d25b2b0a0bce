/*
 * Shows the sign-up reward panel and pays its coins. GiveFbReward decides whether the panel
 * appears, asking the backend for a logged-in player and the device's preferences otherwise. The
 * collect button leads to CollectReward, which changes the coin balance, and PlayCollection
 * animates the coins and closes the panel. The panel object is held by SpinWheelSystem, so showing
 * and hiding go through that instance. GetDailyRewardCoin is a separate check on the calendar day.
 */
#include "hub/rewards/reward_system.h"

#include <ctime>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "engine/tween/ui_tweens.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/rewards/spin_wheel_system.h"
#include "hub/rewards/transfer_data.h"
#include "identity/authentication_manager.h"

namespace QuorKit::UI {

using namespace engine;

void RewardSystem::Awake() { instance = this; }

void RewardSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RewardSystem::ShowPanel() {
  // PlayCollection fades the coin out and CollectReward disables the button, so both are reset
  // before the panel shows again.
  if (m_CoinImage) m_CoinImage->SetColor(m_CoinImage->color().WithAlpha(1));
  if (m_CollectRewardButton) m_CollectRewardButton->SetInteractable(true);
  if (SpinWheelSystem::instance) SpinWheelSystem::instance->ShowRewardPanel();
}

void RewardSystem::GiveFbReward() {
  // Without a backend login the request cannot be made; the device's own marker decides.
  if (!Services::Backend().IsLoggedIn()) {
    if (!Preferences::HasKey(kSignUpCoinsPaidKey)) ShowPanel();
    return;
  }
  // The lobby asks every 0.4 s; one question at a time is enough.
  if (checking_) return;
  // Both callbacks clear this flag; a path that left it set would block later questions.
  checking_ = true;
  Ref<RewardSystem> self(this);
  PlayFabKit::PlayfabPlayerProfile::GetPlayerData(
      {kRewardGivenKey},
      [self](const PlayFabKit::UserDataResult& result) {
        if (!self) return;
        self->checking_ = false;
        // The key's presence alone counts, whatever its value.
        if (result.count(kRewardGivenKey)) return;
        self->ShowPanel();
        PlayFabKit::PlayfabPlayerProfile::SetPlayerData({{kRewardGivenKey, "1"}});
      },
      [self](const PlayFabKit::Error&) {
        if (self) self->checking_ = false;
      });
}

void RewardSystem::CollectReward() {
  if (m_CollectRewardButton) m_CollectRewardButton->SetInteractable(false);
  if (!Preferences::HasKey(kSignUpCoinsPaidKey)) {
    const int bonus = CoinDatabase::Instance().GetData(CoinDatabase::Instance().KeyCoin_LoginBonus);
    // The marker is written before the coins are added; once it exists, another collect plays the
    // animation without paying.
    Preferences::SetInt(kSignUpCoinsPaidKey, bonus);
    CollectReward(bonus);
  }
  PlayCollection();
}

void RewardSystem::CollectReward(int bonus) {
  if (m_CollectRewardButton) m_CollectRewardButton->SetInteractable(false);
  CoinSystemHandler::ChangeCoin(bonus);
  PlayCollection();
}

void RewardSystem::PlayCollection() {
  if (m_CoinImage) tween::Fade(*m_CoinImage, 0, 0.8f);
  Ref<RewardSystem> self(this);
  auto done = [self] {
    if (self && self->m_CollectRewardButton) self->m_CollectRewardButton->SetInteractable(true);
    TransferData::ShowBalance();
    if (SpinWheelSystem::instance) SpinWheelSystem::instance->HideRewardPanel();
  };
  if (auto* target = dynamic_cast<RectTransform*>(headerCoin)) TransferData::AimAt(*target);
  if (auto* vfx = CoinVFX::Instance) {
    vfx->SpawnCoin(m_CoinImage ? &m_CoinImage->transform() : nullptr, headerCoin, done);
  } else {
    // Without the burst effect the panel still closes once the coin has faded.
    Tween::DelayedCall(0.8f, done);
  }
}

void RewardSystem::ConfirmDailyReward() { ShowPanel(); }

bool RewardSystem::GetDailyRewardCoin() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Time::UtcNow());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The stored value is the UTC day of the month, 1 to 31, so the default -1 matches no day and
  // the first call succeeds.
  if (Preferences::GetInt(TimeKey, -1) == utc.tm_mday) return false;
  Preferences::SetInt(TimeKey, utc.tm_mday);
  return true;
}


}  // namespace QuorKit::UI
