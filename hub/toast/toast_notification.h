#pragma once

#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace QuorKit::Utility {

// A message strip that slides from its resting place to a target point, stays a while and
// slides back. A toast belongs to the screen that showed it: it ends early when that screen
// closes (the given object goes inactive, or a scene loaded when it was shown is unloaded).
class ToastNotification : public engine::Component {
 public:
  static inline ToastNotification* Instance = nullptr;

  float m_AnimationDuration = 0.25f;
  float m_ShowDuration = 1;
  engine::Ref<engine::RectTransform> m_TargetPoint;
  engine::Ref<engine::Text> m_Text;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // With autoHide the toast slides back after `duration` seconds (negative: m_ShowDuration).
  void Show(const std::string& text, bool autoHide, float duration);
  // The same, for a message of the window `screen`: it ends when that window closes.
  void Show(engine::GameObject& screen, const std::string& text, bool autoHide, float duration);
  void Hide();

  // Shows `text` on the app's toast when there is one; for callers that may run without it.
  static void Post(const std::string& text, bool autoHide = true, float duration = -1);
  static void Post(engine::GameObject& screen, const std::string& text, bool autoHide = true, float duration = -1);

  engine::Vector2 restingPosition() const { return _initialPos; }
  bool showing() const { return showing_; }

 private:
  void EndWithItsScreen();

  engine::RectTransform* _thisRect = nullptr;
  engine::Vector2 _initialPos;
  engine::Sequence _showSeq;
  engine::Tween _hideSeq;
  bool showing_ = false;
  engine::Ref<engine::GameObject> owner_;
  bool hasOwner_ = false;
  std::set<std::string> scenesAtShow_;
  engine::HandlerId unloadHandler_{};
};

// Keeps the toast's target at one place per orientation, clear of the headers and footers of
// every screen: canvas units above the bottom edge.
class ToastPlace : public engine::Component {
 public:
  engine::Vector2 portrait = {0, 176};
  engine::Vector2 landscape = {0, 150};
  void LateUpdate() override;
};

}  // namespace QuorKit::Utility
