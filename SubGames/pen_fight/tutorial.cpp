/*
 * Plays a looping hand demonstration that feeds the ordinary aiming input as it moves.
 * StartTutorial builds one tween sequence over the path points, updates of that sequence pass the
 * hand's screen position to the input manager through DrawLine, and completion resets the state
 * and starts the next round. Stop and OnDestroy kill the sequence, which ends the loop.
 */
#include "SubGames/pen_fight/tutorial.h"

#include "SubGames/pen_fight/arrow_handler.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"

namespace PenFight {

using engine::Vector2;

namespace {
Vector2 ScreenOf(const engine::RectTransform& rt) { return engine::RectTransform::WorldToScreen(rt.position()); }
}  // namespace

void Tutorial::OnDestroy() { tutorialSequence.Kill(); }

void Tutorial::StartTutorial() {
  auto* input = InputManager::instance;
  if (!Hand || !HandParent || points.empty() || !points.front() || !input) return;
  Reset();
  if (input->arrowHandler) input->arrowHandler->Reset();
  gameObject().SetActive(true);
  const Vector2 first = ScreenOf(*points.front());
  DragStartPos = input->ScreenToTable(first);
  DragStartScreenPos = first;
  HandParent->SetPosition(points.front()->position());
  HandParent->SetLocalEulerAngles({0, 0, 0});
  Hand->SetAlpha(0);

  engine::Ref<Tutorial> self(this);
  auto& hand = HandParent->transform();
  tutorialSequence = engine::Sequence::Create();
  tutorialSequence.Append(engine::tween::Fade(*Hand, 1, HandFadingDuration));
  // The loop starts at 1 because the hand already stands on the first point. SpeedModifier
  // multiplies durations, so a larger value slows the hand: at 1 a leg takes 0.8 s and the waggle
  // 0.5 + 1 + 0.5 = 2 s, at 2 they take 1.6 s and 4 s.
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i]) tutorialSequence.Append(engine::tween::Move(hand, points[i]->position(), SpeedModifier * 0.8f));
  tutorialSequence.AppendInterval(SequenceInterval);
  tutorialSequence.Append(engine::tween::LocalRotateZ(hand, 23, SpeedModifier * 0.5f));
  tutorialSequence.Append(engine::tween::LocalRotateZ(hand, -23, SpeedModifier * 1));
  tutorialSequence.Append(engine::tween::LocalRotateZ(hand, 0, SpeedModifier * 0.5f));
  tutorialSequence.AppendInterval(SequenceInterval);
  if (LastPoint) tutorialSequence.Append(engine::tween::Move(hand, LastPoint->position(), SpeedModifier * 0.8f));
  tutorialSequence.Append(engine::tween::Fade(*Hand, 0, HandFadingDuration));
  tutorialSequence.AppendInterval(TutorialRestartInterval);
  tutorialSequence.SetTarget(*this)
      .OnUpdate([self] {
        if (self) self->DrawLine();
      })
      .OnComplete([self] {
        if (!self) return;
        self->Reset();
        self->StartTutorial();
      });
}

void Tutorial::DrawLine() {
  auto* input = InputManager::instance;
  if (!input || !HandParent) return;
  input->MoveDrag(*this, ScreenOf(*HandParent), false);
}

void Tutorial::Stop() {
  Reset();
  gameObject().SetActive(false);
}

void Tutorial::Reset() {
  // The sequence has to die before the drag points are cleared, or a later update would call
  // DrawLine and move the drag again.
  tutorialSequence.Kill();
  DragStartPos = DragEndPos = {};
  DragStartScreenPos = DragEndScreenPos = {};
  isHitted = false;
  if (auto* input = InputManager::instance; input && input->arrowHandler) input->arrowHandler->Show(false);
}

}  // namespace PenFight
