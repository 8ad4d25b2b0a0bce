/*
 * Shows the match on the board: pawns stacked on points, walking, being sent back and reaching
 * home. A tap or a chosen pawn leads to LudoBoardManager::PawnMove, where the match applies the
 * whole move at once and returns a MoveResult. The pawn then animates along that result step by
 * step, and PawnMoveEnd updates the point stacks, plays the effects and hands the turn on. Until
 * then the match data is ahead of the picture, so code running during an animation must not take a
 * pawn's pointIndex for where it is drawn.
 */
#include "SubGames/ludo/ludo_board_manager.h"

#include "SubGames/ludo/ludo_audio_manager.h"
#include "SubGames/ludo/ludo_emoji.h"

#include <algorithm>

#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_player.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"

namespace Ludo {

using engine::Vector2;
using engine::Vector3;
namespace tw = engine::tween;

// ---- LudoPoint

bool LudoPoint::StackLayout(int count, std::vector<Vector2>& offsets, float& scale) {
  // The spots shared by stacks of six, seven and eight; the larger two add one spot on the left
  // and then one on the right.
  static const Vector2 k6[] = {{0.14f, 0.12f}, {-0.14f, -0.1f}, {0.14f, -0.1f}, {-0.14f, 0.12f}, {0, 0.12f}, {0, -0.1f}};
  offsets.clear();
  // The scale for three pawns or more; the cases for one and two override it.
  scale = 0.4f;
  switch (count) {
    case 1: offsets = {{0, 0}}, scale = 1; break;
    case 2: offsets = {{0.08f, 0.07f}, {-0.07f, -0.06f}}, scale = 0.7f; break;
    case 3: offsets = {{0.08f, -0.08f}, {-0.08f, -0.08f}, {0.08f, 0.06f}}; break;
    case 4: offsets = {{0.08f, -0.08f}, {-0.08f, -0.08f}, {0.08f, 0.06f}, {-0.08f, 0.06f}}; break;
    case 5: offsets = {{0.12f, 0.12f}, {-0.12f, -0.1f}, {0.12f, -0.1f}, {-0.12f, 0.12f}, {0, 0}}; break;
    case 6: case 7: case 8:
      offsets.assign(std::begin(k6), std::end(k6));
      if (count >= 7) offsets.push_back({-0.08f, 0});
      if (count == 8) offsets.push_back({0.08f, 0});
      break;
    // An empty point or more than eight pawns has no layout; PawnPosUpdate then leaves the pawns
    // as they are.
    default: return false;
  }
  return true;
}

void LudoPoint::AddPawn(LudoPawn& pawn) {
  pawns.push_back(&pawn);
  pawn.SetLayer(layerNo);
  pawn.SetSafePoint(isStarPoint);
  // The whole stack is laid out again, because one more pawn changes the spot and scale of those
  // already there: a lone pawn shrinks from 1 to 0.7 when a second arrives.
  PawnPosUpdate();
}

void LudoPoint::RemovePawn(LudoPawn& pawn) {
  // References to destroyed pawns go as well, since the stack size decides the layout and they
  // would count as pawns.
  std::erase_if(pawns, [&](const engine::Ref<LudoPawn>& p) { return !p || p.get() == &pawn; });
  PawnPosUpdate();
}

void LudoPoint::PawnPosUpdate() {
  std::vector<Vector2> offsets;
  float scale = 1;
  if (!StackLayout(static_cast<int>(pawns.size()), offsets, scale)) return;
  std::vector<size_t> backToFront;
  for (size_t i = 0; i < pawns.size(); ++i) {
    LudoPawn* p = pawns[i].get();
    if (!p) continue;
    // Offsets are in world units and are converted to the units of the point's position before
    // being added.
    tw::AnchorMove(p->rect(), position + offsets[i] * kUnitsPerWorld, time);
    tw::Scale(p->transform(), scale, time);
    backToFront.push_back(i);
  }
  // Pawns lower on the board stand in front, so every head of a stack shows above the one before.
  std::stable_sort(backToFront.begin(), backToFront.end(), [&](size_t a, size_t b) { return offsets[a].y > offsets[b].y; });
  // Setting a pawn's own layer again moves it behind its equals in the sibling list, which draws
  // it in front of them. Doing so from the highest y to the lowest puts the lowest pawn on top.
  for (size_t i : backToFront) pawns[i]->SetLayer(pawns[i]->layerNo);
}

// Lifts the client's pawns above the rest of a shared point: on layer 10 with three pawns, the one
// at index 1 gets 10 + 3 + 1 = 14.
void LudoPoint::PawnPosUpdate2() {
  if (pawns.size() <= 1) return;
  const int count = static_cast<int>(pawns.size());
  for (int i = 0; i < count; ++i) {
    LudoPawn* p = pawns[i].get();
    if (p && p->mPlayer && p->mPlayer->mPlayerType() == PlayerType::CLIENT) p->SetLayer(layerNo + count + i);
  }
}

// ---- LudoPawn

PawnData& LudoPawn::data() const { return LudoGameManager::instance->match->pawnData[id]; }

engine::RectTransform& LudoPawn::rect() const { return static_cast<engine::RectTransform&>(transform()); }

void LudoPawn::Init(LudoPlayer& seat) {
  mPlayer = &seat;
  // The spot a killed pawn returns to, so the pawn must already stand in its base when Init runs.
  initPosition = rect().anchoredPosition();
  SetColorType(data().mColorType);
  if (circleImage) circleImage->gameObject().SetActive(false);
  SetLayer(20);
  data().IsSafeArea = false;
}

void LudoPawn::SetColorType(ColorType colour) {
  auto* board = LudoBoardManager::instance;
  if (!cnavasPawn || !board) return;
  if (auto picture = GetColorSprite(colour)) {
    cnavasPawn->SetSprite(std::move(picture));
    // White leaves the picture's own colours untouched; without a picture the image is tinted with
    // the seat colour instead.
    cnavasPawn->SetColor(engine::Color::white());
  } else {
    cnavasPawn->SetColor(board->colorList[static_cast<int>(colour)]);
  }
}

std::shared_ptr<engine::Sprite> LudoPawn::GetColorSprite(ColorType colour) const {
  auto* board = LudoBoardManager::instance;
  const int c = static_cast<int>(colour);
  if (!board || c < 0 || c >= kSeats) return nullptr;
  return board->pawnSprites[static_cast<size_t>(c)];
}

void LudoPawn::SetSafePoint(bool on) { data().isSafePoint = on; }

void LudoPawn::SetLayer(int layer) {
  layerNo = layer;
  // Later siblings draw on top: keep the pawns ordered by layer, this one last among its equals.
  auto& parent = *transform().parent();
  // Finds the place after the last other pawn whose layer is not higher. Children that are not
  // pawns are passed over.
  int index = 0;
  for (int i = 0; i < parent.childCount(); ++i) {
    auto* other = parent.GetChild(i)->gameObject().GetComponent<LudoPawn>();
    if (other && other != this && other->layerNo <= layer) index = i + 1;
  }
  // The place was counted with this pawn still in the list, so it shifts down by one if the pawn
  // stood before it. Among A(10), this, B(10), C(20), layer 10 gives 3, then 2, and the order
  // becomes A, B, this, C.
  if (transform().GetSiblingIndex() < index) --index;
  transform().SetSiblingIndex(index);
}

void LudoPawn::SetInputActive(bool on) {
  inputActive = on;
  if (circleImage) circleImage->gameObject().SetActive(on);
  // Stops an earlier pulse first, so switching input on twice does not leave two endless tweens on
  // the circle.
  pulse_.Kill();
  if (on) {
    // A pawn that can be chosen stands at full size even within a stack. DeactivePawns lays the
    // stack out again afterwards.
    engine::Tween::KillTarget(transform());
    transform().SetLocalScale(Vector3::one());
    if (circleImage)
      pulse_ = tw::Scale(circleImage->transform(), 1.25f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void LudoPawn::OnTap() {
  if (!inputActive || !LudoBoardManager::instance) return;
  LudoBoardManager::instance->PawnInput(*this);
}

void LudoPawn::Move(const MoveResult& move, std::function<void()> done) {
  // Ends tweens left from stacking, which would otherwise pull against the walk, and restores full
  // size.
  engine::Tween::KillTarget(transform());
  transform().SetLocalScale(Vector3::one());
  auto* board = LudoBoardManager::instance;
  // Leaving the base is a single glide to the first point of the path, so the path must not be
  // empty here.
  if (move.leftBase) {
    SetLayer(20);
    LudoAudioManager::Play(LudoAudioManager::Clips::pawn_move);
    engine::Ref<LudoPawn> self(this);
    tw::AnchorMove(rect(), board->GetPointPosition(move.path.front()), m_PawnMoveSpeed)
        .OnComplete([self, move, done = std::move(done)] {
          if (self) self->MoveAnimationEnd(move, done);
        });
    return;
  }
  // One shared copy of the result serves all the steps, since their callbacks run after the
  // caller's object may be gone.
  MoveAnimation(std::make_shared<MoveResult>(move), 0, std::move(done));
}

void LudoPawn::MoveAnimationEnd(const MoveResult& move, std::function<void()> done) {
  // A pawn that reached home is reported by DestinationReached, so it is left out here.
  if (!move.reachedHome && move.enteredSafeArea && mPlayer) mPlayer->PawnInSafeArea();
  if (done) done();
}

void LudoPawn::MoveAnimation(std::shared_ptr<MoveResult> move, size_t step, std::function<void()> done) {
  // Each finished step starts the next one, and running past the last point ends the walk and
  // calls done.
  if (step >= move->path.size()) {
    MoveAnimationEnd(*move, done);
    return;
  }
  auto* board = LudoBoardManager::instance;
  SetLayer(20);
  const Vector2 target = board->GetPointPosition(move->path[step]);
  // The hop: a quick swell to 1.8 and a slower return to normal size while the pawn slides.
  tw::Scale(transform(), 1.8f, 0.03f).OnComplete([this] { tw::Scale(transform(), 1.0f, 0.28f); });
  LudoAudioManager::Play(LudoAudioManager::Clips::pawn_move);
  engine::Ref<LudoPawn> self(this);
  tw::AnchorMove(rect(), target, m_PawnMoveSpeed).OnComplete([self, move, step, done, target] {
    if (!self) return;
    if (auto* b = LudoBoardManager::instance) b->UpdateMoveEffect(target);
    self->MoveAnimation(move, step + 1, done);
  });
}

void LudoPawn::Kill(const MoveResult& move, std::function<void()> done) {
  engine::Tween::KillTarget(transform());
  transform().SetLocalScale(Vector3::one());
  SetLayer(20);
  BackMoveCallBack = std::move(done);
  // Spreads the time of five normal steps over the way back, so a long walk takes no longer than a
  // short one: with 20 steps each takes a quarter of m_PawnMoveSpeed. Zero steps would divide by
  // zero and get 0.
  const float stepTime = move.victimSteps > 0 ? m_PawnMoveSpeed * 5 / static_cast<float>(move.victimSteps) : 0;
  BackMove(std::make_shared<std::vector<int>>(move.victimBackPath), 0, stepTime, BackMoveCallBack);
}

void LudoPawn::BackMove(std::shared_ptr<std::vector<int>> path, size_t step, float stepTime, std::function<void()> done) {
  engine::Ref<LudoPawn> self(this);
  // Once the path is used up, a last glide at normal speed leads to the base spot that Init
  // recorded.
  if (step >= path->size()) {
    tw::AnchorMove(rect(), initPosition, m_PawnMoveSpeed).OnComplete([self] {
      if (self) self->BackMoveEnd();
    });
    return;
  }
  const Vector2 target = LudoBoardManager::instance->GetPointPosition((*path)[step]);
  tw::AnchorMove(rect(), target, stepTime).OnComplete([self, path, step, stepTime, done] {
    if (self) self->BackMove(path, step + 1, stepTime, done);
  });
}

void LudoPawn::BackMoveEnd() {
  transform().SetLocalScale(Vector3::one());
  // Calls a copy, so the callback stays intact even if running it leads to a new value in the
  // member.
  if (auto done = BackMoveCallBack) done();
}

// ---- LudoBoardManager

void LudoBoardManager::Awake() {
  instance = this;
  // Invoke finds its delayed calls by these names, so they must match the strings used in
  // PawnMoveEnd and DestinationReached.
  RegisterInvokable("SoulDeactive", [this] { SoulDeactive(); });
  RegisterInvokable("ReachEnd", [this] {
    if (reachParticleEffect) reachParticleEffect->gameObject().SetActive(false);
  });
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i]) points[i]->mIndex = static_cast<int>(i);
}

void LudoBoardManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

Vector2 LudoBoardManager::GetPointPosition(int pointIndex) const {
  // An unknown index or an empty slot gives a default position rather than an error.
  if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size()) || !points[pointIndex]) return {};
  return points[pointIndex]->position;
}

