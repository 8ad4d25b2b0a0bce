#pragma once

#include <functional>
#include <string>

#include "hub/backend/playfab_types.h"

namespace PlayFabKit {

// The backend's currency balances. Changing a balance from the app trusts the app: these must
// gain a server-side check before anything calls them.
class PlayfabVirtualCurrency {
 public:
  static void GetAllVirtualCurrency(std::function<void(int)> OnCoinUpdate = nullptr, std::function<void(int)> OnXpUpdate = nullptr,
                                    ErrorCallback onFailed = nullptr);
  // Both answer the new balance.
  static void AddVirtualCurrency(const std::string& virtualCurrency, int amount, std::function<void(int)> OnSuccess = nullptr,
                                 ErrorCallback OnError = nullptr);
  static void SubstractVirtualCurrency(const std::string& virtualCurrency, int amount, std::function<void(int)> OnSuccess = nullptr,
                                       ErrorCallback OnError = nullptr);
};

}  // namespace PlayFabKit
