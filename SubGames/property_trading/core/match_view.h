#pragma once
// What the rules core asks of the screen. Every step of a turn that waits for an animation, a
// panel or a decision hands its continuation to one of the calls that take a `Next`; the screen
// runs it once, when the animation ends (a headless view runs it at once, in order). Calls
// without a `Next` only show what has already happened.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "SubGames/property_trading/core/property_types.h"
#include "engine/math/color.h"

namespace PropertyTrading {

using Next = std::function<void()>;

// How a match ended, for the hub's game-end panel and analytics.
struct MatchResult {
  bool won = false;           // the local player is the last seat left
  std::vector<int> rankList;  // the winner first, the first seat out last
  int seats = 0;
  bool countsForAnalytics = false;  // played on one of the two boards
};

enum class Cue : int32_t { DICE, TURN_BACK, JAIL, WIN, PAWN_SHIFTING };

class MatchView {
 public:
  virtual ~MatchView() = default;

  // Time and flow.
  virtual void Wait(float seconds, Next next) = 0;
  virtual void FadeInBoard(Next next) = 0;
  virtual void Play(Cue) {}

  // Money and notices. The balances have changed when MoneyTransaction is called; the callback
  // runs once, after the money displays have counted to the new balances.
  virtual void MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex,
                                int endPositionIndex, int transactionAmount, Next callback, int animationId) = 0;
  // The large notice calls back as it starts to close; the small one when it has risen.
  virtual void Notice(const std::string& text, float width, float height, float duration, Next callback) = 0;
  virtual void NoticeLite(const std::string& text, engine::Color color, engine::Color outline, Next callback,
                          float duration) = 0;

  // Seats.
  virtual void DiceAppearingAnimation(int /*seat*/, bool /*appear*/) {}
  virtual void ShowGlow(int /*seat*/, bool /*on*/) {}
  virtual void DiceRolling(int /*seat*/, bool /*rolling*/) {}
  virtual void ShowDiceFace(int /*seat*/, int /*face*/) {}
  virtual void AnimateArrows(int /*types*/) {}
  // The local player's dice button usable (its roll is due) or not.
  virtual void DiceButton(bool /*usable*/) {}
  // `turns` below 0 hides the jail badge.
  virtual void JailBadge(int /*seat*/, int /*turns*/) {}
  virtual void SeatOut(int /*seat*/) {}
  // The seat's decision timer; `expired` is called when it runs out, unless it was stopped or
  // started again first.
  virtual void StartTimer(int seat, float seconds, Next expired) = 0;
  virtual void StopTimer(int /*seat*/) {}
  // The local player's re-roll window: `ended` is called when it has emptied, unless closed first.
  virtual void UndoWindow(int value, Next ended) = 0;
  virtual void CloseUndoWindow() {}

  // Pawns: one step to `place`.
  virtual void MovePawn(int seat, int place, bool animate, Next arrived) = 0;
  virtual void DisplacePawnFromCenter(int /*place*/, int /*exceptionalPlayerIndex*/) {}

  // Places. The rent tag goes from `from` to `to` (counting up when asked and shown).
  virtual void RentTag(int place, bool changeVisibility, bool display, bool animate, int from, int to, Next callback) = 0;
  virtual void TaxAmount(int /*place*/, int /*amount*/) {}
  // The hotel built or sold; `after` follows when the dust has settled.
  virtual void HotelOperation(int place, bool build, int level, Next after) = 0;
  virtual void MortgageOperation(int place, bool mortgage, Next callback) = 0;
  // The star bar of a service just bought (level 0) or its new star.
  virtual void ServiceAnimation(int place, int level, Next after) = 0;
  // The rent tag that flies to a place after its purchase.
  virtual void FloatingRentTag(int place, Next landed) = 0;
  // The place handed to its new owner (already recorded).
  virtual void TradeOperation(int place, int newOwnerIndex, Next callback) = 0;
  // A bankrupt seat's place cleared: stars, star bar and hotel.
  virtual void ResetPlace(int /*place*/) {}
  virtual void ToggleLockUpAnimation() {}

  // Panels of the local player.
  virtual void DisappearAllPanels() {}
  virtual void JailPanel(bool /*show*/, int /*fine*/) {}
  virtual void JailPayButton(bool /*usable*/) {}
  virtual void City(bool /*show*/, int /*place*/, bool /*decision*/) {}
  virtual void Service(bool /*show*/, int /*place*/, bool /*needToUpgrade*/, bool /*decision*/) {}
  virtual void BuyButtons(bool /*usable*/) {}
  // The city and service pass buttons and the jail panel's go-to-jail button.
  virtual void DeclineButtons(bool /*usable*/) {}
  virtual void LuckCard(bool /*show*/, const std::string& /*title*/, const std::string& /*instruction*/) {}
  virtual void CompletionButtonShinningEffect(bool /*start*/) {}
  // The turn-completion button alone shown or hidden, its shine as it was.
  virtual void CompletionButton(bool /*shown*/) {}
  virtual void ActionPanel(bool /*show*/) {}
  virtual void AutoPanel(bool /*on*/) {}
  // The local player is to raise `neededAmount` (a negative argument keeps the stored value).
  virtual void UpdateActionForManagingMoney(int /*exceptionalIndex*/, int /*neededAmount*/) {}
  virtual void MatchComplete(const MatchResult&) {}
};

// A view without a screen: every continuation joins one queue, run in order by Run. Timers never
// run out and the re-roll window closes at once.
class QueueView : public MatchView {
 public:
  void Wait(float, Next next) override { Push(std::move(next)); }
  void FadeInBoard(Next next) override { Push(std::move(next)); }
  void MoneyTransaction(PaymentMakerType, PaymentMakerType, int, int, int, Next callback, int) override {
    Push(std::move(callback));
  }
  void Notice(const std::string&, float, float, float, Next callback) override { Push(std::move(callback)); }
  void NoticeLite(const std::string&, engine::Color, engine::Color, Next callback, float) override {
    Push(std::move(callback));
  }
  void StartTimer(int, float, Next) override {}
  void UndoWindow(int, Next ended) override { Push(std::move(ended)); }
  void MovePawn(int, int, bool, Next arrived) override { Push(std::move(arrived)); }
  void RentTag(int, bool, bool, bool, int, int, Next callback) override { Push(std::move(callback)); }
  void HotelOperation(int, bool, int, Next after) override { Push(std::move(after)); }
  void MortgageOperation(int, bool, Next callback) override { Push(std::move(callback)); }
  void ServiceAnimation(int, int, Next after) override { Push(std::move(after)); }
  void FloatingRentTag(int, Next landed) override { Push(std::move(landed)); }
  void TradeOperation(int, int, Next callback) override { Push(std::move(callback)); }

  void Push(Next next) {
    if (next) queue_.push_back(std::move(next));
  }
  // Runs queued steps until none is left or `maxSteps` have run; the number run.
  long Run(long maxSteps = -1);
  bool Idle() const { return queue_.empty(); }

 private:
  std::deque<Next> queue_;
};

}  // namespace PropertyTrading
