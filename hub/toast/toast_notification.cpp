#include "hub/toast/toast_notification.h"

#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace QuorKit::Utility {

void ToastNotification::Awake() {
  Instance = this;
  _thisRect = dynamic_cast<engine::RectTransform*>(&transform());
  if (_thisRect) _initialPos = _thisRect->anchoredPosition();
}

void ToastNotification::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  _showSeq.Kill();
  _hideSeq.Kill();
}

void ToastNotification::Post(const std::string& text, bool autoHide, float duration) {
  if (Instance) Instance->Show(text, autoHide, duration);
}

void ToastNotification::Show(const std::string& text, bool autoHide, float duration) {
  if (!_thisRect) return;
  // A new toast replaces the one showing; its pending hide never runs.
  if (_showSeq.IsPlaying()) {
    _showSeq.Kill(false);
    if (m_TargetPoint) _thisRect->SetAnchoredPosition(m_TargetPoint->anchoredPosition());
  }
  // A slide back still running would set the resting text over this one when it ends.
  _hideSeq.Kill(false);
  if (m_Text) m_Text->SetText(text);
  engine::Vector2 target = m_TargetPoint ? m_TargetPoint->anchoredPosition() : _initialPos;
  _showSeq = engine::Sequence::Create();
  _showSeq.Append(engine::tween::AnchorMove(*_thisRect, target, m_AnimationDuration).SetEase(engine::Ease::OutBack));
  if (autoHide) {
    _showSeq.AppendInterval(duration < 0 ? m_ShowDuration : duration);
    _showSeq.AppendCallback([this] { Hide(); });
  }
  _showSeq.SetTarget(*this);
}

void ToastNotification::Hide() {
  if (!_thisRect) return;
  if (_hideSeq.IsPlaying()) _hideSeq.Kill(false);
  _hideSeq = engine::tween::AnchorMove(*_thisRect, _initialPos, m_AnimationDuration)
                 .SetEase(engine::Ease::InBack)
                 .SetTarget(*this)
                 .OnComplete([this] {
                   if (m_Text) m_Text->SetText("Toast Notification");
                 });
}

}  // namespace QuorKit::Utility
