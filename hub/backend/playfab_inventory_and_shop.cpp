/*
 * Forwards inventory and shop requests to the backend service and its answers to the caller's
 * callbacks. Without a login each request ends silently: neither the success nor the failure
 * callback runs.
 */
#include "hub/backend/playfab_inventory_and_shop.h"

#include "engine/core/log.h"
#include "engine/sdk/services.h"

namespace PlayFabKit {

void PlayfabInventoryAndShop::GetAllInventoryItem(std::function<void(const InventoryResult&)> inventoryAction,
                                                  ErrorCallback failedAction) {
  if (!IsLoggedIn()) return;
  engine::Services::Backend().GetVirtualCurrencies(
      [inventoryAction = std::move(inventoryAction)](const CurrencyBalances& balances) {
        // The result is built from the currency balances alone. Callbacks may be null.
        if (inventoryAction) inventoryAction(InventoryResult{balances});
      },
      [failedAction = std::move(failedAction)](const Error& error) {
        if (failedAction) failedAction(error);
      });
}

void PlayfabInventoryAndShop::GetStoreItems(std::function<void(const StoreItemsResult&)>, ErrorCallback failedAction,
                                            const std::string&) {
  if (!IsLoggedIn()) return;
  // A logged-in caller gets the unsupported answer through failedAction; the success callback is
  // not used.
  AnswerUnsupported("GetStoreItems", std::move(failedAction));
}

void PlayfabInventoryAndShop::BuyItemFromShop(const std::string& itemId, int price, std::function<void()> actionAfterBuy,
                                              const std::string& virtualCurrency, const std::string& catalogVersion) {
  if (itemId.empty()) {
    engine::Log::Info("itemId missing");
    return;
  }
  if (!IsLoggedIn()) return;
  // The keys are the argument names handed to the script, so they must change together with it.
  const nlohmann::json args = {
      {"CatalogVersion", catalogVersion}, {"ItemId", itemId}, {"Price", price}, {"VirtualCurrency", virtualCurrency}};
  engine::Services::Backend().ExecuteScript(
      "BuyItemFromShop", args,
      [actionAfterBuy = std::move(actionAfterBuy)](const ScriptResult&) {
        // Runs once the script call succeeds. On failure the error is only logged and the caller
        // is not told.
        if (actionAfterBuy) actionAfterBuy();
        engine::Log::Info(" Buying Item Done");
      },
      [](const Error& error) { engine::Log::Error(error.message); });
}

}  // namespace PlayFabKit
