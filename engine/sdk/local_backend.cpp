/*
 * Answers the calls of a game backend (accounts, user data, currencies, statistics, leaderboards
 * and scripts) from one SQLite database. Most calls hand Answer a piece of work, which runs on the
 * Store after a delay and returns an error text or nothing; its result sits in a shared object
 * that the success callback then passes on. LoginWithSocialToken has to succeed first, because it
 * sets the player id in the Store that the other delayed calls require and work on. Scripts live
 * in a table shared by the whole process and run inside a transaction.
 */
#include "engine/sdk/local_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <mutex>
#include <random>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/delay.h"
#include "engine/platform/data_folder.h"
#include "engine/sdk/local_social.h"
#include "engine/sdk/sqlite_statement.h"

namespace engine {

namespace {

// Largest page a leaderboard call returns; bigger requests are cut down to it.
constexpr int kMaxResults = 100;

// Runs at each open, so the statements must be harmless on a database that already has the tables.
// The two-column primary keys are what the ON CONFLICT clauses in Store refer to: changing a key
// means changing its upsert. The UNIQUE social_id keeps one account per social login.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY, social_id TEXT UNIQUE NOT NULL,
    display_name TEXT NOT NULL DEFAULT '', avatar_url TEXT NOT NULL DEFAULT '');
  CREATE TABLE IF NOT EXISTS user_data (
    player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, key));
  CREATE TABLE IF NOT EXISTS currencies (
    player_id TEXT NOT NULL, code TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (player_id, code));
  CREATE TABLE IF NOT EXISTS statistics (
    player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (player_id, name));
  CREATE INDEX IF NOT EXISTS statistics_by_value ON statistics (name, value);
  CREATE TABLE IF NOT EXISTS friends (
    player_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (player_id, friend_id));
)";

// Guards g_scripts, which belongs to no backend object: a script can be registered before a
// backend exists and serves all of them.
std::mutex g_scriptsMutex;
std::map<std::string, BackendScript> g_scripts;

std::string RandomHex(int bytes) { return Random::EntropyHex(bytes, true); }

