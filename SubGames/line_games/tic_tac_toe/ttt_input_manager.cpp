/*
 * Lays a grid of click targets over elementsParent and reports each click as a row and a column
 * through OnInputObservers. Buttons taken out of use go to a pool, and the next layout draws on it
 * before creating new ones. Init also drops the observers, so a subscriber has to subscribe again
 * after each call, as TTTUIManager does.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_input_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "ui_kit/widgets/ui_builder.h"

namespace TicTacToe {

void TTTInputManager::Init(int rows, int columns) {
  ClearObservers();
  ClearInputElements();
  CreateInputElements(rows, columns);
}

void TTTInputManager::ClearInputElements() {
  for (auto& b : buttons) {
    if (!b) continue;
    // The listener holds the old row and column, so a pooled button must lose it before it serves
    // another cell.
    b->onClick.RemoveAllListeners();
    b->gameObject().SetActive(false);
    buttonsPool.push_back(b);
  }
  buttons.clear();
}

void TTTInputManager::CreateInputElements(int rows, int columns) {
  if (!elementsParent) return;
  const engine::Vector2 area = elementsParent->rect().size();
  const engine::Vector2 cell = {area.x / columns, area.y / rows};
  for (int k = 0; k < rows * columns; ++k) {
    const int row = k / columns, column = k % columns;
    engine::Button* button = nullptr;
    if (!buttonsPool.empty()) {
      button = buttonsPool.back().get();
      buttonsPool.pop_back();
    }
    if (!button) {
      auto& rt = Ui::Rect("InElm", *elementsParent, {0.5f, 0.5f}, {0, 0}, cell);
      Ui::Panel(rt, engine::Color::clear());
      button = &rt.gameObject().AddComponent<engine::Button>();
    }
    auto& rt = static_cast<engine::RectTransform&>(button->transform());
    button->gameObject().SetName("InElm_" + std::to_string(row) + "_" + std::to_string(column));
    button->gameObject().SetActive(true);
    rt.SetSizeDelta(cell);
    // Row 0 is the top row: on a 500 by 500 area with three rows and three columns, cell (0, 0) is
    // centred at about (-167, 167).
    rt.SetAnchoredPosition({cell.x * (column + 0.5f) - area.x / 2, cell.y * (rows - row - 0.5f) - area.y / 2});
    if (auto* img = button->gameObject().GetComponent<engine::UIImage>())
      img->SetColor(visualizeButtons ? engine::Color(1, 0, 0, 0.2f) : engine::Color::clear());
    engine::Ref<TTTInputManager> self(this);
    button->onClick.AddListener([self, row, column] {
      if (self) self->OnInput(row, column);
    });
    buttons.push_back(button);
  }
}

}  // namespace TicTacToe
