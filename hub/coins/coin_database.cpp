/*
 * Keeps the coin amounts and stakes in memory, and the player's balance in the preference store
 * behind a one-value cache. Reads go through CurrentCoin, which loads the store once and falls
 * back to the table's starting amount. Writes clamp at zero, then update the cache and the store
 * in that order. Changes made through SetData or SetGameMode stay in the singleton and are not
 * written to preferences.
 */
#include "hub/coins/coin_database.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "hub/toast/toast_notification.h"

CoinDatabase& CoinDatabase::Instance() {
  static CoinDatabase instance;
  return instance;
}

CoinDatabase::CoinDatabase() {
  _coinData = {{KeyCoin_PlayerDefault, 2000},
               {KeyCoin_DailyBonus, 2000},
               {KeyCoin_RewardAdBonus, 250},
               {KeyCoin_MatchCost, 200},
               {KeyCoin_LoginBonus, 3000}};
  _gameModes = {{KeyGameMode_Stage1_key, std::make_shared<GameMode>(GameMode{200, 400})},
                {KeyGameMode_Stage2_key, std::make_shared<GameMode>(GameMode{500, 1000})},
                {KeyGameMode_Stage3_key, std::make_shared<GameMode>(GameMode{1800, 3500})},
                {KeyGameMode_Stage4_key, std::make_shared<GameMode>(GameMode{2600, 5000})},
                {KeyGameMode_Stage5_key, std::make_shared<GameMode>(GameMode{5500, 10000})}};
}

int CoinDatabase::GetData(const std::string& key) const {
  auto it = _coinData.find(key);
  if (it == _coinData.end()) {
    engine::Log::Error("The given key '" + key + "' was not present in the dictionary.");
    return 0;
  }
  return it->second;
}

void CoinDatabase::SetData(const std::string& key, int value) { _coinData[key] = value; }

std::shared_ptr<GameMode> CoinDatabase::GetGameMode(const std::string& key) const {
  for (const auto& [k, mode] : _gameModes)
    if (k == key) return mode;
  engine::Log::Error("The given key '" + key + "' was not present in the dictionary.");
  return nullptr;
}

void CoinDatabase::SetGameMode(const std::string& key, std::shared_ptr<GameMode> value) {
  for (auto& [k, mode] : _gameModes) {
    if (k == key) {
      mode = std::move(value);
      return;
    }
  }
  _gameModes.emplace_back(key, std::move(value));
}

std::shared_ptr<GameMode> CoinDatabase::GetCurrentGameMode(int PlayerDefaultCoins) const {
  // Walking from the back finds the dearest affordable stake only while fees rise in table order.
  // With 2000 coins, 5500 and 2600 are too dear and Stage3 at 1800 is returned; with 199 nothing
  // matches.
  for (auto it = _gameModes.rbegin(); it != _gameModes.rend(); ++it)
    if (it->second && it->second->EntryFee <= PlayerDefaultCoins) return it->second;
  return nullptr;
}

// A negative _currentCoin means nothing is loaded, so the shutdown hook is registered only on the
// first fill after a reset. Clamping to zero keeps a real balance from being mistaken for that
// mark.
void CoinSystemHandler::Cache(int value) {
  // The cache belongs to this run's preference store.
  if (_currentCoin < 0 && engine::Runtime::Exists()) engine::Runtime::Get().AtShutdown(&CoinSystemHandler::ResetCache);
  _currentCoin = std::max(value, 0);
}

int CoinSystemHandler::CurrentCoin() {
  if (_currentCoin < 0)
    Cache(engine::Preferences::GetInt(coinSysKey, CoinDatabase::Instance().GetData("playerDefault")));
  return _currentCoin;
}

void CoinSystemHandler::SetCurrentCoin(int value) {
  Cache(value);
  // Stores the clamped cache, not the argument, so SetCurrentCoin(-50) saves 0.
  engine::Preferences::SetInt(coinSysKey, _currentCoin);
}

void CoinSystemHandler::ChangeCoin(int amountOfCoin) {
  const int before = CurrentCoin();
  // Summed in 64 bits and clamped, so a prize on a large balance saturates instead of wrapping.
  const int64_t sum = static_cast<int64_t>(before) + amountOfCoin;
  SetCurrentCoin(static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
  if (engine::Build::IsDevelopment()) {
    const int now = CurrentCoin();
    // Diff is the change that took effect: spending 250 from a balance of 100 reports -100.
    const std::string text = engine::Format("Check this out! Was: {0}, Now: {1}, Diff: {2}", before, now, now - before);
    QuorKit::Utility::ToastNotification::Post(text, true, 5);
  }
}
