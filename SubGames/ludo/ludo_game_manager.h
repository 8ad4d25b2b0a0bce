#pragma once
// The match of the ludo scene: set-up from the menu's choices, the chain of turns (exactly one
// in flight), and the end with the hand-over of the ranking to the hub.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SubGames/ludo/core/ludo_match.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

namespace Ludo {

class LudoPlayer;
class LudoUiManager;

class LudoGameManager : public engine::Component {
 public:
  using GameType = Ludo::GameType;
  using PlayerPosition = Ludo::PlayerPosition;
  static inline LudoGameManager* instance = nullptr;

  std::unique_ptr<Match> match;
  std::vector<engine::Ref<LudoPlayer>> allPlayer;  // by position
  engine::Ref<LudoUiManager> UiManager;
  engine::Ref<engine::GameObject> playerTurnArrow;
  GameType mGameType = GameType::COMPUTER;
  int playerLimit = 2;
  // Development aids, made only in development builds: a number that replaces every roll, and
  // buttons that roll a chosen number.
  engine::Ref<engine::InputField> diceNumberText;
  engine::Ref<engine::GameObject> allDiceButton;
  bool isAllDiceActive = false;

  // Views of the match.
  const std::vector<int>& players() const { return match->players; }
  const std::vector<int>& winerList() const { return match->winerList; }
  int currentPlayerIndex() const { return match->currentPlayerIndex; }
  bool isGameOver() const { return match->isGameOver; }
  bool isClientWiner() const { return match->isClientWiner; }
  LudoPlayer& CurrentPlayer() const;

  void SetPlayerLimit(int count);
  void SetPlayerColor(int colourIndex);
  void SetGameType(int type) { mGameType = static_cast<GameType>(type); }
  // The current seat plays again after this turn.
  void AgainTurn(bool again) { match->againTurnCounter = again ? 1 : 0; }
  const std::vector<int>& GetPlayers() const { return match->players; }
  // Sets the match up and starts the first turn, once per scene: a second call does nothing.
  void GameInit();
  bool IsSetUp() const { return match && match->IsSetUp(); }
  void PlayerTurn();
  int GetDiceNumber() { return match->GetDiceNumber(); }
  void NextPlayer();
  void ClientTurn(bool active);
  void GetDiceNumberButton(int number);
  // The development number field's roll, or 0 when there is none or it is not 1 to 6.
  int ForcedDiceNumber() const;
  // After a move that finished a seat: badge place, board labels, and the end when it came.
  void OnSeatFinished(int position, bool gameOver);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EndOfMatch();
  bool ended_ = false;
};

}  // namespace Ludo
