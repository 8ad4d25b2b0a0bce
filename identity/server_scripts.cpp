/*
 * Answers the local backend's named script calls out of the calling player's own records. A script
 * reads its arguments, loads a statistic or a JSON array through the context, changes it and
 * writes the whole value back. A request it rejects goes to Fail and answers null before anything
 * is written. Required arguments are read with at(), which throws when the field is missing. The
 * default game pool is shared between calls and is guarded by a mutex.
 */
#include "identity/server_scripts.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>

#include "engine/core/format.h"
#include "engine/core/time.h"
#include "identity/player_login_script.h"
#include "identity/startup_data.h"

namespace IdentityAndSocial {

namespace {

std::mutex g_poolMutex;
std::function<nlohmann::json()> g_defaultPool;

// Returns the first match as a pointer into the list, so the list must outlive the result and stay
// unchanged while it is used. Entries that are not objects are skipped.
const nlohmann::json* FindEntry(const nlohmann::json& list, const char* field, const std::string& value) {
  for (const auto& entry : list)
    if (entry.is_object() && entry.value(field, std::string()) == value) return &entry;
  return nullptr;
}

// Turns a decimal id into a number and answers 0 for anything else: "12" goes 1, then 12, while
// "full" stops at its first letter. An empty id also gives 0.
int IdNumber(const std::string& id) {
  int value = 0;
  for (char c : id) {
    // The size is tested before the multiplication, so the largest result is 100000000 * 10 + 9 =
    // 1000000009, which still fits an int.
    if (c < '0' || c > '9' || value > 100000000) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

nlohmann::json StoredArray(engine::ScriptContext& context, const std::string& key) {
  const auto text = context.UserData(key);
  if (!text) return nlohmann::json::array();
  // With exceptions turned off, damaged text parses to a discarded value. That is not an array, so
  // it takes the same way out as a stored object or number.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  return parsed.is_array() ? parsed : nlohmann::json::array();
}

void SetDefaultGamePool(std::function<nlohmann::json()> pool) {
  std::lock_guard lock(g_poolMutex);
  g_defaultPool = std::move(pool);
}

nlohmann::json GamePoolOf(engine::ScriptContext& context) {
  // A stored pool wins even when it is damaged. It then reads as an empty array, and every game is
  // refused rather than the default pool being used.
  if (context.UserData("GamePool")) return StoredArray(context, "GamePool");
  std::function<nlohmann::json()> pool;
  {
    // Only the copy is made under the lock. The pool function runs after it is released, so it may
    // take its time or call SetDefaultGamePool without a deadlock.
    std::lock_guard lock(g_poolMutex);
    pool = g_defaultPool;
  }
  nlohmann::json list = pool ? pool() : nlohmann::json::array();
  return list.is_array() ? list : nlohmann::json::array();
}

// {GameId, Status}: counts a win, loss or draw in the player's statistic of that game and
// answers the whole record.
nlohmann::json UpdateGameResultScript(engine::ScriptContext& context, const nlohmann::json& args) {
  const std::string gameId = args.at("GameId").get<std::string>();
  const int status = args.at("Status").get<int>();
  const nlohmann::json pool = GamePoolOf(context);
  // Points into the local pool, which therefore has to stay alive until the name is read below.
  const nlohmann::json* config = FindEntry(pool, "GameId", gameId);
  if (!config) {
    context.Fail(engine::Format("Game {0} is not in the game pool", gameId));
    return nullptr;
  }
  if (status < 0 || status > 2) {
    context.Fail(engine::Format("Unknown game result {0}", status));
    return nullptr;
  }
  const std::string name = config->value("GameName", std::string());
  nlohmann::json stats = StoredArray(context, "GameStats");
  GameStat stat;
  stat.GameName = name;
  stat.GameId = IdNumber(gameId);
  // The record is matched by game name, not by id, and the last match wins. The pointer leads into
  // stats, so push_back may run only when it is null.
  nlohmann::json* stored = nullptr;
  for (auto& entry : stats)
    if (entry.is_object() && entry.value("GameName", std::string()) == name) stored = &entry;
  if (stored) engine::FromJsonValue(*stored, stat);
  if (status == 0) ++stat.WinCount;
  if (status == 1) ++stat.LoseCount;
  if (status == 2) ++stat.DrawCount;
  const nlohmann::json record = engine::ToJsonValue(stat);
  if (stored) {
    *stored = record;
  } else {
    stats.push_back(record);
  }
  context.SetUserData("GameStats", stats.dump());
  return record;
}

// Stamps the player's last spin with the server's clock.
nlohmann::json SetSpinTimeScript(engine::ScriptContext& context, const nlohmann::json&) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
  context.SetUserData("SpinTime", std::to_string(seconds));
  return {{"SpinTime", seconds}};
}

// {CountHand}: keeps the highest hand count the player reached.
nlohmann::json HandCountScript(engine::ScriptContext& context, const nlohmann::json& args) {
  const int count = args.at("CountHand").get<int>();
  // A missing statistic counts as 0. With 9 stored and 7 sent, 9 stays stored and the answer
  // carries both numbers.
  const int best = std::max(count, context.Statistic("HandCount").value_or(0));
  context.SetStatistic("HandCount", best);
  return {{"CountHand", count}, {"HandCount", best}};
}

// {CatalogVersion, ItemId, Price, VirtualCurrency}: pays the price and adds the item to the
// player's inventory; a price the balance cannot pay buys nothing.
nlohmann::json BuyItemFromShopScript(engine::ScriptContext& context, const nlohmann::json& args) {
  const std::string item = args.at("ItemId").get<std::string>();
  const int price = args.at("Price").get<int>();
  const std::string currency = args.value("VirtualCurrency", std::string("GD"));
  if (item.empty() || price < 0) {
    context.Fail("Invalid purchase");
    return nullptr;
  }
  // A price equal to the balance passes. From 100, a price of 60 leaves 40, and a second 60 is
  // refused with the balance untouched.
  if (context.Currency(currency) < price) {
    context.Fail(engine::Format("Not enough {0} for {1}", currency, item));
    return nullptr;
  }
  context.AddCurrency(currency, -price);
  nlohmann::json inventory = StoredArray(context, "Inventory");
  // Buying the same item twice adds two entries.
  inventory.push_back({{"ItemId", item}, {"CatalogVersion", args.value("CatalogVersion", std::string("1"))}});
  context.SetUserData("Inventory", inventory.dump());
  return {{"ItemId", item}, {"Balance", context.Currency(currency)}};
}

// {value}: the player's value on the default coin leaderboard.
nlohmann::json SendLeaderboardScript(engine::ScriptContext& context, const nlohmann::json& args) {
  const int value = args.at("value").get<int>();
  // The value is passed on as sent, without the maximum that the hand count takes.
  context.SetStatistic("TotalCurrencyBased_Global", value);
  return {{"value", value}};
}

// Calling this again puts these scripts back after a test has replaced one of them.
void RegisterServerScripts() {
  RegisterPlayerLoginScript();
  engine::LocalBackend::RegisterScript("UpdateGameResult", UpdateGameResultScript);
  engine::LocalBackend::RegisterScript("SetSpinTime", SetSpinTimeScript);
  engine::LocalBackend::RegisterScript("HandCount", HandCountScript);
  engine::LocalBackend::RegisterScript("BuyItemFromShop", BuyItemFromShopScript);
  engine::LocalBackend::RegisterScript("SendLeaderboard", SendLeaderboardScript);
}

}  // namespace IdentityAndSocial
