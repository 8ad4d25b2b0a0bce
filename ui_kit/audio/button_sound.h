#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

// A click sound and a slight press-down scale for a button. The press scales from the size the
// button has when it is pressed, and the release brings that size back.
class ButtonSound : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  float ScaleMultiplier = 0.96f;
  engine::RectTransform* Rect = nullptr;
  engine::Vector3 OrininalSCale = engine::Vector3::one();

  void Start() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  bool pressed_ = false;
};
