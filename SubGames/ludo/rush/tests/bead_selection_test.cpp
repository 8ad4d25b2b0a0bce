/*
 * Checks the colour picker's static lookups without building a scene: which colour each seat takes
 * for a pressed button, and how far each game's board turns with it.
 */
#include <gtest/gtest.h>

#include "SubGames/ludo/ludo_bead_selection.h"

namespace {

using Ludo::LudoBeadSelection;
using Game = LudoBeadSelection::GameName;

TEST(ColourPicker, RotatesSeatColoursAndTurnsEachBoardByTheTable) {
  // Seat s takes colour (button - s) mod 4, so button 1 gives 1, 0, 3, 2 and seat 0 gets the
  // picked colour.
  struct Case { int button; std::vector<int> seats; float ludo, rush, snake; } cases[] = {
      {0, {0, 3, 2, 1}, 180, 0, 0}, {1, {1, 0, 3, 2}, -90, -90, 0}, {2, {2, 1, 0, 3}, 0, 180, 0}, {3, {3, 2, 1, 0}, 90, 90, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(LudoBeadSelection::SeatColours(c.button), c.seats) << c.button;
    EXPECT_EQ(LudoBeadSelection::BoardTurn(Game::Ludo, c.button), c.ludo);
    EXPECT_EQ(LudoBeadSelection::BoardTurn(Game::Rush, c.button), c.rush);
    EXPECT_EQ(LudoBeadSelection::BoardTurn(Game::Snake, c.button), c.snake);
  }
  // Out of range, or no game: nothing changes and nothing turns.
  EXPECT_TRUE(LudoBeadSelection::SeatColours(4).empty());
  EXPECT_EQ(LudoBeadSelection::BoardTurn(Game::Rush, -1), 0);
  EXPECT_EQ(LudoBeadSelection::BoardTurn(Game::None, 1), 0);
}

}  // namespace
