/*
 * Runs a match as a chain of callbacks. NextTurn opens a turn, the roll moves the pawn, CheckPlace
 * settles the place landed on, and CheckTaskStack runs postponed work before it grants another
 * roll or the action phase; FinishPlayerTurn moves on to the next seat. Money, owners and levels
 * change in the model at once, while the view receives the callback that carries the turn on. So a
 * chain must hand its continuation to exactly one step: losing it stalls the turn, and passing it
 * twice advances the turn twice.
 */
#include "SubGames/property_trading/core/match.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace PropertyTrading {

namespace {

const engine::Color kNoticeRed = engine::Color::Hex("#D32F2F");
const engine::Color kNoticeWhite = engine::Color::white();

// In C++ the remainder keeps the sign of the dividend, hence the second step: Wrap(-1, 40) goes
// from -1 to 39.
int Wrap(int index, int total) { return ((index % total) + total) % total; }

}  // namespace

// An empty range or floats falls back on the engine's random numbers, so a caller can pass its own
// to fix the draws.
Match::Match(BoardModel& board_, MatchView& view_, SeatDecisions& computer_, Range range, FloatRange floats)
    : board(board_),
      view(view_),
      computer(&computer_),
      range_(range ? std::move(range) : Range([](int min, int max) { return engine::Random::Range(min, max); })),
      floats_(floats ? std::move(floats) : FloatRange([](float min, float max) { return engine::Random::Range(min, max); })) {}

// ---- Match start and the turn loop

void Match::StartGame(BoardType boardType, const std::vector<std::string>& names) {
  // The board must already hold its table and reset counters, because the code below reads its
  // places and sizes CurrentRent by TotalIndexes.
  TaskStack.clear();
  ActiveBoardType = boardType;
  over_ = false;
  result_.reset();
  turnsStarted_ = 0;
  const int n = static_cast<int>(names.size());

  // -1 marks a place the board does not have. The two arrays hold two entries each, so further tax
  // or luck card places are left out of them.
  IndexOfJail = -1;
  _taxIndexes = {-1, -1};
  _luckCardIndexes = {-1, -1};
  int taxes = 0, lucks = 0;
  for (const PlaceData& p : board.PlaceDataCollections) {
    if (p.Type == PlaceType::JAIL) IndexOfJail = p.Index;
    if (p.Type == PlaceType::LUCKCARD && lucks < 2) _luckCardIndexes[lucks++] = p.Index;
    if (p.Type == PlaceType::TAX && taxes < 2) _taxIndexes[taxes++] = p.Index;
  }
  CurrentRent.assign(board.TotalIndexes, 0);

  PlayerScripts.assign(n, Seat{});
  for (int i = 0; i < n; ++i) {
    Seat& s = PlayerScripts[i];
    s.Name = names[i];
    s.Index = i;
    s.CurrentMoney = kStartMoney;
    s.PlayingAsBot = i != LocalPlayerIndex;
  }
  // Filled from the front as seats go out, so the first one out stands at index 0; -1 is a slot
  // not yet taken.
  BankruptPlayerList.assign(n, -1);
  cachedCallback_.assign(n, nullptr);
  timerToken_.assign(n, 0);

  NumberOfPlayerInJail = 0;
  NumberOfBankruptPlayer = 0;
  TotalPointsOfCurrentTurn = 0;
  LastDicePoint = -1;
  ExtraPanelCanBeShown = true;
  LocalPlayerInActionMood = false;
  DiceToRoll(false);
  UndoAvailable = false;
  needToPayForArivingStart_ = false;
  view.CompletionButtonShinningEffect(false);

  CurrentTurnForPlayerNumber = Draw(0, n);
  view.ShowGlow(CurrentTurnForPlayerNumber, true);
  // false keeps the seat drawn above, so that one opens the match and not the one after it.
  view.FadeInBoard([this] { NextTurn(false); });
  AutoPanel(false);
  ActionPanel(false);
}

// With changePlayer false the same seat plays on: at the start, after a six, or once it is let out
// of jail.
void Match::NextTurn(bool changePlayer) {
  if (over_) return;
  ++turnsStarted_;
  if (changePlayer) {
    // A seat that only skipped its turn in jail never reached the turn's end, so its glow goes here.
    view.ShowGlow(CurrentTurnForPlayerNumber, false);
    // Moves at least one seat on, then past those that went out. It needs an active seat to stop
    // at.
    do {
      LastDicePoint = -1;
      TotalPointsOfCurrentTurn = 0;
      view.DiceAppearingAnimation(CurrentTurnForPlayerNumber, false);
      CurrentTurnForPlayerNumber = (CurrentTurnForPlayerNumber + 1) % NumberOfPlayer();
    } while (!PlayerScripts[CurrentTurnForPlayerNumber].IsActive);
    view.ShowGlow(CurrentTurnForPlayerNumber, true);
  } else {
    ExtraPanelCanBeShown = true;
  }

  Seat& seat = CurrentSeat();
  const int index = seat.Index;
  // The counter is -1 for a free seat. Jail sets it to 2: the next two turns are skipped as it
  // goes 2, 1, 0, and the third finds 0, lets the seat out and comes back here with -1 to roll.
  if (seat.NumberOfTurnsNeedToSkip == 0) {
    ActionForJail(index, false, true);
    return;
  }
  if (seat.NumberOfTurnsNeedToSkip > 0) {
    view.NoticeLite(seat.Name + " skipped a turn in jail", kNoticeRed, kNoticeWhite, nullptr, 1.5f);
    ActionForJail(index, false, false);
    LastDicePoint = -1;
    view.Wait(1.5f, [this] { NextTurn(true); });
    return;
  }
  // The tax is fixed before the roll from the worth at that moment, and a further roll after a six
  // works it out again.
  UpdateTax();
  view.DiceAppearingAnimation(index, true);
  TimerForTask(index, true, AutoPlayThen(index, [this, index] { RollDice(index, true); }));
  if (Human(seat)) {
    view.AnimateArrows(static_cast<int>(ArrowType::DICE));
    DiceToRoll(true);
    view.Play(Cue::TURN_BACK);
  } else {
    view.Wait(0.8f, [this, index] { RollDice(index, true); });
  }
}

// Starting and stopping both raise the token, which makes a timer still running for this seat
// void. A start without a callback keeps the one stored last.
void Match::TimerForTask(int seat, bool start, Task callback) {
  const int token = ++timerToken_[seat];
  view.StopTimer(seat);
  if (!start) return;
  if (callback) cachedCallback_[seat] = std::move(callback);
  view.StartTimer(seat, kDurationOfTimer, [this, seat, token] {
    // An expiry from a replaced timer carries an old token and is dropped; raising the token below
    // stops this one from counting twice.
    if (over_ || token != timerToken_[seat]) return;
    ++timerToken_[seat];
    DisappearAllPanels();
    // Copied before the call, because the callback may itself start a timer and overwrite the
    // stored one while it runs.
    Task expired = cachedCallback_[seat];
    if (expired) expired();
  });
}

