/*
 * Shows one tile and passes its taps on. SetTile gives it its identity, picture and size,
 * TileActivation marks it open or blocked, and OnTap hands it to the active board, or to the level
 * editor when no board is active. The image and text references may be unset, so they are tested
 * before use.
 */
#include "SubGames/puzzles/tile_matching/tile.h"

#include "SubGames/puzzles/tile_matching/board_controller.h"
#include "SubGames/puzzles/tile_matching/level_editor.h"
#include "engine/ui/ui_node.h"

namespace Stackora {

namespace {
const engine::Color kBlocked = engine::Color::Hex("#7D8497");
}

void Tile::InitializeTile() { _rectTransform = engine::AsRect(&transform()); }

void Tile::SetTile(int id, int type, float size) {
  Id = id;
  TypeId = type;
  auto* board = BoardController::Instance;
  const auto& icons = board ? board->TileIcons : LevelEditor::Icons();
  if (m_TileIcon) {
    const bool shown = type > 0 && !icons.empty();
    m_TileIcon->gameObject().SetActive(shown);
    // Types count from 1 and wrap round the icons: with 20 icons, type 21 shows the first again.
    if (shown) m_TileIcon->SetSprite(icons[(type - 1) % icons.size()]);
  }
  IsIcon = size < 0;
  // A negative size marks a palette entry and counts in units of 90: -0.8 gives a side of 72.
  const float side = size < 0 ? -size * 90 : size;
  if (_rectTransform) _rectTransform->SetSizeDelta({side, side});
  if (m_NumberText) m_NumberText->gameObject().SetActive(IsIcon);
}

void Tile::OnTap() {
  auto* board = BoardController::Instance;
  if (!board || !board->gameObject().activeInHierarchy()) {
    if (auto* editor = LevelEditor::Instance) editor->TappedOnATile(*this);
    return;
  }
  board->TileTapped(*this);
}

void Tile::TileActivation(bool active) {
  active_ = active;
  const engine::Color tint = active ? engine::Color::white() : kBlocked;
  if (m_BackgroundImage) {
    // A blocked tile must not take taps, and the scene's tile template leaves only this image open
    // to them.
    m_BackgroundImage->raycastTarget = active;
    m_BackgroundImage->SetColor(tint);
  }
  if (m_TileIcon) m_TileIcon->SetColor(tint);
}

void Tile::SetCnt(int n) {
  _cnt = n;
  if (!m_NumberText) return;
  m_NumberText->SetText(std::to_string(n));
  m_NumberText->gameObject().SetActive(n != 0);
}

void Tile::SetSprite(std::shared_ptr<engine::Sprite> icon) {
  if (m_TileIcon) m_TileIcon->SetSprite(std::move(icon));
}

}  // namespace Stackora
