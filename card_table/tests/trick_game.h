#pragma once
// The test game: four seats, 13 cards each, a call of how many tricks each seat takes, spades
// trump, must follow suit; a made call scores ten a trick called and one an extra trick, a missed
// one loses ten a trick called. Built on the kit as a concrete game would be, with the table's
// widgets: the seats' badges with bot identities, the call panel, the boards, chat and coins.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card_table/chat.h"
#include "card_table/game.h"
#include "card_table/match_controller.h"
#include "card_table/tests/trick_records.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"

namespace CardTable {
class AvatarUI;
}

namespace TrickTest {

inline constexpr const char* kScenePath = "Scenes/CardTable/TrickTest";
inline constexpr const char* kDefaultPicture = "UI/seat_avatar.svg";
inline constexpr const char* kRules =
    "Each seat is dealt 13 cards. Before the first trick every seat calls how many tricks it will take.\n"
    "Follow the suit that was led when you can; spades are trumps. The highest spade, else the highest card "
    "of the led suit, takes the trick, and its taker leads the next.\n"
    "Made call: 10 points a trick called and 1 for every trick over. Missed call: minus 10 a trick called.";

// Whether a card may follow what the trick holds, and the trick's winner.
bool MayPlay(const CardList& hand, const CardRef& card, const RoundData& trick);
int TrickWinner(const RoundData& trick);
// A computer seat's choice: the lowest card that wins, else its lowest legal card.
CardRef ChooseCard(const CardList& hand, const RoundData& trick, int seatsPlayed);
int ChooseCall(const CardList& hand);

// A downloaded picture cut to the round frame the badges show it in.
std::shared_ptr<engine::Sprite> RoundPicture(const engine::Image& image);
// Shows the picture at `address` on the badge once it has arrived; the badge keeps the default
// picture when it is missing or no picture.
void ShowBotPicture(CardTable::AvatarUI& badge, const std::string& address);

class TrickDeck : public Deck {
 protected:
  CardList Build() override;
};

class TrickSeat : public Player, public IPlayerCall, public IPlayerChat, public CardTable::IPlayerProfile {
 public:
  int call = 0;
  // The person's seat picks by touch unless the test plays it.
  bool autoPlay = true;
  // How long a computer seat thinks before it plays.
  float thinkSeconds = 0.3f;
  int GetCall() const override { return call; }
  void SetCall(int c) override { call = c; }
  void BidCall(std::function<void()> OnCallComplete) override;
  void OnCardsSet() override;
  void GetPlayingCards(const RoundDataList& previousRounds, const RoundDataRef& currentRound, CardsChosen chosen) override;
  void OnCardsPlayed(const CardList& cards, std::function<void()> finish) override;
  std::string GetReaction(const std::string& initialMessage) override { return initialMessage == "Angry" ? "Cry" : "Laugh"; }
  void ShowChatMessageInUI(const std::string& messageToShow, std::function<void()> callback) override;
  void Awake() override;
  // The person's seat waits for a touch to play.
  bool AwaitingTouch() const { return static_cast<bool>(pending_); }
  engine::Ref<CardTable::ChatVisual> bubbles;
  // Seats in the order they played, for tests.
  static inline std::vector<int> playLog;

 private:
  void TakeTurn(const RoundDataRef& currentRound, CardsChosen chosen);
  void CallByTaps(std::function<void()> OnCallComplete);
  CardTable::AvatarUI* Badge() const;
  CardsChosen pending_;
};

class TrickPlayers : public PlayerPool {
 public:
  std::vector<engine::Ref<CardPool>> pools;
  std::vector<engine::Ref<CardTable::ChatVisual>> bubbles;
  void InitAllPlayers() override;

 private:
  void ShowIdentities();
};

class TrickCall : public Call {
 public:
  int iterations = 0;
  void StartCallIteration(const std::vector<IPlayerCall*>& players, int finishedDeals, std::function<void()> done) override;
};

class TrickRound : public Round {
 public:
  int GetWinnerPlayerIndex() override;
  void onAllHandCompleted() override;
};

class TrickGame : public Game {
 public:
  int tricksPerDeal = 13;
  // Runs after the deal is on the table; the test decides when play starts.
  std::function<void()> onDealt;
  void DistributeCards() override;
  bool ProceedToNextRound() override { return static_cast<int>(previousRoundData.size()) < tricksPerDeal; }
  SeatMap<int> CalculateScore(const RoundDataList& rounds) override;
  void ShowScoreboard(std::function<void()> continuation) override;
  void OnGameInitialized() override;
  // The trick's winner counts it on the badge, and perhaps boasts.
  void CountTrick(const RoundData& trick);

 private:
  void FillScoreBoard();
  bool trumped_ = false;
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
  void OnGameControllerInitialized() override;
  void PromptPreviousGameDataLoaded(std::function<void(bool)> decision) override;
  bool ProceedToNextGame() override { return static_cast<int>(mGameData->AllGameData()->size()) < dealsPerMatch; }
  void FinalScoreCalculation() override;
};

// The seats' totals over the match's finished deals.
SeatMap<int> Totals(const GameDataList& deals);

struct TableOptions {
  std::string saveName = "tricks";
  bool resumeGame = true;
  bool autoStart = true;  // StartGame as soon as a deal is on the table
  int tricksPerDeal = 13;
  int dealsPerMatch = 3;
  bool declineResume = false;  // the player's answer to resuming a saved match
  bool widgets = true;         // the badges, panels and chat of the table
  bool botIdentities = true;   // the computer seats' badges show bots from the picture store
  // The person calls, plays and leaves the boards by taps; otherwise the seat plays itself and
  // the boards go on at once.
  bool byTaps = false;
};
inline TableOptions tableOptions;

// The test game's scene: the table, four pools, the card builder, the widgets and the match.
void BuildTrickScene(engine::Scene& scene);

}  // namespace TrickTest
