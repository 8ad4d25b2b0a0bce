#pragma once
// Turns a drag over the game area, or an arrow key, into a swipe direction.

#include "SubGames/puzzles/2048/core/two048_grid.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace Two048 {

class InputRecognition : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  engine::Event<Direction> OnSwipe;
  engine::Vector2 mStartPos;  // world points
  engine::Vector2 mEndPos;
  engine::Camera* mMainCam = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override { OnSwipe.Clear(); }
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  engine::Vector2 ToWorld(engine::Vector2 screen) const;
};

}  // namespace Two048
