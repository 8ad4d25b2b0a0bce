#pragma once
// The test game: four seats, 13 cards each, a call of how many tricks each seat takes, spades
// trump, must follow suit; a made call scores ten a trick called and one an extra trick, a missed
// one loses ten a trick called. Built on the kit as a concrete game would be.

#include <functional>
#include <string>
#include <vector>

#include "card_table/chat.h"
#include "card_table/game.h"
#include "card_table/match_controller.h"
#include "card_table/tests/trick_records.h"
#include "engine/core/scene.h"

namespace TrickTest {

inline constexpr const char* kScenePath = "Scenes/CardTable/TrickTest";

// Whether a card may follow what the trick holds, and the trick's winner.
bool MayPlay(const CardList& hand, const CardRef& card, const RoundData& trick);
int TrickWinner(const RoundData& trick);
// A computer seat's choice: the lowest card that wins, else its lowest legal card.
CardRef ChooseCard(const CardList& hand, const RoundData& trick, int seatsPlayed);
int ChooseCall(const CardList& hand);

class TrickDeck : public Deck {
 protected:
  CardList Build() override;
};

class TrickSeat : public Player, public IPlayerCall, public IPlayerChat {
 public:
  int call = 0;
  // The person's seat picks by touch unless the test plays it.
  bool autoPlay = true;
  int GetCall() const override { return call; }
  void SetCall(int c) override { call = c; }
  void BidCall(std::function<void()> OnCallComplete) override;
  void OnCardsSet() override;
  void GetPlayingCards(const RoundDataList& previousRounds, const RoundDataRef& currentRound, CardsChosen chosen) override;
  void OnCardsPlayed(const CardList& cards, std::function<void()> finish) override;
  std::string GetReaction(const std::string& initialMessage) override { return initialMessage == "Angry" ? "Cry" : "Laugh"; }
  void ShowChatMessageInUI(const std::string& messageToShow, std::function<void()> callback) override;
  engine::Ref<CardTable::ChatVisual> bubbles;
  // Seats in the order they played, for tests.
  static inline std::vector<int> playLog;
};

class TrickPlayers : public PlayerPool {
 public:
  std::vector<engine::Ref<CardPool>> pools;
  std::vector<engine::Ref<CardTable::ChatVisual>> bubbles;
  void InitAllPlayers() override;
};

class TrickCall : public Call {
 public:
  int iterations = 0;
  void StartCallIteration(const std::vector<IPlayerCall*>& players, int finishedDeals, std::function<void()> done) override;
};

class TrickRound : public Round {
 public:
  int GetWinnerPlayerIndex() override;
};

class TrickGame : public Game {
 public:
  int tricksPerDeal = 13;
  // Runs after the deal is on the table; the test decides when play starts.
  std::function<void()> onDealt;
  std::function<void(std::function<void()>)> onScoreboard;
  void DistributeCards() override;
  void DistributeExistingCards() override;
  bool ProceedToNextRound() override { return static_cast<int>(previousRoundData.size()) < tricksPerDeal; }
  SeatMap<int> CalculateScore(const RoundDataList& rounds) override;
  void ShowScoreboard(std::function<void()> continuation) override;
  void OnGameInitialized() override;
};

class TrickGameDataController : public GameDataController {
 public:
  IGameDataRef PrepareData() override { return std::make_shared<TrickGameData>(); }
};

class TrickController : public GameController {
 public:
  int dealsPerMatch = 3;
  bool finished = false;
  SeatMap<int> totals;
  void PromptPreviousGameDataLoaded(std::function<void(bool)> decision) override;
  bool ProceedToNextGame() override { return static_cast<int>(mGameData->AllGameData()->size()) < dealsPerMatch; }
  void FinalScoreCalculation() override;
};

struct TableOptions {
  std::string saveName = "tricks";
  bool resumeGame = true;
  bool autoStart = true;  // StartGame as soon as a deal is on the table
  int tricksPerDeal = 13;
  int dealsPerMatch = 3;
  bool declineResume = false;
  bool widgets = true;  // the badges, panels and chat of the table  // the player's answer to resuming a saved match
};
inline TableOptions tableOptions;

// The test game's scene: the table, four pools, the card builder and the match.
void BuildTrickScene(engine::Scene& scene);

}  // namespace TrickTest
