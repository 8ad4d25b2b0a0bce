#pragma once

#include <functional>
#include <string>

#include "hub/backend/playfab_types.h"

namespace PlayFabKit {

// The player's inventory and the shop. Logged in only.
class PlayfabInventoryAndShop {
 public:
  static void GetAllInventoryItem(std::function<void(const InventoryResult&)> inventoryAction, ErrorCallback failedAction = nullptr);
  static void GetStoreItems(std::function<void(const StoreItemsResult&)> inventoryAction, ErrorCallback failedAction = nullptr,
                            const std::string& storeId = "myStore");
  // The price comes from the app: the purchase script must check it on the server before
  // anything calls this.
  static void BuyItemFromShop(const std::string& itemId, int price, std::function<void()> actionAfterBuy = nullptr,
                              const std::string& virtualCurrency = kCoinCurrency, const std::string& catalogVersion = "1");
};

}  // namespace PlayFabKit
