#include "ui_kit/audio/button_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "ui_kit/audio/audio_manager.h"

void ButtonSound::Start() {
  Rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (Rect) OrininalSCale = Rect->localScale();
}

void ButtonSound::OnPointerClick(engine::PointerEventData&) {
  if (AudioManager::instance && CommonUIAudioClips::instance)
    AudioManager::instance->PlayAudioClip(CommonUIAudioClips::instance->BUTTON_CLICK);
}

void ButtonSound::OnPointerDown(engine::PointerEventData&) {
  if (!gameObject().GetComponent<engine::Button>()) {
    engine::Log::Info("No Button");
    return;
  }
  if (!Rect) return;
  // A button that grew in after this started (a search result) is pressed from its size now; a
  // second press before a release keeps the first one's.
  if (!pressed_) OrininalSCale = Rect->localScale();
  pressed_ = true;
  Rect->SetLocalScale(OrininalSCale * ScaleMultiplier);
}

void ButtonSound::OnPointerUp(engine::PointerEventData&) {
  pressed_ = false;
  if (Rect) Rect->SetLocalScale(OrininalSCale);
}
