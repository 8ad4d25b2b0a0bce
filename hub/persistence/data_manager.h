#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace QuorKit::GameManagementSystem {

// The open game's save record: four typed dictionaries.
struct GameData {
  std::map<std::string, int> IntegerData;
  std::map<std::string, float> FloatData;
  std::map<std::string, std::string> StringData;
  std::map<std::string, bool> BoolenData;
  bool operator==(const GameData&) const = default;
};

// Encodes and decodes the save file's bytes, as the standard binary formatter lays them out.
std::vector<uint8_t> EncodeGameData(const GameData& data);
std::optional<GameData> DecodeGameData(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Keeps the open game's save file "quorKitGameData_<save name>_sessionData.sav" in the data
// folder. Every get reads the file and every set writes it whole.
class DataManager : public engine::Component {
 public:
  static inline DataManager* Instance = nullptr;

  std::string _sessionDataLocation;
  QuorKit::GameManagementSystem::GameData GameData;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  // The file name in the data folder (the whole path is the folder and this name).
  std::string GetFileLocation();
  // A missing file, or one that cannot be decoded (logged), reads as an empty record.
  QuorKit::GameManagementSystem::GameData LoadGameData();
  // False, after a log line, when the file could not be written.
  bool SaveGameData(const QuorKit::GameManagementSystem::GameData& gameData);

  void SetInt(const std::string& _key, int _data);
  int GetInt(const std::string& _key, int _defaulData);
  void SetFloat(const std::string& _key, float _data);
  float GetFloat(const std::string& _key, float _defaulData);
  void SetString(const std::string& _key, const std::string& _data);
  std::string GetString(const std::string& _key, const std::string& _defaulData);
  void SetBoolen(const std::string& _key, bool _data);
  bool GetBoolen(const std::string& _key, bool _defaulData);
};

}  // namespace QuorKit::GameManagementSystem
