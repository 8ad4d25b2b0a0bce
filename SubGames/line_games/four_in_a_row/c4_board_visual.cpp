/*
 * Draws the board from a flat, row-by-row list of cells and animates the pieces that appear.
 * C4BoardVisual works in two steps: UpdateVisual copies the field into c4BoardCells, then
 * SyncVisual compares each cell with its entry in gamePiecess and creates, re-skins or destroys
 * pieces. Init must run before either, since it sizes both lists. C4Foreground lays the static
 * frame on the same kind of grid, through the shared AreaCellCentre.
 */
#include "SubGames/line_games/four_in_a_row/c4_board_visual.h"

#include <algorithm>

#include "SubGames/line_games/four_in_a_row/core/c4_board.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Connect4 {

using engine::Color;
using engine::Vector2;

namespace {

engine::UIImage& Image(engine::RectTransform& parent, const char* name, Vector2 at, Vector2 size,
                       std::shared_ptr<engine::Sprite> sprite, Color tint = Color::white()) {
  auto& img = Ui::Panel(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), tint);
  img.SetSprite(std::move(sprite));
  img.raycastTarget = false;
  return img;
}

// Row 0 is the top row, and positions are offsets from the area's centre with y upwards. On a 700
// by 600 area with 6 rows and 7 columns, row 0, column 0 lies at (-300, 250) and row 5, column 6
// at (300, -250).
Vector2 AreaCellCentre(const engine::RectTransform& area, int rows, int columns, int row, int column) {
  const Vector2 size = area.rect().size();
  return {size.x / columns * (column + 0.5f) - size.x / 2, size.y / 2 - size.y / rows * (row + 0.5f)};
}

}  // namespace

C4BoardVisual::~C4BoardVisual() {
  // The glow spins loop without end and a landing sound may still be pending, so both are stopped
  // with the view.
  for (auto& t : tweens_) t.Kill();
}

// Only forgets the old pieces; those on screen must be destroyed first, as CleanUp does.
void C4BoardVisual::Init() {
  c4BoardCells.assign(static_cast<size_t>(rows * columns), C4Symble::EMPTY);
  gamePiecess.assign(static_cast<size_t>(rows * columns), nullptr);
}

Vector2 C4BoardVisual::CellCentre(int row, int column) const {
  return boardVisualParent ? AreaCellCentre(*boardVisualParent, rows, columns, row, column) : Vector2{};
}

Vector2 C4BoardVisual::CellSize() const {
  if (!boardVisualParent) return {};
  const Vector2 size = boardVisualParent->rect().size();
  return {size.x / columns, size.y / rows};
}

void C4BoardVisual::UpdateVisual(const std::vector<int>& field, int r, int c) {
  // A mismatch keeps the previous cells. It also catches a call made before Init, while
  // c4BoardCells is still empty.
  if (r != rows || c != columns || field.size() != c4BoardCells.size()) {
    engine::Log::Error("UpdateVisual: Rows, Columns miss matched, Fix it real quick!");
    return;
  }
  for (size_t i = 0; i < field.size(); ++i)
    c4BoardCells[i] = field[i] == 0 ? C4Symble::PLAYER : field[i] == 1 ? C4Symble::OPPONENT : C4Symble::EMPTY;
}

