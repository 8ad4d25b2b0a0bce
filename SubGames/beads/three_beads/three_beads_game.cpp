/*
 * Runs the game on screen: points, beads, turns, input and the computer's delayed step. Taps and
 * drags go through TBInputManager and computer steps through TBAIManager::Turn; both end in
 * Point::MoveBead, which changes the board and the AssignedBead links together and starts the
 * slide. The turn passes when the slide ends, in OnFinishingMoveAnyBead, which tests for a win,
 * switches sides and lets a person or the computer go on. The managers reach each other through
 * their instance pointers, and input stays off from the start of a slide until a person is to
 * move.
 */
#include "SubGames/beads/three_beads/three_beads_game.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/tween/ui_tweens.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/vibration/vibration_system.h"

namespace ThreeBeads {

using engine::Vector2;
namespace tw = engine::tween;

namespace {

TBPlayerType Other(TBPlayerType t) { return t == TBPlayerType::Player ? TBPlayerType::Enemy : TBPlayerType::Player; }

engine::RectTransform& RectOf(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()); }

void PlayClip(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (auto* player = AudioManager::instance; player && clip) player->PlayAudioClip(clip, 1);
}

// The computer plays the Enemy; without a TBAIManager, or with it inactive, both sides are people.
bool ComputerToMove(TBPlayerType turn) {
  auto* ai = TBAIManager::instance;
  return ai && ai->isAIactive && turn == TBPlayerType::Enemy;
}

}  // namespace

// ---- Point

void Point::OnPointerDown(engine::PointerEventData&) {
  if (auto* input = TBInputManager::instance) input->OnPointerDown(*this);
}

// Letting go ends a drag but keeps SelectedPoint, so that a tap on a bead can be followed by a tap
// on where it should go.
void Point::OnPointerUp(engine::PointerEventData&) {
  if (auto* input = TBInputManager::instance) input->isPointerDown = false;
}

Point* Point::GetPointOnDir(SwipeDirection d) const {
  const int i = static_cast<int>(d);
  return i >= 0 && i < 8 ? NearbyPoints[i].get() : nullptr;
}

bool Point::ShouldHighLight() const { return !FindNearbyEmptyPoints().empty(); }

std::vector<engine::Ref<Point>> Point::FindNearbyEmptyPoints() const {
  std::vector<engine::Ref<Point>> out;
  for (const auto& p : NearbyPoints)
    if (p && !p->AssignedBead) out.push_back(p);
  return out;
}

// The links and gm->board must describe the same position, so the links change only once the board
// has accepted the step. m_PlayerTurn still names the mover until the slide has finished.
void Point::MoveBead(SwipeDirection d) {
  auto* gm = TBGameManager::instance;
  Point* target = GetPointOnDir(d);
  if (!gm || gm->GameEnded() || !target || target->AssignedBead || !AssignedBead) return;
  if (AssignedBead->PlayerType != gm->m_PlayerTurn) return;
  if (!gm->board.MoveBead(index, d, gm->m_PlayerTurn)) return;
  TBBead& bead = *AssignedBead;
  AssignedBead = {};
  target->AssignedBead = &bead;
  bead.AssignedPoint = target;
  bead.MoveTo(*target);
}

// ---- Beads

void BeadFabScript::SetBead(bool isGreen) {
  if (m_Green) m_Green->SetActive(isGreen);
  if (m_Blue) m_Blue->SetActive(!isGreen);
}

void TBBead::MoveTo(Point& target) {
  if (auto* ui = TBUIManager::instance) ui->StopBlinking();
  if (auto* gm = TBGameManager::instance) gm->PlayTurnAudio();
  // Off for the whole slide, because the turn has not changed yet and the same side could
  // otherwise move twice.
  if (auto* input = TBInputManager::instance) input->isInteractive = false;
  const float time = TBBoardManager::instance ? TBBoardManager::instance->BeadMovingDuration : 0.5f;
  // The manager is looked up again when the slide ends, not kept from its start.
  tw::AnchorMove(RectOf(*this), target.position(), time).SetTarget(*this).OnComplete([] {
    if (auto* gm = TBGameManager::instance) gm->OnFinishingMoveAnyBead();
  });
}

