/*
 * Runs a carrom match by joining physics, rules and turns. InitializeBoard sets up the rules,
 * builds the men and seats, and calls TakeTurn, which places the striker and announces the seat. A
 * strike event then arms CheckSettled, which watches speeds until the table is still and hands
 * over to OnStrikeEnd; that applies the verdict of rules_ and calls TakeTurn again. The rules work
 * on their own copy of the men's places, so positions are synced into them before questions are
 * asked, and places they choose must be copied back to the objects before the next sync.
 */
#include "SubGames/carrom/carrom_board_manager.h"

#include <cmath>

#include "SubGames/carrom/carrom_audio_manager.h"
#include "SubGames/carrom/carrom_gizmos.h"
#include "SubGames/carrom/carrom_pawn.h"
#include "SubGames/carrom/carrom_player.h"
#include "SubGames/carrom/carrom_striker.h"
#include "SubGames/carrom/carrom_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/input/input.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/matchmaking/match_making_system.h"
#include "ui_kit/vibration/vibration_system.h"

namespace CARROM {

using engine::Vector2;
using engine::Vector3;
using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;

namespace {

void Play(AudioType type) {
  if (auto* audio = AudioManager::instance) audio->PlayAudio(type, 1, 0, 1);
}

void Vibrate(VibrationSystem::DurationType d) {
  if (auto* v = VibrationSystem::instance) v->Vibrate(d);
}

// Stopped tickers gain no time. A running one is advanced first and then tested, so an action can
// fire in the frame that completes its wait.
void AdvanceTicker(Ticker& t, float dt) {
  if (!t.IsRunning()) return;
  t.UpdateTick(dt);
  if (t.HasEnoughTimePassed()) t.Execute(false);
}

// Potted pieces look sunk: faded, a little smaller, and off the pieces in play.
void LookPotted(engine::GameObject& go, engine::SpriteRenderer* image) {
  go.transform().SetLocalScale({0.9f, 0.9f, 1});
  go.layer = kPottedPawnLayer;
  if (image) image->SetColor(engine::Color(1, 1, 1, 0.5f));
}

// Undoes LookPotted. It also resets the rotation, because a pocket shake may have been killed
// halfway and left the piece tilted.
void LookInPlay(engine::GameObject& go, engine::SpriteRenderer* image) {
  go.layer = kPawnLayer;
  go.transform().SetLocalScale({1, 1, 1});
  go.transform().SetLocalRotation(engine::Quaternion::identity());
  if (image) image->SetColor(engine::Color::white());
}

}  // namespace

void BoardManager::Awake() {
  engine::KeepFirstInstance(instance, *this);
  // Invoke finds the callback by this string, so the name must match the one CheckSettled passes
  // when it delays the end of a shot.
  RegisterInvokable("OnStrikeEnd", [this] { OnStrikeEnd(); });
}

void BoardManager::Start() {
  engine::Input::multiTouchEnabled = false;
  mShotTicker.Reset();
  mPreShotTicker.Reset();
  mTurnTicker.Reset();
  ResizeUIs();
  // The limit is kept as a positive half-width, so -mAbsStrikeBoundary and +mAbsStrikeBoundary are
  // the two ends of the baseline. It stays zero until Start has run, which TakeTurn allows for.
  mAbsStrikeBoundary = m_Striker ? std::fabs(m_Striker->m_BoundaryLeft) : std::fabs(geometry.boundaryLeft);
  if (m_DirectSimulation) {
    InitializeBoard(m_GameType);
    if (m_GamePlay) m_GamePlay->SetActive(true);
  }
}

// The strike, slider and table events are static and outlive this component, so handlers holding
// `this` have to be removed here.
void BoardManager::OnDestroy() {
  Striker::OnStrike.Unsubscribe(strikeHandler_);
  UIManager::OnSliderMove.Unsubscribe(sliderHandler_);
  // The completion callback of a pot shake captures this table as a plain pointer, so no shake may
  // finish after the table is gone.
  for (auto& p : mAllPawns)
    if (p) p->mPotTween.Kill();
  OnTurnChange.Clear();
  OnRedPot.Clear();
  OnRedCovered.Clear();
  OnRedCoverFailed.Clear();
  OnFoul.Clear();
  OnStrikerPot.Clear();
  OnGameOver.Clear();
  if (instance == this) currentPlayer = nullptr;
  engine::ReleaseInstance(instance, *this);
}

void BoardManager::ResizeUIs() {
  if (!MainCanvas) return;
  // The root canvas takes its size from the screen when it is laid out.
  if (auto* canvas = MainCanvas->gameObject().GetComponent<engine::Canvas>()) canvas->Layout();
  const Vector2 size = MainCanvas->rect().size();
  if (size.x <= 0 || size.y <= 0) return;
  // The scale follows the shorter side: width against 720 in portrait, height against 1280
  // otherwise. A 1080 by 1920 canvas gives 1080 / 720 = 1.5, while 1920 by 1080 gives 1080 / 1280,
  // about 0.84.
  const float u = size.x < size.y ? size.x / 720 : size.y / 1280;
  for (auto& t : UIsToBeResized)
    if (t) t->SetLocalScale({u, u, 1});
}

// The border is counted on both sides: a half-width of 4 with a border of 0.5 gives a side of 2 *
// 4.5 = 9.
Vector2 BoardManager::GetBoardSize() const {
  const float side = 2 * (geometry.fieldHalfWidth + geometry.borderWidth);
  return {side, side};
}

// ---- A match

void BoardManager::InitializeBoard(CarromGameType type) {
  m_GameType = type;
  // The rules come first because BuildPawns reads its start spots from them, and the seats must be
  // ready before TakeTurn picks one.
  rules_.InitializeBoard(type, geometry.Metrics());
  BuildPawns();
  SetupPlayers();
  if (m_GamePlay) m_GamePlay->SetActive(true);
  // Dropping the previous handler keeps a second match on the same table from handling each strike
  // twice.
  Striker::OnStrike.Unsubscribe(strikeHandler_);
  strikeHandler_ = Striker::OnStrike.Subscribe([this] { OnStrike(); });
  mHasStriked = false;
  mTimePassedAfterStrike = 0;
  TakeTurn();
}

// Replaces the men of any earlier match. Without a template or a centre object the list is left
// empty, and the other loops over the men then do nothing.
void BoardManager::BuildPawns() {
  for (auto& p : mAllPawns)
    if (p) engine::Destroy(p->gameObject());
  mAllPawns.clear();
  mAllPawnPosList.clear();
  if (!m_PawnTemplate || !m_MidPos) return;
  for (const StartSpot& spot : rules_.StartSpots()) {
    // The id is the man's index in start-spot order. PlaceOnSpot uses the same number to index the
    // rules' own list, so the order of creation must not change.
    const int id = static_cast<int>(mAllPawns.size());
    auto& go = m_PawnTemplate.Instantiate(&m_MidPos->transform());
    go.transform().SetLocalPosition({spot.position.x, spot.position.y, 0});
    auto* pawn = go.GetComponent<Pawn>();
    if (!pawn) pawn = &go.AddComponent<Pawn>();
    pawn->ConvertTo(spot.type, id);
    pawn->RegisterBoardManager(*this, m_AllPots);
    mAllPawns.push_back(pawn);
    mAllPawnPosList.push_back(spot.position);
  }
}

// Seat 0 is played by the computer only in a watched match; the other seat is in both VS_AI and
// AI_VS_AI. In PVP neither is.
void BoardManager::SetupPlayers() {
  const bool watched = m_GameType == CarromGameType::AI_VS_AI;
  const bool computerTop = m_GameType == CarromGameType::VS_AI || watched;
  // The baselines come from the striker's place on seat 0's side.
  if (m_Striker) {
    const float y = std::fabs(geometry.baselineY);
    m_Striker->transform().SetLocalPosition({0, -y, 0});
  }
  for (int i = 0; i < PlayerCount(); ++i) {
    auto& seat = m_AllPlayers[i];
    if (!seat) continue;
    seat->m_BoardManager = this;
    seat->m_Striker = m_Striker;
    seat->InitializePlayer(i, i == 0 ? watched : computerTop);
  }
  UIManager::OnSliderMove.Unsubscribe(sliderHandler_);
  sliderHandler_ = UIManager::OnSliderMove.Subscribe([this](float f) { OnSliderMove(f); });
}

// Copies each man's local position into the rules under its id. A man that the rules have just
// moved must be placed on screen before this runs, or his old position overwrites the new spot.
void BoardManager::SyncPositions() {
  for (auto& p : mAllPawns)
    if (p) rules_.SetPawnPosition(p->mId, p->LocalPosition());
}

const CarromRules& BoardManager::Rules() {
  SyncPositions();
  return rules_;
}

// Starts a turn if the rules grant one, and otherwise leaves everything as it is. The striker is
// unlocked only for a human seat. OnTurnChange is raised last, so listeners find the striker
// placed and currentPlayer set.
void BoardManager::TakeTurn() {
  if (!rules_.TakeTurn()) return;
  CarromPlayer* seat = m_AllPlayers[rules_.CurrentPlayerID()].get();
  currentPlayer = seat;
  if (!seat || !m_Striker) return;
  m_Striker->CancelStriking();
  if (seat->IsAI()) {
    m_Striker->mIsLocked = true;
    m_Striker->shouldDiscard = true;
  } else {
    m_Striker->mIsLocked = false;
  }
  Play(AudioType::STRIKER_BACK_TO_RESET);
  bool found = false;
  // The striker takes a place the rules find on this seat's baseline, so the men returned after a
  // foul must already be back on the board.
  const Vector2 at = SearchForValidStrikerPosition(seat->mStrikerStartPositionY, found);
  m_Striker->transform().SetLocalPosition({at.x, at.y, 0});
  if (m_UIManager) {
    const float b = mAbsStrikeBoundary > 0 ? mAbsStrikeBoundary : std::fabs(m_Striker->m_BoundaryLeft);
    // Maps -b..b onto 0..1 for the meter: with b = 200 and x = 50 it is 250 / 400 = 0.625, and the
    // centre gives 0.5.
    m_UIManager->SetStrikeMeter(seat->GetPlayerId(), (at.x + b) / (2 * b));
  }
  ValidateStriker();
  mHasStriked = false;
  mTurnTicker.Reset();
  mTurnTicker.Start();
  Play(AudioType::TURN_CHANGE);
  OnTurnChange.Raise(*seat);
}

// Tells the striker whether its present place is free of men. Update repeats this each frame while
// shouldCheckPositionValidity is set, because the striker may be sliding.
void BoardManager::ValidateStriker() {
  if (!m_Striker) return;
  const Vector2 p = m_Striker->LocalPosition();
  m_Striker->ValidateStrikerPosition(!IsCollidingAt(p, rules_.StrikerTouchThreshold()));
}

bool BoardManager::IsCollidingAt(Vector2 point, float touchThreshold) {
  SyncPositions();
  return rules_.IsCollidingAt(point, touchThreshold);
}

Vector2 BoardManager::SearchForValidStrikerPosition(float y, bool& found, std::optional<float> left,
                                                   std::optional<float> right, std::optional<float> preferred) {
  SyncPositions();
  // The drawn line is only a visual aid. Missing ends are filled in for it alone; the rules
  // receive the optional limits unchanged.
  if (auto* gizmos = MyGizmos::instance) {
    const float b = mAbsStrikeBoundary;
    gizmos->DrawLineWithScreenPoints_UI({left.value_or(-b), y}, {right.value_or(b), y});
  }
  return rules_.SearchForValidStrikerPosition(y, found, left, right, preferred);
}

// The slider's value is not used here. A move just switches on the per-frame position check for a
// human seat, and switches it off when no seat or a computer seat is to move.
void BoardManager::OnSliderMove(float) {
  if (m_Striker) m_Striker->shouldCheckPositionValidity = currentPlayer && !currentPlayer->IsAI();
}

void BoardManager::Update() {
  const float dt = engine::Time::deltaTime;
  // The shot ticker goes before the pre-shot ticker, which starts it; a shot wait begun in this
  // frame therefore gets its first time in the next one.
  AdvanceTicker(mShotTicker, dt);
  AdvanceTicker(mPreShotTicker, dt);
  if (m_Striker && m_Striker->shouldCheckPositionValidity) ValidateStriker();
}

// ---- The shot

void BoardManager::OnStrike() {
  // Arms CheckSettled. Both the clock and the step count restart, so nothing left from the last
  // shot can make this one look settled.
  mHasStriked = true;
  mTimePassedAfterStrike = 0;
  stepsAfterStrike_ = 0;
  if (m_Striker) {
    m_Striker->mIsLocked = true;
    m_Striker->shouldDiscard = true;
  }
  Play(AudioType::STRIKER_SHOOT);
}

void BoardManager::FixedUpdate() {
  if (mHasStriked) ++stepsAfterStrike_;
}

void BoardManager::LateUpdate() {
  if (mHasStriked) CheckSettled();
}

// Decides when a shot is over by adding up the speeds of the striker and all the men and comparing
// the sum with one threshold, so several slow pieces together can still hold it open.
void BoardManager::CheckSettled() {
  mTimePassedAfterStrike += engine::Time::deltaTime;
  // A frame of more than a second (a watched match runs fast) can end before the physics has
  // applied the shot's force: the table is still only because nothing has moved yet.
  if (stepsAfterStrike_ == 0) return;
  float sum = m_Striker ? m_Striker->GetVelocityMagnitude() : 0;
  for (auto& p : mAllPawns)
    if (p) sum += p->GetVelocityMagnitude();
  const bool strikerIn = m_Striker && m_Striker->IsPot();
  // A still table normally waits for more than one second after the strike. At 0.7 seconds it is
  // not resolved yet, unless the striker is in a pocket, which lifts the time condition but not
  // the speed one.
  if (!(sum < MIN_HALT_VELOCITY && (mTimePassedAfterStrike > 1 || strikerIn))) return;
  // Cleared before the shot is resolved, so the following frames cannot resolve it again during
  // the 0.4 second delay used for a potted striker.
  mHasStriked = false;
  mTimePassedAfterStrike = 0;
  if (strikerIn)
    Invoke("OnStrikeEnd", 0.4f);
  else
    OnStrikeEnd();
}

void BoardManager::Pot(Pawn& pawn, Vector2) {
  // A man already in a pocket is ignored, so a repeated report cannot count him twice in the rules
  // or restart his shake.
  if (pawn.mIsPot) return;
  Vibrate(VibrationSystem::DurationType::MINIMAL);
  rules_.Pot(pawn.mId);
  Play(AudioType::POT);
  pawn.mIsPot = true;
  if (m_PotttedPawnHolder) pawn.transform().SetParent(&m_PotttedPawnHolder->transform(), true);
  LookPotted(pawn.gameObject(), pawn.m_ImageRef.get());
  pawn.mPotTween.Kill();
  engine::Ref<Pawn> ref(pawn);
  // Physics and visibility are switched off only when the 0.8 second shake ends, in the object and
  // the rules alike. The weak reference covers a man destroyed in the meantime.
  pawn.mPotTween = engine::tween::ShakeRotation(pawn.transform(), 0.8f, {0, 0, 20}, 2, 90, true).OnComplete([this, ref] {
    // A man put back on the board before its shake ended stays in play.
    if (!ref || !ref->mIsPot) return;
    ref->DisablePhysics();
    rules_.DisablePhysics(ref->mId);
    ref->gameObject().SetActive(false);
  });
}

// Unlike a man, the striker is not hidden after its shake. It stays faded in the pocket until
// OnStrikeEnd gets a verdict that returns it.
void BoardManager::PotStriker() {
  if (!m_Striker || m_Striker->mIsPot) return;
  Vibrate(VibrationSystem::DurationType::MEDIUM);
  Play(AudioType::POT);
  m_Striker->mIsPot = true;
  rules_.PotStriker();
  if (m_PotttedPawnHolder) m_Striker->transform().SetParent(&m_PotttedPawnHolder->transform(), true);
  LookPotted(m_Striker->gameObject(), m_StrikerBody.get());
  m_Striker->mCurrentMoveTween.Kill();
  m_Striker->mCurrentMoveTween = engine::tween::ShakeRotation(m_Striker->transform(), 1, {0, 0, 2}, 1, 90, true);
  OnStrikerPot.Raise(m_GameType, rules_.CurrentPlayerID());
}

void BoardManager::OnStrikeEnd() {
  if (m_Striker) {
    m_Striker->Halt();
    m_Striker->isStrikerMoving = false;
  }
  for (auto& p : mAllPawns) {
    if (!p) continue;
    p->UpdatePotAngles();
    p->isMoved = false;
  }
  SyncPositions();
  // The seat is read before the verdict is worked out, so the events below name the player who
  // made this shot.
  const int me = rules_.CurrentPlayerID();
  const ShotVerdict v = rules_.OnStrikeEnd();
  if (v.redPotted) OnRedPot.Raise(m_GameType, me);
  if (v.redCovered) OnRedCovered.Raise(m_GameType, me);
  if (v.redCoveredAtEnd) {
    if (m_UIManager) m_UIManager->OnRedCoveredAtGameEnd(m_GameType, me);
    if (auto& seat = m_AllPlayers[me]) seat->mIsRedCovered = true;
  }
  if (v.redCoverFailed) OnRedCoverFailed.Raise(m_GameType, me);
  // Returned men and the striker go back before the scores are refreshed and TakeTurn looks for a
  // free place on the baseline.
  ApplyReturns(v.returnedPawns);
  if (v.strikerReturned) RessurectStriker();
  if (v.foul) OnFoul.Raise(m_GameType, me);
  if (v.gameOver) PayAndReport(v.winner);
  for (auto& seat : m_AllPlayers)
    if (seat) seat->UpdateScore();
  TakeTurn();
}

void BoardManager::PayAndReport(int winner) {
  using QuorKit::Analytics::SystemAnalyticsHandler;
  // Coins are added only when seat 0 beats the computer. Against the computer the result is
  // reported as 1 or -1 from seat 0's side; other match types report 1 whoever wins.
  if (m_GameType == CarromGameType::VS_AI) {
    if (winner == 0) {
      if (auto* mm = QuorKit::UI::MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
      SystemAnalyticsHandler::OnGameComplete(1, GameModes::GMODE_1P, -1);
    } else {
      SystemAnalyticsHandler::OnGameComplete(-1, GameModes::GMODE_1P, -1);
    }
  } else {
    SystemAnalyticsHandler::OnGameComplete(1, GameModes::GMODE_2P, -1);
  }
  Play(AudioType::WIN_SOUND);
  OnGameOver.Raise(m_GameType, winner);
}

// ---- Returns

void BoardManager::CommitFoul(PawnType colour, int count) {
  // The rules need the current places to find free spots for the returned men. ApplyReturns then
  // moves the objects before another sync can undo those choices.
  SyncPositions();
  std::vector<int> returned;
  rules_.CommitFoul(colour, count, returned);
  ApplyReturns(returned);
}

void BoardManager::Ressurect(int id) {
  if (!GetPawnViaId(id)) return;
  SyncPositions();
  rules_.Ressurect(id);
  ApplyReturns({id});
}

void BoardManager::ApplyReturns(const std::vector<int>& ids) {
  for (int id : ids)
    if (auto* pawn = GetPawnViaId(id)) PlaceOnSpot(*pawn);
}

// Brings one man back to the spot the rules chose. He is reparented first, since scale, rotation
// and position are local to the board centre; the body is teleported as well, so physics and
// object agree.
void BoardManager::PlaceOnSpot(Pawn& pawn) {
  // The shake in the pocket must not end after the man is back: it would hide him.
  pawn.mPotTween.Kill();
  pawn.gameObject().SetActive(true);
  pawn.EnablePhysics();
  pawn.mIsPot = false;
  if (m_MidPos) pawn.transform().SetParent(&m_MidPos->transform(), true);
  LookInPlay(pawn.gameObject(), pawn.m_ImageRef.get());
  const Vector2 spot = rules_.GetAllPawns()[pawn.mId].position;
  pawn.transform().SetLocalPosition({spot.x, spot.y, 0});
  if (pawn.mRigidBody) pawn.mRigidBody->Teleport(spot);
  pawn.UpdatePotAngles();
}

void BoardManager::RessurectStriker() {
  if (!m_Striker) return;
  // A shake left running would go on turning the striker after LookInPlay has straightened it. Its
  // place on the baseline is set later by TakeTurn.
  m_Striker->mCurrentMoveTween.Kill();
  m_Striker->EnablePhysics();
  m_Striker->mIsPot = false;
  if (m_StrikerParent) m_Striker->transform().SetParent(&m_StrikerParent->transform(), true);
  LookInPlay(m_Striker->gameObject(), m_StrikerBody.get());
  // It waits for the next turn at rest, as after any shot: a moving body here drives its object,
  // so a dynamic striker could not be slid along the baseline.
  m_Striker->Halt();
}

Pawn* BoardManager::GetPawnViaId(int id) {
  for (auto& p : mAllPawns)
    if (p && p->mId == id) return p.get();
  engine::Log::Error("cant find pawn id :: " + std::to_string(id));
  return nullptr;
}

// ---- The computer seat's shot

void BoardManager::MakeStrikeRequest(int seat, Vector2 strikerPosition, Vector2 direction, float strength) {
  // Requests from a seat that is not to move are dropped. An accepted one runs as a chain: wait,
  // feint along the baseline, slide to the chosen place, show the aim, strike. Each step checks
  // that the striker still exists.
  if (seat != rules_.CurrentPlayerID() || !m_Striker) return;
  const auto& d = m_FakeDelayData;
  const float initial = engine::Random::Range(0.8f * d.initialDelayMax, d.initialDelayMax);
  const float fake = engine::Random::Range(d.minValue, d.fakeDelayMax);
  const float shot = engine::Random::Range(d.minValue, d.shotDelayMax);
  engine::Ref<Striker> striker(*m_Striker);
  mPreShotTicker.Reset();
  mPreShotTicker.SetFrequency(initial);
  mPreShotTicker.QueAction([this, striker, fake, shot, strikerPosition, direction, strength] {
    if (!striker) return;
    striker->shouldCheckPositionValidity = true;
    striker->AnimateToRandomPositions(engine::Random::Range(0, 3), fake, nullptr);
    mShotTicker.Reset();
    // This wait covers the feint plus a short pause: with fake = 0.6 and shot = 0.8 it is 0.6 +
    // 0.12 = 0.72 seconds, followed by a slide of 0.45 * 0.8 = 0.36 seconds.
    mShotTicker.SetFrequency(fake + 0.15f * shot);
    mShotTicker.QueAction([striker, shot, strikerPosition, direction, strength] {
      if (!striker) return;
      striker->AnimateToPosition(strikerPosition, 0.45f * shot, [striker, direction, strength] {
        if (!striker) return;
        striker->AnimateStrikerDragArea(direction, [striker, direction, strength] {
          if (striker) striker->Strike(direction, strength, 0);
        });
      });
    });
    mShotTicker.Start();
  });
  mPreShotTicker.Start();
}

}  // namespace CARROM
