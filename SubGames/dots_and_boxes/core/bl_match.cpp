/*
 * Joins grid, players and computer so that one DrawLine updates them all. While the grid books a
 * side, its callbacks refile the boxes and score completed ones into the result that current_
 * points to; the turn changes last.
 */
#include "SubGames/dots_and_boxes/core/bl_match.h"

namespace BoxLine {

BLMatch::BLMatch(int rows, int columns, BLAI::Range range) : ai(grid, std::move(range)) {
  // Both callbacks must be set before SetUp, whose reports fill the computer's lists.
  grid.onAssign = [this](int index, int box) { ai.AssignToBoxGroup(index, box); };
  grid.onComplete = [this](int box) {
    // The turn has not changed yet, so this is still the mover.
    grid.boxes[box].owner = players.CurrentTurn;
    const BLScoreUpdate score = players.UpdateScore(grid.BoxCount());
    if (!current_) return;
    current_->completedBoxes.push_back(box);
    current_->scores.push_back(score);
    if (score.gameOver) {
      current_->gameOver = true;
      current_->winner = score.winner;
    }
  };
  grid.SetUp(rows, columns);
}

BLMoveResult BLMatch::DrawLine(int box, Direction dir) {
  BLMoveResult result;
  result.dots = grid.DotsOnDir(box, dir);
  if (result.dots[0] < 0) return result;
  result.drawn = true;
  result.mover = players.CurrentTurn;
  result.previousMover = players.LastTurn;
  current_ = &result;
  bool isAllBooked = false;
  grid.BookADirection(box, dir, isAllBooked);
  current_ = nullptr;
  result.turnPassed = players.ChangeTurn(isAllBooked);
  return result;
}

void PlayComputerTurn(BLMatch& match) {
  const BLPlayerType mover = match.players.CurrentTurn;
  bool search = true;
  while (!match.IsOver() && match.players.CurrentTurn == mover) {
    switch (match.ai.MakeDecision(search)) {
      case BLAI::Plan::Capture:
        for (const auto& [box, dir] : match.ai.CaptureLines()) match.DrawLine(box, dir);
        // Captures can leave further three-sided boxes; without them the next pass goes straight
        // to a closing move.
        search = !match.ai.List(BLPhase::ThreeBooked).empty();
        break;
      case BLAI::Plan::Move:
        match.DrawLine(match.ai.TurnData.Box, match.ai.TurnData.direction);
        return;
      case BLAI::Plan::Nothing: return;
    }
  }
}

}  // namespace BoxLine
