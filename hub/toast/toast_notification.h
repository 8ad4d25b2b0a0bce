#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace QuorKit::Utility {

// A message strip that slides from its resting place to a target point, stays a while and
// slides back.
class ToastNotification : public engine::Component {
 public:
  static inline ToastNotification* Instance = nullptr;

  float m_AnimationDuration = 0.25f;
  float m_ShowDuration = 1;
  engine::Ref<engine::RectTransform> m_TargetPoint;
  engine::Ref<engine::Text> m_Text;

  void Awake() override;
  void OnDestroy() override;

  // With autoHide the toast slides back after `duration` seconds (negative: m_ShowDuration).
  void Show(const std::string& text, bool autoHide, float duration);
  void Hide();

  // Shows `text` on the app's toast when there is one; for callers that may run without it.
  static void Post(const std::string& text, bool autoHide = true, float duration = -1);

  engine::Vector2 restingPosition() const { return _initialPos; }

 private:
  engine::RectTransform* _thisRect = nullptr;
  engine::Vector2 _initialPos;
  engine::Sequence _showSeq;
  engine::Tween _hideSeq;
};

}  // namespace QuorKit::Utility
