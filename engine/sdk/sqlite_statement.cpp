/*
 * Wraps a prepared SQLite statement so that callers bind, step and read without checking each
 * result code. A failed prepare leaves stmt_ null, which turns Bind into a no-op and makes Next
 * and Run return false.
 */
#include "engine/sdk/sqlite_statement.h"

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (!db_ || sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    Log::Error(Format("Backend storage: could not prepare a statement: {0}", db_ ? sqlite3_errmsg(db_) : "no database"));
    stmt_ = nullptr;
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

bool Statement::Next() {
  if (!stmt_ || failed_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    // Kept for good: Next refuses to step again, and Run can tell an error from a normal end.
    failed_ = true;
    Log::Error(Format("Backend storage: {0}", sqlite3_errmsg(db_)));
  }
  return false;
}

bool Statement::Run() {
  while (Next()) {
  }
  return stmt_ && !failed_;
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  // The byte count is asked for after the text, once the column is UTF-8, and keeps embedded zero
  // bytes. NULL reads as an empty string; IsNull tells them apart.
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace engine
