#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/json_record.h"
#include "engine/platform/nrbf.h"

namespace QuorLobbyV2 {

// The lobby description an operator publishes: category and featured ids.
struct LobbyJsonData {
  bool categoryReset = false;
  std::vector<std::string> feature;
  std::vector<std::string> card;
  std::vector<std::string> board;
  std::vector<std::string> casual;
  QUOR_FIELDS(categoryReset, feature, card, board, casual)
};

// Text that is a JSON object whose five keys, where present, hold a boolean and lists of strings;
// anything else is not a lobby description.
std::optional<LobbyJsonData> ParseLobbyJson(std::string_view text);

// The player's lobby record, saved whole after every change. A choice slot holds an id, an
// empty string or nothing.
struct LobbyData {
  bool CardSeeAllActive = false;
  bool BoardSeeAllActive = false;
  bool CasualSeeAllActive = false;
  std::vector<std::optional<std::string>> ChoiceGameIdList;
  std::vector<std::string> FeaturedGameIdList;
  std::vector<std::string> RecentlyGameIdList;
  std::vector<std::string> CardGameIdList;
  std::vector<std::string> BoardGameIdList;
  std::vector<std::string> CasualGameIdList;
  bool operator==(const LobbyData&) const = default;
};

// The saved file's shape: "QuorLobbyV2.LobbyData" of the library "QuorLobbyV2".
engine::nrbf::Shape LobbyDataShape();
engine::nrbf::Value ToNrbf(const LobbyData& data);
// The bytes as a record; nothing for bytes of any other shape.
std::optional<LobbyData> LobbyDataFromBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Where the lobby description lives and what the lobby's links are; "Lobby/lobby_settings".
struct LobbySettings {
  std::string dataUrl = "https://storage.quor.games/quor/Lobby/lobby_data_v2.json";
  float timeoutSeconds = 3;
  bool isDefaultData = false;
  std::string storeUrl = "https://play.quor.games/store/apps/details";
  std::string formUrl = "https://quor.games/feedback";
  std::string shareMessage = "Play Quor Games with me!";
  std::string appUrl = "https://quor.games/app";
  std::string crossPromoUrl = "https://quor.games/carrom";
  QUOR_FIELDS(dataUrl, timeoutSeconds, isDefaultData, storeUrl, formUrl, shareMessage, appUrl, crossPromoUrl)

  static constexpr const char* kResource = "Lobby/lobby_settings";
  static LobbySettings Load();
};

// Fetches the lobby description, merges it with the saved record, and saves and loads that
// record. Main thread; replies arrive in later frames.
class LobbyDataHandler : public engine::Component {
 public:
  static constexpr const char* kDefaultResource = "Lobby/lobby_data";

  bool IsDefaultData = false;
  std::string m_DataUrl = LobbySettings{}.dataUrl;
  float m_TimeoutSeconds = 3;
  std::string SessionDataLocation;
  LobbyJsonData m_LobbyJsonData;
  QuorLobbyV2::LobbyData LobbyData;

  void Awake() override;

  void GetLobbyData(std::function<void(const QuorLobbyV2::LobbyData*)> callback);
  void UpdateLobbyData(std::function<void(bool)> isReadyCallback);
  // Nothing when neither the reply nor the built-in copy is a description.
  void GetLobbyJsonData(std::function<void(std::optional<LobbyJsonData>)> callback);
  void GetRequest(const std::string& uri, std::function<void(std::optional<std::string>)> callback);
  static std::optional<std::string> GetDefaultJsonData();
  void SetCategoryData(const LobbyJsonData& json);
  // False (logged) when the file could not be written.
  bool SaveLobbydata();
  std::optional<QuorLobbyV2::LobbyData> LoadLobbyData() const;

  // Step 3 of a lobby start, apart from fetching: exposed for the merge rules.
  void Merge(const LobbyJsonData& json);
  // Merges the built-in copy as if it were the reply, for a lobby that goes on without the
  // reply; the reply is merged over it when it comes. False, with nothing changed, when the
  // built-in copy is no description.
  bool MergeBuiltIn();
};

}  // namespace QuorLobbyV2
