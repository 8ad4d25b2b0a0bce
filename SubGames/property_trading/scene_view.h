/*
 * Implements the MatchView interface for a running scene. Its calls are of two kinds: plain
 * orders, and steps with a Next that is to run once the screen has shown them. The only state is
 * the reference to the game controller, so what is on the screen is remembered by the components
 * and not here.
 */
#pragma once
// The rules core's view in the scene: each thing the match asks the screen to show or wait for
// goes to the component that draws it. Continuations run only while the scene's game controller
// still stands, so nothing of a match runs on after its scene has gone.

#include "SubGames/property_trading/core/match_view.h"
#include "engine/core/object.h"

namespace PropertyTrading {

// The declaration is enough here, since the header only takes the controller's address and holds a
// Ref to it; the .cpp includes the full type to reach its members.
class GameController;

class SceneView : public MatchView {
 public:
  // Taking a reference means a view cannot be made without a controller. The controller may still
  // go first, so later uses test the Ref.
  explicit SceneView(GameController& owner) : owner_(&owner) {}

  void Wait(float seconds, Next next) override;
  void FadeInBoard(Next next) override;
  void Play(Cue cue) override;
  // The callback can run before this returns when there is nothing to animate with, so a caller
  // should have its own state settled first. The same goes for MovePawn and HotelOperation.
  void MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex, int endPositionIndex,
                        int transactionAmount, Next callback, int animationId) override;
  void Notice(const std::string& text, float width, float height, float duration, Next callback) override;
  void NoticeLite(const std::string& text, engine::Color color, engine::Color outline, Next callback, float duration) override;
  void DiceAppearingAnimation(int seat, bool appear) override;
  void ShowGlow(int seat, bool on) override;
  void DiceRolling(int seat, bool rolling) override;
  void ShowDiceFace(int seat, int face) override;
  void AnimateArrows(int types) override;
  void DiceButton(bool usable) override;
  void JailBadge(int seat, int turns) override;
  void SeatOut(int seat) override;
  // StopTimer ends this countdown by the same seat number.
  void StartTimer(int seat, float seconds, Next expired) override;
  void StopTimer(int seat) override;
  // This implementation does not read value.
  void UndoWindow(int value, Next ended) override;
  void CloseUndoWindow() override;
  void MovePawn(int seat, int place, bool animate, Next arrived) override;
  void DisplacePawnFromCenter(int place, int exceptionalPlayerIndex) override;
  void RentTag(int place, bool changeVisibility, bool display, bool animate, int from, int to, Next callback) override;
  void TaxAmount(int place, int amount) override;
  void HotelOperation(int place, bool build, int level, Next after) override;
  void MortgageOperation(int place, bool mortgage, Next callback) override;
  void ServiceAnimation(int place, int level, Next after) override;
  void FloatingRentTag(int place, Next landed) override;
  void TradeOperation(int place, int newOwnerIndex, Next callback) override;
  void ResetPlace(int place) override;
  void ToggleLockUpAnimation() override;
  void DisappearAllPanels() override;
  void JailPanel(bool show, int fine) override;
  void JailPayButton(bool usable) override;
  void City(bool show, int place, bool decision) override;
  void Service(bool show, int place, bool needToUpgrade, bool decision) override;
  void BuyButtons(bool usable) override;
  void DeclineButtons(bool usable) override;
  void LuckCard(bool show, const std::string& title, const std::string& instruction) override;
  void CompletionButtonShinningEffect(bool start) override;
  void CompletionButton(bool shown) override;
  void ActionPanel(bool show) override;
  void AutoPanel(bool on) override;
  void UpdateActionForManagingMoney(int exceptionalIndex, int neededAmount) override;
  void MatchComplete(const MatchResult& result) override;

 private:
  // `next`, kept from running once the scene is gone.
  Next Guard(Next next) const;
  // Copied into each continuation that Guard wraps, so a pending step tests the controller without
  // going through this view.
  engine::Ref<GameController> owner_;
};

}  // namespace PropertyTrading
