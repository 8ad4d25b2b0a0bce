#pragma once
// Reports every round of tic-tac-toe to the hub as one game started and completed.

#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"
#include "engine/core/component.h"

namespace TicTacToe {

class TTTAnalytics : public engine::Component {
 public:
  static inline const char* gameNamePrefix = "tic";

  void Init(TTTGameManager& manager);
  void GameStart() {}
  void GameEnd() {}
  void RoundStart() { MatchStart(); }
  void RoundEnd() { MatchComplete(); }
  void MatchStart();
  void MatchComplete();
};

}  // namespace TicTacToe
