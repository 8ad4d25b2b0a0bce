/*
 * Stores typed values by key in one SQLite table through a single connection shared by the whole
 * process. The public setters and getters pass small callbacks to Run, which holds the lock while
 * Ensure opens or switches the connection, then steps one prepared statement. A getter starts from
 * its default and replaces it only when a row with the right type tag and a fitting value is
 * found, so trouble with the store reads as the default. CloseLocked, Open and Ensure rely on the
 * caller holding the mutex.
 */
#include "engine/platform/preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_folder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// These numbers are written to the type column, so renumbering them would make values already
// stored read as defaults.
enum StoredType : int { kInt = 0, kFloat = 1, kString = 2 };

// Prepared once per connection and reused by each call; all null while no connection is open.
struct Statements {
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
};

// One connection per process, for the data folder it was opened in.
struct Store {
  std::mutex mutex;
  sqlite3* db = nullptr;
  Statements st;
  // The file the connection is open on, empty when closed; Ensure compares it with the current
  // data folder.
  fs::path path;
  // The process that opened the connection, used to notice a fork.
  pid_t pid = 0;
  // Stays set across reconnects so the shutdown callback is registered once; Close clears it.
  bool hooked = false;

  ~Store() { CloseLocked(); }

  // Statements go first because sqlite3_close refuses a connection that still has some. Finalizing
  // null does nothing, so this also cleans up after a Prepare that stopped halfway.
  void CloseLocked() {
    for (sqlite3_stmt* s : {st.set, st.get, st.remove, st.removeAll}) sqlite3_finalize(s);
    st = {};
    if (db) sqlite3_close(db);
    db = nullptr;
    path.clear();
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Gives the first column of the first row: nullopt when the query fails or has no row, an empty
// string for SQL NULL. The text is copied before finalize, which ends the life of SQLite's
// pointer.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<std::string> out;
  if (sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    out = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  }
  sqlite3_finalize(s);
  return out;
}

// Makes the connection usable: WAL, the table, the statements. False means the file is not a
// sound preference database.
bool Prepare(Store& s) {
  sqlite3_busy_timeout(s.db, 2000);
  // WAL with NORMAL sync: each commit is in the log file before the call returns, so a killed
  // process loses nothing; only a power cut can drop the newest commits, never corrupt the file.
  auto mode = QueryText(s.db, "PRAGMA journal_mode=WAL");
  if (!mode || *mode != "wal") return false;
  if (!Exec(s.db, "PRAGMA synchronous=NORMAL")) return false;
  // A sound file gives the single row "ok"; otherwise the first row already describes a problem.
  auto check = QueryText(s.db, "PRAGMA quick_check");
  if (!check || *check != "ok") return false;
  if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
    return false;
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(s.db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  // Setting a key again replaces both type and value: SetInt("a", 1) then SetString("a", "x")
  // leaves one row, tagged kString.
  return prep("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
              &s.st.set) &&
         prep("SELECT type, value FROM prefs WHERE key = ?1", &s.st.get) &&
         prep("DELETE FROM prefs WHERE key = ?1", &s.st.remove) && prep("DELETE FROM prefs", &s.st.removeAll);
}

bool OpenAt(Store& s, const fs::path& path) {
  // SQLite's own mutex is left out because the store's mutex already serializes use of the
  // connection.
  if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open can still hand back a handle, which has to be closed.
    s.CloseLocked();
    return false;
  }
  if (!Prepare(s)) {
    s.CloseLocked();
    return false;
  }
  s.path = path;
  s.pid = ::getpid();
  return true;
}

// Call only with the connection closed. The name gets a counter when taken:
// "prefs.db.corrupt-500", then "prefs.db.corrupt-500-1".
void MoveAside(const fs::path& path) {
  std::string aside = Format("{0}.corrupt-{1}", path.string(), static_cast<long long>(std::time(nullptr)));
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n)
    aside = Format("{0}.corrupt-{1}-{2}", path.string(), static_cast<long long>(std::time(nullptr)), n);
  fs::rename(path, aside, ec);
  // If the rename fails the file is deleted, since the next open would otherwise meet the same
  // damage.
  if (ec) fs::remove(path, ec);
  // SQLite finds these files by the database's name, so a leftover log must not stay beside the
  // new, empty database.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = path.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, aside + suffix, ec);
    if (ec) fs::remove(side, ec);
  }
  Log::Error(Format("The preference store {0} was damaged; moved it to {1} and started empty", path.string(), aside));
}

void Open(Store& s, const fs::path& path) {
  if (OpenAt(s, path)) return;
  MoveAside(path);
  if (!OpenAt(s, path)) Log::Error(Format("Could not open the preference store {0}", path.string()));
}

