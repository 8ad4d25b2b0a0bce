#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"

namespace MORVIK_KIT {

// One record per key, kept as "<key>.settings" JSON in the data folder. A record declares its
// fields with QUOR_FIELDS; members are written by name in that order.
class PlayerSettings {
 public:
  static std::string FileName(std::string_view key) { return std::string(key) + ".settings"; }

  static bool HasKey(std::string_view _key) { return engine::DataFolder::Exists(FileName(_key)); }

  // Nothing when the file is missing, or when its text is not such a record (logged).
  template <typename T>
  static std::optional<T> Load(std::string_view _key) {
    auto text = engine::DataFolder::ReadText(FileName(_key));
    if (!text) return std::nullopt;
    T record{};
    if (!engine::FromJson(*text, record, FileName(_key))) {
      engine::Log::Error("The settings file " + FileName(_key) + " could not be read");
      return std::nullopt;
    }
    return record;
  }

  // Replaces the file whole; until the new text is complete the old file stays.
  template <typename T>
  static bool Save(std::string_view _key, const T& _gameSettinsData) {
    return engine::DataFolder::WriteText(FileName(_key), engine::ToJson(_gameSettinsData));
  }
};

}  // namespace MORVIK_KIT
