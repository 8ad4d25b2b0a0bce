#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "hub/game_management/game.h"
#include "lobby/lobby_data.h"
#include "lobby/lobby_types.h"

namespace QuorLobbyV2 {

using GamePtr = std::shared_ptr<const QuorKit::GameManagementSystem::Game>;
using GameCategory = QuorKit::GameManagementSystem::Game::Category;

// Whether `keyword` occurs in `text` at a word start, letter case aside, every character taken
// as itself.
bool MatchesAtWordStart(std::string_view text, std::string_view keyword);

// The lobby record in use and the list operations on it; the record is saved whole after every
// change.
class LobbyModel : public engine::Component {
 public:
  engine::Ref<QuorLobbyV2::LobbyDataHandler> LobbyDataHandler;
  engine::Event<> OnDataLoadDone;
  std::shared_ptr<const QuorKit::GameManagementSystem::Lobby> m_QuorTvLobby;
  std::shared_ptr<const QuorKit::GameManagementSystem::Lobby> m_MultiplayerLobby;
  std::vector<GamePtr> AllGameList;
  std::string _choiceMenuKeyword = "choiceMenu_";

  static constexpr int kChoiceSlots = 7;
  static constexpr size_t kRecentlyPlayedMax = 7;

  const std::shared_ptr<const QuorKit::GameManagementSystem::Lobby>& QuorTvLobby() const { return m_QuorTvLobby; }
  const std::shared_ptr<const QuorKit::GameManagementSystem::Lobby>& MultiplayerLobby() const { return m_MultiplayerLobby; }

  // How long a lobby start waits for the description before it goes on with the built-in copy
  // merged in its place (OnDataLoadDone is raised then, and again once the description itself
  // is merged); 0 waits for as long as the request takes. Real time: it waits on the network.
  float startWaitSeconds = 0;

  // Set when the record is ready, before OnDataLoadDone.
  bool loadDone() const { return loadDone_; }
  // The description itself, or its failure, has been merged (not only the built-in copy
  // standing in for it).
  bool descriptionMerged() const { return described_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  LobbyData& Data();
  LobbyData& LobbyDataCheck(LobbyData& data);
  void LoadAllGames();
  std::vector<GamePtr> GetAllGameList() const;
  GamePtr GetGame(const std::string& gameId) const;
  std::vector<GamePtr> GetGameList(const std::vector<std::string>& ids) const;
  std::vector<GamePtr> GetCategoryGames(GameCategory category) const;
  // False when the record could not be saved.
  bool CategoryGamesUpdate(const std::string& gameId, GameCategory category);
  std::vector<GamePtr> GetFeaturedGameList() const;
  bool AddRecentlyPlayedGame(const std::string& gameId);
  std::vector<GamePtr> GetRecentlyGameList() const;
  int GetRecentlyGameCount() const;
  const std::vector<std::optional<std::string>>& ChoiceGameIdList() const;
  std::vector<GamePtr> GetChoiceGameList();
  int GetChoiceGameCount() const;
  void AddPlayerChoiceGame(const std::string& gameId, int siblingIndex);
  void RemovePlayerChoiceGame(const std::string& gameId);
  void SetSeeAllData(MenuType menuType, bool isActive);
  bool GetSeeAllActive(MenuType menuType) const;

  int64_t GetGamePlayerCount(const std::string& id);
  std::vector<GamePtr> SearchGames(const std::string& keyword) const;

  bool IsYourChoiceMenuActive() const;
  void SetIsYourChoiceMenuActive(bool on);

 private:
  std::vector<std::string>* CategoryList(GameCategory category);
  bool Save();
  void OnRecord(const LobbyData* record);

  bool loadDone_ = false;
  bool described_ = false;
  std::chrono::steady_clock::time_point asked_;
};

}  // namespace QuorLobbyV2