LudoPawn* LudoBoardManager::PawnById(int id) const {
  for (const auto& p : pawns)
    if (p && p->id == id) return p.get();
  // Also the result for a pawn that came home, because DestinationReached takes it out of the
  // list.
  return nullptr;
}

std::vector<LudoPawn*> LudoBoardManager::GetPawns(ColorType colour) const {
  std::vector<LudoPawn*> out;
  for (const auto& p : pawns)
    if (p && p->mColorType() == colour) out.push_back(p.get());
  return out;
}

void LudoBoardManager::ActivePawns(const std::vector<int>& ids) {
  for (int id : ids)
    if (LudoPawn* p = PawnById(id)) p->SetInputActive(true);
}

void LudoBoardManager::DeactivePawns() {
  for (const auto& p : pawns) {
    if (!p || p->data().mColorType != currentColorType) continue;
    p->SetInputActive(false);
    // SetInputActive reset the pawn to full size, so points with running pawns need their stack
    // scale and offsets again. Base pawns belong to no point.
    if (p->mStatus() == PawnStatus::RUN) PawnPointPositionUpdate(p->pointIndex());
  }
}

void LudoBoardManager::PawnPointPositionUpdate(int pointIndex) {
  if (pointIndex >= 0 && pointIndex < static_cast<int>(points.size()) && points[pointIndex])
    points[pointIndex]->PawnPosUpdate();
}

