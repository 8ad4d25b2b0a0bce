/*
 * Keeps string keys and values in one JSON file in the data folder. No copy is held in memory:
 * each call loads the whole file, and a change writes the whole of it back, all under one mutex.
 * The file is written with owner-only permissions.
 */
#include "engine/platform/credential_store.h"

#include <sys/stat.h>

#include <mutex>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"

namespace engine {

namespace {

// Held across load, change and store together, or two threads writing different keys could lose
// one of them. Load and Store expect the caller to hold it.
std::mutex g_mutex;

// The stored keys and values; a damaged file reads as empty (logged without its contents).
Json Load() {
  if (auto path = DataFolder::PathOf(CredentialStore::kFileName)) {
    struct stat st;
    // 077 covers the group and other bits: 0640 leaves 040 and is tightened, 0600 leaves 0.
    if (::stat(path->c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
      Log::Warning("The credential store was readable by others; made it private");
      ::chmod(path->c_str(), 0600);
    }
  }
  auto text = DataFolder::ReadText(CredentialStore::kFileName);
  if (!text) return Json::object();
  Json j = Json::parse(*text, nullptr, false);
  // Parsing with exceptions off marks bad text as discarded. Valid JSON that is no object, such as
  // an array, is refused too, since callers index by key.
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("The credential store is damaged; it reads as empty");
    return Json::object();
  }
  return j;
}

bool Store(const Json& j) {
  // Bytes that are not valid UTF-8 are replaced instead of making dump throw, so such a value does
  // not read back unchanged.
  return DataFolder::WriteText(CredentialStore::kFileName, j.dump(-1, ' ', false, Json::error_handler_t::replace),
                               0600);
}

}  // namespace

bool CredentialStore::Write(std::string_view key, std::string_view value) {
  std::lock_guard lock(g_mutex);
  Json j = Load();
  j[std::string(key)] = std::string(value);
  return Store(j);
}

std::optional<std::string> CredentialStore::Read(std::string_view key) {
  std::lock_guard lock(g_mutex);
  Json j = Load();
  auto it = j.find(std::string(key));
  // A value that is not a string counts as absent, for Exists as well.
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Takes no lock itself: Read does, and the mutex is not recursive.
bool CredentialStore::Exists(std::string_view key) { return Read(key).has_value(); }

bool CredentialStore::Delete(std::string_view key) {
  std::lock_guard lock(g_mutex);
  Json j = Load();
  // A key that is not there is already deleted: success, with no write.
  if (j.erase(std::string(key)) == 0) return true;
  return Store(j);
}

}  // namespace engine
