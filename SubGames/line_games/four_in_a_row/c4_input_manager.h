#pragma once
// The input strips over the board's columns and the piece that hovers over the column the
// pointer is on. A press, a slide and a release inside the strips drop into the last column
// entered; a release outside them chooses nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Connect4 {

class C4Game;

class C4InputManager {
 public:
  static inline C4InputManager* instance = nullptr;

  std::shared_ptr<engine::Sprite> playerSymSprt, opponentSymSprt;
  int rows = 6, columns = 7;
  engine::Ref<engine::RectTransform> buttonsParent, gamePieceActorRT;
  C4Game* game = nullptr;
  std::function<void(int)> playAction = [](int) {};
  std::vector<engine::Ref<engine::Button>> buttons;
  bool lockInput = true;
  int downIndex = -1;
  int enterIndex = -1;

  ~C4InputManager();
  void Init();
  void TaskOnClick(int column) { playAction(column); }
  void PointerEnter(int column);
  void PointerDown(int column);
  void PointerUp(engine::PointerEventData& e, int column);

 private:
  void PlaceHoverOver(int column);
};

// Hands a strip's pointer events to the input manager with the strip's column.
class C4StripRelay : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  C4InputManager* input = nullptr;
  int column = 0;
  void OnPointerEnter(engine::PointerEventData&) override {
    if (input) input->PointerEnter(column);
  }
  void OnPointerDown(engine::PointerEventData&) override {
    if (input) input->PointerDown(column);
  }
  void OnPointerUp(engine::PointerEventData& e) override {
    if (input) input->PointerUp(e, column);
  }
};

// Whether the pointer lies inside the rectangle on screen.
bool IsMouseInSideArea(const engine::RectTransform& area);

}  // namespace Connect4