void LudoBoardManager::PawnInput(LudoPawn& pawn) {
  const int id = pawn.id;
  // Input goes off before the move starts, so a second tap during the walk is ignored by OnTap.
  DeactivePawns();
  PawnMove(currentDiceNumber, id);
}

void LudoBoardManager::PawnMove(int roll, int pawnId) {
  auto* gm = LudoGameManager::instance;
  LudoPawn* pawn = PawnById(pawnId);
  if (!gm || !pawn) return;
  currentDiceNumber = roll;
  // The old point and status must be read before the match moves the pawn, because both come from
  // the match's live data.
  const int from = pawn->pointIndex();
  const bool inBase = pawn->mStatus() == PawnStatus::DEATH;
  const MoveResult move = gm->match->PawnMove(pawnId);
  // A pawn leaving its base was on no point, so there is nothing to remove.
  if (!inBase && from >= 0 && from < static_cast<int>(points.size())) points[from]->RemovePawn(*pawn);
  // The result is captured by value because the callback runs when the animation ends, long after
  // this function has returned.
  pawn->Move(move, [this, move] { PawnMoveEnd(move); });
  SetColorMoveEffect(*pawn);
}

void LudoBoardManager::SetColorMoveEffect(LudoPawn& pawn) {
  if (!moveEffect) return;
  if (auto* img = moveEffect->gameObject().GetComponent<engine::UIImage>()) {
    engine::Color c = colorList[static_cast<int>(pawn.mColorType())];
    c.a = 0.9f;
    img->SetColor(c);
  }
  // The glow waits under the pawn at size zero and first shows when UpdateMoveEffect runs after a
  // step.
  moveEffect->transform().SetLocalScale(Vector3::zero());
  moveEffect->SetAnchoredPosition(pawn.rect().anchoredPosition());
}