// Works in two halves: the first stops the seat's timer and starts the animation, the second comes
// half a second later and draws the value.
void Match::RollDice(int seat, bool justStartAnimation) {
  if (justStartAnimation) {
    TimerForTask(seat, false);
    view.DiceRolling(seat, true);
    view.Play(Cue::DICE);
    view.Wait(0.5f, [this, seat] { RollDice(seat, false); });
    return;
  }
  view.DiceRolling(seat, false);
  // The test control fixes the roll only to a face the dice has.
  const int value = CustomDicePoint >= 1 && CustomDicePoint <= 6 ? CustomDicePoint : Draw(1, 7);
  view.ShowDiceFace(seat, value);
  // The value is held back while the undo window is open; UndoTimer passes it on or rolls again.
  if (seat == LocalPlayerIndex && UndoAvailable) {
    UndoTimer(true, value);
    return;
  }
  OnRollDice(value);
}

void Match::LocalPlayerDice() {
  // Switching the dice off at once makes a second press do nothing, and UndoAvailable has to be
  // set before the roll, whose second half reads it.
  if (!NeedToRollDiceManually) return;
  DiceToRoll(false);
  UndoAvailable = true;
  view.AnimateArrows(0);
  RollDice(LocalPlayerIndex, true);
}

void Match::ReRoll() {
  if (!UndoAvailable) return;
  // Cleared first, because UndoTimer reads the flag to tell a re-roll from a window that ran out.
  UndoAvailable = false;
  UndoTimer(false, 0);
}

void Match::UndoTimer(bool start, int gotPoint) {
  if (start) {
    const int token = ++undoToken_;
    view.UndoWindow(gotPoint, [this, token, gotPoint] {
      if (token == undoToken_) UndoTimer(false, gotPoint);
    });
    return;
  }
  ++undoToken_;  // the window's own end no longer counts
  view.CloseUndoWindow();
  // Still set means that nobody asked for a re-roll, so the first value stands.
  if (UndoAvailable) {
    UndoAvailable = false;
    OnRollDice(gotPoint);
    return;
  }
  // Closed by the re-roll button: one new roll, which is final.
  RollDice(LocalPlayerIndex, true);
}

void Match::OnRollDice(int gotPoint) {
  LastDicePoint = gotPoint;
  Seat& seat = CurrentSeat();
  // The total is 6 after the first six and 12 after the second, so a third one is caught here
  // before it is added.
  if (gotPoint == 6 && TotalPointsOfCurrentTurn == 12) {
    view.Play(Cue::PAWN_SHIFTING);
    view.Notice("Go to jail for getting 6 point 3 times", 350, 150, 2, nullptr);
    // The direction comes from comparing the indexes, so the walk to jail does not cross the
    // start. From 30 to a jail at 10 it runs backward.
    PawnMoveTo(IndexOfJail, IndexOfJail < seat.CurrentPositionIndex ? -1 : 1, false, true);
    return;
  }
  if (gotPoint == 6) TotalPointsOfCurrentTurn += 6;
  // On 40 places, a 5 rolled at 38 ends on 3.
  PawnMoveTo((seat.CurrentPositionIndex + gotPoint) % board.TotalIndexes, 1, true, true);
}

// Takes one step for each call and calls itself again when the view has moved the pawn. The
// destination must lie within the ring, or the steps would never meet it.
void Match::PawnMoveTo(int destinationIndex, int deltaPos, bool animate, bool initialMove) {
  Seat& seat = CurrentSeat();
  const int index = seat.Index;
  if (initialMove) view.DisplacePawnFromCenter(seat.CurrentPositionIndex, index);
  if (seat.CurrentPositionIndex != destinationIndex) {
    seat.CurrentPositionIndex = Wrap(seat.CurrentPositionIndex + deltaPos, board.TotalIndexes);
    // Noted in both directions and on passing as well as landing; the direction is judged when the
    // move ends.
    if (seat.CurrentPositionIndex == 0) needToPayForArivingStart_ = true;
    view.MovePawn(index, seat.CurrentPositionIndex, animate, [this, destinationIndex, deltaPos, animate] {
      PawnMoveTo(destinationIndex, deltaPos, animate, false);
    });
    return;
  }
  view.DisplacePawnFromCenter(destinationIndex, -1);
  // Read and cleared before anything else follows, so a later move in the same turn cannot earn
  // the salary of this one.
  const bool salary = needToPayForArivingStart_ && deltaPos > 0;
  needToPayForArivingStart_ = false;
  if (!salary) {
    CheckPlace();
    return;
  }
  const int amount = board.BoardRoundCompletionRewardAmount;
  view.Notice(Dollars(amount) + " start salary", 350, 100, 2, nullptr);
  // The place is checked after the salary is credited, so that money can already pay a rent due
  // there.
  MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, index, amount, [this] { CheckPlace(); });
}

std::vector<int> Match::SeatsOn(int placeIndex) const {
  std::vector<int> out;
  for (const Seat& s : PlayerScripts)
    if (s.IsActive && s.CurrentPositionIndex == placeIndex) out.push_back(s.Index);
  return out;
}

// ---- Landing

void Match::CheckPlace() {
  // Also runs again from the task stack once missing money was raised, so seat and place are read
  // anew and nothing from the first landing is assumed.
  Seat& seat = CurrentSeat();
  PlaceData& place = board.Place(seat.CurrentPositionIndex);
  view.DiceRolling(seat.Index, false);
  switch (place.Type) {
    case PlaceType::SERVICE:
      // An own service offers its next star until level 3; after that landing on it has no effect.
      if (place.OwnerIndex == -1 || (place.OwnerIndex == seat.Index && place.Level < 3)) {
        PlacedInAService(place.Index);
      } else if (place.OwnerIndex == seat.Index) {
        CheckTaskStack();
      } else {
        LandOnRent(seat, place);
      }
      return;
    case PlaceType::CITY:
      if (place.OwnerIndex == -1) {
        PlacedInACity(place.Index);
      } else if (place.OwnerIndex == seat.Index) {
        CheckTaskStack();
      } else {
        LandOnRent(seat, place);
      }
      return;
    case PlaceType::TAX: LandOnTax(seat); return;
    case PlaceType::LUCKCARD: PlacedInALuckCard(place.Index); return;
    case PlaceType::JAIL:
      view.Play(Cue::JAIL);
      PlacedInJail();
      return;
    default: CheckTaskStack(); return;
  }
}

