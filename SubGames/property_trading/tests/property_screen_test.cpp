// The game screen through the hub: the board laid out on both boards, and the panels, notices
// and money displays a match shows, at the window's two sizes.
#include <gtest/gtest.h>

#include "SubGames/property_trading/tests/property_app_fixture.h"

namespace {

using namespace property_app_test;

TEST(PropertyTradingScreen, TheBoardIsLaidOutOnEitherBoard) {
  for (BoardType board : {BoardType::BIGBOARD, BoardType::SMALLBOARD}) {
    PropertyApp app;
    app.Start(board, 3);
    app.Shot(board == BoardType::BIGBOARD ? "property_trading_board" : "property_trading_mini_board");
  }
}

}  // namespace
