#pragma once
// The rules of one property-trading match and the turn engine that sequences them: seats and
// turn order, dice with the re-roll and the third six, pawn moves with the start salary, the
// landing rules (rent, tax, jail, luck cards, purchases), money raising, bankruptcy and the end
// of the match. No screen and no time: every step that waits for an animation, a panel or a
// decision hands over to exactly one continuation through the MatchView; pending steps wait on
// the task stack (last in, first out), and a finished step calls CheckTaskStack, which runs the
// next task or, with none left, moves the turn on. Seat 0 is the local player.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SubGames/property_trading/core/board_model.h"
#include "SubGames/property_trading/core/match_view.h"

namespace PropertyTrading {

class Match;

// One seat's rule state.
struct Seat {
  std::string Name;
  int Index = 0;
  int CurrentMoney = 0;
  int CurrentPositionIndex = 0;  // -1 once bankrupt
  // -1 free; 2 just jailed; 1 one turn skipped; 0 leaves the jail at its next turn.
  int NumberOfTurnsNeedToSkip = -1;
  bool IsActive = true;
  bool PlayingAsBot = false;  // seats other than 0, and seat 0 in auto-play
  bool inJail = false;
  bool AbleToTrade = true;
};

// The answers of a seat under the computer rules: the fine, the purchases, a trade proposed to
// it, and the action phase, which must hand over with CheckTaskStack or FinishPlayerTurn.
class SeatDecisions {
 public:
  virtual ~SeatDecisions() = default;
  virtual bool RequestToPayForBell(const Match& match, int seat, int cost) = 0;
  virtual bool PayForBuyingCity(const Match& match, int seat, int placeIndex) = 0;
  virtual bool PayForBuyingService(const Match& match, int seat, int placeIndex) = 0;
  virtual bool PayForUpgradingService(const Match& match, int seat, int placeIndex) = 0;
  // `seat` is asked: it receives `moneyTakeFromLocalPlayer`, pays `moneyGive`, and the listed
  // places change hands between the two sides.
  virtual bool TradeRequest(const Match& match, int seat, int requestedBy, int moneyTakeFromLocalPlayer, int moneyGive,
                            const std::vector<int>& placeList) = 0;
  virtual void PlayActionPhase(Match& match, int seat) = 0;
};

// A luck card as drawn: its number (0 to 7), texts and what it does.
struct LuckCardDraw {
  int k = 0;
  std::string title, instruction;
  int amount = 0;          // cards 1, 2 and 4
  int direction = 1;       // cards 6 and 7
  int destination = -1;    // cards 0, 6 and 7
};

class Match {
 public:
  using Task = std::function<void()>;
  // Whole numbers in [min, max), and real numbers in [min, max].
  using Range = std::function<int(int, int)>;
  using FloatRange = std::function<float(float, float)>;

  static constexpr int LocalPlayerIndex = 0;
  static constexpr int kStartMoney = 750;
  static constexpr float kDurationOfTimer = 15;
  static inline const char* kNotEnoughMoney = "Don't have enough money";

  Match(BoardModel& board, MatchView& view, SeatDecisions& computer, Range range = nullptr, FloatRange floats = nullptr);

  BoardModel& board;
  MatchView& view;
  SeatDecisions* computer;

  // The turn engine.
  std::vector<Task> TaskStack;
  BoardType ActiveBoardType = BoardType::NULL_;
  bool ExtraPanelCanBeShown = true;   // a tap on a place may open its card
  bool LocalPlayerInActionMood = false;
  int NumberOfBankruptPlayer = 0;
  int NumberOfPlayerInJail = 0;
  int CurrentTurnForPlayerNumber = 0;
  int LastDicePoint = -1;
  int TotalPointsOfCurrentTurn = 0;  // 6 for each six rolled in a row this turn
  int CustomDicePoint = 0;           // a fixed roll for testing; 0 or less is random
  int CurrentTax = 0;

  // Seats, and the order in which they went out (-1 unfilled).
  std::vector<Seat> PlayerScripts;
  std::vector<int> BankruptPlayerList;

  // The local player's dice button and re-roll window.
  bool NeedToRollDiceManually = false;
  bool UndoAvailable = false;

  // What the local player is raising money for: the place that may not be mortgaged to pay for
  // itself (-1 none) and the amount still missing (-1 no target).
  int WorkingIndex = -1;
  int NeededMoney = -1;

  // The board's special places.
  int IndexOfJail = -1;
  std::array<int, 2> _taxIndexes{-1, -1};
  std::array<int, 2> _luckCardIndexes{-1, -1};
  // By place: the rent its tag shows, which is also the rent charged on landing.
  std::vector<int> CurrentRent;

  // Match start, on a board whose places and counters are set up for `names.size()` seats.
  void StartGame(BoardType boardType, const std::vector<std::string>& names);

  // Turn loop.
  void NextTurn(bool changePlayer);
  void RollDice(int seat, bool justStartAnimation);
  void OnRollDice(int gotPoint);
  void PawnMoveTo(int destinationIndex, int deltaPos, bool animate, bool initialMove);
  void CheckPlace();
  void CheckTaskStack();
  void PushTask(Task task) { TaskStack.push_back(std::move(task)); }
  void ActionCanBePerformed(int seat);
  void FinishPlayerTurn();
  // Every decision and action panel closed; the action panel stays while the local player is in
  // the action phase.
  void DisappearAllPanels();
  // Stops the seat's timer; with `start` runs it again, `callback` (when given) replacing the
  // action run when it expires.
  void TimerForTask(int seat, bool start, Task callback = nullptr);
  void CustomDice(int n) { CustomDicePoint = n; }

