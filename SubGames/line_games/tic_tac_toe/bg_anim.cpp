/*
 * Runs two endless tween loops on UI elements. Start varies the duration for each instance and
 * calls Cycle, which picks a sprite, puts the element at scale zero on a random spot and builds a
 * sequence whose last step calls Cycle again. BGAnim01 also turns in Update, independently of that
 * sequence.
 */
#include "SubGames/line_games/tic_tac_toe/bg_anim.h"

#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui_image.h"

namespace TicTacToe {

using engine::Random;

engine::Vector2 RandomPointIn(const engine::RectTransform& rect) {
  const auto r = rect.rect();
  return {Random::Range(r.x, r.x + r.width), Random::Range(r.y, r.y + r.height)};
}

namespace {

void ShowRandomSprite(engine::Transform& element, const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  if (sprites.empty()) return;
  engine::UIImage* image = nullptr;
  if (element.childCount() > 0) image = element.GetChild(0)->gameObject().GetComponent<engine::UIImage>();
  if (!image) image = element.gameObject().GetComponent<engine::UIImage>();
  // The index draw relies on the integer Range leaving out its upper bound: three sprites give 0,
  // 1 or 2.
  if (image) image->SetSprite(sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))]);
}

}  // namespace

void BGAnim01::Start() {
  // A duration of 1 becomes 1 to 1.5, so elements started together drift out of step.
  duration += Random::Range(0.0f, duration / 2);
  if (Random::Range(0, 2) == 0) rotSpeed = -rotSpeed;
  Cycle();
}

void BGAnim01::Update() { transform().Rotate({0, 0, rotSpeed * engine::Time::deltaTime}); }

void BGAnim01::Cycle() {
  auto& rt = static_cast<engine::RectTransform&>(transform());
  ShowRandomSprite(rt, sprites);
  // At scale zero the jump to the new spot is not seen.
  rt.SetLocalScale(engine::Vector3::zero());
  if (rect) rt.SetAnchoredPosition(RandomPointIn(*rect));
  // The callback starts another round only while this reference still tests true.
  engine::Ref<BGAnim01> self(this);
  cycle_ = engine::Sequence::Create();
  cycle_.Append(engine::tween::Scale(rt, 1, duration))
      .Append(engine::tween::Scale(rt, 0, duration))
      .AppendCallback([self] {
        if (self) self->Cycle();
      })
      .SetTarget(*this);
}

void BGAnim02::Start() {
  duration += Random::Range(0.0f, duration / 2);
  Cycle();
}

void BGAnim02::Cycle() {
  auto& rt = static_cast<engine::RectTransform&>(transform());
  ShowRandomSprite(rt, sprites);
  rt.SetLocalScale(engine::Vector3::zero());
  if (rect) rt.SetAnchoredPosition(RandomPointIn(*rect));
  // The previous round faded to 0; without this reset later rounds would stay invisible.
  if (canvasGroup) canvasGroup->SetAlpha(0.5f);
  engine::Ref<BGAnim02> self(this);
  cycle_ = engine::Sequence::Create();
  cycle_.Append(engine::tween::Scale(rt, 1, duration));
  // Join runs the fade alongside the growth instead of after it.
  if (canvasGroup) cycle_.Join(engine::tween::Fade(*canvasGroup, 0, duration));
  cycle_.AppendCallback([self] {
        if (self) self->Cycle();
      })
      .SetTarget(*this);
}

}  // namespace TicTacToe
