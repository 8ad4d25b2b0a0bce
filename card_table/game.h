#pragma once
// The spine of a trick-taking card game: a deal (Game) of tricks (Round) of hands, the seats
// (Player) in their pool, and the calling phase. Every rule of a game is an operation the
// concrete game supplies by deriving from these classes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card_table/card_pool.h"
#include "card_table/match_records.h"
#include "engine/core/component.h"

namespace MORVIK_KIT {

enum class PlayerType { AI = 0, CLIENT = 1 };

class IPlayerCall {
 public:
  virtual ~IPlayerCall() = default;
  virtual int GetCall() const = 0;
  virtual void SetCall(int call) = 0;
  // Makes this seat's call, then runs the action.
  virtual void BidCall(std::function<void()> OnCallComplete) = 0;
};

class Player : public engine::Component {
 public:
  using CardsChosen = std::function<void(CardList)>;

  int indexInPlayerPool = 0;
  PlayerType playerType = PlayerType::AI;
  engine::Ref<CardPool> cardPool;
  CardListRef distributedCards = std::make_shared<CardList>();

  // The hand becomes these cards, and the seat is told.
  void SetCards(CardList cards);
  const CardListRef& GetCards() const { return distributedCards; }
  // The seat chooses its cards, announces them, then `done` runs with them.
  void PlayCards(const RoundDataList& previousRounds, const RoundDataRef& currentRound, CardsChosen done);

  // The seat shows its play; `finish` runs when it is done (at once by default).
  virtual void OnCardsPlayed(const CardList& cards, std::function<void()> finish);
  virtual void OnCardsSet() = 0;
  virtual void GetPlayingCards(const RoundDataList& previousRounds, const RoundDataRef& currentRound, CardsChosen chosen) = 0;
};

class PlayerPool : public engine::Component {
 public:
  std::vector<engine::Ref<Player>> players;

  virtual void InitAllPlayers() = 0;
  const std::vector<engine::Ref<Player>>& GetPlayers() const { return players; }

  // A new seat object "Player <n>" under the pool's object with a component of the seat class.
  template <typename SeatClass>
  SeatClass& AddPlayer(PlayerType type, CardPool* pool) {
    auto& seat = AddSeatObject().AddComponent<SeatClass>();
    Place(seat, type, pool);
    return seat;
  }

 private:
  engine::GameObject& AddSeatObject();
  void Place(Player& seat, PlayerType type, CardPool* pool);
};

class Call : public engine::Component {
 public:
  // Runs the calling phase over the seats, then the action.
  virtual void StartCallIteration(const std::vector<IPlayerCall*>& players, int finishedDeals, std::function<void()> done) = 0;
};

class Round : public engine::Component {
 public:
  using HandFinished = std::function<void(const RoundDataList* completed, RoundDataRef current)>;
  using RoundComplete = std::function<void(RoundDataRef)>;

  RoundDataRef currentRoundData;
  const RoundDataList* previousRoundsData = nullptr;
  std::vector<engine::Ref<Player>> players;
  RoundComplete roundCompleteCallback;
  HandFinished handFinishCallback;
  int handCount = 0;
  int currentPlayerIndex = 0;
  int lastRoundWinnerIndex = 0;

  void Init(const RoundDataList* completed, RoundDataRef current, std::vector<engine::Ref<Player>> seats, int starter,
            int hands, HandFinished handFinished, RoundComplete roundComplete);
  virtual void OnRoundInitialized() {}
  virtual void StartRound();
  virtual void onAllHandCompleted();
  virtual void TakeAwayPlayedCards();
  virtual int GetWinnerPlayerIndex() = 0;
  // Also drops what the trick in progress still waits for: a card chosen after this is not
  // played, and a trick being gathered completes nothing.
  void ResetRound();

 private:
  void NextHand(int seat, std::function<void()> done);
  void SavePlayedCards(const CardList& cards);
  void OnHandComplete();

  // Counts the round's starts and resets; a seat's choice made for an earlier one is dropped.
  int generation_ = 0;
};

class Game : public engine::Component {
 public:
  using SaveTricks = Round::HandFinished;
  using SaveDeal = std::function<void(GameDataRef)>;
  using SeatCallback = std::function<void(int)>;

  engine::Ref<Call> m_CallSystemObject;
  std::vector<engine::Ref<Player>> players;
  RoundDataList previousRoundData;
  GameDataListRef previousGameData;
  CardList cards;
  GameDataRef currentGameData;
  int gameStarterIndex = 0;
  int currentGameIndex = 0;
  SaveTricks dataSaveCallback;
  SaveDeal saveGameCallback;
  SeatCallback forceSetGameStarter;
  std::function<void()> gameFinishedCallback;
  std::function<void()> gameDismissCallback;
  engine::Ref<Round> m_Round;
  IGameDataRef gameData;
  bool resumeGameState = false;
  bool resumeCall = true;
  bool dataSavedAlready = false;
  SeatMap<CardListRef> NonPlayedCardsOfPlayers;

  void Init(std::vector<engine::Ref<Player>> seats, CardList shuffled, int starter, IGameDataRef record, SaveTricks saveTricks,
            SaveDeal saveDeal, std::function<void()> finished, std::function<void()> dismissed, SeatCallback forceStarter);
  virtual void OnGameInitialized();
  virtual void StartGame();
  virtual void DistributeCards() = 0;
  virtual void DistributeExistingCards();
  virtual bool ProceedToNextRound() = 0;
  virtual bool CheckGameValidity() { return true; }
  virtual GameDataRef CalculateScoreData(const GameDataRef& /*previous*/, const RoundDataList& /*rounds*/) { return nullptr; }
  virtual SeatMap<int> CalculateScore(const RoundDataList& rounds) = 0;
  virtual std::optional<SeatMap<float>> GetExtraScore() { return std::nullopt; }
  virtual void ShowScoreboard(std::function<void()> continuation) = 0;

  void StartRound();
  // Abandons the rest of the deal (a card still being chosen is not played) and scores it on
  // the tricks completed so far.
  void SkipGame();
  void OnRoundCompleted(RoundDataRef trick);
  void OnAllRoundCompleted();

  void Awake() override;

 protected:
  // The seats as call-makers; false (logged) when one of them is not.
  bool CallSeats(std::vector<IPlayerCall*>& out) const;

 private:
  void InitRoundFromHand(int hands);
  void SaveRoundData();
  void ReinitializeRound();
  void SaveGame();
};

}  // namespace MORVIK_KIT
