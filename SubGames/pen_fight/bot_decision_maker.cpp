/*
 * Plays the bot's turn as a chain: Maketurn draws a shot and keeps it in the fields, Aim shows it
 * on the arrow, and Strike applies it. The arrow's completion callbacks link the steps, so the
 * fields must stay unchanged until Strike has read them. Each step looks up the table and the
 * current pen again, because time passes between them. With no arrow handler the whole chain runs
 * within one call.
 */
#include "SubGames/pen_fight/bot_decision_maker.h"

#include "SubGames/pen_fight/arrow_handler.h"
#include "SubGames/pen_fight/camera_manager.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/render/camera.h"

namespace PenFight {

using engine::Vector2;
using engine::Vector3;

void BotDecisionMaker::Awake() { instance = this; }
void BotDecisionMaker::OnDestroy() { engine::ReleaseInstance(instance, *this); }

// Gives (0, 0) when there is no camera; the depth of the projected point is dropped.
Vector2 BotDecisionMaker::ScreenOf(Vector3 world) const {
  auto* camera = CameraManager::MainCamera;
  if (!camera) return {};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void BotDecisionMaker::Maketurn() {
  auto* table = GameManager::instance;
  Pen* pen = table ? table->CurrentPen() : nullptr;
  // The turn is dropped without a strike if a pen is missing, the game is over or a pen has
  // already been struck.
  if (!pen || !pen->OpponentPen || table->isGameOver || table->isPenStriked) return;
  table->LockYposition();
  const BotShot shot = AimBotShot(pen->transform().position(), pen->transform().right(), pen->PenWidth(),
                                  pen->OpponentPen->transform().position());
  forceApplyingDistance = shot.forceApplyingDistance;
  side = shot.side;
  forceApplyingPosition = shot.forceApplyingPosition;
  forceApplyingDirection = shot.forceApplyingDirection;
  forceModifier = shot.forceModifier;
  // A feint is only a show on the arrow, so without one the turn goes straight to the real aim.
  if (!shot.feint || !arrowHandler) {
    Aim();
    return;
  }
  // The minus sign picks the other end: with side 1 and a distance of 1.2, the feint starts 1.2
  // against the right axis and the real push lands 1.2 along it.
  const Vector3 mirror = pen->transform().position() + pen->transform().right() * (forceApplyingDistance * static_cast<float>(-side));
  const Vector2 from = ScreenOf(mirror);
  engine::Ref<BotDecisionMaker> self(this);
  arrowHandler->SetPositionAndDirection(from, (ScreenOf(pen->OpponentPen->transform().position()) - from).normalized(),
                                        forceModifier, true, [self] {
                                          if (self) self->Aim();
                                        });
}

void BotDecisionMaker::Aim() {
  auto* table = GameManager::instance;
  Pen* pen = table ? table->CurrentPen() : nullptr;
  if (!pen || !pen->OpponentPen) return;
  if (!arrowHandler) {
    Strike();
    return;
  }
  const Vector2 from = ScreenOf(forceApplyingPosition);
  engine::Ref<BotDecisionMaker> self(this);
  // Here the shaft is not shrunk back, so it stays at its full aimed length until Strike hides it.
  // The arrow points from the pushed end to the opponent's centre, while the push itself runs
  // parallel to the line between the centres.
  arrowHandler->SetPositionAndDirection(from, (ScreenOf(pen->OpponentPen->transform().position()) - from).normalized(),
                                        forceModifier, false, [self] {
                                          if (self) self->Strike();
                                        });
}

void BotDecisionMaker::Strike() {
  // Hidden before the checks, so the arrow also goes away when the strike is dropped.
  if (arrowHandler) arrowHandler->Show(false);
  auto* table = GameManager::instance;
  Pen* pen = table ? table->CurrentPen() : nullptr;
  // The round may have ended while the arrow was aimed (a pen fell off the table).
  if (!pen || table->isGameOver) return;
  pen->AddForce(forceApplyingDirection, forceApplyingPosition, forceModifier);
  table->OnStrikeAnyPen();
}

}  // namespace PenFight