void LudoBoardManager::PawnMoveEnd(const MoveResult& move) {
  auto* gm = LudoGameManager::instance;
  LudoPawn* pawn = PawnById(move.pawn);
  if (!gm || !pawn) return;
  // Already the destination, since the match finished the move before the walk began.
  const int at = pawn->pointIndex();
  LudoPoint& point = *points[at];
  // The victim leaves the stack before the killer joins it; otherwise the killer would be laid out
  // as one of two, at 0.7 instead of full size.
  if (move.victim >= 0)
    if (LudoPawn* v = PawnById(move.victim)) point.RemovePawn(*v);
  point.AddPawn(*pawn);
  if (move.reachedHome) {
    // Lists and ranking must be up to date before the next player is chosen.
    DestinationReached(*pawn, move);
    gm->NextPlayer();
    return;
  }
  // The sound is for the local player's pawns, and a kill has its own sound instead.
  if (move.landedOnStar && move.victim < 0 && pawn->mPlayer && pawn->mPlayer->mPlayerType() == PlayerType::CLIENT)
    LudoAudioManager::Play(LudoAudioManager::Clips::pawn_safe);
  if (move.victim >= 0) {
    LudoAudioManager::Play(LudoAudioManager::Clips::pawn_kill);
    SoulActive(at);
    Invoke("SoulDeactive", 1.0f);
    if (pawn->mPlayer) pawn->mPlayer->PawnKiller();
    if (LudoPawn* v = PawnById(move.victim)) {
      // The back walk takes time, and either object may be gone when it ends, so the callback
      // holds checked references.
      engine::Ref<LudoGameManager> game(gm);
      engine::Ref<LudoPlayer> victim(v->mPlayer.get());
      // The victim reacts once its back walk is over and the turn has moved on.
      v->Kill(move, [game, victim] {
        if (game) game->NextPlayer();
        if (victim) victim->PawnDeath();
      });
      // The turn passes at the end of the back walk, so returning here keeps NextPlayer from
      // running twice. If the victim has no pawn on the board, the call at the bottom passes the
      // turn at once.
      return;
    }
  }
  gm->NextPlayer();
}