void TBBead::Highlight(bool on) {
  if (Glow) Glow->gameObject().SetActive(on);
}

// ---- TBBoardManager

void TBBoardManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

// The side lists must follow the order Board starts with: Player entry i on point 6 + i, Enemy
// entry i on point i. The bead ids come from these indexes.
void TBBoardManager::SetUpBeads() {
  PlayerSideBeads.clear();
  EnemySideBeads.clear();
  const engine::Color glow = TBUIManager::instance ? TBUIManager::instance->SelectedColor : engine::Color::white();
  for (size_t i = 0; i < PlayerSidePoints.size(); ++i)
    if (PlayerSidePoints[i]) SpawnBeads(*PlayerSidePoints[i], static_cast<int>(i), PlayerSideBeads, TBPlayerType::Player, false, glow);
  for (size_t i = 0; i < EnemySidePoints.size(); ++i)
    if (EnemySidePoints[i]) SpawnBeads(*EnemySidePoints[i], static_cast<int>(i), EnemySideBeads, TBPlayerType::Enemy, true, glow);
  if (auto* ai = TBAIManager::instance) {
    ai->AIBeads = EnemySideBeads;
    ai->PlayerBeads = PlayerSideBeads;
  }
}

void TBBoardManager::SpawnBeads(Point& point, int index, std::vector<engine::Ref<TBBead>>& beads, TBPlayerType type,
                                bool isGreen, engine::Color glow) {
  if (!beadTemplate || !beadParent) return;
  auto& go = beadTemplate(*beadParent);
  go.SetName(std::string(type == TBPlayerType::Player ? "PlayerBead" : "EnemyBead") + std::to_string(index));
  auto* bead = go.GetComponent<TBBead>();
  bead->PlayerType = type;
  bead->id = (type == TBPlayerType::Player ? 0 : 3) + index;
  if (auto* look = go.GetComponent<BeadFabScript>()) look->SetBead(isGreen);
  if (bead->Glow) bead->Glow->SetColor(glow);
  RectOf(*bead).SetAnchoredPosition(point.position());
  bead->AssignedPoint = &point;
  point.AssignedBead = bead;
  beads.push_back(bead);
}

void TBBoardManager::CheckBeadsToHighLight() {
  auto* gm = TBGameManager::instance;
  if (!gm) return;
  for (const auto* side : {&PlayerSideBeads, &EnemySideBeads})
    for (const auto& bead : *side) {
      if (!bead) continue;
      // A glow means the bead can move now, and TBInputManager::OnPointerDown reads it that way.
      // Once the game has ended the condition fails for both sides and the glows go out.
      const bool toMove = bead->PlayerType == gm->m_PlayerTurn && !gm->GameEnded();
      bead->Highlight(toMove && bead->AssignedPoint && bead->AssignedPoint->ShouldHighLight());
    }
}

void TBBoardManager::HighLightEmptyPoints(const std::vector<engine::Ref<Point>>& points) {
  ClearHighlightedPoints();
  // Six beads on nine points leave three empty, so at most three markers are needed; points beyond
  // the number of markers are passed over.
  for (size_t i = 0; i < points.size() && i < EmptyPointers.size(); ++i) {
    if (!EmptyPointers[i] || !points[i]) continue;
    static_cast<engine::RectTransform&>(EmptyPointers[i]->transform()).SetAnchoredPosition(points[i]->position());
    EmptyPointers[i]->SetActive(true);
  }
}

void TBBoardManager::ClearHighlightedPoints() {
  for (const auto& marker : EmptyPointers)
    if (marker) marker->SetActive(false);
}

// ---- TBGameManager

void TBGameManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void TBGameManager::Start() {
  // OnStart needs both steps before it: the first collects the components it calls, the second
  // links the points and sets the starting board.
  SetUpCallBacks();
  InitializePoints();
  OnStart();
}

void TBGameManager::SetUpCallBacks() {
  LifeCycleCallBacks.clear();
  for (const auto& c : components)
    if (auto* cb = dynamic_cast<ILifeCycleCallBack*>(c.get())) LifeCycleCallBacks.push_back(cb);
}

