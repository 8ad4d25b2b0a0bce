#include "SubGames/beads/sixteen_beads/ai/activity.h"

#include "SubGames/beads/sixteen_beads/ai/decision.h"
#include "SubGames/beads/sixteen_beads/ai/math_ai.h"

namespace kestrova_16AI {

std::shared_ptr<I16DarusCallback> AI16Darus::callback_;

namespace {

int SideToMove() { return Database::isTopPlayerTurn ? Data::Top : Data::Bottom; }

// A capture chosen without its chain (a single jump) must still go on while the bead can capture:
// the path is extended by the best chain from where it lands.
void ExtendCapture(std::vector<uint8_t>& path) {
  if (path.size() != 2 || !MathAI::IsCutMove(path[0], path[1])) return;
  Database::BackupBoard();
  const int side = Database::board[path[0]];
  Activity::MoveSingleTurn(path[0], path[1]);
  MovePoint landed;
  landed.from = landed.to = path[1];
  landed.action = BeadAction::MOVE;
  const BestPathInfo chain = Thinking::GetBestPathInfo(landed, static_cast<Player>(side));
  Database::RestoreBoard();
  for (size_t i = 1; i < chain.path.size(); ++i) path.push_back(static_cast<uint8_t>(chain.path[i]));
}

void PassTurn() {
  Database::isTopPlayerTurn = !Database::isTopPlayerTurn;
  ++Database::countMoves;
}

}  // namespace

bool Activity::PlayerMove(uint8_t from, uint8_t to) {
  // Held for the whole move, should the screen replace the callback meanwhile.
  const std::shared_ptr<I16DarusCallback> cb = AI16Darus::Callback();
  const int side = SideToMove();
  // Only the side to move may move; a bead of the other side is refused like any illegal tap.
  if (!IsPoint(from) || Database::board[from] != side) return false;
  const PositionBy p = MathAI::GetPositionBy(from, to);
  if (p == PositionBy::CUT) {
    MathAI::Move(from, to);
    const int jumped = MathAI::CutBeadIndex(from, to);
    if (cb) cb->CutBead(jumped);
    MathAI::UpdateBoardAt(Data::Empty, jumped);
    const std::vector<int> more = MathAI::GetCounterRisks(to, side);
    if (!more.empty()) {
      if (cb) cb->ContinueMove(more);
      return true;
    }
  } else if (p == PositionBy::MOVE) {
    MathAI::Move(from, to);
  } else {
    return false;
  }
  PassTurn();
  if (cb) cb->NextPlayer();
  return true;
}

void Activity::MoveSingleTurn(uint8_t from, uint8_t to) {
  const PositionBy p = MathAI::GetPositionBy(from, to);
  MathAI::Move(from, to);
  if (p == PositionBy::CUT) MathAI::UpdateBoardAt(Data::Empty, MathAI::CutBeadIndex(from, to));
}

bool Activity::MoveBead(const std::vector<uint8_t>& path) {
  if (path.size() < 2) return false;
  for (size_t i = 0; i + 1 < path.size(); ++i) MoveSingleTurn(path[i], path[i + 1]);
  PassTurn();
  return true;
}

bool Activity::MoveBead(int from, int to) {
  const PositionBy p = MathAI::GetPositionBy(from, to);
  if (p != PositionBy::MOVE && p != PositionBy::CUT) return false;
  MoveSingleTurn(static_cast<uint8_t>(from), static_cast<uint8_t>(to));
  PassTurn();
  return true;
}

void AI16Darus::StartAI(std::shared_ptr<I16DarusCallback> callback, DifficultyLevel level) {
  callback_ = std::move(callback);
  Database::Reset();
  Database::Level = level;
  Database::board = Data::newBoard;
}

std::vector<uint8_t> AI16Darus::ChooseMove() {
  std::vector<uint8_t> path = Decision::GetMove();
  ExtendCapture(path);
  if (path.size() > 2) Database::lastMove = {0, 0};
  return path;
}

void AI16Darus::ThinkNewMove() {
  const std::vector<uint8_t> path = ChooseMove();
  const std::shared_ptr<I16DarusCallback> cb = callback_;
  if (path.empty()) {
    if (cb) cb->GameOver(Database::isTopPlayerTurn);
    return;
  }
  Activity::MoveBead(path);
  if (cb) cb->Move(path);
}

}  // namespace kestrova_16AI
