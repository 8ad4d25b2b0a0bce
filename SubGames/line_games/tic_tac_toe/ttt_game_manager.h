#pragma once
// The tic-tac-toe engine of the scene: the series of rounds, the referee, the turn order and the
// seats. It announces everything through its events; the screens feed choices and taps back.

#include <array>
#include <memory>

#include "SubGames/line_games/tic_tac_toe/core/ttt_player.h"
#include "SubGames/line_games/tic_tac_toe/core/ttt_types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace TicTacToe {

class TTTUIManager;
class TTTAnalytics;

using Scores = std::array<int, 2>;

class TTTGameManager : public engine::Component {
 public:
  // Configuration.
  int rows = 3;
  int columns = 3;
  int goalLength = 3;
  int maxRound = 3;
  int mode3X3Depth = 5;
  bool randomizeInitialTurn = false;
  engine::Ref<TTTUIManager> uiManager;
  engine::Ref<TTTAnalytics> analytics;

  // State.
  int _currentRound = -1;
  int _currentPlayerTurnIndex = 1;
  Grid _board;
  std::array<std::shared_ptr<TTTPlayer>, 2> players{std::make_shared<TTTPlayer>(), std::make_shared<TTTPlayer>()};
  int _decisionDepth = 4;
  bool _canTakeClientMove = false;
  GAMEPLAY_MODE _gamePlayMode = GAMEPLAY_MODE::MOODLESS;
  SYMBOLS _player01Symble = SYMBOLS::NOT_ANYTHING;
  Scores playerScores{0, 0};
  int _currentRoundWinnerIndex = -1;
  engine::RoutineHandle decider;
  BOARD_MODE boardMode = BOARD_MODE::MOODLESS_OR_SOMETHIN;

  engine::Event<int, int, GAMEPLAY_MODE> OnGameStartObservers;
  engine::Event<> OnGameEndObservers;
  engine::Event<int, int, SYMBOLS, GAMEPLAY_MODE> OnGamePiecePlaceObservers;
  // Round index, maxRound, scores, goalLength, mode, board.
  engine::Event<int, int, Scores, int, GAMEPLAY_MODE, BOARD_MODE> OnRoundStartObservers;
  // Round index, maxRound, winner (-1 draw), scores, mode, seat 0's and seat 1's symbols, board.
  engine::Event<int, int, int, Scores, GAMEPLAY_MODE, SYMBOLS, SYMBOLS, BOARD_MODE> OnRoundEndObservers;
  engine::Event<int, GAMEPLAY_MODE> OnTurnChangeObservers;
  // The line's cells, goalLength, the seat that moved last.
  engine::Event<Marks, int, int> OnMarkWinObserver;

  // Header indicator colours of the crosses' and the circles' seat.
  static inline const char* kCrossIndicatorColor = "#9c5368";
  static inline const char* kCircleIndicatorColor = "#465767";

  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;

  void Init();
  void GameStart();
  void ProceedToNextRound();
  void RoundStart();
  void Play();
  void RoundEnd();
  void OnClientMove(int rowIndex, int columnIndex);
  void OnChooseGamePlayMode(GAMEPLAY_MODE mode) { _gamePlayMode = mode; }
  void OnChoosePlayerSymble(SYMBOLS symbol);
  void OnChooseBoardMode(BOARD_MODE mode);
  void OnChooseGameplayButton(GAMEPLAY_BUTTONS button);
  void ResetBoard();
  void InitializeBoard() { ResetBoard(); }
  void ResetPlayersScore() { playerScores = {0, 0}; }
  void InitializePlayers();
  void PlaceGamePiece(int row, int column, SYMBOLS symbol);
  void TurnChanged(int seat);
  void MarkWin(const Marks& marks);
  void ResetRound() { _currentRound = -1; }
  void ResetTurn() { _currentPlayerTurnIndex = 1; }
  void SwapTurn();
  void GameEnd() { OnGameEndObservers.Raise(); }
  bool IsBoardHasRoom() const;
  void OnDebug() {}

  // The seat the computer's decision is for, while one runs.
  bool IsDeciding() const { return static_cast<bool>(decider); }

 private:
  void StopDecider();
  void OnDecision(int seat, std::array<int, 2> cell);
};

}  // namespace TicTacToe
