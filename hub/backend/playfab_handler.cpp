/*
 * Connects the backend's virtual currencies with the app. UpdateAllVirtualCurrency fetches the
 * balances and passes them to the two delegates; while the component is enabled, the coin delegate
 * writes into CoinSystemHandler. CoinEngine goes the other way and changes the backend's balance.
 */
#include "hub/backend/playfab_handler.h"

#include <climits>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "hub/backend/playfab_virtual_currency.h"
#include "hub/coins/coin_database.h"

namespace PlayFabKit {

void PlayfabHandler::Awake() {
  if (instance_ && instance_ != this) {
    engine::Destroy(*this);
    return;
  }
  instance_ = this;
}

void PlayfabHandler::OnEnable() {
  // A copy turned away in Awake must not subscribe.
  if (instance_ != this) return;
  coinHandler_ = OnCoinUpdate.Add(&CoinSystemHandler::SetCoin);
}

void PlayfabHandler::OnDisable() {
  OnCoinUpdate.Remove(coinHandler_);
  coinHandler_ = 0;
}

void PlayfabHandler::OnDestroy() { engine::ReleaseInstance(instance_, *this); }

void PlayfabHandler::UpdateAllVirtualCurrency() {
  if (!IsLoggedIn() || !IsReachable()) return;
  // The answer may arrive after this component is destroyed, so the callbacks hold a checked
  // reference instead of this.
  engine::Ref<PlayfabHandler> self(this);
  PlayfabVirtualCurrency::GetAllVirtualCurrency(
      [self](int coins) {
        if (self) self->OnCoinUpdate(coins);
      },
      [self](int xp) {
        if (self) self->OnXpUpdate(xp);
      });
}

void PlayfabHandler::CoinEngine(int coinAmount) {
  if (!IsLoggedIn()) {
    engine::Log::Error("PlayFab is not logged in");
    return;
  }
  if (!IsReachable()) return;
  if (coinAmount < 0) {
    // Negating INT_MIN would overflow, so it is capped at INT_MAX; -5 simply becomes 5.
    const int amount = coinAmount == INT_MIN ? INT_MAX : -coinAmount;
    PlayfabVirtualCurrency::SubstractVirtualCurrency(kCoinCurrency, amount);
  } else {
    PlayfabVirtualCurrency::AddVirtualCurrency(kCoinCurrency, coinAmount);
  }
}

}  // namespace PlayFabKit
