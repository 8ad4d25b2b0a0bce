/*
 * Runs the tweens for UI components on small object trees and checks their final state, with one
 * look midway at snapping. Where a tween changes one part of a value, the rest must come through
 * unchanged.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/tween/ui_tweens.h"

namespace engine::test {
namespace {

using testing::Harness;

TEST(UiTweens, FadesColoursFillsAndSlidersReachTheirEnds) {
  Harness h;
  auto& go = GameObject::Create<RectTransform>("Panel");
  auto& image = go.AddComponent<UIImage>();
  auto& group = go.AddComponent<CanvasGroup>();
  auto& slider = GameObject::Create<RectTransform>("Slider", &go.transform()).AddComponent<Slider>();
  image.SetColor(Color(1, 0, 0, 1));
  int changes = 0;
  slider.onValueChanged.AddListener([&](float) { ++changes; });
  tween::Fade(image, 0.25f, 0.5f);
  tween::Fade(group, 0, 0.5f);
  tween::FillAmount(image, 0.3f, 0.5f);
  tween::Value(slider, 0.8f, 0.5f);
  h.RunFor(0.55f);
  EXPECT_EQ(image.color(), Color(1, 0, 0, 0.25f));
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(slider.value(), 0.8f);
  // Half a second is about 30 frames, so more than 10 events shows that listeners hear the steps
  // and not just the end.
  EXPECT_GT(changes, 10);  // the change event follows the value
}

TEST(UiTweens, RectTransformMovesAndResizes) {
  Harness h;
  // transform() returns the base type; the cast holds because the object was created with a
  // RectTransform.
  auto& rt = static_cast<RectTransform&>(GameObject::Create<RectTransform>("Card").transform());
  rt.SetAnchoredPosition({10, 20});
  tween::AnchorMoveX(rt, 110, 0.5f);
  tween::Size(rt, {300, 50}, 0.5f, true);
  h.RunFor(0.25f);
  // The last argument of Size turned snapping on, so even values along the way must be whole.
  EXPECT_EQ(rt.sizeDelta().x, std::round(rt.sizeDelta().x));
  h.RunFor(0.3f);
  EXPECT_EQ(rt.anchoredPosition(), Vector2(110, 20));
  EXPECT_EQ(rt.sizeDelta(), Vector2(300, 50));
}

}  // namespace
}  // namespace engine::test