void Match::LandOnRent(Seat& seat, PlaceData& place) {
  const Seat& owner = PlayerScripts[place.OwnerIndex];
  // Nothing is due on a mortgaged place, nor while the owner sits in jail: a free owner's counter
  // is -1, and 0 or more means that the seat is still held.
  if (place.IsMortgaged || owner.NumberOfTurnsNeedToSkip >= 0) {
    CheckTaskStack();
    return;
  }
  // The charge is the amount last set by UpdateRentTag and not a fresh calculation, so a change
  // that affects rent has to go through that method.
  const int rent = CurrentRent[place.Index];
  if (seat.CurrentMoney >= rent) {
    MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::PLAYER, seat.Index, owner.Index, rent,
                     [this] { CheckTaskStack(); });
    return;
  }
  // Worth counts cash and what could be raised, so below the rent no sale can help. Otherwise,
  // with cash of 100 and a rent of 250, the seat raises 150.
  if (TotalPropertyValue(seat.Index, -1) < rent) {
    DeclareBankrupt(seat.Index, owner.Index);
    return;
  }
  // The retry must be on the stack before the raising starts, since that ends in CheckTaskStack,
  // which takes it off again.
  PushTask([this] { CheckPlace(); });
  ManageMoney(seat.Index, -1, rent - seat.CurrentMoney);
}

void Match::LandOnTax(Seat& seat) {
  // There is no bankruptcy branch here: the tax is a percentage of the seat's own worth, which
  // selling and mortgaging can turn into cash.
  if (seat.CurrentMoney < CurrentTax) {
    PushTask([this] { CheckPlace(); });
    ManageMoney(seat.Index, -1, CurrentTax - seat.CurrentMoney);
    return;
  }
  // Whole-number division can bring the tax to 0, as 5 percent of 19 does.
  if (CurrentTax <= 0) {
    view.Notice("Currently no tax for " + seat.Name, 350, 100, 2, [this] { CheckTaskStack(); });
    return;
  }
  view.Notice("Income tax " + Dollars(CurrentTax), 350, 100, 2, nullptr);
  MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat.Index, -1, CurrentTax, [this] { CheckTaskStack(); });
}

// A computer seat is answered at once. For a person the timer's callback is this same method: when
// it expires, AutoPanel has marked the seat as a bot, and the second pass can take the computer's
// answer.
void Match::PlacedInACity(int placeIndex) {
  Seat& seat = CurrentSeat();
  if (!Human(seat)) {
    BuyCity(computer->PayForBuyingCity(*this, seat.Index, placeIndex));
    return;
  }
  ExtraPanelCanBeShown = false;
  view.City(true, placeIndex, true);
  TimerForTask(seat.Index, true, AutoPlayThen(seat.Index, [this, placeIndex] { PlacedInACity(placeIndex); }));
}

void Match::PlacedInAService(int placeIndex) {
  Seat& seat = CurrentSeat();
  if (!Human(seat)) {
    const bool own = board.Place(placeIndex).OwnerIndex == seat.Index;
    BuyService(own ? computer->PayForUpgradingService(*this, seat.Index, placeIndex)
                   : computer->PayForBuyingService(*this, seat.Index, placeIndex));
    return;
  }
  ExtraPanelCanBeShown = false;
  view.Service(true, placeIndex, true, true);
  TimerForTask(seat.Index, true, AutoPlayThen(seat.Index, [this, placeIndex] { PlacedInAService(placeIndex); }));
}

void Match::PlacedInALuckCard(int) { LuckCard(); }

void Match::PlacedInJail() {
  // A six that led here must not earn another roll, and CheckTaskStack looks at this value.
  LastDicePoint = -1;
  Seat& seat = CurrentSeat();
  if (!Human(seat)) {
    PayForBell(computer->RequestToPayForBell(*this, seat.Index, board.FineForJail));
    return;
  }
  engine::Log::Info("extra panel is false in jail");
  ExtraPanelCanBeShown = false;
  view.JailPanel(true, board.FineForJail);
  TimerForTask(seat.Index, true, AutoPlayThen(seat.Index, [this] { PlacedInJail(); }));
}

// ---- The task stack and the turn's end

void Match::CheckTaskStack() {
  if (over_) return;
  // Takes the newest task first and runs just one, then returns: the task itself must come back
  // here when its work is done.
  while (!TaskStack.empty()) {
    // Taken off before it runs, because a task may push others or clear the stack.
    Task task = std::move(TaskStack.back());
    TaskStack.pop_back();
    if (!task) {
      engine::Log::Warning("null callback found");
      continue;
    }
    task();
    return;
  }
  // A further roll is due only with the stack empty, after all that the landing started has been
  // settled.
  if (LastDicePoint == 6) {
    NextTurn(false);
    return;
  }
  engine::Log::Info("action can be performed for player number " + std::to_string(CurrentTurnForPlayerNumber));
  ActionCanBePerformed(CurrentTurnForPlayerNumber);
}

void Match::ActionCanBePerformed(int seat) {
  TotalPointsOfCurrentTurn = 0;
  view.ShowDiceFace(seat, 0);
  // Unlike the other steps, this one does not switch on automatic play when time runs out; it just
  // ends the turn.
  TimerForTask(seat, true, [this] { FinishPlayerTurn(); });
  if (!Human(PlayerScripts[seat])) {
    view.Wait(Between(0.7f, 1.2f), [this, seat] {
      // The plan ends the turn itself, however long its steps take; the timer may not end it in
      // their middle.
      TimerForTask(seat, false);
      computer->PlayActionPhase(*this, seat);
    });
    return;
  }
  view.CompletionButtonShinningEffect(true);
  ActionPanel(true);
}

void Match::FinishPlayerTurn() {
  if (over_) return;
  const int seat = CurrentTurnForPlayerNumber;
  if (seat == LocalPlayerIndex) {
    // Has to be off before the panels go, because DisappearAllPanels leaves the action panel open
    // while it is set.
    LocalPlayerInActionMood = false;
    DisappearAllPanels();
    ExtraPanelCanBeShown = true;
    view.CompletionButtonShinningEffect(false);
  }
  view.ShowGlow(seat, false);
  TimerForTask(seat, false);
  // SendTradeRequest takes this away for the rest of the turn; here the seat gets it back for its
  // next one.
  PlayerScripts[seat].AbleToTrade = true;
  NextTurn(true);
}

void Match::DiceToRoll(bool on) {
  NeedToRollDiceManually = on;
  view.DiceButton(on);
}

Match::Task Match::AutoPlayThen(int seat, Task step) {
  return [this, seat, step = std::move(step)] {
    // A computer seat decides at once and never waits on its timer.
    if (seat != LocalPlayerIndex) return;
    // Comes before the step, which asks again who is playing and must find the seat marked as a
    // bot.
    AutoPanel(true);
    step();
  };
}

void Match::DisappearAllPanels() {
  view.DisappearAllPanels();
  // A timer that expires during the local player's action phase leaves the action panel to the
  // callback, which decides what comes next.
  if (!LocalPlayerInActionMood) ActionPanel(false);
}

void Match::PauseActionPhase() {
  // Stopped for the length of an action, so the turn cannot end between a payment and its effect;
  // DoIndividualAction starts it again.
  TimerForTask(CurrentTurnForPlayerNumber, false);
  ActionPanel(false);
  view.CompletionButtonShinningEffect(false);
}

void Match::ActionPanel(bool show) {
  // On a computer seat's turn the panel may be hidden without touching the local player's flags.
  if (CurrentTurnForPlayerNumber == LocalPlayerIndex) {
    ExtraPanelCanBeShown = show;
    LocalPlayerInActionMood = show;
  }
  view.ActionPanel(show);
}

