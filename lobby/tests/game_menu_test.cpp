// The all-games grid's height, the tile scale rule's rounding band, and the nested scroll view
// that hands cross drags to the list around it.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/game_menu.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorLobbyV2 {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(CategoryMenu, ColumnLayoutIsTallEnoughForTwoTilesARow) {
  struct Case {
    int tiles;
    float height;
  };
  // Rows of 300, 10 apart, under a top padding of 40.
  const Case cases[] = {{18, 8 * 10 + 9 * 300 + 40}, {5, 2 * 10 + 3 * 300 + 40}, {1, 300 + 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiles);
    engine::testing::Harness h;
    auto& canvas = Ui::RootCanvas("Canvas", 0);
    auto& parent = Ui::Rect("Grid", canvas.transform(), {0.5f, 1}, {}, {700, 100});
    auto& menuRect = Ui::Rect("Menu", parent, {0.5f, 1}, {}, {720, 100});
    auto& content = Ui::Fill("Content", menuRect);
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {330, 300};
    grid.padding = {.top = 40};
    for (int i = 0; i < c.tiles; ++i) Ui::Rect("Tile", content, {0, 1}, {}, {330, 300});
    menuRect.gameObject().SetActive(false);
    auto& menu = menuRect.gameObject().AddComponent<CategoryMenu>();
    menu.Content = &content;
    menu.ParentRectTransform = &parent;
    menuRect.gameObject().SetActive(true);
    menu.GamesInColumn();
    EXPECT_EQ(grid.constraint, engine::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid.constraintCount, 2);
    EXPECT_FLOAT_EQ(menuRect.rect().height, c.height);
    EXPECT_FLOAT_EQ(menuRect.rect().width, 720) << "the width is kept";
    EXPECT_FLOAT_EQ(parent.rect().height, c.height);
    EXPECT_FLOAT_EQ(parent.rect().width, 720) << "the parent takes the menu's width";
  }
}

// A tile inside a 100 by 100 view whose top margin is `top` and other margins 10.
int ScaleFor(float top, float left = 10) {
  const Vector3 scroll[4] = {{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
  const float tileTop = 100 - top;
  const Vector3 tile[4] = {{left, 10, 0}, {left, tileTop, 0}, {90, tileTop, 0}, {90, 10, 0}};
  return ButtonEffect::ScaleSizeFor(scroll, tile);
}

TEST(ButtonEffect, MarginsAreRoundedHalvesToEvenBeforeTheBandIsRead) {
  struct Case {
    float top;
    int result;  // 1 grows, 0 shrinks, -1 keeps the size
  };
  const Case cases[] = {
      {10, 1},    {1.4f, -1},  // rounds to 1: not more than 1
      {1.6f, 1},  {1.5f, 1},   // 1.5 rounds to the even 2
      {2.5f, 1},  {0.5f, -1},  // 0.5 rounds to the even 0: not below 0
      {-0.5f, -1}, {-0.6f, 0}, {-3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleFor(c.top), c.result) << "top margin " << c.top;
  EXPECT_EQ(ScaleFor(10, -0.6f), 0) << "any side outside shrinks the tile";
}

// A sideways row inside an up-and-down list: a vertical drag on the row scrolls the list, a
// sideways drag scrolls the row.
TEST(NestedScrollRect, HandsDragsAcrossItsDirectionToTheListAroundIt) {
  engine::testing::Harness h;
  auto& canvas = Ui::RootCanvas("Canvas", 0);
  auto& listView = Ui::Fill("List", canvas.transform());
  auto& listContent = Ui::Rect("Content", listView, {0.5f, 1}, {}, {720, 3000});
  listContent.SetPivot({0.5f, 1});
  auto& list = listView.gameObject().AddComponent<engine::ScrollRect>();
  list.content = &listContent;
  list.horizontal = false;
  list.vertical = true;
  list.inertia = false;
  list.movementType = engine::ScrollRect::MovementType::Clamped;
  auto& rowView = Ui::Rect("Row", listContent, {0.5f, 1}, {0, -400}, {720, 300});
  Ui::Panel(rowView, engine::Color::white());
  auto& rowContent = Ui::Rect("Content", rowView, {0, 0.5f}, {}, {3000, 300});
  rowContent.SetPivot({0, 0.5f});
  auto& row = rowView.gameObject().AddComponent<NestedScrollRect>();
  row.content = &rowContent;
  row.horizontal = true;
  row.vertical = false;
  row.inertia = false;
  row.movementType = engine::ScrollRect::MovementType::Clamped;
  h.RunFrames(2);

  Vector2 centre;
  ASSERT_TRUE(h.ScreenPointOf("Canvas/List/Content/Row", centre));
  const Vector2 listStart = listContent.anchoredPosition(), rowStart = rowContent.anchoredPosition();
  h.Drag(centre, centre - Vector2(0, 300), 0.3f);  // up: the list shows what lies below
  h.RunFrames(2);
  EXPECT_GT(std::fabs(listContent.anchoredPosition().y - listStart.y), 100) << "the list scrolled";
  EXPECT_FLOAT_EQ(rowContent.anchoredPosition().x, rowStart.x) << "the row did not";
  EXPECT_FALSE(row.routeToParent) << "the hand-over ends with the drag";

  ASSERT_TRUE(h.ScreenPointOf("Canvas/List/Content/Row", centre));
  const Vector2 listAfter = listContent.anchoredPosition();
  h.Drag(centre, centre - Vector2(300, 0), 0.3f);
  h.RunFrames(2);
  EXPECT_LT(rowContent.anchoredPosition().x, rowStart.x - 100) << "the row scrolled";
  EXPECT_FLOAT_EQ(listContent.anchoredPosition().y, listAfter.y) << "the list did not";
}

}  // namespace
}  // namespace QuorLobbyV2
