// Dots and boxes through the whole app: from the lobby tile to the end panel and back, as a
// guest and with a coin stake, on every grid, and by two people on one device.
#include <gtest/gtest.h>

#include "SubGames/dots_and_boxes/tests/bl_app_fixture.h"
#include "hub/coins/coin_database.h"

namespace {

using namespace bl_app_test;

TEST(DotsAndBoxesInTheApp, AGuestPlaysTheComputerOnEveryGridFromTheLobbyAndBack) {
  DotsApp app(false);
  const int coins = CoinSystemHandler::CurrentCoin();
  for (const int code : {54, 65, 76}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(app.OpenFromTheLobby());
    if (code == 54) app.Shot("home");
    ASSERT_TRUE(app.h().Tap(std::string(kHome) + "/VsComputer"));
    app.h().RunFor(0.3f);
    if (code == 54) {
      app.Shot("grid_selector");
      int grids = 0;
      auto* window = app.h().Find(std::string(kSelector) + "/Window");
      ASSERT_NE(window, nullptr);
      for (int i = 0; i < window->transform().childCount(); ++i)
        grids += window->transform().GetChild(i)->gameObject().name().rfind("Grid", 0) == 0;
      EXPECT_EQ(grids, 3) << "one button per grid code";
    }
    ASSERT_TRUE(app.h().Tap(std::string(kSelector) + "/Window/Grid" + std::to_string(code)));
    app.h().RunFor(0.3f);
    ASSERT_EQ(app.match().grid.Row(), RowsOf(code));
    ASSERT_EQ(app.match().grid.Column(), ColumnsOf(code));
    EXPECT_FALSE(app.h().Find(kHome));
    EXPECT_TRUE(BLAIManager::instance->isActive);
    app.h().RunFor(2);
    app.PlayByTaps(8);  // part way, for a picture of the game in play
    app.Shot("board_" + std::to_string(code));
    ASSERT_TRUE(app.PlayByTaps(600));
    ASSERT_TRUE(app.AwaitEndPanel());
    app.WaitForAdvertToClose();
    app.h().RunFor(1);
    app.Shot("end_panel_" + std::to_string(code));
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), coins) << "a guest plays for nothing";
    ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
    ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
    if (code == 76) {
      app.h().RunFor(1.5f);
      app.Shot("back_in_lobby");
    }
  }
}

}  // namespace
