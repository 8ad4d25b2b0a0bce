/*
 * Runs the striker through a turn: it slides along the baseline, is pulled back to aim, is shot,
 * and makes its sounds until it stops or falls into a pocket. Slider and turn events move and lock
 * it, and the touch area feeds it pointer drags in screen points. A person's release and a delayed
 * shot both end in StrikeImmediate, which makes the body dynamic and raises OnStrike. The computer
 * seat shares the drag visuals but skips the lock checks, since its turn keeps the striker locked
 * against touch. Halt is the counterpart that makes the body kinematic and turns the collider off.
 */
#include "SubGames/carrom/carrom_striker.h"

#include <cmath>
#include <string>

#include "SubGames/carrom/carrom_audio_manager.h"
#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_player.h"
#include "SubGames/carrom/carrom_table.h"
#include "SubGames/carrom/carrom_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/tween/shortcuts.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace CARROM {

using engine::Vector2;
using engine::Vector3;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void ScaleXY(const engine::Ref<engine::GameObject>& go, float s) {
  if (go) go->transform().SetLocalScale({s, s, 1});
}
}  // namespace

void Striker::Awake() {
  // Subscribed as soon as the striker is first shown, which is before a match's first turn.
  turnHandler_ = BoardManager::OnTurnChange.Subscribe([this](CarromPlayer& seat) { OnTurnChange(seat); });
  // The handler ids are kept because OnDestroy needs them to unsubscribe; both lambdas capture
  // this and must not outlive the striker.
  sliderHandler_ = UIManager::OnSliderMove.Subscribe([this](float f) { MoveViaSlider(f); });
  RegisterInvokable("StrikeByAi", [this] { StrikeByAi(); });
  if (!mRigidBody) mRigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
  if (!mCircleCollider) mCircleCollider = gameObject().GetComponent<engine::CircleCollider2D>();
  // The authored width is remembered here, before any drag stretches the bar, because later widths
  // are multiples of it and resets return to it.
  if (m_StrikerDirectionBar) directionBarDefaultWidth = m_StrikerDirectionBar->transform().localScale().x;
}

void Striker::Start() {
  engine::Input::multiTouchEnabled = false;
  if (!mMainCam) mMainCam = engine::Camera::main();
  // A body that is already dynamic is left alone, so a shot begun before Start is not stopped.
  if (!mRigidBody || mRigidBody->bodyType() != engine::RigidbodyType2D::Dynamic) Halt();
}

void Striker::OnDestroy() {
  BoardManager::OnTurnChange.Unsubscribe(turnHandler_);
  UIManager::OnSliderMove.Unsubscribe(sliderHandler_);
  // The pointer tween's callback captures this, so it has to end with the striker.
  mCurrentMoveTween.Kill();
  pointerTween_.Kill();
  // OnStrike is static, so this drops the subscribers of the whole event, not just those
  // interested in this striker.
  OnStrike.Clear();
}

StrikerTuning Striker::Tuning() const {
  StrikerTuning t{m_MaxScaleAllowed, m_MaxTouchMagnitudeAllowed, m_MaxBarScaleAllowed, m_MaxForceAllowed};
  // With no arrow colours set, three steps are assumed, so the colour index is still computed from
  // a positive count.
  t.colourCount = ArrowColors.empty() ? 3 : static_cast<int>(ArrowColors.size());
  return t;
}

Vector2 Striker::LocalPosition() const {
  const auto p = transform().localPosition();
  return {p.x, p.y};
}

// A computer seat locks the striker and hides the aiming parts; a person's seat unlocks and shows
// them. Sizes are reset in both cases, so nothing of the previous turn's drag remains when the
// parts appear again.
void Striker::OnTurnChange(CarromPlayer& seat) {
  mIsLocked = seat.IsAI();
  const bool person = !seat.IsAI();
  Show(m_StrikerDragArea, person);
  Show(m_StrikerDirectionBar, person);
  Show(m_StrikeGlow, person);
  ScaleXY(m_StrikerDragArea, 0);
  SetDirectionBarWidth(directionBarDefaultWidth);
  ScaleXY(m_StrikeGlow, 1);
}

