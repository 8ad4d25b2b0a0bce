/*
 * Stores a game's values as four string-keyed dictionaries in one save file, written in the .NET
 * binary serialization format. Each get reloads the whole file before looking up its key, and each
 * set reloads it, changes one entry and writes everything back. The file is chosen from the
 * current game at the moment of the call, so the GameData member is only a copy of the last load
 * and not a cache to rely on.
 */
#include "hub/persistence/data_manager.h"

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/nrbf.h"
#include "hub/game_management/game_manager.h"

namespace QuorKit::GameManagementSystem {

namespace nrbf = engine::nrbf;
using engine::Log;

namespace {

// Describes the record's layout. Encoding and decoding reach the members by position, so the order
// integer, float, string, boolean must stay the same in all three places. Names, including the
// spelling of BoolenData, are part of the layout too.
const nrbf::Shape& GameDataShape() {
  static const nrbf::Shape shape = nrbf::Shape::Class(
      "QuorKit.GameManagementSystem.GameData", "Assembly-CSharp",
      {{"IntegerData", nrbf::Shape::Dictionary(nrbf::Shape::String(), nrbf::Shape::Int32())},
       {"FloatData", nrbf::Shape::Dictionary(nrbf::Shape::String(), nrbf::Shape::Single())},
       {"StringData", nrbf::Shape::Dictionary(nrbf::Shape::String(), nrbf::Shape::String())},
       {"BoolenData", nrbf::Shape::Dictionary(nrbf::Shape::String(), nrbf::Shape::Boolean())}});
  return shape;
}

// Keys and values go into two parallel lists, in the map's sorted key order.
template <typename T>
nrbf::Value ToDictionary(const std::map<std::string, T>& map) {
  nrbf::Dictionary d;
  for (const auto& [k, v] : map) {
    d.keys.emplace_back(k);
    d.values.emplace_back(v);
  }
  return d;
}

// A null value counts as an empty dictionary, while any other type fails. A bad entry also fails,
// leaving the earlier ones in out, so the caller must discard out on false.
template <typename T>
bool FromDictionary(const nrbf::Value& value, std::map<std::string, T>& out) {
  const auto* d = value.As<nrbf::Dictionary>();
  if (!d) return value.IsNull();
  for (size_t i = 0; i < d->keys.size() && i < d->values.size(); ++i) {
    const auto* key = d->keys[i].As<std::string>();
    const auto* v = d->values[i].As<T>();
    if (!key || !v) return false;
    // If a key occurs twice in the file, the later value wins.
    out[*key] = *v;
  }
  return true;
}

}  // namespace

// Returns an empty vector on failure, which SaveGameData takes as a reason not to touch the file.
std::vector<uint8_t> EncodeGameData(const GameData& data) {
  nrbf::Object record;
  record.members = {ToDictionary(data.IntegerData), ToDictionary(data.FloatData), ToDictionary(data.StringData),
                    ToDictionary(data.BoolenData)};
  std::string error;
  auto bytes = nrbf::Write(GameDataShape(), nrbf::Value(record), &error);
  if (!bytes) Log::Error("The game data could not be encoded: " + error);
  return bytes.value_or(std::vector<uint8_t>{});
}

std::optional<GameData> DecodeGameData(std::span<const uint8_t> bytes, std::string* error) {
  auto value = nrbf::Read(GameDataShape(), bytes, error);
  if (!value) return std::nullopt;
  const auto* record = value->As<nrbf::Object>();
  GameData out;
  // The null and size checks come first, so that members 0 to 3 are read only when they exist.
  if (!record || record->members.size() != 4 || !FromDictionary(record->members[0], out.IntegerData) ||
      !FromDictionary(record->members[1], out.FloatData) || !FromDictionary(record->members[2], out.StringData) ||
      !FromDictionary(record->members[3], out.BoolenData)) {
    if (error) *error = "the record's members are not the four dictionaries";
    return std::nullopt;
  }
  return out;
}

// A game whose save name is "chess" gets quorKitGameData_chess_sessionData.sav. Without a manager,
// a current game or a save name, the problem is logged and the name part stays empty.
std::string DataManager::GetFileLocation() {
  std::string name;
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    Log::Error("GameManager Instance NULL");
  } else if (!gm->CurrentGame) {
    Log::Error("Current Game NULL");
  } else if (gm->CurrentGame->SaveFileName().empty()) {
    Log::Error(gm->CurrentGame->DisplayName() + "  Save File Name NULL");
  } else {
    name = gm->CurrentGame->SaveFileName();
  }
  return "quorKitGameData_" + name + "_sessionData.sav";
}

