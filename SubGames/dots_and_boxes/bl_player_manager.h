#pragma once

#include "SubGames/dots_and_boxes/core/bl_players.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace BoxLine {

// Whose turn it is and the scores (kept in the board's match), and the players' colours.
class BLPlayerManager : public engine::Component {
 public:
  static inline BLPlayerManager* instance = nullptr;

  engine::Color Player1BoxColor, Player2BoxColor;
  engine::Color Player1FinalColor, Player2FinalColor;
  engine::Color Player1LastColor, Player2LastColor;

  BLPlayers& state();
  BLPlayerType CurrentTurn() { return state().CurrentTurn; }
  BLPlayerType LastTurn() { return state().LastTurn; }
  int PlayerScore() { return state().PlayerScore; }
  int EnemyScore() { return state().EnemyScore; }
  bool isPlayerTurn() { return state().isPlayerTurn(); }
  bool isEnemyTurn() { return state().isEnemyTurn(); }
  engine::Color GetBoxColor() { return isEnemyTurn() ? Player2BoxColor : Player1BoxColor; }
  engine::Color GetLastTurnColor() { return isEnemyTurn() ? Player2LastColor : Player1LastColor; }
  engine::Color GetFinalTurnColor() { return FinalColorOf(LastTurn()); }
  engine::Color FinalColorOf(BLPlayerType p) const { return p == BLPlayerType::Enemy ? Player2FinalColor : Player1FinalColor; }
  // Picks the first mover, once, when play starts.
  void RandomizePlayerTurn();

  void Awake() override;
  void OnDestroy() override;

 private:
  BLPlayers unset_;  // until the grid is built
};

}  // namespace BoxLine