Vector2 Striker::GetPosByPercentage(float fraction) const {
  return {std::fabs(m_BoundaryLeft) * 2 * fraction + m_BoundaryLeft, LocalPosition().y};
}

// Inverse of GetPosByPercentage: with a boundary of -3.2, x = 1.6 gives 4.8 / 6.4 = 0.75. A zero
// boundary yields the middle instead of dividing by zero. The result is not clamped.
float Striker::GetPercentageByPos(Vector2 p) const {
  const float b = std::fabs(m_BoundaryLeft);
  return b > 0 ? (p.x + b) / (2 * b) : 0.5f;
}

void Striker::MoveViaSlider(float fraction) {
  engine::Log::Info("MoveViaSlider(): Called");
  const Vector2 p = GetPosByPercentage(fraction);
  transform().SetLocalPosition({p.x, p.y, 0});
  engine::Log::Info("MoveViaSlider(): End");
}

// An invalid spot shows the hint, locks the striker and drops a drag in progress. A valid one
// unlocks it, which is why the computer-seat check comes last: it puts the lock back that the line
// above may just have lifted during a computer's turn.
void Striker::ValidateStrikerPosition(bool valid) {
  Show(m_InvalidStrikerPosHint, !valid);
  Show(m_StrikeGlow, valid);
  mIsLocked = !valid;
  if (!valid) CancelStriking();
  auto* board = BoardManager::instance;
  if (board && (board->GameType() == CarromGameType::VS_AI || board->GameType() == CarromGameType::AI_VS_AI) &&
      BoardManager::currentPlayer && BoardManager::currentPlayer->IsAI())
    mIsLocked = true;
}

void Striker::CancelStriking() {
  ScaleXY(m_StrikerDragArea, 0);
  SetDirectionBarWidth(directionBarDefaultWidth);
  Show(m_StrikerDragArea, false);
  Show(m_StrikerDirectionBar, false);
  // Makes the release of the cancelled drag do nothing even if the striker is unlocked again by
  // then. The next OnBeginDrag clears it, and didDragBegin keeps further moves of the old drag
  // from drawing.
  shouldDiscard = true;
  didDragBegin = false;
}

void Striker::Halt() {
  mCurrentMoveTween.Kill();
  transform().SetLocalRotation(engine::Quaternion::identity());
  if (mRigidBody) {
    mRigidBody->SetVelocity({0, 0});
    mRigidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    mRigidBody->SetAngularVelocity(0);
  }
  // The collider stays off until StrikeImmediate turns it on again; EnablePhysics does not do
  // that.
  if (mCircleCollider) mCircleCollider->SetEnabled(false);
}

void Striker::EnablePhysics() {
  if (!mRigidBody) return;
  mRigidBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
  mRigidBody->SetVelocity({0, 0});
  mRigidBody->SetAngularVelocity(0);
}