void C4BoardVisual::SyncVisual(std::function<void()> finish, const std::vector<C4Cell>& winningCells, bool markWining) {
  if (!boardVisualParent) return;
  const Vector2 cell = CellSize();
  const float top = boardVisualParent->rect().size().y / 2;
  const Vector2 pieceSize = cell * 0.86f;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const C4Symble s = Cell(r, c);
      auto& piece = Piece(r, c);
      bool madeNow = false;
      if (s != C4Symble::EMPTY && !piece) {
        if (playPieceHit) tweens_.push_back(engine::Tween::DelayedCall(0.1f, playPieceHit));
        const Vector2 at = CellCentre(r, c);
        // The piece starts with its lower edge 20 units above the board: for a 600 high board with
        // cells of 100, its centre is at 300 + 20 + 43 = 363.
        auto& img = Image(*boardVisualParent, "Piece", {at.x, top + 0.2f * kWorldUnit + pieceSize.y / 2}, pieceSize,
                          s == C4Symble::OPPONENT ? opponentSymSprt : playerSymSprt);
        auto& rt = Ui::AsRect(img.gameObject());
        auto drop = engine::tween::AnchorMoveY(rt, at.y, 0.4f).SetEase(engine::Ease::OutBounce).SetTarget(rt);
        // `finish` hangs on a new piece's landing, so a call that creates no piece never runs it;
        // this is how the turn loop stops after a win.
        if (finish) drop.OnComplete(finish);
        piece = &img.gameObject();
        madeNow = true;
      } else if (s != C4Symble::EMPTY) {
        if (auto* img = piece->GetComponent<engine::UIImage>())
          img->SetSprite(s == C4Symble::OPPONENT ? opponentSymSprt : playerSymSprt);
      }
      if (markWining && piece) {
        const bool winning = std::find(winningCells.begin(), winningCells.end(), C4Cell{r, c}) != winningCells.end();
        if (!winning) {
          if (auto* img = piece->GetComponent<engine::UIImage>()) {
            // White falls to about 0.71 on a piece made in this pass and to 0.83 on an older one.
            // The division works on the present colour, so marking twice would darken a piece
            // again.
            const float k = madeNow ? 1.4f : 1.2f;
            const Color was = img->color();
            img->SetColor(Color(was.r / k, was.g / k, was.b / k, was.a));
          }
        } else if (winMarks.size() < 4) {
          AddWinMark(r, c);
        }
      }
      if (s == C4Symble::EMPTY && piece) {
        engine::Destroy(piece.get());
        piece = nullptr;
      }
    }
}

void C4BoardVisual::AddWinMark(int row, int column) {
  if (!winMarkParent) return;
  const Vector2 cell = CellSize();
  const Vector2 at = AreaCellCentre(*winMarkParent, rows, columns, row, column);
  auto& mark = Image(*winMarkParent, "WinMark", at, cell * 1.2f, winMarkSprt);
  auto& glow = Image(Ui::AsRect(mark.gameObject()), "Glow", {0, 0}, cell, winMarkGlowSprt, Color(1, 1, 1, 0.8f));
  auto& glowRt = Ui::AsRect(glow.gameObject());
  tweens_.push_back(engine::tween::LocalRotateZ(glowRt, -100, 1, engine::RotateMode::Beyond360)
                        .SetEase(engine::Ease::Linear)
                        .SetRelative()
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetTarget(glowRt));
  winMarks.push_back(&mark.gameObject());
}

void C4BoardVisual::CleanUp() {
  for (auto& piece : gamePiecess)
    if (piece) engine::Destroy(piece.get());
  for (auto& mark : winMarks)
    if (mark) engine::Destroy(mark.get());
  winMarks.clear();
  Init();
}

void C4Foreground::Init() {
  if (!foregroundParent || !backgroundParent) return;
  backgroundParent->gameObject().SetActive(true);
  const Vector2 size = foregroundParent->rect().size();
  const Vector2 cell = {size.x / columns, size.y / rows};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // The holes behind use the foreground's measurements too, so both parents need the same
      // centre and scale to line up.
      const Vector2 at = AreaCellCentre(*foregroundParent, rows, columns, r, c);
      foregroundCells.push_back(&Image(*foregroundParent, "Cell", at, cell, foregroundSprt).gameObject());
      backgroundCells.push_back(&Image(*backgroundParent, "Hole", at, cell, backgroundSprt, Color::Hex("#ffffff")).gameObject());
    }
  if (borderParent)
    Image(*borderParent, "Border", {0, 0}, borderParent->rect().size(), borderSprt);
}

void C4Foreground::CleanUp() {
  for (auto& cell : foregroundCells)
    if (cell) engine::Destroy(cell.get());
  foregroundCells.clear();
}

}  // namespace Connect4