// The connection for the current data folder, opened (or reopened) as needed.
bool Ensure(Store& s) {
  if (s.db && s.pid != ::getpid()) {
    // A connection must not cross fork; the child leaves the parent's alone.
    s.db = nullptr;
    // The statements belong to the parent's connection, so they are dropped without being
    // finalized.
    s.st = {};
    s.path.clear();
  }
  fs::path root = DataFolder::Root();
  if (root.empty()) return false;
  fs::path path = root / Preferences::kFileName;
  if (s.db && s.path != path) s.CloseLocked();
  if (!s.db) Open(s, path);
  // The runtime may not exist yet at the first call, so this is tried on later calls until it
  // succeeds.
  if (s.db && !s.hooked && Runtime::Exists()) {
    s.hooked = true;
    Runtime::Get().AtShutdown([] { Preferences::Close(); });
  }
  return s.db != nullptr;
}

bool IsDamage(int code) {
  // Extended result codes keep the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff
  // is 11, SQLITE_CORRUPT.
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Runs one statement to completion under the lock; a file damaged while open is moved aside and
// the statement tried once more on the fresh store. `bind` fills the parameters, `row` reads
// the first result row.
template <typename Bind, typename Row>
void Run(sqlite3_stmt* Statements::*which, Bind bind, Row row) {
  Store& s = TheStore();
  // Held while the callbacks run, and not recursive, so `bind` and `row` must not call
  // Preferences.
  std::lock_guard lock(s.mutex);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Without a store neither callback runs: a set is dropped and a getter keeps its default.
    if (!Ensure(s)) return;
    sqlite3_stmt* stmt = s.st.*which;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Runs again on the second attempt, so `bind` must give the same parameters each time.
    bind(stmt);
    int rc = sqlite3_step(stmt);
    // Must come before the reset, which invalidates the row's column pointers.
    if (rc == SQLITE_ROW) row(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      // Ends the statement now; a query left on its row would keep its read transaction open.
      sqlite3_reset(stmt);
      return;
    }
    // Copied before the reset, as later SQLite calls may overwrite the message.
    std::string message = sqlite3_errmsg(s.db);
    sqlite3_reset(stmt);
    if (!IsDamage(rc)) {
      Log::Error(Format("Preference store error: {0}", message));
      return;
    }
    // Copied because CloseLocked clears it.
    fs::path path = s.path;
    s.CloseLocked();
    MoveAside(path);
  }
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

void Set(std::string_view key, int type, const std::function<void(sqlite3_stmt*)>& bindValue) {
  Run(&Statements::set,
      [&](sqlite3_stmt* stmt) {
        BindKey(stmt, key);
        sqlite3_bind_int(stmt, 2, type);
        bindValue(stmt);
      },
      [](sqlite3_stmt*) {});
}

// Reads the row for a key when it was stored as `type`.
template <typename T, typename Read>
T Get(std::string_view key, int type, T fallback, Read read) {
  T out = fallback;
  Run(&Statements::get, [&](sqlite3_stmt* stmt) { BindKey(stmt, key); },
      [&](sqlite3_stmt* stmt) {
        // `read` gets the fallback too, for a row whose tag matches but whose stored value does
        // not.
        if (sqlite3_column_int(stmt, 0) == type) out = read(stmt, fallback);
      });
  return out;
}

}  // namespace

void Preferences::SetInt(std::string_view key, int value) {
  Set(key, kInt, [&](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  return Get(key, kInt, defaultValue, [](sqlite3_stmt* stmt, int fallback) {
    // The value column has no declared type, so the tag alone does not prove what it holds.
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return fallback;
    sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
    // A stored 3000000000 gives the fallback instead of being cut down to 32 bits.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
  });
}

void Preferences::SetFloat(std::string_view key, float value) {
  // SQLite keeps NaN as NULL; the float type tag keeps it apart from a missing value.
  Set(key, kFloat, [&](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, static_cast<double>(value)); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  return Get(key, kFloat, defaultValue, [](sqlite3_stmt* stmt, float fallback) {
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
      case SQLITE_FLOAT:
      case SQLITE_INTEGER: return static_cast<float>(sqlite3_column_double(stmt, 1));
      default: return fallback;
    }
  });
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, kString, [&](sqlite3_stmt* stmt) {
    sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  return Get(key, kString, std::string(defaultValue), [](sqlite3_stmt* stmt, std::string fallback) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT) return fallback;
    const unsigned char* text = sqlite3_column_text(stmt, 1);
    // Taking the length from SQLite keeps text that contains NUL bytes whole.
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
  });
}

// Looks at no type: a key stored as a string is found here, though GetInt gives its default for
// it.
bool Preferences::HasKey(std::string_view key) {
  bool found = false;
  Run(&Statements::get, [&](sqlite3_stmt* stmt) { BindKey(stmt, key); }, [&](sqlite3_stmt*) { found = true; });
  return found;
}

void Preferences::DeleteKey(std::string_view key) {
  Run(&Statements::remove, [&](sqlite3_stmt* stmt) { BindKey(stmt, key); }, [](sqlite3_stmt*) {});
}

void Preferences::DeleteAll() {
  Run(&Statements::removeAll, [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {});
}

void Preferences::Save() {}

void Preferences::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // As in Ensure, a forked child forgets the parent's connection instead of closing it.
  if (s.db && s.pid != ::getpid()) {
    s.db = nullptr;
    s.st = {};
  }
  s.CloseLocked();
  // Lets the next Ensure register the shutdown callback again.
  s.hooked = false;
}

}  // namespace engine
