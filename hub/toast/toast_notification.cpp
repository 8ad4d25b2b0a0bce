#include "hub/toast/toast_notification.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/screen.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace QuorKit::Utility {

void ToastNotification::Awake() {
  Instance = this;
  _thisRect = dynamic_cast<engine::RectTransform*>(&transform());
  if (_thisRect) _initialPos = _thisRect->anchoredPosition();
  engine::Ref<ToastNotification> self(this);
  unloadHandler_ = engine::SceneManager::sceneUnloaded().Subscribe([self](engine::Scene& scene) {
    if (self && self->showing_ && self->scenesAtShow_.count(scene.path())) self->EndWithItsScreen();
  });
}

void ToastNotification::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  engine::SceneManager::sceneUnloaded().Unsubscribe(unloadHandler_);
  _showSeq.Kill();
  _hideSeq.Kill();
}

void ToastNotification::LateUpdate() {
  if (showing_ && hasOwner_ && (!owner_ || !owner_->activeInHierarchy())) EndWithItsScreen();
}

void ToastNotification::EndWithItsScreen() {
  _showSeq.Kill(false);
  Hide();
}

namespace {

// The window in front when a toast is shown: the top-most touchable thing at the screen's centre,
// beneath the toast's own canvas, taken up to the object that holds it under its root canvas.
engine::GameObject* ScreenInFront(const engine::Canvas* own) {
  const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
  for (engine::Graphic* g : engine::EventSystem::RaycastAll(centre)) {
    engine::Canvas* c = g->canvas();
    if (!c || (own && c->sortingOrder >= own->sortingOrder)) continue;
    engine::Transform* t = &g->transform();
    while (t->parent() && t->parent() != &c->transform() && t->parent()->parent()) t = t->parent();
    return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

void ToastNotification::Post(const std::string& text, bool autoHide, float duration) {
  if (Instance) Instance->Show(text, autoHide, duration);
}

void ToastNotification::Post(engine::GameObject& screen, const std::string& text, bool autoHide, float duration) {
  if (Instance) Instance->Show(screen, text, autoHide, duration);
}

void ToastNotification::Show(engine::GameObject& screen, const std::string& text, bool autoHide, float duration) {
  Show(text, autoHide, duration);
  owner_ = &screen;
  hasOwner_ = true;
}

void ToastNotification::Show(const std::string& text, bool autoHide, float duration) {
  if (!_thisRect) return;
  showing_ = true;
  // A toast belongs to the window in front, unless its caller names one.
  auto* own = gameObject().GetComponentInParent<engine::Canvas>();
  engine::GameObject* front = ScreenInFront(own);
  owner_ = front;
  hasOwner_ = front != nullptr;
  // The scenes open now; closing any of them (the persistent one never closes) ends the toast.
  scenesAtShow_.clear();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    scenesAtShow_.insert(engine::SceneManager::GetSceneAt(i).path());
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
  showing_ = false;
  hasOwner_ = false;
  if (_hideSeq.IsPlaying()) _hideSeq.Kill(false);
  _hideSeq = engine::tween::AnchorMove(*_thisRect, _initialPos, m_AnimationDuration)
                 .SetEase(engine::Ease::InBack)
                 .SetTarget(*this)
                 .OnComplete([this] {
                   if (m_Text) m_Text->SetText("Toast Notification");
                 });
}

void ToastPlace::LateUpdate() {
  auto* rt = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rt) return;
  const bool wide = engine::Screen::orientation() == engine::ScreenOrientation::Landscape;
  const engine::Vector2 place = wide ? landscape : portrait;
  if (rt->anchoredPosition() != place) rt->SetAnchoredPosition(place);
}

}  // namespace QuorKit::Utility
