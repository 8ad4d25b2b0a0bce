/*
 * Shows and hides the colour picker and turns a chosen button into seat colours, a board rotation
 * and callbacks to the game. Awake hides the menu and builds the sprite list, Start then wires the
 * buttons from it, and each press goes through BeadSelectionButton. The button number doubles as
 * the colour index, so buttons, sprites and names must share one order.
 */
#include "SubGames/ludo/ludo_bead_selection.h"

#include "engine/core/single_instance.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"

namespace Ludo {

void LudoBeadSelection::Awake() {
  instance = this;
  canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
  // Needs the canvasGroup fetched just above; with a null group the call returns and the menu
  // would stay as it was.
  BeadSeletionMenuClose();
  // Colour-index order, which differs from the order the sprite members are declared in.
  BeadSpriteList = {RedBeadSprite, BlueBeadSprite, YellowBeadSprite, GreenBeadSprite};
}

void LudoBeadSelection::Start() {
  for (int i = 0; i < static_cast<int>(BeadButtonList.size()); ++i) {
    auto& button = BeadButtonList[i];
    if (!button) continue;
    // The bead picture belongs to the button's first child; a button without children still gets
    // its click handler.
    if (auto* face = button->transform().childCount() > 0 ? button->transform().GetChild(0) : nullptr)
      if (auto* image = face->gameObject().GetComponent<engine::UIImage>(); image && i < static_cast<int>(BeadSpriteList.size()))
        image->SetSprite(BeadSpriteList[i]);
    button->onClick.AddListener([this, i] { BeadSelectionButton(i); });
  }
  // The restart flag is cleared soon after the game's own start, so it is read here.
  if (replayOnStart && replayOnStart()) {
    // The picker may be destroyed during the 0.2 s wait, so the callback checks this reference
    // before using it.
    engine::Ref<LudoBeadSelection> self(this);
    engine::Sequence::Create().AppendInterval(0.2f).AppendCallback([self] {
      if (self) self->BeadSelectionButton(_SelectedBeadIndex);
    });
  }
}

void LudoBeadSelection::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void LudoBeadSelection::ActiveBeadSeletionMenu() {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(1);
  canvasGroup->SetInteractable(true);
  canvasGroup->SetBlocksRaycasts(true);
}

void LudoBeadSelection::BeadSeletionMenuClose() {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(0);
  canvasGroup->SetInteractable(false);
  canvasGroup->SetBlocksRaycasts(false);
}

bool LudoBeadSelection::IsShown() const { return canvasGroup && canvasGroup->alpha > 0 && canvasGroup->blocksRaycasts; }

std::vector<int> LudoBeadSelection::SeatColours(int b) {
  if (b < 0 || b > 3) return {};
  std::vector<int> list(4);
  // Seat 0 gets the chosen colour and later seats count down, wrapping at 4: b = 1 gives 1, 0, 3,
  // 2. The added 4 is needed because % keeps the sign, so (1 - 2) % 4 is -1.
  for (int seat = 0; seat < 4; ++seat) list[seat] = ((b - seat) % 4 + 4) % 4;
  return list;
}

float LudoBeadSelection::BoardTurn(GameName game, int b) {
  if (b < 0 || b > 3) return 0;
  static constexpr float kLudo[4] = {180, -90, 0, 90};
  static constexpr float kRush[4] = {0, -90, 180, 90};
  switch (game) {
    case GameName::Ludo: return kLudo[b];
    case GameName::Rush: return kRush[b];
    default: return 0;
  }
}

void LudoBeadSelection::SetGameBoard(int b) {
  if (gameName == GameName::None) return;
  // A button outside 0 to 3 yields an empty list, and the previous seat colours stay in place.
  if (auto colours = SeatColours(b); !colours.empty()) indexList = colours;
  if (GameBoard) GameBoard->Rotate({0, 0, BoardTurn(gameName, b)});
}

void LudoBeadSelection::BeadSelectionButton(int b) {
  SetGameBoard(b);
  // Must follow SetGameBoard, which fills indexList. For the other game names a choice ends with
  // the board turn and the closing of the menu, with no callback.
  if (gameName == GameName::Snake || gameName == GameName::Rush) {
    for (int seat = 0; seat < 4 && seat < static_cast<int>(indexList.size()); ++seat) {
      const int colour = indexList[seat];
      if (onSeatColour && colour >= 0 && colour < static_cast<int>(BeadSpriteList.size()))
        onSeatColour(seat, BeadSpriteList[colour], playerName[colour]);
    }
    // Called after every seat has its colour, so the game can start with complete seats.
    if (onChosen) onChosen();
  }
  BeadSeletionMenuClose();
}

}  // namespace Ludo
