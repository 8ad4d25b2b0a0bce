#include "SubGames/dots_and_boxes/bl_ai_manager.h"

#include "SubGames/dots_and_boxes/bl_board_manager.h"
#include "engine/core/engine.h"

namespace BoxLine {

namespace {
BLMatch* Match() { return BLBoardManager::instance ? BLBoardManager::instance->match() : nullptr; }
}  // namespace

void BLAIManager::Awake() {
  instance = this;
  RegisterInvokable("MakeTurn", [this] { MakeTurn(); });
}

void BLAIManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

BLTurnData BLAIManager::TurnData() const {
  BLMatch* m = Match();
  return m ? m->ai.TurnData : BLTurnData{};
}

void BLAIManager::MakeDecision(bool shouldSearchForOwnableBox) {
  BLMatch* m = Match();
  if (!m) return;
  switch (m->ai.MakeDecision(shouldSearchForOwnableBox)) {
    case BLAI::Plan::Capture:
      captureLines_ = m->ai.CaptureLines();
      StartRoutine(OwnBoxes());
      break;
    case BLAI::Plan::Move: Invoke("MakeTurn", engine::Random::Range(TurnDelayMin, TurnDelayMax)); break;
    case BLAI::Plan::Nothing: engine::Log::Info("all end"); break;
  }
}

void BLAIManager::MakeTurn() {
  auto* board = BLBoardManager::instance;
  const BLTurnData turn = TurnData();
  if (!board || !turn.IsSet()) return;
  if (BLBox* box = board->BoxAt(turn.Box)) board->DrawLine(*box, turn.direction);
}

engine::Routine BLAIManager::OwnBoxes() {
  capturing_ = true;
  co_await engine::Seconds(BoxFillingUpSpeed);
  const auto lines = captureLines_;
  for (const auto& [box, dir] : lines) {
    if (auto* board = BLBoardManager::instance)
      if (BLBox* b = board->BoxAt(box)) board->DrawLine(*b, dir);
    co_await engine::Seconds(BoxFillingUpSpeed);
  }
  capturing_ = false;
  BLMatch* m = Match();
  MakeDecision(m && !m->ai.List(BLPhase::ThreeBooked).empty());
}

}  // namespace BoxLine