void Match::AutoPanel(bool on) {
  view.AutoPanel(on);
  // There are no seats before the first StartGame, while the panel can still be switched.
  if (!PlayerScripts.empty()) PlayerScripts[LocalPlayerIndex].PlayingAsBot = on;
  if (on) {
    DiceToRoll(false);
    view.AnimateArrows(0);
  }
}

// ---- Jail

void Match::ActionForJail(int seatIndex, bool goToJail, bool atBeginningOrEnd) {
  // The two flags select one of three cases: both set sends the seat to jail, atBeginningOrEnd
  // alone lets it out, and neither counts off one skipped turn.
  Seat& seat = PlayerScripts[seatIndex];
  if (goToJail && atBeginningOrEnd) {
    view.JailBadge(seatIndex, 2);
    seat.NumberOfTurnsNeedToSkip = 2;
    seat.inJail = true;
    ++NumberOfPlayerInJail;
    TimerForTask(seatIndex, false);
    // The turn ends only after the rents have gone to 0. The lock-up animation is toggled for the
    // first seat jailed and for the last one let out, so those two cases wait for it.
    auto rentsToZero = [this, seatIndex] { UpdateRents(seatIndex, 0, [this] { FinishPlayerTurn(); }); };
    if (NumberOfPlayerInJail == 1) {
      view.ToggleLockUpAnimation();
      view.Wait(2, rentsToZero);
    } else {
      rentsToZero();
    }
    return;
  }
  if (atBeginningOrEnd) {
    view.JailBadge(seatIndex, -1);
    seat.inJail = false;
    seat.NumberOfTurnsNeedToSkip = -1;
    --NumberOfPlayerInJail;
    // A rent of -1 asks for the worked-out amounts, and NextTurn(false) then gives the freed seat
    // its roll in this same turn.
    auto rentsBack = [this, seatIndex] { UpdateRents(seatIndex, -1, [this] { NextTurn(false); }); };
    if (NumberOfPlayerInJail == 0) {
      view.ToggleLockUpAnimation();
      view.Wait(2, rentsBack);
    } else {
      rentsBack();
    }
    return;
  }
  --seat.NumberOfTurnsNeedToSkip;
  view.JailBadge(seatIndex, seat.NumberOfTurnsNeedToSkip);
}

void Match::PayForBell(bool pay) {
  Seat& seat = CurrentSeat();
  const int fine = board.FineForJail;
  if (seat.Index == LocalPlayerIndex) ExtraPanelCanBeShown = true;
  // Three outcomes: worth below the fine turns the answer into a refusal, enough worth raises the
  // difference and asks again, and enough cash pays directly.
  if (pay && seat.CurrentMoney < fine) {
    view.JailPayButton(false);
    if (TotalPropertyValue(seat.Index, -1) < fine) {
      // The choice is made: neither the panel nor its timer may make it a second time.
      view.DeclineButtons(false);
      TimerForTask(seat.Index, false);
      view.NoticeLite(kNotEnoughMoney, kNoticeRed, kNoticeWhite, [this] { PayForBell(false); }, 1);
      return;
    }
    view.NoticeLite(kNotEnoughMoney, kNoticeRed, kNoticeWhite, nullptr, 1);
    // On the retry the money is there and the answer is still to pay, so the second pass goes on
    // to the payment.
    PushTask([this] { PayForBell(true); });
    ManageMoney(seat.Index, -1, fine - seat.CurrentMoney);
    return;
  }
  if (pay) {
    view.JailPanel(false, fine);
    TimerForTask(seat.Index, false);
    view.Notice("Collecting fine " + Dollars(fine), 350, 100, 2, nullptr);
    // Paying ends the turn straight away, as going to jail does: neither leads to an action phase.
    MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat.Index, -1, fine, [this] { FinishPlayerTurn(); });
  } else {
    engine::Log::Info("going to jail in case of not paying for bell");
    // Postponed tasks belong to the payment that was refused; left on the stack, they would run in
    // a later turn.
    CancelFromPaying();
    ActionForJail(seat.Index, true, true);
  }
  view.JailPanel(false, fine);
}

// ---- Money

int Match::TotalPropertyValue(int seat, int exceptionalIndex) const {
  // Cash plus what ManageMoney could raise by the same formulas. The two must agree, or a seat
  // judged able to pay would come out short. An exceptionalIndex of -1 leaves nothing out.
  int total = PlayerScripts[seat].CurrentMoney;
  for (const PlaceData& p : board.PlaceDataCollections) {
    if (p.Index == exceptionalIndex || p.OwnerIndex != seat || p.IsMortgaged) continue;
    if (p.Type == PlaceType::SERVICE) total += p.MortgageValues[p.Level];
    // A city at level 2 with upgrades of 100 and a mortgage value of 60 counts 60 + 2 * 100 / 2 =
    // 160.
    if (p.Type == PlaceType::CITY) total += p.MortgageValues[0] + p.Level * p.EachUpgradeCost / 2;
  }
  return total;
}

void Match::ManageMoney(int seatIndex, int exceptionalIndex, int neededAmount) {
  engine::Log::Info("taka manage korte bolteche");
  // A new amount comes with its own place kept out; going on keeps both.
  if (neededAmount >= 0) {
    // Stored so that the timer's second call, which passes -1 and -1, goes on with the same amount
    // and the same place kept out.
    WorkingIndex = exceptionalIndex;
    NeededMoney = neededAmount;
  }
  exceptionalIndex = WorkingIndex;
  neededAmount = NeededMoney;
  TimerForTask(seatIndex, true, AutoPlayThen(seatIndex, [this, seatIndex] { ManageMoney(seatIndex, -1, -1); }));
  if (Human(PlayerScripts[seatIndex])) {
    // A person raises the money through the panel, so nothing is sold here; the loops below serve
    // a seat played by the computer.
    view.UpdateActionForManagingMoney(exceptionalIndex, neededAmount);
    return;
  }
  int sold = 0, hotels = 0;
  // Hotels go in ring order until the amount is covered. For 150, a first hotel worth 100 is not
  // enough, so the next one is sold too, even if that brings in more than needed.
  for (PlaceData& p : board.PlaceDataCollections) {
    if (sold >= neededAmount) break;
    if (p.Index == exceptionalIndex || p.OwnerIndex != seatIndex || p.Type != PlaceType::CITY || p.Level == 0) continue;
    // Must be read before the level drops to 0 on the next line, which would make it worth
    // nothing.
    const int value = p.Level * p.EachUpgradeCost / 2;
    board.ChangeLevel(p.Index, 0);
    HotelOperation(p.Index, false, 0, nullptr);
    // Each sale gets its own animation number, from 2 on, so that several can run side by side.
    // None carries a callback, because the mortgage payment below goes on for all of them.
    MoneyTransaction(PaymentMakerType::PLACE, PaymentMakerType::PLAYER, p.Index, seatIndex, value, nullptr, 2 + hotels++);
    sold += value;
  }
  int mortgage = 0;
  // Mortgages something only when the hotels fell short, by which time those the loop above may
  // sell are gone.
  for (PlaceData& p : board.PlaceDataCollections) {
    if (sold + mortgage >= neededAmount) break;
    if (p.Index == exceptionalIndex || p.OwnerIndex != seatIndex || !p.IsProperty() || p.IsMortgaged) continue;
    mortgage += p.MortgageValues[p.Level];
    MortgageOperation(p.Index, true, nullptr);
  }
  // Made even when the sum is 0, because its callback is what continues the turn after the sales.
  MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, seatIndex, mortgage, [this] { CheckTaskStack(); });
}

