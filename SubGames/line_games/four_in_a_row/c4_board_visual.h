#pragma once
// The pieces on the four-in-a-row board: each new piece drops into its cell with a bounce, and a
// won game dims the other pieces and rings the winning four.

#include <functional>
#include <memory>
#include <vector>

#include "SubGames/line_games/four_in_a_row/core/c4_types.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Connect4 {

class C4BoardVisual {
 public:
  using Picture = std::shared_ptr<engine::Sprite>;

  // Canvas units per world unit of the drop's start above the board.
  static constexpr float kWorldUnit = 100;

  Picture playerSymSprt, opponentSymSprt, winMarkSprt, winMarkGlowSprt;
  int rows = 6, columns = 7;
  engine::Ref<engine::RectTransform> boardVisualParent, winMarkParent;
  std::vector<C4Symble> c4BoardCells;
  std::vector<engine::Ref<engine::GameObject>> gamePiecess;
  std::vector<engine::Ref<engine::GameObject>> winMarks;
  // Plays the landing sound of a new piece.
  std::function<void()> playPieceHit;

  ~C4BoardVisual();
  void Init();
  void UpdateVisual(const std::vector<int>& field, int rows, int columns);
  void SyncVisual(std::function<void()> finish, const std::vector<C4Cell>& winningCells, bool markWining);
  void CleanUp();

  engine::Vector2 CellCentre(int row, int column) const;
  engine::Vector2 CellSize() const;

 private:
  C4Symble& Cell(int r, int c) { return c4BoardCells[static_cast<size_t>(r * columns + c)]; }
  engine::Ref<engine::GameObject>& Piece(int r, int c) { return gamePiecess[static_cast<size_t>(r * columns + c)]; }
  void AddWinMark(int row, int column);
  std::vector<engine::Tween> tweens_;
};

// The board's frame: a shadowed hole behind every cell, the board face with its holes in front of
// the pieces, and the border around it.
class C4Foreground {
 public:
  C4BoardVisual::Picture backgroundSprt, foregroundSprt, borderSprt;
  engine::Ref<engine::RectTransform> backgroundParent, foregroundParent, borderParent;
  int rows = 6, columns = 7;
  std::vector<engine::Ref<engine::GameObject>> foregroundCells, backgroundCells;

  void Init();
  void CleanUp();
};

}  // namespace Connect4