void LudoBoardManager::DestinationReached(LudoPawn& pawn, const MoveResult& move) {
  auto* gm = LudoGameManager::instance;
  const LudoPoint& point = *points[pawn.pointIndex()];
  if (reachParticleEffect) {
    // A burst that grows, turns and fades over the centre, with sparks flying out of it.
    auto& fx = *reachParticleEffect;
    // A second pawn may come home while the last burst is still playing, so its tweens are stopped
    // and its size, rotation and colour start afresh.
    engine::Tween::KillTarget(fx.transform());
    fx.SetAnchoredPosition(point.position);
    fx.transform().SetLocalScale(Vector3::one() * 0.3f);
    fx.transform().SetLocalRotation(engine::Quaternion::identity());
    fx.gameObject().SetActive(true);
    auto* image = fx.gameObject().GetComponent<engine::UIImage>();
    if (image) image->SetColor(engine::Color::white());
    tw::Scale(fx.transform(), 2.2f, 0.45f);
    tw::RotateZ(fx.transform(), 90, 1.0f);
    // The fade ends at 0.6 + 0.4 = 1 s, just when ReachEnd hides the effect; change these times
    // together.
    if (image) tw::Fade(*image, 0, 0.4f).SetDelay(0.6f);
    if (reachSparks) {
      reachSparks->Clear();
      reachSparks->Play();
    }
    Invoke("ReachEnd", 1.0f);
  }
  if (pawn.mPlayer) pawn.mPlayer->PawnDestinationReached();
  // Only the list entries go; the pawn itself is still read below. From here on PawnById and
  // DeactivePawns no longer see it.
  std::erase_if(pawns, [&](const engine::Ref<LudoPawn>& p) { return p.get() == &pawn; });
  if (pawn.mPlayer) std::erase_if(pawn.mPlayer->pawns, [&](const engine::Ref<LudoPawn>& p) { return p.get() == &pawn; });
  if (move.seatFinished && gm) gm->OnSeatFinished(pawn.data().seat, move.gameOver);
}