void Match::MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex,
                             int endPositionIndex, int transactionAmount, Task callback, int animationId) {
  // Only players have a balance; money from or to the bank or a place changes one side. Balances
  // are updated before the view is told, so code after this call sees the new cash. A negative
  // amount moves no money, but is still passed on with its callback.
  if (transactionAmount >= 0) {
    if (sendFrom == PaymentMakerType::PLAYER) PlayerScripts[startPositionIndex].CurrentMoney -= transactionAmount;
    if (sendTo == PaymentMakerType::PLAYER) PlayerScripts[endPositionIndex].CurrentMoney += transactionAmount;
  }
  view.MoneyTransaction(sendFrom, sendTo, startPositionIndex, endPositionIndex, transactionAmount, std::move(callback),
                        animationId);
}

// ---- Bankruptcy and the end of the match

void Match::DeclareBankrupt(int seatIndex, int creditor) {
  // Taken before the loop, which strips the seat of the places that make up its worth.
  const int worth = TotalPropertyValue(seatIndex, -1);
  for (PlaceData& p : board.PlaceDataCollections) {
    if (!p.IsProperty() || p.OwnerIndex != seatIndex) continue;
    // Mortgage and level are cleared before the owner, so that the seat's own counts go down with
    // them.
    board.ChangeMortgageStatus(p.Index, false);
    board.ChangeLevel(p.Index, 0);
    board.ChangeOwner(p.Index, -1);
    UpdateRentTag(p.Index, true, false, false, nullptr, -1);
    MortgageOperation(p.Index, false, nullptr);
    view.ResetPlace(p.Index);
  }
  // Pushed first and so run last: the creditor is paid before the seat leaves and the match may
  // end.
  PushTask([this, seatIndex] { GoOut(seatIndex); });
  PushTask([this, seatIndex, creditor, worth] {
    MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::PLAYER, seatIndex, creditor, worth, [this] { CheckTaskStack(); });
  });
  // With a worth of 400 and 150 in cash, the bank pays 250 first; the creditor then gets all 400
  // and the seat is left with 0.
  const int property = worth - PlayerScripts[seatIndex].CurrentMoney;
  if (property == 0) {
    CheckTaskStack();
    return;
  }
  view.Wait(0.8f, [this, seatIndex, property] {
    MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, seatIndex, property, [this] { CheckTaskStack(); });
  });
}

void Match::GoOut(int seatIndex) {
  Seat& seat = PlayerScripts[seatIndex];
  seat.IsActive = false;
  // Kept before the position becomes -1, so that the pawns left on that place can be arranged
  // again.
  const int place = seat.CurrentPositionIndex;
  seat.CurrentPositionIndex = -1;
  view.SeatOut(seatIndex);
  BankruptPlayerList[NumberOfBankruptPlayer++] = seatIndex;
  CheckForMatchCompletion(seatIndex, place);
}

void Match::CheckForMatchCompletion(int out, int place) {
  // The match goes on only when a computer seat went out and more than one seat is left. The local
  // player going out ends it, however many others remain.
  if (out != LocalPlayerIndex && ActiveSeats() > 1) {
    view.DisplacePawnFromCenter(place, -1);
    FinishPlayerTurn();
    return;
  }
  const int n = NumberOfPlayer();
  MatchResult result;
  result.seats = n;
  // Has to be read before the board type is cleared on the next line.
  result.countsForAnalytics = ActiveBoardType == BoardType::SMALLBOARD || ActiveBoardType == BoardType::BIGBOARD;
  ActiveBoardType = BoardType::NULL_;
  // From here on NextTurn, CheckTaskStack, FinishPlayerTurn and expiring timers return without
  // doing anything, so late callbacks cannot revive the match.
  over_ = true;
  for (int s = 0; s < n; ++s) TimerForTask(s, false);
  if (out != LocalPlayerIndex) {
    result.won = true;
    // The winner takes the slot after the seats already out. The other branches fill in the seats
    // still playing and are written for two or three seats.
    BankruptPlayerList[NumberOfBankruptPlayer] = LocalPlayerIndex;
  } else if (n == 2) {
    BankruptPlayerList[1] = 1;
  } else if (BankruptPlayerList[0] == LocalPlayerIndex) {
    // The richer computer seat ranks first; with equal worth seat 1 does.
    const bool twoRicher = TotalPropertyValue(2, -1) > TotalPropertyValue(1, -1);
    // The poorer seat takes the earlier slot, as if it had gone out first, because the list is
    // turned round below.
    BankruptPlayerList[1] = twoRicher ? 1 : 2;
    BankruptPlayerList[2] = twoRicher ? 2 : 1;
  } else {
    BankruptPlayerList[2] = PlayerScripts[1].IsActive ? 1 : 2;
  }
  // Last out ranks first: a list of 2, 0, 1 becomes the ranking 1, 0, 2.
  result.rankList.assign(BankruptPlayerList.rbegin(), BankruptPlayerList.rend());
  result_ = result;
  view.MatchComplete(result);
}

// ---- Rents and tax

int Match::WorkedOutRent(int placeIndex) const {
  const PlaceData& p = board.Place(placeIndex);
  if (p.OwnerIndex < 0) return 0;
  int rent = p.Rents[p.Level];
  // Owning the whole group doubles the rent of a city without a hotel, so 20 becomes 40; from
  // level 1 on the table's rent stands alone.
  if (p.Type == PlaceType::CITY && p.Level == 0 && board.NumberOfCityDidNotBuyOfGroup[p.OwnerIndex][p.GroupNumber] == 0)
    rent *= 2;
  return rent;
}

// A negative amount asks for the worked-out rent, and an unowned place gets 0 whatever was passed.
// The result tells whether the amount changed.
bool Match::UpdateRentTag(int placeIndex, bool changeVisibility, bool display, bool animate, Task callback, int amount) {
  const PlaceData& p = board.Place(placeIndex);
  if (p.OwnerIndex < 0) {
    amount = 0;
  } else if (amount < 0) {
    amount = WorkedOutRent(placeIndex);
  }
  const int shown = CurrentRent[placeIndex];
  if (amount == shown) {
    // Shown anew (in the owner's colour) without a count.
    view.RentTag(placeIndex, changeVisibility, display, false, shown, shown, nullptr);
    // Called here and not by the view, so a caller waiting for the tag goes on even when there is
    // nothing to count.
    if (callback) callback();
    return false;
  }
  // Stored at once, so a landing is charged the new rent even while the tag is still counting.
  CurrentRent[placeIndex] = amount;
  view.RentTag(placeIndex, changeVisibility, display, animate, shown, amount, std::move(callback));
  return true;
}

