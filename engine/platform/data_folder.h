#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The app's own folder for preferences, saves and the local services' data. Its root is
// $QUOR_DATA_DIR if set, else $XDG_DATA_HOME/quor-games, else ~/.local/share/quor-games; it is
// looked up on every call (tests move it) and made on first use.
//
// Names are plain file names inside the folder: empty, absolute, "." or names holding "/",
// ".." or a NUL are refused with a log line. Writes are atomic: the bytes go to a temporary file
// in the same folder, which is synced and renamed over the old file, so a crash leaves either
// the old file or the new one whole.
class DataFolder {
 public:
  static constexpr const char* kVariable = "QUOR_DATA_DIR";
  static constexpr const char* kAppName = "quor-games";

  // The folder, made if missing; empty when it cannot be made (logged).
  static std::filesystem::path Root();
  // The root as the environment names it now, without touching the disk.
  static std::filesystem::path RootPath();

  static bool IsValidName(std::string_view name);
  // The full path of a name in the folder; nullopt (logged) for a refused name or no folder.
  static std::optional<std::filesystem::path> PathOf(std::string_view name);

  static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view name);
  static std::optional<std::string> ReadText(std::string_view name);
  // `mode` is the permission of a newly made file (0600 keeps it to the user from the start).
  static bool WriteBytes(std::string_view name, std::span<const uint8_t> bytes, unsigned mode = 0644);
  static bool WriteText(std::string_view name, std::string_view text, unsigned mode = 0644);
  // True when the file is gone afterwards (also when it never existed).
  static bool Delete(std::string_view name);
  static bool Exists(std::string_view name);
  // Removes the temporary files that writes of processes no longer running left behind (a kill
  // in mid-write); a live process's are kept. Returns how many went. For the app's start.
  static int RemoveStaleTemporaries();
};

}  // namespace engine
