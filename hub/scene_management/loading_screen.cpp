/*
 * Fades a full-screen overlay in and out around a screen change, with progress and text on it
 * meanwhile. TransitIn raises the overlay and runs its callbacks once the fade ends; TransitOut
 * fades it away, switches it off, then runs its callbacks and raises OnTransitOutObservers.
 * Requests made while the same fade plays share it through a callback list. SceneTransition is a
 * separate image overlay that fades between 0.01 and 1 alpha.
 */
#include "hub/scene_management/loading_screen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace QuorKit::SceneManagementSystem {

void LoadingScreen::Awake() { Instance = this; }

void LoadingScreen::OnDestroy() {
  // A newer screen may already have taken Instance, so only its own entry is cleared. The tweens
  // go too, because the fades' completion handlers capture this.
  if (Instance == this) Instance = nullptr;
  fadeIn_.Kill();
  fadeOut_.Kill();
  progress_.Kill();
}

bool LoadingScreen::isUp() const { return m_Background && m_Background->activeSelf(); }

void LoadingScreen::RunAll(std::vector<std::function<void()>>& callbacks) {
  // The list is emptied before anything runs, so a callback may ask for a new fade without
  // changing the vector being walked; its own callback then waits for that fade.
  auto run = std::move(callbacks);
  callbacks.clear();
  for (auto& cb : run)
    if (cb) cb();
}

// The overlay fades on real time: a paused or fast-forwarded game never holds a screen change.
engine::Tween LoadingScreen::Fade(float to, float duration) {
  engine::Ref<engine::CanvasGroup> group = m_TransitionUIParent;
  return engine::Tween::To([group] { return group ? group->alpha : 0.0f; },
                           [group](float a) {
                             if (group) group->SetAlpha(a);
                           },
                           to, duration)
      .SetUnscaledTime()
      .SetTarget(*this);
}

float LoadingScreen::TransitIn(float duration, std::function<void()> callback) {
  if (m_Background) m_Background->SetActive(true);
  if (m_TransitionUIParent) {
    m_TransitionUIParent->SetBlocksRaycasts(true);
    m_TransitionUIParent->SetAlpha(0);
  }
  if (duration < 0) duration = m_DefaultTransitionDuration;
  fadeInCallbacks_.push_back(std::move(callback));
  if (fadeIn_.IsPlaying()) return duration;
  fadeIn_ = Fade(1, duration).OnComplete([this] { RunAll(fadeInCallbacks_); });
  return duration;
}

float LoadingScreen::TransitOut(float duration, std::function<void()> callback) {
  if (duration < 0) duration = m_DefaultTransitionDuration;
  fadeOutCallbacks_.push_back(std::move(callback));
  if (fadeOut_.IsPlaying()) return duration;
  fadeOut_ = Fade(0, duration).OnComplete([this] {
    // The background goes off before the callbacks run, so a callback that calls TransitIn turns
    // it back on and nothing here hides it again.
    if (m_Background) m_Background->SetActive(false);
    if (m_TransitionUIParent) m_TransitionUIParent->SetBlocksRaycasts(false);
    ToggleProgressBar(false);
    RunAll(fadeOutCallbacks_);
    OnTransitOutObservers.Raise();
  });
  return duration;
}

void LoadingScreen::ToggleProgressBar(bool toggle) {
  if (m_Slider) m_Slider->gameObject().SetActive(toggle);
}

void LoadingScreen::SetProgress(float progress) {
  if (!m_Slider) return;
  if (progress_.IsPlaying()) progress_.Kill();
  engine::Ref<engine::Slider> slider = m_Slider;
  // With the default minimum, 0 becomes 0.1, 0.5 stays and 1.7 becomes 1. m_MinProgress must not
  // exceed 1, since std::clamp needs ordered bounds.
  float target = std::clamp(progress, m_MinProgress, 1.0f);
  progress_ = engine::Tween::To([slider] { return slider ? slider->value() : 0.0f; },
                                [slider](float v) {
                                  if (slider) slider->SetValue(v);
                                },
                                target, m_ProgressFillSpeed)
                  .SetEase(engine::Ease::OutExpo)
                  .SetUnscaledTime()
                  .SetTarget(*this);
}

void LoadingScreen::SetLoadingText(const std::string& text) {
  if (m_LoadingText) m_LoadingText->SetText(text);
}

}  // namespace QuorKit::SceneManagementSystem

namespace QuorKit::SceneManagementSystem {

void LoadingBar::SetProgress(float) { engine::Log::Error("LoadingBar.SetProgress is not implemented"); }

void LoadingBar::Toggle(bool) { engine::Log::Error("LoadingBar.Toggle is not implemented"); }

void SceneTransition::Start() {
  if (m_Image) m_Image->SetAlpha(0.01f);
  if (m_Canvas) m_Canvas->SetActive(false);
}

void SceneTransition::TransitionIn() {
  if (m_Canvas) m_Canvas->SetActive(true);
  if (m_Image) engine::tween::Fade(*m_Image, 1, m_TransitionInDuration);
}

void SceneTransition::TransitionOut() {
  if (!m_Image) return;
  // Captured as a Ref of its own, so the handler can test the canvas without going through this
  // component.
  engine::Ref<engine::GameObject> canvas = m_Canvas;
  engine::tween::Fade(*m_Image, 0.01f, m_TransitionOutDuration).OnComplete([canvas] {
    if (canvas) canvas->SetActive(false);
  });
}

}  // namespace QuorKit::SceneManagementSystem