void Match::UpdateRents(int playerNumber, int amount, Task callback) {
  std::vector<int> owned;
  for (const PlaceData& p : board.PlaceDataCollections)
    if (p.IsProperty() && p.OwnerIndex == playerNumber) owned.push_back(p.Index);
  if (owned.empty()) {
    if (callback) callback();
    return;
  }
  // The others go first because the callback can run at once when a tag does not change; by then
  // every rent has to be up to date. Giving it to one tag lets the turn go on once.
  for (size_t k = 1; k < owned.size(); ++k) UpdateRentTag(owned[k], false, true, true, nullptr, amount);
  UpdateRentTag(owned[0], false, true, true, std::move(callback), amount);
}

void Match::UpdateRentsByGroupNumber() {
  engine::Log::Info("update by group number is called");
  for (const PlaceData& p : board.PlaceDataCollections) {
    if (p.Type != PlaceType::CITY || p.OwnerIndex < 0) continue;
    // One city changing hands can complete or break up a group and so change the rent of its
    // neighbours, hence all owned cities. Those of a jailed owner stay at 0.
    UpdateRentTag(p.Index, false, true, true, nullptr, PlayerScripts[p.OwnerIndex].inJail ? 0 : -1);
  }
}

void Match::UpdateTax() {
  // Rounded down: 10 percent of 1999 is 199.
  CurrentTax = TotalPropertyValue(CurrentTurnForPlayerNumber, -1) * board.TaxAmountPercent / 100;
  for (int t : _taxIndexes)
    if (t >= 0) view.TaxAmount(t, CurrentTax);
}

// ---- Places

void Match::HotelOperation(int placeIndex, bool build, int level, Task callback) {
  // Selling takes a city to level 0 whatever level was passed. The model changes now, while the
  // rent follows once the view has shown the hotel.
  const int newLevel = build ? level : 0;
  board.ChangeLevel(placeIndex, newLevel);
  view.HotelOperation(placeIndex, build, newLevel, [this, placeIndex, callback] {
    UpdateRentTag(placeIndex, false, true, true, callback, -1);
  });
}

void Match::MortgageOperation(int placeIndex, bool mortgage, Task callback) {
  board.ChangeMortgageStatus(placeIndex, mortgage);
  view.MortgageOperation(placeIndex, mortgage, std::move(callback));
}

void Match::ServiceAnimation(int placeIndex, Task callback) {
  const int level = board.Place(placeIndex).Level;
  view.ServiceAnimation(placeIndex, level, [this, placeIndex, level, callback] {
    // A service without stars has nothing to add to its tag, so the callback is due straight away.
    if (level == 0) {
      if (callback) callback();
      return;
    }
    UpdateRentTag(placeIndex, true, true, true, callback, board.Place(placeIndex).Rents[level]);
  });
}

void Match::TradeOperation(int placeIndex, int newOwnerIndex, Task callback) {
  board.ChangeOwner(placeIndex, newOwnerIndex);
  view.TradeOperation(placeIndex, newOwnerIndex, std::move(callback));
}

void Match::RentTag(int placeIndex, Task callback) {
  view.FloatingRentTag(placeIndex, [this, placeIndex, callback] {
    UpdateRentTag(placeIndex, true, true, false, nullptr, -1);
    // A service may have stars to show as well, so its callback is passed along; a city is
    // finished with its tag.
    if (board.Place(placeIndex).Type != PlaceType::CITY) {
      ServiceAnimation(placeIndex, callback);
    } else if (callback) {
      callback();
    }
  });
}

// ---- Purchases

void Match::ShortOfMoney(int cost, int worth, int exceptionalIndex, Task pass, Task retry) {
  Seat& seat = CurrentSeat();
  if (Human(seat)) {
    view.BuyButtons(false);
    // The notice gets the pass only when worth cannot cover the cost. Otherwise it just informs,
    // and the raising below goes on.
    view.NoticeLite(kNotEnoughMoney, kNoticeRed, kNoticeWhite, worth < cost ? pass : nullptr, 1);
    if (worth < cost) {
      // The pass comes with the notice's end: neither the panel nor its timer may pass first.
      view.DeclineButtons(false);
      TimerForTask(seat.Index, false);
      return;
    }
  } else if (worth < cost) {
    // Raising could never cover it; the computer rules never ask this, but a pass beats a loop.
    pass();
    return;
  }
  // Has to be on the stack before ManageMoney, which finishes through CheckTaskStack and so makes
  // the purchase again, this time with enough cash.
  PushTask(std::move(retry));
  ManageMoney(seat.Index, exceptionalIndex, cost - seat.CurrentMoney);
}

void Match::BuyCity(bool isGoingToBuy) {
  Seat& seat = CurrentSeat();
  const int placeIndex = seat.CurrentPositionIndex;
  const PlaceData& p = board.Place(placeIndex);
  if (!isGoingToBuy) {
    view.City(false, placeIndex, true);
    // Drops a purchase retry still waiting, so that CheckTaskStack finds an empty stack and goes
    // on to the next roll or the action phase.
    CancelFromPaying();
    CheckTaskStack();
    return;
  }
  if (seat.CurrentMoney < p.Price) {
    ShortOfMoney(p.Price, TotalPropertyValue(seat.Index, -1), -1, [this] { BuyCity(false); }, [this] { BuyCity(true); });
    return;
  }
  view.City(false, placeIndex, true);
  // The city is owned before the payment is shown, so the rents worked out in the callback already
  // count it.
  board.ChangeOwner(placeIndex, seat.Index);
  TimerForTask(seat.Index, false);
  const int index = seat.Index;
  MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, index, -1, p.Price, [this, index, placeIndex] {
    if (index == LocalPlayerIndex) view.Play(Cue::WIN);
    RentTag(placeIndex, [this] {
      UpdateRentsByGroupNumber();
      CheckTaskStack();
    });
  });
}