GameData DataManager::LoadGameData() {
  std::string file = GetFileLocation();
  // The full path is kept and logged for information; the read itself uses the bare file name.
  _sessionDataLocation = (engine::DataFolder::RootPath() / file).string();
  Log::Info(_sessionDataLocation);
  auto bytes = engine::DataFolder::ReadBytes(file);
  // A game that has not saved yet ends here with empty data and no error line.
  if (!bytes) return {};
  std::string error;
  auto data = DecodeGameData(*bytes, &error);
  if (!data) {
    // One damaged file must not break every later get and set of the game.
    Log::Error("The save file " + file + " could not be read: " + error);
    return {};
  }
  return *data;
}

// The parameter's type is fully qualified because inside this class GameData means the member of
// that name.
bool DataManager::SaveGameData(const ::QuorKit::GameManagementSystem::GameData& gameData) {
  std::string file = GetFileLocation();
  _sessionDataLocation = (engine::DataFolder::RootPath() / file).string();
  Log::Info(_sessionDataLocation);
  std::vector<uint8_t> bytes = EncodeGameData(gameData);
  // Empty bytes mean the encoding failed, and stopping here keeps the existing file from being
  // replaced by an empty one.
  if (bytes.empty() || !engine::DataFolder::WriteBytes(file, bytes)) {
    Log::Error("The save file " + file + " could not be written");
    return false;
  }
  return true;
}

// Generates the four setters. The reload comes first because the save rewrites the whole file:
// without it, entries stored since the last load, or those of a newly chosen game, would be lost
// or mixed up. Each call costs a full read and write, which matters when setting many values in a
// loop.
#define QUOR_DATA_ACCESSORS(Name, Type, Field)                              \
  void DataManager::Set##Name(const std::string& _key, Type _data) {        \
    GameData = LoadGameData();                                              \
    GameData.Field[_key] = _data;                                           \
    SaveGameData(GameData);                                                 \
  }

QUOR_DATA_ACCESSORS(Int, int, IntegerData)
QUOR_DATA_ACCESSORS(Float, float, FloatData)
QUOR_DATA_ACCESSORS(String, const std::string&, StringData)
QUOR_DATA_ACCESSORS(Boolen, bool, BoolenData)
#undef QUOR_DATA_ACCESSORS

namespace {
// The fallback has its own type so that it is converted to T only when the key is missing. Using
// find leaves the map unchanged, where indexing would insert the key.
template <typename T, typename D>
T Lookup(const std::map<std::string, T>& map, const std::string& key, const D& fallback) {
  auto it = map.find(key);
  return it == map.end() ? T(fallback) : it->second;
}
}  // namespace

// A missing key, a missing file and a damaged file all give the caller's default, and the default
// is not stored. The other getters work the same way.
int DataManager::GetInt(const std::string& _key, int _defaulData) {
  GameData = LoadGameData();
  return Lookup(GameData.IntegerData, _key, _defaulData);
}
float DataManager::GetFloat(const std::string& _key, float _defaulData) {
  GameData = LoadGameData();
  return Lookup(GameData.FloatData, _key, _defaulData);
}
std::string DataManager::GetString(const std::string& _key, const std::string& _defaulData) {
  GameData = LoadGameData();
  return Lookup(GameData.StringData, _key, _defaulData);
}
bool DataManager::GetBoolen(const std::string& _key, bool _defaulData) {
  GameData = LoadGameData();
  return Lookup(GameData.BoolenData, _key, _defaulData);
}

}  // namespace QuorKit::GameManagementSystem
