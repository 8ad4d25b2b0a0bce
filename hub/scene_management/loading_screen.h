#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Slider;
class Text;
}  // namespace engine

namespace QuorKit::SceneManagementSystem {

// The full-screen overlay shown while a screen changes: background, a text line and a progress
// bar. While up it blocks every touch.
class LoadingScreen : public engine::Component {
 public:
  static inline LoadingScreen* Instance = nullptr;

  engine::Ref<engine::GameObject> m_Background;
  engine::Ref<engine::CanvasGroup> m_TransitionUIParent;
  engine::Ref<engine::Text> m_LoadingText;
  engine::Ref<engine::Slider> m_Slider;
  float m_ProgressFillSpeed = 0.3f;
  float m_MinProgress = 0.1f;
  float m_DefaultTransitionDuration = 0.3f;
  std::string m_DefaultLoadingText = "Loading...";

  engine::Event<> OnTransitOutObservers;

  void Awake() override;
  void OnDestroy() override;

  // Both return the duration used (a negative one means the default). A fade asked for while
  // the same fade plays starts nothing, but its callback still runs when that fade ends.
  float TransitIn(float duration, std::function<void()> callback);
  float TransitOut(float duration, std::function<void()> callback);
  void ToggleProgressBar(bool toggle);
  void SetProgress(float progress);
  void SetLoadingText(const std::string& text);
  void ResetLoadingText() { SetLoadingText(m_DefaultLoadingText); }

  bool isUp() const;
  bool fadeInPlaying() const { return fadeIn_.IsPlaying(); }
  bool fadeOutPlaying() const { return fadeOut_.IsPlaying(); }

 private:
  engine::Tween Fade(float to, float duration);
  static void RunAll(std::vector<std::function<void()>>& callbacks);

  engine::Tween fadeIn_, fadeOut_, progress_;
  std::vector<std::function<void()>> fadeInCallbacks_, fadeOutCallbacks_;
};

}  // namespace QuorKit::SceneManagementSystem

namespace QuorKit::SceneManagementSystem {

// A progress bar kept for scenes that carry it; nothing drives it.
class LoadingBar : public engine::Component {
 public:
  void SetProgress(float progress);
  void Toggle(bool toggle);
};

// A second fade overlay of the persistent scene. It starts hidden and nothing fades it.
class SceneTransition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Canvas;
  engine::Ref<engine::Graphic> m_Image;
  float m_TransitionInDuration = 0.25f;
  float m_TransitionOutDuration = 0.25f;

  void Start() override;
  void TransitionIn();
  void TransitionOut();
};

}  // namespace QuorKit::SceneManagementSystem