void Match::BuyService(bool pay) {
  Seat& seat = CurrentSeat();
  const int placeIndex = seat.CurrentPositionIndex;
  const PlaceData& p = board.Place(placeIndex);
  if (!pay) {
    view.Service(false, placeIndex, false, true);
    CancelFromPaying();
    CheckTaskStack();
    return;
  }
  const bool own = p.OwnerIndex == seat.Index;
  // An upgrade of 100 on a service mortgaged for a reclaim cost of 55 comes to 155. The reclaim
  // cost depends on the present level, so the sum must be made before the level is raised.
  const int cost = own ? p.EachUpgradeCost + (p.IsMortgaged ? p.ReclaimCosts[p.Level] : 0) : p.Price;
  if (seat.CurrentMoney < cost) {
    // An upgrade cannot be paid by mortgaging the service itself, so it is left out of the worth.
    const int except = own ? placeIndex : -1;
    ShortOfMoney(cost, TotalPropertyValue(seat.Index, except), except, [this] { BuyService(false); },
                 [this] { BuyService(true); });
    return;
  }
  view.Service(false, placeIndex, false, true);
  TimerForTask(seat.Index, false);
  const int index = seat.Index;
  if (!own) {
    board.ChangeOwner(placeIndex, index);
    MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, index, -1, cost, [this, index, placeIndex] {
      if (index == LocalPlayerIndex) view.Play(Cue::WIN);
      RentTag(placeIndex, [this] { CheckTaskStack(); });
    });
    return;
  }
  board.ChangeLevel(placeIndex, p.Level + 1);
  MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, index, -1, cost, [this, index, placeIndex] {
    if (index == LocalPlayerIndex) view.Play(Cue::WIN);
    // The reclaim was part of the cost already paid, so the mortgage goes without a further
    // charge.
    if (board.Place(placeIndex).IsMortgaged) MortgageOperation(placeIndex, false, nullptr);
    ServiceAnimation(placeIndex, [this] { CheckTaskStack(); });
  });
}

void Match::CancelFromPaying() {
  TaskStack.clear();
  view.AnimateArrows(0);
}

ActionType Match::IndividualActionFor(int placeIndex) const {
  const PlaceData& p = board.Place(placeIndex);
  if (!p.IsProperty()) return ActionType::NULL_;
  // Tested before level and kind, because a mortgaged place can only be reclaimed. A service is
  // never offered for SELL, even with stars.
  if (p.IsMortgaged) return ActionType::RECLAIM;
  if (p.Type == PlaceType::SERVICE || p.Level == 0) return ActionType::MORTGAGE;
  return ActionType::SELL;
}

void Match::DoIndividualAction(int placeIndex, ActionType action) {
  const PlaceData& p = board.Place(placeIndex);
  const bool city = p.Type == PlaceType::CITY;
  if (city) {
    view.City(false, placeIndex, false);
  } else {
    view.Service(false, placeIndex, false, false);
  }
  const int me = LocalPlayerIndex;
  // Every action taken restarts the phase's timer from the full time, once its last animation
  // hands control back.
  Task resume = [this, me] {
    ActionPanel(true);
    TimerForTask(me, true, [this] { FinishPlayerTurn(); });
    view.CompletionButtonShinningEffect(true);
  };
  auto pause = [this] { PauseActionPhase(); };
  switch (action) {
    case ActionType::RECLAIM: {
      const int cost = city ? p.ReclaimCosts[0] : p.ReclaimCosts[p.Level];
      // Checked before the pause, so a refusal leaves the panel and the running timer as they
      // were.
      if (PlayerScripts[me].CurrentMoney < cost) {
        view.NoticeLite(kNotEnoughMoney, kNoticeRed, kNoticeWhite, nullptr, 1);
        return;
      }
      pause();
      MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, me, -1, cost,
                       [this, placeIndex, resume] { MortgageOperation(placeIndex, false, resume); });
      return;
    }
    case ActionType::MORTGAGE: {
      pause();
      const int value = city ? p.MortgageValues[0] : p.MortgageValues[p.Level];
      MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, me, value,
                       [this, placeIndex, resume] { MortgageOperation(placeIndex, true, resume); });
      return;
    }
    case ActionType::SELL: {
      pause();
      // The value is worked out now, while the level still counts; the hotel is removed in the
      // callback.
      MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, me, p.Level * p.EachUpgradeCost / 2,
                       [this, placeIndex, resume] { HotelOperation(placeIndex, false, 0, resume); });
      return;
    }
    default: return;
  }
}

// ---- Luck cards

void Match::LuckCard() {
  // Put on the stack first, so that the notice's end can start the draw through CheckTaskStack
  // like any other task.
  PushTask([this] { DrawLuckCard(); });
  view.Notice(CurrentSeat().Name + " is drawing luck card", 350, 150, 2, [this] { CheckTaskStack(); });
}

void Match::DrawLuckCard() {
  DisappearAllPanels();
  const LuckCardDraw card = DrawCard();
  view.LuckCard(true, card.title, card.instruction);
  // The card is captured as a copy, because it is applied only after the wait, when the drawing
  // method has long returned.
  view.Wait(card.k == 5 ? 3.5f : 1.5f, [this, card] {
    ApplyLuckCard(card);
    view.LuckCard(false, card.title, card.instruction);
  });
}

// Draws again whenever a card asks for more than a seat holds, so a card that comes out can be
// applied without raising money. The loop ends because other cards have no such condition.
LuckCardDraw Match::DrawCard() {
  const Seat& drawer = CurrentSeat();
  const int n = NumberOfPlayer();
  const int total = board.TotalIndexes;
  const int at = drawer.CurrentPositionIndex;
  for (;;) {
    LuckCardDraw c;
    c.k = Draw(0, 8);
    switch (c.k) {
      case 0:
        c.title = "For Illegal Turn!";
        c.instruction = "Go to jail";
        c.destination = IndexOfJail;
        // Heads for the jail by index, so the pawn does not pass the start on its way.
        c.direction = at < IndexOfJail ? 1 : -1;
        return c;
      case 1:
        // Gives 25 or 50. With three seats and 50 the drawer must hold 100.
        c.amount = 25 * Draw(1, 3);
        // Every other seat counts, also one that went out.
        if (drawer.CurrentMoney < c.amount * (n - 1)) continue;
        c.title = "Pay the Loan amount";
        c.instruction = "Give " + Dollars(c.amount) + " to every player";
        return c;
      case 2: {
        c.amount = 25 * Draw(1, 3);
        bool everyoneHolds = true;
        for (const Seat& s : PlayerScripts)
          if (s.Index != drawer.Index && s.CurrentMoney < c.amount) everyoneHolds = false;
        if (!everyoneHolds) continue;
        c.title = "Take Back your given amounts!";
        c.instruction = "Take " + Dollars(c.amount) + " from every player";
        return c;
      }
      case 3:
        if (drawer.CurrentMoney < 100) continue;
        c.amount = 100;
        c.title = "Donate for Charity";
        c.instruction = "Donate " + Dollars(100) + " for charity";
        return c;
      case 4:
        // Gives 60 or 100.
        c.amount = 20 + 40 * Draw(1, 3);
        c.title = "You Won A Government Lottery!";
        c.instruction = "Collect " + Dollars(c.amount) + " from bank";
        return c;
      case 5:
        c.title = "You Got Fresh for having no due of tax";
        c.instruction = "Pay $0 to bank";
        return c;
      case 6:
        c.direction = Draw(0, 2) == 0 ? 1 : -1;
        c.title = "Go";
        c.instruction = std::string("Go to 1x ") + (c.direction > 0 ? "forward" : "backward");
        // Repeats the roll from where the pawn stands: at 3 after a 5, backward on 40 places gives
        // 38.
        c.destination = Wrap(at + LastDicePoint * c.direction + total, total);
        return c;
      default: {
        int destination = 0;
        // Tries up to ten times to avoid luck card and tax places, then keeps the last draw
        // whatever it is, so the search always ends.
        for (int tries = 0; tries < 10; ++tries) {
          destination = Draw(0, total);
          const bool luck = destination == _luckCardIndexes[0] || destination == _luckCardIndexes[1];
          const bool tax = destination == _taxIndexes[0] || destination == _taxIndexes[1];
          if (!luck && !tax) break;
        }
        // On 40 places, from 5 to 35 is 30 steps forward but 10 backward, so the pawn goes
        // backward.
        const int forward = Wrap(destination - at, total);
        const int backward = Wrap(at - destination, total);
        c.destination = destination;
        // Never backward onto the start: a move to it always goes forward and earns the salary.
        c.direction = backward < forward && destination != 0 ? -1 : 1;
        c.title = "Go";
        c.instruction = "Go to " + board.Place(destination).Name;
        return c;
      }
    }
  }
}

