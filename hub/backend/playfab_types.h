#pragma once
// What the backend wrappers hand to their callers: the backend service's own answers, and the
// few records of ours that sit beside them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/backend.h"

namespace PlayFabKit {

using Error = engine::BackendError;
using ErrorCallback = std::function<void(const Error&)>;
using UserDataResult = engine::GameBackend::StringMap;
using CurrencyBalances = engine::GameBackend::IntMap;
using LeaderboardResult = engine::GameBackend::Entries;
using ScriptResult = nlohmann::json;

// Virtual currency codes of the backend.
inline constexpr const char* kCoinCurrency = "GD";
inline constexpr const char* kXpCurrency = "XP";
inline constexpr const char* kLikeCurrency = "LS";
inline constexpr const char* kHandCurrency = "HD";

// The inventory read: our backend keeps no items, only the currency balances.
struct InventoryResult {
  CurrencyBalances VirtualCurrency;
};

struct StoreItem {
  std::string ItemId;
  std::map<std::string, int> VirtualCurrencyPrices;
};
struct StoreItemsResult {
  std::string StoreId;
  std::vector<StoreItem> Store;
};

struct FriendsListResult {
  std::vector<engine::PlayerProfile> Friends;
};

// A friend as the lobby would list one.
struct PlayfabFnd {
  std::string PlayfabID;
  std::string DisplayName;
  std::string AvatarUrl;
  int AvatarIndex = 0;
  int CoinAmount = 0;
  int CountryCode = 0;

  PlayfabFnd(std::string playfabID, std::string displayName, std::string avatarUrl, int avatarIndex, int coinAmount,
             int countryCode)
      : PlayfabID(std::move(playfabID)),
        DisplayName(std::move(displayName)),
        AvatarUrl(std::move(avatarUrl)),
        AvatarIndex(avatarIndex),
        CoinAmount(coinAmount),
        CountryCode(countryCode) {}
};

// The error with the call it came from, for error lines.
std::string GenerateErrorReport(const Error& error);

// The backend service and the device facts the guarded wrappers test.
bool IsLoggedIn();
bool IsReachable();

// Answers `failed` on a later frame for a request our backend service does not offer, so the
// caller sees the same road as any other backend error.
void AnswerUnsupported(const char* call, ErrorCallback failed);

}  // namespace PlayFabKit