// Counts characters as code points by skipping UTF-8 continuation bytes, whose top two bits are
// 10. The letter é is 0xC3 0xA9; 0xA9 & 0xC0 is 0x80, so it counts once. A letter followed by a
// separate combining accent counts as two.
int Utf8Length(std::string_view s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

sqlite3* OpenDatabase(const std::filesystem::path& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and it still has to be closed.
    // Closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  // This is also the first real read of the file: SQLite opens lazily, so a file that is not a
  // database tends to be found out here and not at the open above.
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

// The connection together with the session. The session is kept in memory alone, so each run
// starts logged out. Methods without an id parameter work on playerId, except the board ones,
// which cover all players.
struct LocalBackend::Store {
  sqlite3* db = nullptr;
  std::string playerId;
  std::string sessionTicket;

  // sqlite3_close refuses while prepared statements are left, so a Statement must not outlive the
  // Store it was made from.
  ~Store() { sqlite3_close(db); }

  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  std::optional<std::string> UserData(const std::string& key) {
    Statement s(db, "SELECT value FROM user_data WHERE player_id = ? AND key = ?");
    s.Bind(1, playerId).Bind(2, key);
    if (s.Next()) return s.Text(0);
    return std::nullopt;
  }
  // Inserts or overwrites in one statement; excluded is the row that could not be inserted.
  // SetCurrency and SetStatistic work the same way.
  bool SetUserData(const std::string& key, const std::string& value) {
    return Statement(db, "INSERT INTO user_data (player_id, key, value) VALUES (?, ?, ?) "
                         "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value")
        .Bind(1, playerId).Bind(2, key).Bind(3, value).Run();
  }
  PlayerProfile Profile(const std::string& id) {
    PlayerProfile p{id, "", ""};
    Statement s(db, "SELECT display_name, avatar_url FROM players WHERE id = ?");
    s.Bind(1, id);
    if (s.Next()) {
      p.displayName = s.Text(0);
      p.avatarUrl = s.Text(1);
    }
    return p;
  }
  // A currency the player has no row for counts as 0.
  int Currency(const std::string& code) {
    Statement s(db, "SELECT amount FROM currencies WHERE player_id = ? AND code = ?");
    s.Bind(1, playerId).Bind(2, code);
    return s.Next() ? static_cast<int>(s.Int(0)) : 0;
  }
  bool SetCurrency(const std::string& code, int amount) {
    return Statement(db, "INSERT INTO currencies (player_id, code, amount) VALUES (?, ?, ?) "
                         "ON CONFLICT (player_id, code) DO UPDATE SET amount = excluded.amount")
        .Bind(1, playerId).Bind(2, code).Bind(3, amount).Run();
  }
  // No value is kept apart from a value of 0: RankOf gives no rank to the first, while the second
  // has a place on the board.
  std::optional<int> Statistic(const std::string& id, const std::string& name) {
    Statement s(db, "SELECT value FROM statistics WHERE player_id = ? AND name = ?");
    s.Bind(1, id).Bind(2, name);
    if (s.Next()) return static_cast<int>(s.Int(0));
    return std::nullopt;
  }
  bool SetStatistic(const std::string& name, int value) {
    return Statement(db, "INSERT INTO statistics (player_id, name, value) VALUES (?, ?, ?) "
                         "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value")
        .Bind(1, playerId).Bind(2, name).Bind(3, value).Run();
  }
  // Entries in board order: highest value first, ties by player id.
  GameBackend::Entries Board(const std::string& statistic, int offset, int limit) {
    GameBackend::Entries out;
    Statement s(db, "SELECT s.player_id, p.display_name, p.avatar_url, s.value FROM statistics s "
                    "JOIN players p ON p.id = s.player_id WHERE s.name = ? "
                    "ORDER BY s.value DESC, s.player_id ASC LIMIT ? OFFSET ?");
    // Bound in the order of the SQL, limit before offset, unlike the parameters. Positions count
    // from 0 over the whole board: with offset 20 the first row gets 20 and the next 21.
    s.Bind(1, statistic).Bind(2, limit).Bind(3, offset);
    while (s.Next()) out.push_back({offset + static_cast<int>(out.size()), s.Text(0), s.Text(1), s.Text(2), static_cast<int>(s.Int(3))});
    return out;
  }
  int BoardSize(const std::string& statistic) {
    Statement s(db, "SELECT COUNT(*) FROM statistics WHERE name = ?");
    s.Bind(1, statistic);
    return s.Next() ? static_cast<int>(s.Int(0)) : 0;
  }
  // Counts the rows ahead of the player, which gives a position from 0 in the order Board sorts
  // by. With a at 50 and b and c both at 40, c has a and b ahead and gets 2. The two queries must
  // break ties alike, or a window placed by this rank could miss the player.
  std::optional<int> RankOf(const std::string& statistic) {
    const auto mine = Statistic(playerId, statistic);
    if (!mine) return std::nullopt;
    Statement s(db, "SELECT COUNT(*) FROM statistics WHERE name = ? AND (value > ? OR (value = ? AND player_id < ?))");
    s.Bind(1, statistic).Bind(2, *mine).Bind(3, *mine).Bind(4, playerId);
    return s.Next() ? static_cast<int>(s.Int(0)) : 0;
  }
};

namespace {

// What a script sees of the Store, bound to the logged-in player. Its setters return nothing, so a
// failure is noted in error_ and ExecuteScript looks there once the script has returned.
class StoreScriptContext : public ScriptContext {
 public:
  explicit StoreScriptContext(LocalBackend::Store& store) : store_(store) {}
  const std::string& playerId() const override { return store_.playerId; }
  std::optional<std::string> UserData(const std::string& key) override { return store_.UserData(key); }
  void SetUserData(const std::string& key, const std::string& value) override { Check(store_.SetUserData(key, value)); }
  PlayerProfile Profile() override { return store_.Profile(store_.playerId); }
  int Currency(const std::string& code) override { return store_.Currency(code); }
  void AddCurrency(const std::string& code, int amount) override {
    // Added in 64 bits, so the sum cannot overflow before it is checked. A negative amount spends:
    // 5 with -8 gives -3, which fails and leaves the stored 5 alone.
    const int64_t next = static_cast<int64_t>(store_.Currency(code)) + amount;
    if (next < 0 || next > INT_MAX) return Fail(Format("Currency {0} out of range", code));
    Check(store_.SetCurrency(code, static_cast<int>(next)));
  }
  std::optional<int> Statistic(const std::string& name) override { return store_.Statistic(store_.playerId, name); }
  void SetStatistic(const std::string& name, int value) override { Check(store_.SetStatistic(name, value)); }
  void Fail(std::string message) override {
    // The first message wins, as later failures often follow from it. Fail does not stop the
    // script; it runs on until it returns.
    if (!error_) error_ = std::move(message);
  }
  const std::optional<std::string>& error() const { return error_; }

 private:
  void Check(bool ok) {
    if (!ok) Fail("The backend's storage failed");
  }
  LocalBackend::Store& store_;
  std::optional<std::string> error_;
};

}  // namespace

LocalBackend::LocalBackend(BackendSettings settings) : settings_(std::move(settings)), store_(std::make_shared<Store>()) {
  const auto path = DataFolder::PathOf(settings_.databaseName);
  // Without a path db stays null, and the calls made through Answer report that storage is
  // unavailable.
  if (!path) {
    Log::Error("The local backend has no place for its database");
    return;
  }
  store_->db = OpenDatabase(*path);
  if (!store_->db) {
    // A damaged file is set aside, not lost, and the backend starts over.
    std::error_code ec;
    std::filesystem::rename(*path, path->string() + ".damaged", ec);
    Log::Error(Format("The local backend database was damaged; moved it aside{0}", ec ? " (could not move it)" : ""));
    // With the old file out of the way this creates an empty database. If the move failed, the
    // same file is tried once more.
    store_->db = OpenDatabase(*path);
    if (!store_->db) Log::Error("The local backend could not open its database");
  }
}

LocalBackend::~LocalBackend() = default;

void LocalBackend::RegisterScript(const std::string& name, BackendScript script) {
  std::lock_guard lock(g_scriptsMutex);
  // A script registered under a name already in use replaces the former one.
  g_scripts[name] = std::move(script);
}

void LocalBackend::UnregisterScript(const std::string& name) {
  std::lock_guard lock(g_scriptsMutex);
  g_scripts.erase(name);
}

// The live settings: Answer reads the delay and the injected failures at each call, while the
// database name is read once, in the constructor.
BackendSettings& LocalBackend::settings() { return settings_; }

bool LocalBackend::IsLoggedIn() const { return !store_->playerId.empty(); }

bool LocalBackend::AddFriend(const std::string& playerId, const std::string& friendId) {
  if (!store_->db || playerId == friendId) return false;
  // Friendship is stored in both directions, because GetFriendLeaderboard looks rows up from the
  // player's side alone. OR IGNORE makes adding the same friend again succeed without a change.
  const char* sql = "INSERT OR IGNORE INTO friends (player_id, friend_id) VALUES (?, ?)";
  return Statement(store_->db, sql).Bind(1, playerId).Bind(2, friendId).Run() &&
         Statement(store_->db, sql).Bind(1, friendId).Bind(2, playerId).Run();
}

// The common path of the delayed calls. After the delay it runs either failed or succeed, or
// neither if the backend is gone by then. call is both the key for an injected failure and the
// name put in the error; the pointer itself is kept over the delay, so pass a string literal.
void LocalBackend::Answer(const char* call, bool needsLogin, std::function<std::optional<std::string>(Store&)> work,
                          std::function<void()> succeed, Failed failed) {
  std::optional<std::string> injected;
  // Looked up now and not after the delay, so changing the failures does not affect calls already
  // under way.
  if (auto it = settings_.failures.find(call); it != settings_.failures.end()) injected = it->second;
  std::weak_ptr<Store> weak = store_;
  PostAfter(settings_.delaySeconds, [call, needsLogin, weak, injected, work = std::move(work), succeed = std::move(succeed),
                                     failed = std::move(failed)] {
    auto store = weak.lock();
    if (!store) return;
    auto fail = [&](std::string message) {
      if (failed) failed({call, std::move(message)});
    };
    if (injected) return fail(*injected);
    if (!store->db) return fail("The backend's storage is unavailable");
    // Checked when the answer is due, not when the call was made: a call made during a pending
    // login passes if that login has finished by then.
    if (needsLogin && store->playerId.empty()) return fail("Not logged in");
    if (auto error = work(*store)) return fail(*error);
    if (succeed) succeed();
  });
}

// Finds the account behind a social token or, if createAccount is set, makes one. Work and success
// callback run one after the other and share result, which therefore lives on the heap.
void LocalBackend::LoginWithSocialToken(const std::string& accessToken, bool createAccount, Done<BackendLogin> done, Failed failed) {
  auto result = std::make_shared<BackendLogin>();
  Answer("LoginWithSocialToken", false, [accessToken, createAccount, result](Store& s) -> std::optional<std::string> {
    const auto socialId = LocalSocialNetwork::UserOfToken(accessToken);
    if (!socialId) return "The social access token is not valid";
    Statement find(s.db, "SELECT id FROM players WHERE social_id = ?");
    find.Bind(1, *socialId);
    if (find.Next()) {
      result->playerId = find.Text(0);
    } else {
      if (!createAccount) return "No account is linked to this social login";
      result->playerId = RandomHex(8);
      result->newlyCreated = true;
      if (!Statement(s.db, "INSERT INTO players (id, social_id) VALUES (?, ?)").Bind(1, result->playerId).Bind(2, *socialId).Run()) {
        return "The backend's storage failed";
      }
    }
    result->sessionTicket = result->playerId + "-" + RandomHex(24);
    // The session changes after the last step that can fail, so a failed login leaves an earlier
    // player logged in.
    s.playerId = result->playerId;
    s.sessionTicket = result->sessionTicket;
    Log::Info(Format("Backend: player {0} logged in{1}", result->playerId, result->newlyCreated ? " (new account)" : ""));
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::GetUserData(std::vector<std::string> keys, Done<StringMap> done, Failed failed) {
  auto result = std::make_shared<StringMap>();
  Answer("GetUserData", true, [keys = std::move(keys), result](Store& s) -> std::optional<std::string> {
    // No keys means all of the player's data. With keys, those that have no value are left out of
    // the answer and are not an error.
    if (keys.empty()) {
      Statement all(s.db, "SELECT key, value FROM user_data WHERE player_id = ?");
      all.Bind(1, s.playerId);
      while (all.Next()) (*result)[all.Text(0)] = all.Text(1);
      return std::nullopt;
    }
    for (const auto& key : keys) {
      if (auto value = s.UserData(key)) (*result)[key] = *value;
    }
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::UpdateUserData(StringMap values, Done<> done, Failed failed) {
  Answer("UpdateUserData", true, [values = std::move(values)](Store& s) -> std::optional<std::string> {
    // Checked before the transaction begins, so a bad key needs no rollback.
    if (std::any_of(values.begin(), values.end(), [](const auto& kv) { return kv.first.empty(); })) return "A user data key is empty";
    // One transaction for the whole map: if the third of five writes fails, the rollback takes
    // back the first two.
    s.Exec("BEGIN");
    for (const auto& [key, value] : values) {
      if (!s.SetUserData(key, value)) {
        s.Exec("ROLLBACK");
        return "The backend's storage failed";
      }
    }
    s.Exec("COMMIT");
    return std::nullopt;
  }, [done] { if (done) done(); }, std::move(failed));
}

void LocalBackend::GetPlayerProfile(Done<PlayerProfile> done, Failed failed) {
  auto result = std::make_shared<PlayerProfile>();
  Answer("GetPlayerProfile", true, [result](Store& s) -> std::optional<std::string> {
    *result = s.Profile(s.playerId);
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::UpdateDisplayName(std::string name, Done<std::string> done, Failed failed) {
  auto result = std::make_shared<std::string>(name);
  Answer("UpdateDisplayName", true, [name](Store& s) -> std::optional<std::string> {
    const int length = Utf8Length(name);
    // Measured in characters, not bytes: "Zoë" takes four bytes but counts three and is accepted.
    if (length < 3 || length > 25) return "A display name has 3 to 25 characters";
    if (!Statement(s.db, "UPDATE players SET display_name = ? WHERE id = ?").Bind(1, name).Bind(2, s.playerId).Run()) {
      return "The backend's storage failed";
    }
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::UpdateAvatarUrl(std::string url, Done<> done, Failed failed) {
  Answer("UpdateAvatarUrl", true, [url](Store& s) -> std::optional<std::string> {
    if (!Statement(s.db, "UPDATE players SET avatar_url = ? WHERE id = ?").Bind(1, url).Bind(2, s.playerId).Run()) {
      return "The backend's storage failed";
    }
    return std::nullopt;
  }, [done] { if (done) done(); }, std::move(failed));
}

// Lists currencies that have a row. One spent down to 0 appears as 0, while one the player never
// had is absent.
void LocalBackend::GetVirtualCurrencies(Done<IntMap> done, Failed failed) {
  auto result = std::make_shared<IntMap>();
  Answer("GetVirtualCurrencies", true, [result](Store& s) -> std::optional<std::string> {
    Statement all(s.db, "SELECT code, amount FROM currencies WHERE player_id = ?");
    all.Bind(1, s.playerId);
    while (all.Next()) (*result)[all.Text(0)] = static_cast<int>(all.Int(1));
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

namespace {
// Applies a signed change and keeps the balance within 0 and INT_MAX. A balance of 30 with a
// change of -50 gives -20 and "Not enough"; INT_MAX with 1 gives "Too much", which is why the sum
// is made in 64 bits. balance is written on success alone.
std::optional<std::string> ChangeCurrency(LocalBackend::Store& s, const std::string& code, int64_t change, int& balance) {
  if (code.empty()) return "No currency code";
  const int64_t next = static_cast<int64_t>(s.Currency(code)) + change;
  if (next < 0) return Format("Not enough {0}", code);
  if (next > INT_MAX) return Format("Too much {0}", code);
  if (!s.SetCurrency(code, static_cast<int>(next))) return "The backend's storage failed";
  balance = static_cast<int>(next);
  return std::nullopt;
}
}  // namespace

void LocalBackend::AddVirtualCurrency(std::string code, int amount, Done<int> done, Failed failed) {
  auto balance = std::make_shared<int>(0);
  Answer("AddVirtualCurrency", true, [code, amount, balance](Store& s) -> std::optional<std::string> {
    // The sign is fixed by the call, so adding cannot be used to take away;
    // SubtractVirtualCurrency has the same rule.
    if (amount < 0) return "The amount must not be negative";
    return ChangeCurrency(s, code, amount, *balance);
  }, [done, balance] { if (done) done(*balance); }, std::move(failed));
}

void LocalBackend::SubtractVirtualCurrency(std::string code, int amount, Done<int> done, Failed failed) {
  auto balance = std::make_shared<int>(0);
  Answer("SubtractVirtualCurrency", true, [code, amount, balance](Store& s) -> std::optional<std::string> {
    if (amount < 0) return "The amount must not be negative";
    return ChangeCurrency(s, code, -static_cast<int64_t>(amount), *balance);
  }, [done, balance] { if (done) done(*balance); }, std::move(failed));
}

void LocalBackend::GetStatistics(std::vector<std::string> names, Done<IntMap> done, Failed failed) {
  auto result = std::make_shared<IntMap>();
  Answer("GetStatistics", true, [names = std::move(names), result](Store& s) -> std::optional<std::string> {
    if (names.empty()) {
      Statement all(s.db, "SELECT name, value FROM statistics WHERE player_id = ?");
      all.Bind(1, s.playerId);
      while (all.Next()) (*result)[all.Text(0)] = static_cast<int>(all.Int(1));
      return std::nullopt;
    }
    for (const auto& name : names) {
      if (auto v = s.Statistic(s.playerId, name)) (*result)[name] = *v;
    }
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

// Sets the values and does not add to them or keep the best: a stored 90 becomes 70 if 70 is sent.
// A failed write rolls all of them back.
void LocalBackend::UpdateStatistics(IntMap values, Done<> done, Failed failed) {
  Answer("UpdateStatistics", true, [values = std::move(values)](Store& s) -> std::optional<std::string> {
    if (std::any_of(values.begin(), values.end(), [](const auto& kv) { return kv.first.empty(); })) return "A statistic name is empty";
    s.Exec("BEGIN");
    for (const auto& [name, value] : values) {
      if (!s.SetStatistic(name, value)) {
        s.Exec("ROLLBACK");
        return "The backend's storage failed";
      }
    }
    s.Exec("COMMIT");
    return std::nullopt;
  }, [done] { if (done) done(); }, std::move(failed));
}

void LocalBackend::GetLeaderboard(std::string statistic, int startPosition, int maxResults, Done<Entries> done, Failed failed) {
  auto result = std::make_shared<Entries>();
  // A negative start counts as 0, and maxResults is brought within 1 and kMaxResults. A start past
  // the end of the board gives an empty list, not an error.
  Answer("GetLeaderboard", true, [statistic, startPosition, maxResults, result](Store& s) -> std::optional<std::string> {
    *result = s.Board(statistic, std::max(0, startPosition), std::clamp(maxResults, 1, kMaxResults));
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::GetLeaderboardAroundPlayer(std::string statistic, int maxResults, Done<Entries> done, Failed failed) {
  auto result = std::make_shared<Entries>();
  Answer("GetLeaderboardAroundPlayer", true, [statistic, maxResults, result](Store& s) -> std::optional<std::string> {
    const int limit = std::clamp(maxResults, 1, kMaxResults);
    // A player not yet on the board sees its top.
    int start = 0;
    // Puts the player in the middle of the window, then shifts it to stay on the board. With limit
    // 5 on a board of 50, rank 10 starts at min(8, 45) = 8 and shows 8 to 12; rank 49 starts at
    // min(47, 45) = 45. Rank 1 gives -1, raised to 0, as is the negative start of a board shorter
    // than the limit.
    if (const auto rank = s.RankOf(statistic)) {
      start = std::max(0, std::min(*rank - (limit - 1) / 2, s.BoardSize(statistic) - limit));
    }
    *result = s.Board(statistic, start, limit);
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::GetFriendLeaderboard(std::string statistic, int maxResults, Done<Entries> done, Failed failed) {
  auto result = std::make_shared<Entries>();
  Answer("GetFriendLeaderboard", true, [statistic, maxResults, result](Store& s) -> std::optional<std::string> {
    // The player's own row is asked for separately, since a player is not their own friend.
    // Positions are counted within this list from 0, so they differ from those on the full board.
    Statement board(s.db, "SELECT st.player_id, p.display_name, p.avatar_url, st.value FROM statistics st "
                          "JOIN players p ON p.id = st.player_id WHERE st.name = ? AND "
                          "(st.player_id = ? OR st.player_id IN (SELECT friend_id FROM friends WHERE player_id = ?)) "
                          "ORDER BY st.value DESC, st.player_id ASC LIMIT ?");
    board.Bind(1, statistic).Bind(2, s.playerId).Bind(3, s.playerId).Bind(4, std::clamp(maxResults, 1, kMaxResults));
    while (board.Next()) {
      result->push_back({static_cast<int>(result->size()), board.Text(0), board.Text(1), board.Text(2), static_cast<int>(board.Int(3))});
    }
    return std::nullopt;
  }, [done, result] { if (done) done(*result); }, std::move(failed));
}

void LocalBackend::ExecuteScript(std::string name, nlohmann::json args, Done<nlohmann::json> done, Failed failed) {
  auto result = std::make_shared<nlohmann::json>();
  // Tells the failure callback how the script failed. The wrapper around failed reads it after the
  // work has returned, so the two share it.
  auto scriptError = std::make_shared<std::string>();
  Answer("ExecuteScript", true, [name, args = std::move(args), result, scriptError](Store& s) -> std::optional<std::string> {
    BackendScript script;
    {
      std::lock_guard lock(g_scriptsMutex);
      // Copied under the lock and run after it is released. The script can then register or remove
      // scripts without locking the mutex twice, and removing it meanwhile does not destroy the
      // copy that runs.
      if (auto it = g_scripts.find(name); it != g_scripts.end()) script = it->second;
    }
    if (!script) return Format("No server script named {0}", name);
    // A script that fails leaves nothing half-done.
    s.Exec("BEGIN");
    StoreScriptContext context(s);
    *scriptError = "ScriptError";
    try {
      *result = script(context, args);
    } catch (const std::exception& e) {
      // Scripts read their arguments with the JSON library, which throws on a wrong shape.
      *scriptError = "ScriptException";
      // If the script had already called Fail, that first message stays, but scriptError still
      // says it ended in an exception.
      context.Fail(Format("Server script {0} failed: {1}", name, e.what()));
    }
    if (context.error()) {
      s.Exec("ROLLBACK");
      return *context.error();
    }
    scriptError->clear();
    s.Exec("COMMIT");
    return std::nullopt;
  }, [done, result] { if (done) done(*result); },
  [failed = std::move(failed), scriptError](const BackendError& error) {
    // BackendError arrives const, so scriptError is added to a copy. It is empty when the call
    // failed before the script ran, for example when not logged in or when the name is unknown.
    if (!failed) return;
    BackendError e = error;
    e.scriptError = *scriptError;
    failed(e);
  });
}

}  // namespace engine