void Match::ApplyLuckCard(const LuckCardDraw& card) {
  const int drawer = CurrentTurnForPlayerNumber;
  switch (card.k) {
    case 0:
    case 6:
    case 7:
      view.Play(Cue::PAWN_SHIFTING);
      // The move ends in CheckPlace, so the new place is settled like any landing and may bring
      // another card.
      PawnMoveTo(card.destination, card.direction, false, true);
      return;
    case 1: PayEveryOtherSeat(drawer, card.amount, true); return;
    case 2: PayEveryOtherSeat(drawer, card.amount, false); return;
    case 3:
      MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, drawer, -1, card.amount, [this] { CheckTaskStack(); });
      return;
    case 4:
      MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, drawer, card.amount, [this] { CheckTaskStack(); });
      return;
    default: CheckTaskStack(); return;
  }
}

// Relies on another active seat: the first one found receives the callback, and without it the
// turn would not go on. Seats that went out neither pay nor receive.
void Match::PayEveryOtherSeat(int drawer, int amount, bool drawerPays) {
  const int n = NumberOfPlayer();
  bool continued = false;
  for (int k = 1; k < n; ++k) {
    const int other = (drawer + k) % n;
    if (!PlayerScripts[other].IsActive) continue;
    // The first payment made carries the turn on; a second runs beside it on its own slot.
    Task next = continued ? Task() : Task([this] { CheckTaskStack(); });
    const int from = drawerPays ? drawer : other;
    const int to = drawerPays ? other : drawer;
    MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::PLAYER, from, to, amount, std::move(next), k == 1 ? 0 : 1);
    continued = true;
  }
}

}  // namespace PropertyTrading

namespace PropertyTrading {

// ---- Trade

void Match::SendTradeRequest(int partner, int moneyGive, int moneyTake, std::vector<int> placeList) {
  engine::Log::Info("highlight trade executed");
  // Used up by asking and not by the answer, so a declined request cannot be repeated this turn.
  CurrentSeat().AbleToTrade = false;
  view.CompletionButton(false);
  view.NoticeLite("Trade request has sent", engine::Color::white(), engine::Color::black(), nullptr, 1.5f);
  const int by = CurrentTurnForPlayerNumber;
  view.Wait(2, [this, by, partner, moneyGive, moneyTake, placeList = std::move(placeList)] {
    Trade(by, partner, moneyGive, moneyTake, placeList);
  });
}

void Match::Trade(int tradeBy, int tradeWith, int moneyGive, int moneyTake, std::vector<int> placeList) {
  engine::Log::Info("animation trade executed");
  // What the proposer gives is what the asked seat takes from it, so moneyGive goes in first.
  if (!computer->TradeRequest(*this, tradeWith, tradeBy, moneyGive, moneyTake, placeList)) {
    view.Notice(PlayerScripts[tradeWith].Name + " has declined your request", 350, 150, 1, [this] {
      view.CompletionButton(true);
      CheckTaskStack();
    });
    return;
  }
  view.Notice("request accepted", 350, 150, 1, nullptr);
  Task places = [this, tradeBy, tradeWith, placeList] { HandOver(tradeBy, tradeWith, placeList); };
  // Only the difference is moved: giving 100 and taking 30 is one payment of 70. Equal sums skip
  // the payment, and the places change hands directly.
  if (moneyGive == moneyTake) {
    places();
    return;
  }
  const bool byPays = moneyGive > moneyTake;
  MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::PLAYER, byPays ? tradeBy : tradeWith,
                   byPays ? tradeWith : tradeBy, std::abs(moneyGive - moneyTake), std::move(places));
}

void Match::HandOver(int tradeBy, int tradeWith, const std::vector<int>& placeList) {
  // Runs after the exchange, because both the rents and the service tags are worked out from the
  // new owners.
  Task finish = [this, placeList] {
    view.CompletionButton(true);
    UpdateRentsByGroupNumber();
    // A service's tag follows its new owner too: $0 while that seat is in jail, else its rent.
    for (int p : placeList) {
      const PlaceData& place = board.Place(p);
      if (place.Type == PlaceType::SERVICE && place.OwnerIndex >= 0)
        UpdateRentTag(p, false, true, true, nullptr, PlayerScripts[place.OwnerIndex].inJail ? 0 : -1);
    }
    CheckTaskStack();
  };
  if (placeList.empty()) {
    finish();
    return;
  }
  // The list holds places of both sides mixed together; each goes to whichever of the two does not
  // own it now.
  auto newOwner = [this, tradeBy, tradeWith](int p) { return board.Place(p).OwnerIndex == tradeBy ? tradeWith : tradeBy; };
  // All other owners change before the first place is handed over, so finish, which goes with that
  // one, finds the whole trade done.
  for (size_t k = 1; k < placeList.size(); ++k) TradeOperation(placeList[k], newOwner(placeList[k]), nullptr);
  TradeOperation(placeList[0], newOwner(placeList[0]), std::move(finish));
}

// Tells the computer whether a group could still end up in one hand. The early answer is yes on
// the small board, with two seats or fewer left, or for a group of at most two cities.
bool Match::LessThanTwoOwner(int placeIndex) const {
  const PlaceData& place = board.Place(placeIndex);
  const int group = place.GroupNumber;
  const auto size = board.PlaceGroupDictionary.find(group);
  if (ActiveBoardType == BoardType::SMALLBOARD || board.NumberOfPlayer - NumberOfBankruptPlayer <= 2 ||
      (size != board.PlaceGroupDictionary.end() && size->second <= 2))
    return true;
  // Each owner is listed once and unowned cities are left out. Cities held by seats 0, 0 and 2
  // give 2 owners, so the answer is no; an untouched group gives 0.
  std::vector<int> owners;
  for (const PlaceData& p : board.PlaceDataCollections)
    if (p.Type == PlaceType::CITY && p.GroupNumber == group && p.OwnerIndex >= 0 &&
        std::find(owners.begin(), owners.end(), p.OwnerIndex) == owners.end())
      owners.push_back(p.OwnerIndex);
  const int count = static_cast<int>(owners.size());
  engine::Log::Info("number of different owner of group " + std::to_string(group) + " is " + std::to_string(count));
  return count < 2;
}

}  // namespace PropertyTrading