void TBGameManager::InitializePoints() {
  // AllPoints must list the nine points row by row: entry 5 becomes row 1, column 2, and its
  // neighbours are fetched by the same numbering.
  for (size_t k = 0; k < AllPoints.size() && k < 9; ++k) {
    Point* p = AllPoints[k].get();
    if (!p) continue;
    const int row = static_cast<int>(k) / 3, col = static_cast<int>(k) % 3;
    AllPoints2Darray[row][col] = p;
    p->PointAddress = {row, col};
    p->index = static_cast<int>(k);
    for (int d = 0; d < 8; ++d) {
      const int n = Board::GetPointOnDir(p->index, static_cast<SwipeDirection>(d));
      p->NearbyPoints[d] = n == Board::kNone ? engine::Ref<Point>{} : AllPoints[n];
    }
  }
  board = Board();
}

void TBGameManager::OnStart() {
  for (auto* cb : LifeCycleCallBacks) cb->OnStart();
}

void TBGameManager::CheckTurn() {
  // Cleared before the highlights are set, since no bead glows while the game counts as ended.
  ended_ = false;
  m_PlayerTurn = engine::Random::Range(0, 2) == 1 ? TBPlayerType::Enemy : TBPlayerType::Player;
  if (auto* ui = TBUIManager::instance) ui->OnChangeTurn();
  if (auto* bm = TBBoardManager::instance) bm->CheckBeadsToHighLight();
  if (ComputerToMove(m_PlayerTurn)) {
    if (auto* input = TBInputManager::instance) input->isInteractive = false;
    if (auto* ai = TBAIManager::instance) ai->MakeTurn();
  }
}

void TBGameManager::ChangeTurn() { m_PlayerTurn = Other(m_PlayerTurn); }

// Asks about the side now to move, so it belongs after ChangeTurn; the side that has just moved is
// then the winner.
bool TBGameManager::EndIfBlocked() {
  if (board.CanMove(m_PlayerTurn)) return false;
  engine::Log::Info(std::string("ThreeBeads: ") + ToString(m_PlayerTurn) + " cannot move");
  OnGameOver(Other(m_PlayerTurn));
  return true;
}

void TBGameManager::OnFinishingMoveAnyBead() {
  if (ended_) return;
  // The win test comes first, while m_PlayerTurn is still the side that moved; OnGameOver names
  // that side as the winner.
  if (CheckForGameOver()) {
    OnGameOver();
    return;
  }
  ChangeTurn();
  if (auto* bm = TBBoardManager::instance) bm->CheckBeadsToHighLight();
  if (auto* ui = TBUIManager::instance) ui->OnChangeTurn();
  // Comes before either side is set going: a blocked person would have input on and no step to
  // take.
  if (EndIfBlocked()) return;
  if (ComputerToMove(m_PlayerTurn)) {
    if (auto* ai = TBAIManager::instance) ai->MakeTurn();
  } else if (auto* input = TBInputManager::instance) {
    input->isInteractive = true;
  }
}

void TBGameManager::OnGameOver() { OnGameOver(m_PlayerTurn); }

void TBGameManager::OnGameOver(TBPlayerType winner) {
  if (ended_) return;
  // Set before the highlights are refreshed, since they read GameEnded. The guard above keeps a
  // second call from reporting another winner.
  ended_ = true;
  if (auto* input = TBInputManager::instance) input->isInteractive = false;
  if (auto* bm = TBBoardManager::instance) bm->CheckBeadsToHighLight();
  engine::Log::Info(std::string("Game Over-> Winner is: ") + ToString(winner));
  if (auto* ui = TBUIManager::instance) ui->OnGameOver(winner);
}

void TBGameManager::PlayTurnAudio() { PlayClip(TurnAudioClip); }
void TBGameManager::PlayWinAudio() { PlayClip(WinAudioClip); }
void TBGameManager::PlayLoseAudio() { PlayClip(LoseAudioClip); }

void TBGameManager::Vibrate() {
  if (auto* v = VibrationSystem::instance) v->Vibrate(VibrationSystem::DurationType::MEDIUM);
}

// ---- TBInputManager

void TBInputManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void TBInputManager::OnPointerDown(Point& point) {
  if (!isInteractive) return;
  isPointerDown = true;
  auto* ui = TBUIManager::instance;
  auto* bm = TBBoardManager::instance;
  if (point.AssignedBead && point.AssignedBead->Glow && point.AssignedBead->Glow->gameObject().activeSelf()) {
    if (ui) ui->BlinkPoint(point);
    if (bm) bm->HighLightEmptyPoints(point.FindNearbyEmptyPoints());
  } else {
    if (ui) ui->StopBlinking();
    if (bm) bm->ClearHighlightedPoints();
  }
  // A second tap gives only a direction: with the bead on 6 selected, a tap on 0 is straight up
  // and moves it to 3. If the selected point was empty too, Point::MoveBead refuses.
  if (SelectedPoint && !point.AssignedBead) {
    Point& from = *SelectedPoint;
    SelectedPoint = {};
    OnSwipe(from, point.position());
  } else {
    SelectedPoint = &point;
  }
}

void TBInputManager::Update() {
  if (!isInteractive || !isPointerDown || !SelectedPoint || !SelectedPoint->AssignedBead || !Board) return;
  Vector2 local;
  if (!Board->ScreenPointToLocalPoint(engine::Input::mousePosition(), local)) return;
  tempScreenPoint = local;
  // local and position() are compared directly, so both must be measured in Board's coordinates.
  const Vector2 from = SelectedPoint->position();
  const float dx = local.x - from.x, dy = local.y - from.y;
  if (std::sqrt(dx * dx + dy * dy) <= swipeDistance) return;
  Point& point = *SelectedPoint;
  // Clearing the selection makes one press yield at most one swipe, however far the drag goes on.
  SelectedPoint = {};
  OnSwipe(point, local);
}

void TBInputManager::OnSwipe(Point& from, Vector2 to) {
  if (auto* bm = TBBoardManager::instance) bm->ClearHighlightedPoints();
  const Vector2 p = from.position();
  // Swipe finds the source point here; it is set for the length of this call, and outside it Swipe
  // does nothing.
  swiping_ = &from;
  switch (SwipeOf(to.x - p.x, to.y - p.y)) {
    case SwipeDirection::UpSwipe: UpSwipe(); break;
    case SwipeDirection::UpRightSwipe: UpRightSwipe(); break;
    case SwipeDirection::RightSwipe: RightSwipe(); break;
    case SwipeDirection::DownRightSwipe: DownRightSwipe(); break;
    case SwipeDirection::DownSwipe: DownSwipe(); break;
    case SwipeDirection::DownLeftSwipe: DownLeftSwipe(); break;
    case SwipeDirection::LeftSwipe: LeftSwipe(); break;
    case SwipeDirection::UpLeftSwipe: UpLeftSwipe(); break;
    case SwipeDirection::None: break;
  }
  swiping_ = {};
}

void TBInputManager::Swipe(SwipeDirection d) {
  if (swiping_) swiping_->MoveBead(d);
}

// ---- TBAIManager

void TBAIManager::Awake() {
  instance = this;
  RegisterInvokable("Turn", [this] { Turn(); });
}

void TBAIManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void TBAIManager::MakeTurn() { Invoke("Turn", TurnDelay); }

void TBAIManager::Turn() {
  auto* gm = TBGameManager::instance;
  // TurnDelay has passed since MakeTurn, and the game may have ended or gone in the meantime.
  if (!gm || gm->GameEnded()) return;
  const Board& b = gm->board;
  BeadsWithRisk.clear();
  // Choose works out the guards again by itself, so this list does not steer the step. Bead ids 3
  // to 5 become entries 0 to 2 of AIBeads.
  for (int bead : ai_.FindRiskyPoint(b))
    if (bead - 3 >= 0 && bead - 3 < static_cast<int>(AIBeads.size())) BeadsWithRisk.push_back(AIBeads[bead - 3]);
  const auto choice = ai_.Choose(b);
  // Blocked: the turn start has already ended the game; nothing is left to play.
  if (!choice) return;
  MatchData = *choice;
  Point* point = gm->AllPoints[b.PointOf(choice->Bead)].get();
  if (point) point->MoveBead(static_cast<SwipeDirection>(choice->Dir));
}

}  // namespace ThreeBeads
