/*
 * Turns pointer events on a row of transparent strips into a column passed to playAction. Init
 * builds the strips, and their relays report enter, down and up with the strip's column. The
 * handlers share enterIndex and downIndex, where -1 means unset: enter moves the hovering piece,
 * down picks its picture by the game's round and shows it, and up hides it and plays. All three do
 * nothing while lockInput is set.
 */
#include "SubGames/line_games/four_in_a_row/c4_input_manager.h"

#include <string>

#include "SubGames/line_games/four_in_a_row/c4_board_visual.h"
#include "SubGames/line_games/four_in_a_row/c4_game.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Connect4 {

bool IsMouseInSideArea(const engine::RectTransform& area) {
  return area.ContainsScreenPoint(engine::Input::mousePosition());
}

C4InputManager::~C4InputManager() {
  if (instance == this) instance = nullptr;
  // The strips outlive this object only until their scene goes; they must not call back.
  for (auto& b : buttons)
    if (b)
      if (auto* relay = b->gameObject().GetComponent<C4StripRelay>()) relay->input = nullptr;
}

void C4InputManager::Init() {
  instance = this;
  // Without a parent no strips are built and lockInput keeps its initial true, so the input stays
  // closed.
  if (!buttonsParent) return;
  const engine::Vector2 area = buttonsParent->rect().size();
  // Counting from the strips already present means a second Init adds none. Positions are measured
  // from the parent's centre: with a width of 644 and 7 columns, strip 0 lies at 92 * 0.5 - 322 =
  // -276 and strip 6 at 276.
  while (static_cast<int>(buttons.size()) < columns) {
    const int i = static_cast<int>(buttons.size());
    auto& rt = Ui::Rect("Column" + std::to_string(i), *buttonsParent, {0.5f, 0.5f},
                        {area.x / columns * (i + 0.5f) - area.x / 2, 0}, {area.x / columns, area.y});
    Ui::Panel(rt, engine::Color::clear());
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    auto& relay = rt.gameObject().AddComponent<C4StripRelay>();
    relay.input = this;
    relay.column = i;
    button.onClick.AddListener([this, i] { TaskOnClick(i); });
    buttons.push_back(&button);
  }
  if (gamePieceActorRT) {
    auto* img = gamePieceActorRT->gameObject().GetComponent<engine::UIImage>();
    if (!img) img = &Ui::Panel(*gamePieceActorRT, engine::Color::white());
    // The hovering piece must not catch the pointer in place of the strips.
    img->raycastTarget = false;
    gamePieceActorRT->gameObject().SetActive(false);
  }
  lockInput = false;
}

void C4InputManager::PlaceHoverOver(int column) {
  if (!gamePieceActorRT || !buttonsParent) return;
  const engine::Vector2 area = buttonsParent->rect().size();
  const engine::Vector2 at = buttonsParent->anchoredPosition();
  const float size = gamePieceActorRT->sizeDelta().y;
  // The piece is not a child of the strips, so their own position is added. Vertically it rests
  // above their top edge by a small gap plus half its height.
  gamePieceActorRT->SetAnchoredPosition({at.x + area.x / columns * (column + 0.5f) - area.x / 2,
                                         at.y + area.y / 2 + 0.2f * C4BoardVisual::kWorldUnit + size / 2});
}

void C4InputManager::PointerEnter(int column) {
  if (lockInput) return;
  // Entry is recorded without a press too, so the next press starts from the column under the
  // pointer.
  enterIndex = column;
  PlaceHoverOver(column);
}

void C4InputManager::PointerDown(int column) {
  if (lockInput || !game || game->gameFinish) return;
  downIndex = column;
  if (!gamePieceActorRT) return;
  if (auto* img = gamePieceActorRT->gameObject().GetComponent<engine::UIImage>()) {
    img->SetSprite(game->round == 1 ? opponentSymSprt : playerSymSprt);
    img->SetColor(engine::Color::white());
  }
  PlaceHoverOver(enterIndex >= 0 ? enterIndex : column);
  gamePieceActorRT->gameObject().SetActive(true);
}

void C4InputManager::PointerUp(engine::PointerEventData&, int column) {
  if (lockInput) return;
  if (gamePieceActorRT) gamePieceActorRT->gameObject().SetActive(false);
  // The release must come from the strip that was pressed, yet the column played is the last one
  // entered: press on 2, slide to 5, release inside, and 5 is played. If no entry was recorded,
  // the pressed column is used.
  if (column != downIndex || !buttonsParent || !IsMouseInSideArea(*buttonsParent)) return;
  const bool entered = enterIndex >= 0;
  TaskOnClick(entered ? enterIndex : column);
  downIndex = -1;
  if (entered) enterIndex = -1;
}

}  // namespace Connect4
