/*
 * Reads and changes currency balances through the backend. The read fetches the balances in one
 * request and hands coins and XP to separate callbacks, while add and subtract pass on the balance
 * from the backend's answer. No call tests the login first, so errors come from the backend
 * itself.
 */
#include "hub/backend/playfab_virtual_currency.h"

#include "engine/core/log.h"
#include "engine/sdk/services.h"

namespace PlayFabKit {

void PlayfabVirtualCurrency::GetAllVirtualCurrency(std::function<void(int)> OnCoinUpdate, std::function<void(int)> OnXpUpdate,
                                                   ErrorCallback onFailed) {
  engine::Services::Backend().GetVirtualCurrencies(
      [OnCoinUpdate = std::move(OnCoinUpdate), OnXpUpdate = std::move(OnXpUpdate)](const CurrencyBalances& balances) {
        // A currency missing from the answer runs no callback at all; it is not reported as 0, so
        // a caller keeps the value it had.
        if (auto it = balances.find(kCoinCurrency); it != balances.end() && OnCoinUpdate) OnCoinUpdate(it->second);
        if (auto it = balances.find(kXpCurrency); it != balances.end() && OnXpUpdate) OnXpUpdate(it->second);
      },
      [onFailed = std::move(onFailed)](const Error& error) {
        // The caller hears of the error first, then it is logged, with or without a callback.
        if (onFailed) onFailed(error);
        engine::Log::Error(error.message);
      });
}

void PlayfabVirtualCurrency::AddVirtualCurrency(const std::string& virtualCurrency, int amount, std::function<void(int)> OnSuccess,
                                                ErrorCallback OnError) {
  engine::Services::Backend().AddVirtualCurrency(
      virtualCurrency, amount,
      [OnSuccess = std::move(OnSuccess)](int balance) {
        engine::Log::Info("Virtual Currency Added");
        if (OnSuccess) OnSuccess(balance);
      },
      [OnError = std::move(OnError)](const Error& error) {
        // Unlike the read above, a failed change is not logged here, so without a callback it
        // leaves no trace from this wrapper.
        if (OnError) OnError(error);
      });
}

void PlayfabVirtualCurrency::SubstractVirtualCurrency(const std::string& virtualCurrency, int amount,
                                                      std::function<void(int)> OnSuccess, ErrorCallback OnError) {
  engine::Services::Backend().SubtractVirtualCurrency(
      virtualCurrency, amount,
      [OnSuccess = std::move(OnSuccess)](int balance) {
        engine::Log::Info("Virtual Currency Substracted");
        if (OnSuccess) OnSuccess(balance);
      },
      [OnError = std::move(OnError)](const Error& error) {
        if (OnError) OnError(error);
      });
}

}  // namespace PlayFabKit
