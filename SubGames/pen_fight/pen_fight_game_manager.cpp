/*
 * Runs one round at the table: places two pens, passes the turn between them and decides when a
 * flick is over. OnStrikeAnyPen raises isPenStriked, LateUpdate then follows the motion across
 * frames, and EndOfMotion either reports the round's end to the UI or goes on to ChangeTurn.
 * currentPenID is an index into AllPens, read through CurrentPen, which gives null before any pen
 * is spawned. SpawnPens must therefore come before OnStartGame, which returns early without two
 * linked pens.
 */
#include "SubGames/pen_fight/pen_fight_game_manager.h"

#include "SubGames/pen_fight/bot_decision_maker.h"
#include "SubGames/pen_fight/camera_manager.h"
#include "SubGames/pen_fight/input_manager.h"
#include "SubGames/pen_fight/pen_fight_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh_renderer.h"

namespace PenFight {

using engine::Physics3D;
using engine::Vector3;

namespace {
constexpr int kDefaultLayer = 0;
}

void GameManager::Awake() {
  engine::Time::targetFrameRate = 60;
  instance = this;
  RegisterInvokable("MakeTurn", [this] { MakeTurn(); });
}

void GameManager::Start() {
  // The engine-wide values are saved before they are overwritten below; swapping the order would
  // make OnDestroy restore this table's own settings.
  DefaultFixedDeltaTime = engine::Time::fixedDeltaTime;
  DefaultMaxAngularSpeed = Physics3D::defaultMaxAngularVelocity;
  previousAmbient_ = engine::MeshRenderer::ambientLight;
  engine::MeshRenderer::ambientLight = AmbientColor;
  engine::Time::fixedDeltaTime = FixedDeltaTime;
  Physics3D::defaultMaxAngularVelocity = AngularSpeed;
  started_ = true;
}

void GameManager::OnDestroy() {
  CancelInvoke();
  // If Start never ran, the saved values are still 0, and writing them back would set the fixed
  // time step to zero.
  if (started_) {
    engine::Time::fixedDeltaTime = DefaultFixedDeltaTime;
    Physics3D::defaultMaxAngularVelocity = DefaultMaxAngularSpeed;
    engine::MeshRenderer::ambientLight = previousAmbient_;
  }
  engine::ReleaseInstance(instance, *this);
}

void GameManager::SpawnPens(std::shared_ptr<const PenTemplate> player1Pen, std::shared_ptr<const PenTemplate> botPen) {
  // The arguments count only while the static list is empty. On a round reload it is still filled,
  // so both pens keep their templates and whatever was passed in is ignored.
  if (MatchPenTemplates.empty()) MatchPenTemplates = {std::move(player1Pen), std::move(botPen)};
  if (MatchPenTemplates.size() != 2 || !MatchPenTemplates[0] || !MatchPenTemplates[1] || PenPositions.size() != 2) {
    engine::Log::Error("pen fight: the table needs two spawn points and two pen templates");
    return;
  }
  AllPens.clear();
  for (int i = 0; i < 2; ++i) {
    engine::Transform* point = PenPositions[static_cast<size_t>(i)].get();
    if (!point) return;
    engine::GameObject* go = nullptr;
    {
      engine::ConstructionBatch batch;
      go = &BuildPen(*MatchPenTemplates[static_cast<size_t>(i)], point, penFriction);
      go->transform().SetPosition(point->position());
      go->transform().SetRotation(engine::Quaternion::identity());
    }
    auto* pen = go->GetComponent<Pen>();
    AllPens.emplace_back(pen);
    const float h = go->transform().position().y;
    go->transform().SetLocalPosition({0, h + 0.1f, 0});
    pen->penID = i;
  }
  AllPens[0]->OpponentPen = AllPens[1].get();
  AllPens[1]->OpponentPen = AllPens[0].get();
  Pen* current = CurrentPen();
  current->Highlight(true);
  if (auto* ui = UIManager::instance) ui->SetUpProfile();
  // The waiting pen sits on the ignore-raycast layer; ChangeTurn moves that layer to the pen that
  // has just played.
  current->OpponentPen->gameObject().layer = Physics3D::kIgnoreRaycastLayer;
  if (auto* camera = CameraManager::instance) camera->AssignTargets(AllPens[0]->transform(), AllPens[1]->transform());
}

void GameManager::OnStartGame(GameType type) {
  gameType = type;
  Pen* current = CurrentPen();
  if (!current || !current->OpponentPen) return;
  // The bot is whichever pen is not on turn at this moment; with currentPenID at its initial 0
  // that is pen 1.
  current->OpponentPen->isAi = type == GameType::PvC;
  current->playerType = PlayerType::Player1;
  current->OpponentPen->playerType = type == GameType::PvC ? PlayerType::Ai : PlayerType::Player2;
}

Pen* GameManager::CurrentPen() const {
  if (currentPenID < 0 || static_cast<size_t>(currentPenID) >= AllPens.size()) return nullptr;
  return AllPens[static_cast<size_t>(currentPenID)].get();
}

void GameManager::OnStrikeAnyPen() {
  isPenStriked = true;
  if (Pen* current = CurrentPen()) current->Highlight(false);
  for (auto& pen : AllPens)
    if (pen) pen->ReduceDrag();
}

void GameManager::LockYposition() {
  for (auto& pen : AllPens)
    if (pen) pen->LockYposition();
}

void GameManager::ChangeTurn() {
  if (AllPens.empty()) return;
  if (Pen* current = CurrentPen()) {
    current->gameObject().layer = Physics3D::kIgnoreRaycastLayer;
    current->Highlight(false);
  }
  currentPenID = (currentPenID + 1) % static_cast<int>(AllPens.size());
  Pen* next = CurrentPen();
  if (!next) return;
  next->gameObject().layer = kDefaultLayer;
  auto* input = InputManager::instance;
  if (next->isAi) {
    if (input) input->isInputLocked = true;
    // The call goes by the name registered in Awake, one second later, which lets OnPenKnockedOut
    // cancel a bot turn that is still pending.
    Invoke("MakeTurn", 1);
  } else {
    if (input) input->isInputLocked = false;
    next->Highlight(true);
  }
  if (auto* ui = UIManager::instance) ui->UpdateTurnInProfile();
}

void GameManager::UpdatePenScores(const std::array<int, 2>& scores) {
  for (size_t i = 0; i < 2 && i < AllPens.size(); ++i)
    if (AllPens[i]) AllPens[i]->Score = scores[i];
}

void GameManager::OnEndAllRound() { MatchPenTemplates.clear(); }

void GameManager::MakeTurn() {
  if (auto* bot = BotDecisionMaker::instance) bot->Maketurn();
}

float GameManager::MotionMeasure() const {
  float m = 0;
  for (const auto& pen : AllPens)
    if (pen) m += pen->TotalVelocity();
  return m;
}

// After every frame's updates: the flick's motion is seen to start (the force acts in the step
// after the release, so the release frame itself usually still sees the pens at rest), falls
// below 8/10 of its first value (the pens may drop again, and slow down) and ends.
void GameManager::LateUpdate() {
  if (!isPenStriked) return;
  const float m = MotionMeasure();
  if (!arePensOnForce) {
    if (m > MIN_HALT_VELOCITY) {
      // The threshold comes from the first moving frame, not from the peak: a first measure of 5
      // gives 4.
      MidMagnitude = m / 10 * 8;
      arePensOnForce = true;
      hasPassedMidMagnitude = false;
    }
    return;
  }
  if (m < MIN_HALT_VELOCITY) {
    // Both flags are cleared before EndOfMotion, so the next strike starts again at the first
    // stage.
    isPenStriked = false;
    arePensOnForce = false;
    EndOfMotion();
  } else if (m < MidMagnitude && !hasPassedMidMagnitude) {
    // Happens once per flick, and gives back the drag that OnStrikeAnyPen reduced.
    hasPassedMidMagnitude = true;
    for (auto& pen : AllPens) {
      if (!pen) continue;
      pen->UnlockYposition();
      pen->ResetDrag();
    }
  }
}

void GameManager::OnPenKnockedOut() {
  // During a flick's motion nothing is done here, because LateUpdate calls EndOfMotion itself once
  // the pens halt.
  if (isGameOver || (isPenStriked && arePensOnForce)) return;
  CancelInvoke("MakeTurn");
  if (auto* input = InputManager::instance) input->isInputLocked = true;
  isPenStriked = false;
  arePensOnForce = false;
  EndOfMotion();
}

void GameManager::EndOfMotion() {
  alivePens.clear();
  for (auto& pen : AllPens)
    if (pen && !pen->knockedOut) alivePens.push_back(pen);
  isGameOver = alivePens.size() < 2;
  if (isGameOver) {
    Haptics::Success();
    // One pen left is the winner; with none left the UI gets null, which matches isGameDrawn.
    Pen* winner = alivePens.size() == 1 ? alivePens.front().get() : nullptr;
    if (auto* ui = UIManager::instance) ui->OnGameOver(winner, AllPens);
    return;
  }
  for (auto& pen : AllPens) {
    if (!pen || !pen->m_rigidBody) continue;
    Vector3 e = pen->transform().eulerAngles();
    // Only the x tilt is removed; the pen keeps its place and its other two angles for the next
    // turn.
    e.x = 0;
    pen->m_rigidBody->Teleport(pen->transform().position(), engine::Quaternion::Euler(e));
  }
  ChangeTurn();
}

}  // namespace PenFight
