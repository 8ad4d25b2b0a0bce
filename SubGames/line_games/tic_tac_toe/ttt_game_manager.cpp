/*
 * Runs a series of rounds around one referee step, Play, which comes 0.5 s after a round starts
 * and after a placed piece. Play looks for a line or a full board and then either schedules
 * RoundEnd or passes the turn. A person's turn opens _canTakeClientMove and is answered by
 * OnClientMove; a computer's turn starts a routine that answers through OnDecision. Both write the
 * seat number, 0 or 1, into _board, announce the piece and schedule Play again. After RoundEnd the
 * engine waits for OnChooseGameplayButton.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"

#include "SubGames/line_games/tic_tac_toe/core/ttt_utility.h"
#include "SubGames/line_games/tic_tac_toe/ttt_analytics.h"
#include "SubGames/line_games/tic_tac_toe/ttt_ui_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "ui_kit/board_game/board_game_header.h"

namespace TicTacToe {

// Invoke and CancelInvoke find these steps by name, so the strings must match those used below.
void TTTGameManager::Awake() {
  RegisterInvokable("Play", [this] { Play(); });
  RegisterInvokable("RoundEnd", [this] { RoundEnd(); });
}

// The decision routine works on a pointer to _board, so it must not outlive this object.
void TTTGameManager::OnDestroy() { StopDecider(); }

// The lists are cleared before the analytics subscribe to them; clearing later would cut the
// analytics off. The screens and the analytics are both optional, and the engine runs without
// them.
void TTTGameManager::Init() {
  OnGameStartObservers.Clear();
  OnGameEndObservers.Clear();
  OnGamePiecePlaceObservers.Clear();
  OnRoundStartObservers.Clear();
  OnRoundEndObservers.Clear();
  OnTurnChangeObservers.Clear();
  if (uiManager) {
    engine::Ref<TTTGameManager> self(this);
    auto& ui = *uiManager;
    ui.onClientMoveObservers.Subscribe([self](int r, int c) {
      if (self) self->OnClientMove(r, c);
    });
    ui.onGameplayMoveSelectObservers.Subscribe([self](GAMEPLAY_MODE m) {
      if (self) self->OnChooseGamePlayMode(m);
    });
    ui.onGameplayButtonsSelectedObservers.Subscribe([self](GAMEPLAY_BUTTONS b) {
      if (self) self->OnChooseGameplayButton(b);
    });
    ui.onOnDebugClickedObserver.Subscribe([self] {
      if (self) self->OnDebug();
    });
    ui.onSelectBoardModeObservers.Subscribe([self](BOARD_MODE b) {
      if (self) self->OnChooseBoardMode(b);
    });
    ui.onSelectPlayerSymbleObservers.Subscribe([self](SYMBOLS s) {
      if (self) self->OnChoosePlayerSymble(s);
    });
    ui.Init(*this, rows, columns, maxRound);
  }
  if (analytics) analytics->Init(*this);
  ResetBoard();
}

void TTTGameManager::ResetBoard() { _board = Grid(rows, columns); }

// This choice starts the series, so the play mode and symbol have to be set before it. An unknown
// mode keeps the present size, goal length and search depth and still starts.
void TTTGameManager::OnChooseBoardMode(BOARD_MODE mode) {
  boardMode = mode;
  if (mode == BOARD_MODE::BOARD_3X3) {
    rows = columns = goalLength = 3;
    _decisionDepth = mode3X3Depth;
  } else {
    engine::Log::Error("Unknown board mode; the series keeps the current board");
  }
  GameStart();
}

void TTTGameManager::GameStart() {
  // Nothing of a series left running may reach the new one: its pending referee step and round
  // end, and the computer's decision.
  CancelInvoke("Play");
  CancelInvoke("RoundEnd");
  StopDecider();
  _canTakeClientMove = false;
  OnGameStartObservers.Raise(rows, columns, _gamePlayMode);
  // Both values sit one step before the start: ProceedToNextRound raises the round to 0, and the
  // first Play flips the turn from 1 to seat 0.
  _currentRound = -1;
  _currentPlayerTurnIndex = 1;
  ResetBoard();
  ResetPlayersScore();
  ProceedToNextRound();
}

// Rounds count from 0, so with maxRound at 3 the step from round 2 to 3 ends the series instead of
// starting a round.
void TTTGameManager::ProceedToNextRound() {
  ++_currentRound;
  if (_currentRound < maxRound) {
    RoundStart();
  } else {
    OnGameEndObservers.Raise();
  }
}

void TTTGameManager::RoundStart() {
  // Announced before the seats are built, so a symbol set by a listener during this event still
  // counts for this round.
  OnRoundStartObservers.Raise(_currentRound, maxRound, playerScores, goalLength, _gamePlayMode, boardMode);
  InitializePlayers();
  players[0]->firstAIDecision = true;
  players[1]->firstAIDecision = true;
  // The drawn seat is treated as the one that moved last: Play flips it, so a drawn 0 lets seat 1
  // open.
  if (randomizeInitialTurn) _currentPlayerTurnIndex = engine::Random::Range(0, 2);
  Invoke("Play", 0.5f);
}

// Builds fresh seats for the round. Seat 0 is a person and seat 1 is a computer unless the mode is
// PVP_MODE; MOODLESS leaves both without Init.
void TTTGameManager::InitializePlayers() {
  players = {std::make_shared<TTTPlayer>(), std::make_shared<TTTPlayer>()};
  if (_gamePlayMode == GAMEPLAY_MODE::MOODLESS) return;
  const SYMBOLS other = _player01Symble == SYMBOLS::CIRCLE ? SYMBOLS::CROSS : SYMBOLS::CIRCLE;
  const PLAYER_TYPE second = _gamePlayMode == GAMEPLAY_MODE::PVP_MODE ? PLAYER_TYPE::CLIENT : PLAYER_TYPE::BOT;
  players[0]->Init(PLAYER_TYPE::CLIENT, _player01Symble, 0, _decisionDepth, goalLength);
  players[1]->Init(second, other, 1, _decisionDepth, goalLength);
}

void TTTGameManager::Play() {
  StopDecider();
  Marks marks(static_cast<size_t>(goalLength));
  // The scans share marks and run in this order, since a braced list is evaluated left to right.
  // When one move completes a row and a column, the column's cells are the ones shown, and the win
  // still scores once.
  const int found[4] = {TTTUtility::HorizontalCheck(_board, rows, columns, 0, goalLength, marks),
                        TTTUtility::VerticalCheck(_board, rows, columns, 0, goalLength, marks),
                        TTTUtility::LeftDiagonals(_board, rows, columns, 0, goalLength, marks),
                        TTTUtility::RightDiagonals(_board, rows, columns, 0, goalLength, marks)};
  int winner = -1;
  // A scan reports kWin for a line of seat 0 and the negative of it for seat 1.
  for (int f : found)
    if (f == TTTUtility::kWin) winner = 0;
  if (winner < 0)
    for (int f : found)
      if (f == -TTTUtility::kWin) winner = 1;
  if (winner >= 0) {
    ++playerScores[static_cast<size_t>(winner)];
    // The turn has not been passed on yet, so the index sent with the marks is still that of the
    // seat that made the line.
    MarkWin(marks);
    _currentRoundWinnerIndex = winner;
    Invoke("RoundEnd", 1.5f);
    return;
  }
  // Tested after the lines, so a win on the last free cell is not taken for a draw.
  if (!IsBoardHasRoom() && !TTTUtility::IsBoardEmpty(_board, rows, columns)) {
    _currentRoundWinnerIndex = -1;
    Invoke("RoundEnd", 0.5f);
    return;
  }
  // Reached only when the round goes on. A finished round leaves the index on the last mover,
  // which is why the other seat opens the next one.
  _currentPlayerTurnIndex = 1 - _currentPlayerTurnIndex;
  TurnChanged(_currentPlayerTurnIndex);
  auto seat = players[static_cast<size_t>(_currentPlayerTurnIndex)];
  if (seat->type != PLAYER_TYPE::CLIENT) {
    const int index = _currentPlayerTurnIndex;
    engine::Ref<TTTGameManager> self(this);
    decider = StartRoutine(TTTPlayer::Decide(seat, &_board, rows, columns, [self, index](std::array<int, 2> cell) {
      if (self) self->OnDecision(index, cell);
    }));
  } else {
    _canTakeClientMove = true;
  }
}

void TTTGameManager::OnDecision(int seat, std::array<int, 2> cell) {
  // The routine has delivered its answer, so the handle is dropped before the next Play calls
  // StopDecider.
  decider = {};
  if (!_board.Contains(cell[0], cell[1]) || _board.at(cell[0], cell[1]) != kEmpty) {
    engine::Log::Error("The computer's move is not an empty cell");
    return;
  }
  _board.at(cell[0], cell[1]) = seat;
  PlaceGamePiece(cell[0], cell[1], players[static_cast<size_t>(seat)]->symble);
  Invoke("Play", 0.5f);
}

void TTTGameManager::RoundEnd() {
  OnRoundEndObservers.Raise(_currentRound, maxRound, _currentRoundWinnerIndex, playerScores, _gamePlayMode,
                            players[0]->symble, players[1]->symble, boardMode);
}

// Serves whichever seat has the turn, so two people share it. The gate shuts at the first tap, and
// a second tap before the next Play is ignored; a taken or outside cell reopens it for the same
// seat.
void TTTGameManager::OnClientMove(int rowIndex, int columnIndex) {
  if (!_canTakeClientMove) return;
  _canTakeClientMove = false;
  if (!_board.Contains(rowIndex, columnIndex) || _board.at(rowIndex, columnIndex) != kEmpty) {
    _canTakeClientMove = true;
    return;
  }
  const int seat = _currentPlayerTurnIndex;
  _board.at(rowIndex, columnIndex) = seat;
  PlaceGamePiece(rowIndex, columnIndex, players[static_cast<size_t>(seat)]->symble);
  Invoke("Play", 0.5f);
}

// Sets seat 0's symbol, which the seats pick up when the next round is built. The header colours
// change at once, with the opponent given the opposite one.
void TTTGameManager::OnChoosePlayerSymble(SYMBOLS symbol) {
  _player01Symble = symbol;
  if (symbol == SYMBOLS::NOT_ANYTHING) return;
  const auto cross = engine::Color::ParseHex(kCrossIndicatorColor);
  const auto circle = engine::Color::ParseHex(kCircleIndicatorColor);
  if (!cross || !circle) {
    engine::Log::Error("Color parse failed!");
    return;
  }
  auto* header = QuorUI::BoardGameHeader::Instance;
  if (!header) return;
  const bool isCross = symbol == SYMBOLS::CROSS;
  if (header->PlayerProfile) header->PlayerProfile->SetIndicatorColor(isCross ? *cross : *circle);
  if (header->OpponentProfile) header->OpponentProfile->SetIndicatorColor(isCross ? *circle : *cross);
}

// NEXT keeps the scores and the turn index, while PLAY_AGAIN resets both through GameStart.
void TTTGameManager::OnChooseGameplayButton(GAMEPLAY_BUTTONS button) {
  ResetBoard();
  if (button == GAMEPLAY_BUTTONS::PLAY_AGAIN) {
    GameStart();
  } else if (button == GAMEPLAY_BUTTONS::NEXT) {
    ProceedToNextRound();
  }
}

void TTTGameManager::PlaceGamePiece(int row, int column, SYMBOLS symbol) {
  OnGamePiecePlaceObservers.Raise(row, column, symbol, _gamePlayMode);
}

void TTTGameManager::TurnChanged(int seat) { OnTurnChangeObservers.Raise(seat, _gamePlayMode); }

void TTTGameManager::MarkWin(const Marks& marks) { OnMarkWinObserver.Raise(marks, goalLength, _currentPlayerTurnIndex); }

void TTTGameManager::SwapTurn() {
  _currentPlayerTurnIndex = 1 - _currentPlayerTurnIndex;
  TurnChanged(_currentPlayerTurnIndex);
}

bool TTTGameManager::IsBoardHasRoom() const { return TTTUtility::IsBoardHasRoom(_board, rows, columns); }

void TTTGameManager::StopDecider() {
  if (decider) StopRoutine(decider);
  decider = {};
}

}  // namespace TicTacToe
