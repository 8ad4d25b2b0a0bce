#pragma once
// The match around the deals: the scene's bootstrap, the controller that runs deal after deal and
// keeps the saved match in a file, the fresh record of the concrete game, and the kit's coins.

#include <functional>
#include <string>
#include <vector>

#include "card_table/deck.h"
#include "card_table/game.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/text.h"
#include "hub/game_management/game.h"
#include "hub/game_management/game_manager.h"

namespace MORVIK_KIT {

class GameDataController : public engine::Component {
 public:
  IGameDataRef gameData;
  const IGameDataRef& mGameData() const { return gameData; }
  void Init() { gameData = PrepareData(); }
  // A new record with its lists and maps present and empty.
  virtual IGameDataRef PrepareData() = 0;
};

class GameController : public engine::Component {
 public:
  static constexpr const char* kSuffix = "_sessionData.sav";
  // The theme store of ludo keeps "ludo_sessionData.sav"; a card game may not take that name.
  static constexpr const char* kReservedName = "ludo";
  // Larger files are no saved match of ours.
  static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;

  engine::Ref<Game> m_Game;
  std::string m_saveFilename;
  std::vector<engine::Ref<Player>> players;
  engine::Ref<GameDataController> gameDataController;
  bool resumeGame = false;
  IGameDataRef mGameData;
  engine::Ref<Deck> deck;
  bool shouldSaveGameData = true;
  int gameStarterIndex = 0;
  std::string SessionDataLocation;

  void Init(std::vector<engine::Ref<Player>> seats, Deck& theDeck);
  virtual void OnGameControllerInitialized();
  virtual void SetExtraData() {}
  virtual bool ProceedToNextGame() = 0;
  virtual void FinalScoreCalculation() = 0;
  // Whether to resume the saved match; answers yes at once unless a game asks the player.
  virtual void PromptPreviousGameDataLoaded(std::function<void(bool)> decision) { decision(true); }
  virtual void PromptGameDismissal(std::function<void()> action) { action(); }

  void SetGameStateData(const RoundDataList* completed, RoundDataRef current);
  void SaveGameData(GameDataRef result);
  void OnCurrentGameCompleted();
  void onCurrentGameDismissed();
  void OnCurrentGameSkipped(int seat);
  void RemoveSavedGameData();
  bool LoadGameData();
  // False (logged) when the file could not be written; play goes on.
  bool SaveGamedatas();
  void ClearGameStateData();
  void ReInitializeGame();
  void FinishMatch();

  void Awake() override;
  std::string FileName() const { return m_saveFilename + kSuffix; }

 private:
  void StartDeal();
  void AfterDecision();
  bool SaveNameAllowed() const;
  void PutAside(const std::string& reason);
};

class GameManager : public engine::Component {
 public:
  static inline GameManager* instance = nullptr;
  engine::Ref<Deck> m_Deck;
  engine::Ref<PlayerPool> m_PlayerPool;
  engine::Ref<GameController> m_GameController;
  std::string AnalyticsPrefix;
  QuorKit::GameManagementSystem::ScreenOrientation m_GameOrientation = QuorKit::GameManagementSystem::ScreenOrientation::LandscapeLeft;
  int CallIgnoreValue = -1000;
  std::string RandomID;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnGameStateChanged(QuorKit::GameManagementSystem::GameManager* sender,
                          const QuorKit::GameManagementSystem::GameLifeCycleEventArgs& e);
  void Restart() {}
  void LoadUtilitySceneforEditor() {}

 private:
  engine::Ref<QuorKit::GameManagementSystem::GameManager> hub_;
  engine::HandlerId subscription_ = 0;
};

class CoinSystem : public engine::Component {
 public:
  static inline CoinSystem* instance = nullptr;
  static constexpr const char* coinDataKey = "CoinData";
  int TotalCoins = 1000;
  int m_Cost = 200;
  engine::Ref<engine::Text> m_CoinText;

  // The newest purse is the one in use; it takes the place of one kept from an earlier scene.
  void Awake() override;
  // From here on the purse is kept through scene changes.
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void AddCoins();
  void DeductCoins();

 private:
  void Store();
};

}  // namespace MORVIK_KIT