  // The local player's controls.
  void LocalPlayerDice();
  void ReRoll();
  void UndoTimer(bool start, int gotPoint);

  // Landing of the current seat.
  void PlacedInACity(int placeIndex);
  void PlacedInAService(int placeIndex);
  void PlacedInALuckCard(int placeIndex);
  void PlacedInJail();

  // Seats' money and jail.
  void ActionForJail(int seat, bool goToJail, bool atBeginningOrEnd);
  // Raise `neededAmount`, `exceptionalIndex` kept out of it; a negative amount goes on raising
  // what is still missing of the last one.
  void ManageMoney(int seat, int exceptionalIndex, int neededAmount);
  // Cash plus what selling every hotel and mortgaging every place (but `exceptionalIndex`) raises.
  int TotalPropertyValue(int seat, int exceptionalIndex) const;
  void DeclareBankrupt(int seat, int allPropertyValueOwnerIndex);
  void CheckForMatchCompletion(int newBankruptPlayerIndex, int bankruptAtPosition);

  // Rents and tax.
  void UpdateRents(int playerNumber, int amount, Task callback);
  void UpdateRentsByGroupNumber();
  void UpdateTax();
  // The rent a place's owner charges: Rents[Level], doubled for a city at level 0 in a group its
  // owner holds whole; 0 unowned.
  int WorkedOutRent(int placeIndex) const;

  // Places: each records the change at once, then lets the view show it.
  bool UpdateRentTag(int placeIndex, bool changeVisibility, bool display, bool animate, Task callback, int amount);
  void HotelOperation(int placeIndex, bool build, int level, Task callback);
  void MortgageOperation(int placeIndex, bool mortgage, Task callback);
  void ServiceAnimation(int placeIndex, Task callback);
  void TradeOperation(int placeIndex, int newOwnerIndex, Task callback);

  // Money and the decision panels.
  void MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex, int endPositionIndex,
                        int transactionAmount, Task callback, int animationId = 0);
  void RentTag(int placeIndex, Task callback);
  void PayForBell(bool pay);
  void BuyCity(bool isGoingToBuy);
  void BuyService(bool pay);
  void LuckCard();
  void DrawLuckCard();
  void CancelFromPaying();
  // The one-tap action of a place's card during the local player's action phase.
  ActionType IndividualActionFor(int placeIndex) const;
  void DoIndividualAction(int placeIndex, ActionType action);

  // The local player's action panel and auto-play.
  void ActionPanel(bool show);
  void AutoPanel(bool on);
  // The action phase waits while a chosen action is carried out: the timer stopped, the panel
  // closed, the turn button still.
  void PauseActionPhase();

  // Trade: the local player's proposal goes to `partner` (2 s later it is answered); an accepted
  // one moves the net money, then hands every listed place to the other side.
  void SendTradeRequest(int partner, int moneyGive, int moneyTake, std::vector<int> placeList);
  void Trade(int tradeBy, int tradeWith, int moneyGive, int moneyTake, std::vector<int> placeList);

  // Whether a computer seat may buy a city of a group of three that two seats could still share:
  // on the mini board, with two seats left in the match or in a group of two, always; else only
  // while fewer than two seats own cities of the group.
  bool LessThanTwoOwner(int placeIndex) const;

  // Helpers for the screen and the computer rules.
  Seat& CurrentSeat() { return PlayerScripts[CurrentTurnForPlayerNumber]; }
  const Seat& CurrentSeat() const { return PlayerScripts[CurrentTurnForPlayerNumber]; }
  int NumberOfPlayer() const { return static_cast<int>(PlayerScripts.size()); }
  int ActiveSeats() const { return NumberOfPlayer() - NumberOfBankruptPlayer; }
  bool IsOver() const { return over_; }
  const std::optional<MatchResult>& Result() const { return result_; }
  // Seats standing on a place, in seat order.
  std::vector<int> SeatsOn(int placeIndex) const;
  // The luck card a draw would give now (affordability tested), for the screen and tests.
  LuckCardDraw DrawCard();
  long TurnsStarted() const { return turnsStarted_; }

 private:
  bool Human(const Seat& s) const { return !s.PlayingAsBot; }
  void LandOnRent(Seat& seat, PlaceData& place);
  void LandOnTax(Seat& seat);
  void ShortOfMoney(int cost, int worth, int exceptionalIndex, Task pass, Task retry);
  void ApplyLuckCard(const LuckCardDraw& card);
  void PayEveryOtherSeat(int drawer, int amount, bool drawerPays);
  void GoOut(int seat);
  // What a decision timer of `seat` runs when it expires: the local player who let it run out
  // hands the seat to the computer rules, which take `step` again.
  Task AutoPlayThen(int seat, Task step);
  // The local player's dice button takes a tap, or no longer.
  void DiceToRoll(bool on);
  void HandOver(int tradeBy, int tradeWith, const std::vector<int>& placeList);
  float Between(float min, float max) const { return floats_(min, max); }
  int Draw(int min, int max) const { return range_(min, max); }

  Range range_;
  FloatRange floats_;
  std::vector<Task> cachedCallback_;  // by seat: what the timer runs when it expires
  std::vector<int> timerToken_;       // by seat: which start of the timer is running
  int undoToken_ = 0;
  bool needToPayForArivingStart_ = false;
  bool over_ = false;
  std::optional<MatchResult> result_;
  long turnsStarted_ = 0;
};

}  // namespace PropertyTrading
