#pragma once
// The local player's controls: the dice button, the re-roll window with its countdown mask, and
// the turn-completion button with its shine.

#include "SubGames/property_trading/core/match_view.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class LocalPlayer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> LocalPlayerTurnCompletionButtonObj;
  engine::Ref<engine::RectTransform> CompletionButtonShinningEffecTransform;
  engine::Ref<engine::UIImage> UndoMaskImage;
  engine::Ref<engine::Button> m_ReRollButton;
  engine::Ref<engine::Button> m_DiceButton;  // the local player's dice
  engine::Color _cachedColor = engine::Color::white();
  // Long enough to see the roll and choose to roll again.
  float _undoDuration = 1.2f;

  bool NeedToRollDiceManually() const;
  bool UndoAvailable() const;

  void LocalPlayerDice();
  void ReRoll();
  void UndoTimer(bool start, int gotPoint);
  void CompletionButtonShinningEffect(bool startShinning);

  // The re-roll window: the mask empties over the window's length, then `ended` runs.
  void ShowUndoWindow(Next ended);
  void CloseUndoWindow();

  void Start() override;

 private:
  void MaskAtRest();
  engine::Tween undo_, shine_;
};

}  // namespace PropertyTrading
