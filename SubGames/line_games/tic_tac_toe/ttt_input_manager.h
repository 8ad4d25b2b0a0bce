#pragma once
// The invisible grid of cell buttons over the board.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace TicTacToe {

class TTTInputManager : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> elementsParent;
  bool visualizeButtons = false;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::Button>> buttonsPool;
  engine::Event<int, int> OnInputObservers;

  // Clears the listeners, pools the old buttons and lays out one per cell.
  void Init(int rows, int columns);
  void OnInput(int row, int column) { OnInputObservers.Raise(row, column); }
  void ClearObservers() { OnInputObservers.Clear(); }
  void ClearInputElements();
  void CreateInputElements(int rows, int columns);
};

}  // namespace TicTacToe