void LudoBoardManager::SoulActive(int pointIndex) {
  if (!SoulAnim) return;
  // The soul pops up where the pawn died and drifts up, fading, until it is hidden.
  engine::Tween::KillTarget(SoulAnim->transform());
  const Vector2 at = GetPointPosition(pointIndex);
  SoulAnim->SetAnchoredPosition(at);
  SoulAnim->gameObject().SetActive(true);
  SoulAnim->transform().SetLocalScale(Vector3::one() * 0.7f);
  tw::Scale(SoulAnim->transform(), 1.2f, 0.3f);
  // Rises 1.2 cells within a second. The fade also ends at 0.5 + 0.5 = 1 s, when the SoulDeactive
  // call from PawnMoveEnd hides it.
  tw::AnchorMoveY(*SoulAnim, at.y + cell * 1.2f, 1.0f);
  if (auto* image = SoulAnim->gameObject().GetComponent<engine::UIImage>()) {
    image->SetColor(engine::Color::white());
    tw::Fade(*image, 0, 0.5f).SetDelay(0.5f);
  }
}

void LudoBoardManager::SoulDeactive() {
  if (SoulAnim) SoulAnim->gameObject().SetActive(false);
}

void LudoBoardManager::SetBoardTheme(std::shared_ptr<engine::Sprite> board, std::shared_ptr<engine::Sprite> background,
                                     std::shared_ptr<engine::Sprite> frame) {
  auto show = [](const engine::Ref<engine::UIImage>& image, std::shared_ptr<engine::Sprite> picture) {
    // A missing board or background picture keeps the one already shown.
    if (!image || !picture) return;
    image->SetSprite(std::move(picture));
    image->SetColor(engine::Color::white());
  };
  show(boardImage, std::move(board));
  show(gamePlayBackroundImage, std::move(background));
  if (!boardBackroundImage) return;
  // Unlike the other two, a missing frame hides its image. The test must come before the move
  // below, which empties the pointer.
  boardBackroundImage->gameObject().SetActive(frame != nullptr);
  show(boardBackroundImage, std::move(frame));
}

void LudoBoardManager::UpdateMoveEffect(Vector2 position) {
  if (!moveEffect) return;
  // The glow slides after the pawn, growing as it goes, and goes out where it catches up.
  engine::Tween::KillTarget(moveEffect->transform());
  moveEffect->transform().SetLocalScale(Vector3::zero());
  tw::Scale(moveEffect->transform(), 1.5f, 0.3f);
  // Starts when the growth ends at 0.3 s, and the slide's completion at the same moment sets the
  // size to zero.
  tw::Scale(moveEffect->transform(), 0.001f, 0.2f).SetDelay(0.3f);
  tw::AnchorMove(*moveEffect, position, 0.3f).OnComplete([fx = moveEffect] {
    if (fx) fx->transform().SetLocalScale(Vector3::zero());
  });
}

void LudoBoardManager::PawnInit(int position, LudoPlayer& seat) {
  // A seat that already has its pawns is left alone, so calling this again creates no second set.
  if (seat.pawns.size() >= kPawnsPerSeat || !pawnTemplate || !pawnLayer) return;
  const ColorType colour = seat.mColorTpye();
  engine::RectTransform& holder = *pawnHolders[position];
  holder.gameObject().SetName(std::string(ToString(colour)) + "  Pawn Holder");
  for (int i = 0; i < kPawnsPerSeat; ++i) {
    // All pawns share one parent, which SetLayer relies on to order them against each other; the
    // holder only supplies a position. The number follows the match's pawn numbering: position 2
    // and i = 1 give 9 with four pawns per seat.
    engine::GameObject& go = pawnTemplate.Instantiate(&pawnLayer->transform(), position * kPawnsPerSeat + i);
    go.SetName(ToString(colour));
    auto* pawn = go.GetComponent<LudoPawn>();
    // Must come before Init, which records this position as the place to return to.
    pawn->rect().SetAnchoredPosition(holder.anchoredPosition() + m_pawnPosList[i]);
    pawns.push_back(pawn);
    seat.pawns.push_back(pawn);
    pawn->Init(seat);
  }
}

}  // namespace Ludo