// Changes the body type alone; unlike Halt it leaves velocity, rotation and collider as they are.
void Striker::DisablePhysics() {
  if (mRigidBody) mRigidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

// The result is the squared speed, so callers take the square root before scaling it. Without a
// body it is 0, which reads as standing still.
float Striker::GetVelocityMagnitude() const { return mRigidBody ? mRigidBody->velocity().sqrMagnitude() : 0; }

float Striker::mDirectionBarWidth() const {
  return m_StrikerDirectionBar ? m_StrikerDirectionBar->transform().localScale().x : 0;
}

void Striker::SetDirectionBarWidth(float width) {
  // Written as a negated test so that NaN is refused along with zero and negative widths; the bar
  // then keeps its last width.
  if (!m_StrikerDirectionBar || !(width > 0)) return;
  auto s = m_StrikerDirectionBar->transform().localScale();
  s.x = width;
  m_StrikerDirectionBar->transform().SetLocalScale(s);
}

// ---- Drag to shoot

Vector2 Striker::PullTo(Vector2 screen) const {
  // The pull points from the finger to the striker, which is also the way the shot goes: a finger
  // one unit below the striker gives (0, 1), up the board.
  const Vector3 me = transform().position();
  Vector3 finger = mMainCam ? mMainCam->ScreenToWorldPoint({screen.x, screen.y, 10}) : Vector3{screen.x, screen.y, 0};
  return {me.x - finger.x, me.y - finger.y};
}

void Striker::ShowAimParts(bool on) {
  Show(m_StrikerDragArea, on);
  Show(m_StrikerDirectionBar, on);
  Show(m_StrikeGlow, on);
}

void Striker::ShowDragLook(Vector2 pull) {
  const DragLook look = LookOfDrag(pull, Tuning());
  if (m_StrikerDragArea) {
    auto& t = m_StrikerDragArea->transform();
    t.SetLocalScale({look.ringScale, look.ringScale, 1});
    // The ring turns ten degrees per call, so it spins while drag updates arrive and rests when
    // the finger does.
    const float z = t.localEulerAngles().z + 10;
    t.SetLocalEulerAngles({0, 0, z});
  }
  SetDirectionBarWidth(look.barWidthFactor * directionBarDefaultWidth);
  if (m_StrikerDirectionBar) {
    m_StrikerDirectionBar->transform().SetLocalEulerAngles({0, 0, look.barAngle});
    if (!ArrowColors.empty())
      if (auto* bar = m_StrikerDirectionBar->GetComponent<engine::SpriteRenderer>())
        bar->SetColor(ArrowColors[std::min<size_t>(look.colourIndex, ArrowColors.size() - 1)]);
  }
  ScaleXY(m_StrikeGlow, look.glowScale);
}

// Clears the discard mark of an earlier cancelled drag; without that the new drag's release would
// be ignored.
void Striker::OnBeginDrag(Vector2) {
  if (mIsLocked) return;
  shouldDiscard = false;
  didDragBegin = true;
  ShowAimParts(true);
}

void Striker::OnDrag(Vector2 screen) {
  if (mIsLocked || !didDragBegin) return;
  ShowDragLook(PullTo(screen));
}

// The aim visuals are reset before the discard test, so a cancelled drag leaves no stretched bar
// behind. A release that yields no shot restores the glow and leaves the striker ready for another
// pull.
void Striker::OnEndDrag(Vector2 screen) {
  if (mIsLocked) return;
  didDragBegin = false;
  ScaleXY(m_StrikerDragArea, 0);
  SetDirectionBarWidth(directionBarDefaultWidth);
  if (shouldDiscard) return;
  const auto shot = ShotOfRelease(PullTo(screen), Tuning());
  if (!shot) {
    ScaleXY(m_StrikeGlow, 1);
    return;
  }
  Strike(shot->direction, shot->force, 0);
}

// ---- The shot

void Striker::Strike(Vector2 direction, float force, float delay) {
  // A delayed shot waits in the ticker, which Update advances, and the direction and force are
  // copied now, so later changes to the aim do not alter it.
  if (delay <= 0) {
    StrikeImmediate(direction, force);
    return;
  }
  mStrikeDelayTicker.Reset();
  mStrikeDelayTicker.SetFrequency(delay);
  mStrikeDelayTicker.QueAction([this, direction, force] { StrikeImmediate(direction, force); });
  mStrikeDelayTicker.Start();
}

// The body becomes dynamic before the force is added, because a kinematic body does not respond to
// forces, and the collider that Halt switched off comes back so the striker can hit the men.
// OnStrike is raised last, when listeners find the shot already under way.
void Striker::StrikeImmediate(Vector2 direction, float force) {
  shouldCheckPositionValidity = false;
  if (mRigidBody) mRigidBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (mCircleCollider) mCircleCollider->SetEnabled(true);
  ShowAimParts(false);
  if (mRigidBody) mRigidBody->AddForce(direction * force);
  OnStrike.Raise();
}

// ---- Sounds and pockets

void Striker::Update() {
  if (mStrikeDelayTicker.IsRunning()) {
    mStrikeDelayTicker.UpdateTick(engine::Time::deltaTime);
    if (mStrikeDelayTicker.HasEnoughTimePassed()) mStrikeDelayTicker.Execute(false);
  }
  if (auto* audio = AudioManager::instance) {
    const float speed = std::sqrt(GetVelocityMagnitude());
    // Volume follows speed up to MaxVol: at 0.6, a speed of 3.5 gives 0.5 and anything from 4.2 up
    // gives 0.6.
    audio->StrikerMovingSoundVolume(engine::Mathf::Clamp(speed / 7, 0.0f, MaxVol));
  }
}

void Striker::FixedUpdate() {
  const float v = GetVelocityMagnitude();
  // The limit is on squared speed, so it means 0.01 units per second. A disabled collider also
  // counts as not moving.
  if (v <= 0.0001f || !mCircleCollider || !mCircleCollider->enabled()) return;
  auto* audio = AudioManager::instance;
  if (!audio) return;
  audio->StrikerMovingSoundVolume(engine::Mathf::Clamp(std::sqrt(v) / 10, 0.0f, MaxVol));
  // The flag keeps the sliding sound from being started again at each physics step.
  if (!isStrikerMoving) {
    isStrikerMoving = true;
    audio->PlayAudio(AudioType::STRIKER_MOVING, MaxVol, 0, 1);
  }
}

void Striker::OnCollisionEnter2D(const engine::Collision2D& c) {
  // Contacts slower than about 0.55 are silent, since the square is compared with 0.3.
  if (c.relativeSpeed * c.relativeSpeed <= 0.3f || !c.gameObject || !AudioManager::instance) return;
  // Speed 14 gives 0.4; the floor of 0.2 applies up to speed 7.
  const float volume = engine::Mathf::Clamp(std::sqrt(GetVelocityMagnitude()) / 35, 0.2f, MaxVol);
  if (c.gameObject->CompareTag("sides"))
    AudioManager::instance->PlayAudio(AudioType::SIDE_COLLISION, volume, 0, 1);
  else if (c.gameObject->CompareTag("pawns"))
    AudioManager::instance->PlayAudio(AudioType::STRIKER_PAWN_COLLISION, volume, 0, 1);
}

void Striker::OnTriggerEnter2D(const engine::Collision2D& c) { OnTriggerStay2D(c); }

// Stays are tested as well as entries, because the striker's edge touches the sensor before its
// centre is inside the hole. Once mIsPot is set, further contacts are ignored.
void Striker::OnTriggerStay2D(const engine::Collision2D& c) {
  if (mIsPot || !FallsIntoPocket(c, gameObject())) return;
  if (auto* board = BoardManager::instance) board->PotStriker();
}

// ---- The computer seat's moves

void Striker::AnimateToRandomPositions(int count, float totalTime, std::function<void()> callback) {
  mCurrentMoveTween.Kill();
  auto& t = transform();
  if (count <= 0) {
    auto tween = engine::tween::LocalMove(t, t.localPosition(), totalTime);
    if (callback) tween.OnUpdate(callback).OnComplete(callback);
    mCurrentMoveTween = tween;
    return;
  }
  float a = engine::Random::Range(0.1f, 1.0f);
  auto seq = engine::Sequence::Create();
  if (callback) seq.OnUpdate(callback);
  float duration = a * totalTime;
  for (int i = 0; i < count; ++i) {
    // Fractions start at 0.1, so with a boundary of -3.2 the stops lie between x = -2.56 and 3.2.
    const Vector2 p = GetPosByPercentage(a);
    seq.Append(engine::tween::LocalMove(t, {p.x, p.y, 0}, duration));
    a = engine::Random::Range(0.1f, 1.0f);
    if (i == count - 1 && callback) seq.AppendCallback(callback);
    duration += count - i == 2 ? std::fabs(totalTime - duration) : a * totalTime;
  }
  mCurrentMoveTween = seq;
}

void Striker::AnimateToPosition(Vector2 p, float time, std::function<void()> callback) {
  mCurrentMoveTween.Kill();
  auto tween = engine::tween::LocalMove(transform(), {p.x, p.y, 0}, time);
  if (callback) tween.OnComplete(std::move(callback));
  mCurrentMoveTween = tween;
}

// Plays a pretend finger being drawn away from the striker, opposite to the shot, and feeds its
// screen points through the same drag visuals a person sees. The shot itself is not derived from
// this pull: it is left to the callback, held in temp until StrikeByAi runs.
void Striker::AnimateStrikerDragArea(Vector2 direction, std::function<void()> callback) {
  OnBeginDragByAi();
  const Vector3 start = transform().position();
  const Vector2 d = direction.normalized();
  const Vector3 end{start.x - d.x * m_MaxScaleAllowed, start.y - d.y * m_MaxScaleAllowed, start.z};
  pointerTween_.Kill();
  pointerTween_ = engine::Tween::Value(start, end, 1.5f, [this](Vector3 world) {
    if (mMainCam) {
      const Vector3 s = mMainCam->WorldToScreenPoint(world);
      OnDragByAi({s.x, s.y});
    }
  });
  temp = std::move(callback);
  // Due before the 1.5 long pull ends, so the callback runs while the pointer is still moving.
  Invoke("StrikeByAi", 1);
}

void Striker::OnBeginDragByAi() {
  Show(m_StrikerDragArea, true);
  Show(m_StrikeGlow, true);
  Show(m_StrikerDirectionBar, true);
}

void Striker::OnDragByAi(Vector2 screen) { ShowDragLook(PullTo(screen)); }

void Striker::StrikeByAi() {
  if (temp) {
    // The callback is moved out and temp emptied before the call, so it may store a new one
    // without losing it, and a repeated invocation does nothing.
    auto strike = std::move(temp);
    temp = nullptr;
    strike();
  }
}

// ---- Touch area

void StrikerTouchArea::LateUpdate() {
  if (!striker || !striker->mMainCam) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(&transform());
  auto* canvas = rt ? rt->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!rt || !canvas) return;
  // Kept over the striker as it slides, sized to its disc with some room for a finger.
  const Vector3 world = striker->transform().position();
  const Vector3 s = striker->mMainCam->WorldToScreenPoint(world);
  const Vector3 edge = striker->mMainCam->WorldToScreenPoint({world.x + striker->GetStrikerSize(), world.y, world.z});
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // The projected offset is a full diameter, turned from pixels to canvas units and enlarged. A
  // disc 100 pixels wide at canvas scale 2 gives 50 * 1.6 = 80.
  const float size = std::fabs(edge.x - s.x) / scale * 1.6f;
  const float h = static_cast<float>(engine::Screen::height());
  const float w = static_cast<float>(engine::Screen::width());
  rt->SetSizeDelta({size, size});
  // Offsets are taken from the screen centre with y flipped: on a 1080 high screen at scale 1, a
  // screen y of 800 becomes -260.
  rt->SetAnchoredPosition({(s.x - w / 2) / scale, (h / 2 - s.y) / scale});
}

void StrikerTouchArea::OnBeginDrag(engine::PointerEventData& e) {
  if (striker) striker->OnBeginDrag(e.position);
}
void StrikerTouchArea::OnDrag(engine::PointerEventData& e) {
  if (striker) striker->OnDrag(e.position);
}
void StrikerTouchArea::OnEndDrag(engine::PointerEventData& e) {
  if (striker) striker->OnEndDrag(e.position);
}

}  // namespace CARROM
