#pragma once
// The colour picker before a match against bots: the player's colour, the other seats' colours in
// a fixed rotation with their colour names, and the board turned so the player's colour sits at
// the player's side. One picker serves rush ludo and snakes and ladders; the scene that builds it
// wires what a choice hands the game.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace Ludo {

class LudoBeadSelection : public engine::Component {
 public:
  enum class GameName { Ludo = 0, Rush = 1, Snake = 2, None = -1 };

  static inline LudoBeadSelection* instance = nullptr;

  engine::Ref<engine::Transform> GameBoard;  // may be absent
  engine::Ref<engine::CanvasGroup> canvasGroup;
  GameName gameName = GameName::None;
  std::shared_ptr<engine::Sprite> RedBeadSprite, GreenBeadSprite, BlueBeadSprite, YellowBeadSprite;
  std::vector<std::shared_ptr<engine::Sprite>> BeadSpriteList;  // by colour index: Red, Blue, Yellow, Green
  std::vector<engine::Ref<engine::Button>> BeadButtonList;       // in colour-index order
  std::vector<std::string> playerName = {"Red", "Blue ", "Yellow", "Green"};
  std::vector<int> indexList = {0, 3, 2, 1};  // the colour index of seats 0 to 3
  // The colour replayed when a snakes match restarts; nothing changes it, so a replay picks Red.
  static inline int _SelectedBeadIndex = 0;

  // What a choice hands the game: each seat's picture and name (its BeadSelection), then the start.
  std::function<void(int seat, std::shared_ptr<engine::Sprite> beadSprite, const std::string& name)> onSeatColour;
  std::function<void()> onChosen;
  // Read once when the picker starts: whether a restarted match replays its colour choice.
  std::function<bool()> replayOnStart;

  void ActiveBeadSeletionMenu();
  void BeadSeletionMenuClose();
  void BeadSelectionButton(int buttonIndex);
  void SetGameBoard(int buttonIndex);
  bool IsShown() const;

  // The colour index of each seat for a button, and the board's turn in degrees.
  static std::vector<int> SeatColours(int buttonIndex);
  static float BoardTurn(GameName game, int buttonIndex);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Ludo
