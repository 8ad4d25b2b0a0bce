/*
 * Shows one aim as an arrow and a strength meter, both driven by the shaft's height. A drag sets
 * that height directly through HandleArrow, while SetPositionAndDirection animates it from 0 with
 * a tween sequence. Either way SetShaftHeight runs first, then HandleStrengthMeter, which reads
 * the height back as a fraction through MaxForce. Keep that order, or the head and meter show the
 * previous strength.
 */
#include "SubGames/pen_fight/arrow_handler.h"

#include <algorithm>
#include <cmath>

#include "SubGames/pen_fight/core/pen_aim.h"
#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/tween/shortcuts.h"

namespace PenFight {

using engine::Vector2;

namespace {

// The z angle that turns a widget's up axis onto a screen direction (y down): up turned by
// a becomes (-sin a, cos a) in the UI's y-up world.
float UpAngle(Vector2 screenDirection) {
  // Both signs are flipped because screen y runs down: a direction of (0, -1), up the screen,
  // gives 0 degrees, and (1, 0), to the right, gives -90.
  return std::atan2(-screenDirection.x, -screenDirection.y) * engine::Mathf::Rad2Deg;
}

}  // namespace

void ArrowHandler::OnDestroy() { sequence_.Kill(); }

void ArrowHandler::Show(bool shown) {
  if (ArrowParent) ArrowParent->gameObject().SetActive(shown);
  if (StrengthMeter) StrengthMeter->SetActive(shown);
}

bool ArrowHandler::shown() const { return ArrowParent && ArrowParent->gameObject().activeSelf(); }

void ArrowHandler::PlaceAt(Vector2 screen, Vector2 direction) {
  if (!ArrowParent) return;
  ArrowParent->SetPosition(engine::RectTransform::ScreenToWorld(screen));
  ArrowParent->SetEulerAngles({0, 0, UpAngle(direction)});
}

void ArrowHandler::SetShaftHeight(float h) {
  // Longer drags add nothing: with a DashMaxLength of 300, a height of 450 is stored as 300, which
  // keeps MaxForce at 1 or below.
  shaftHeight_ = std::clamp(h, 0.0f, DashMaxLength);
  if (DashRenderer) DashRenderer->SetFillAmount(DashMaxLength > 0 ? shaftHeight_ / DashMaxLength : 0);
  if (ArrowRenderer) ArrowRenderer->SetAnchoredPosition({0, shaftHeight_});
}

void ArrowHandler::HandleArrow(Vector2 a, Vector2 dir, Vector2 p) {
  PlaceAt(a, dir);
  Length = Vector2::Distance(a, p);
  // The drag is measured in screen units but the shaft's height in local ones, so a drag of 300
  // under a scale of 2 becomes a height of 150. A scale of 0 gives an empty shaft instead of a
  // division by zero.
  const float scale = DashRenderer ? std::fabs(DashRenderer->transform().lossyScale().y) : 1;
  SetShaftHeight(scale > 0 ? Length / scale : 0);
  HandleStrengthMeter();
}

float ArrowHandler::MaxForce() const { return DashMaxLength > 0 ? shaftHeight_ / DashMaxLength : 0; }

void ArrowHandler::HandleStrengthMeter() {
  const float s = MaxForce();
  if (ArrowRenderer) {
    const Vector2 size = ArrowRenderer->sizeDelta();
    // The head only gets wider, 55 at half strength with an ArrowMaxLength of 110; its height is
    // kept.
    ArrowRenderer->SetSizeDelta({s * ArrowMaxLength, size.y});
  }
  const int n = static_cast<int>(strengthMeterColors.size());
  if (n == 0) return;
  if (DivisionUnit < 0) DivisionUnit = 1.0f / static_cast<float>(n);
  // Four colours at strength 0.5 give 0.5 * 4 - 1 = 1, the second colour. The cap at n - 1 keeps
  // the index inside the list.
  const engine::Color colour = strengthMeterColors[static_cast<size_t>(std::min(StrengthBand(s, n), n - 1))];
  if (ArrowRendererImage) ArrowRendererImage->SetColor(colour);
  if (StrengthMonitor) {
    StrengthMonitor->SetColor(colour);
    StrengthMonitor->SetFillAmount(s);
  }
}

// Turns the arrow upright only; its place, height and visibility stay as they were.
void ArrowHandler::Reset() {
  if (ArrowParent) ArrowParent->SetEulerAngles({0, 0, 0});
}

void ArrowHandler::SetPositionAndDirection(Vector2 pos, Vector2 dir, float strength, bool shouldCancel,
                                           std::function<void()> onComplete) {
  // An earlier aim still running would go on writing the same height and angle.
  sequence_.Kill();
  Show(true);
  PlaceAt(pos, dir);
  auto& root = ArrowParent->transform();
  const float e = root.eulerAngles().z;
  const float r = engine::Random::Range(5.0f, 20.0f);
  const float sign = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  const float a = e + sign * r;
  // True for 0 and 1 out of 0 to 9, so about one aim in five starts 5 to 20 degrees off its
  // direction.
  const bool wobble = engine::Random::Range(0, 10) <= 1;
  if (wobble) root.SetEulerAngles({0, 0, a});
  // Clears the height left by the last aim before the growth starts.
  SetShaftHeight(0);
  HandleStrengthMeter();

  engine::Ref<ArrowHandler> self(this);
  auto grow = [self](float h) {
    if (!self) return;
    self->SetShaftHeight(h);
    self->HandleStrengthMeter();
  };
  // The steps run one after another: 0.5 s of growth, 0.5 s of turning to the aim and a 0.7 s hold
  // make 1.7 s. A wobble adds 1 s and a cancel 0.4 s.
  sequence_ = engine::Sequence::Create();
  sequence_.Append(engine::Tween::Value(0.0f, DashMaxLength * strength, 0.5f, grow));
  if (wobble) {
    sequence_.Append(engine::tween::RotateZ(root, -a, 0.5f));
    sequence_.Append(engine::tween::RotateZ(root, a, 0.5f));
  }
  // Without a wobble the arrow already stands at this angle, so the step is just another half
  // second of holding.
  sequence_.Append(engine::tween::RotateZ(root, e, 0.5f));
  sequence_.AppendInterval(0.7f);
  if (shouldCancel) sequence_.Append(engine::Tween::Value(DashMaxLength * strength, 0.0f, 0.4f, grow));
  sequence_.SetEase(engine::Ease::OutQuad).SetTarget(*this).OnComplete([self, done = std::move(onComplete)] {
    if (done) done();
    if (self) self->Reset();
  });
}

}  // namespace PenFight
