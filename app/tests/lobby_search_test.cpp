// The lobby's search on the app's own catalogue, as a player types and clicks.
#include <gtest/gtest.h>

#include "app/tests/game_app_fixture.h"
#include "lobby/search_menu.h"

namespace {

using game_app_test::GameApp;
using game_app_test::StateChangeCommand;

// Every result grows in as the player types; a click anywhere on one, not only at its centre,
// opens its game (a result kept the size it had while growing in as its rest size, shrank to a dot
// under the press and lost the click).
TEST(LobbySearch, AClickOnAnyResultOpensItsGame) {
  for (int pick = 0; pick < 3; ++pick) {
    SCOPED_TRACE(pick);
    GameApp app;
    auto* lobby = QuorLobbyV2::LobbyController::Instance;
    ASSERT_TRUE(app.AwaitReal([&] { return lobby->lobbyBuilt(); }, 30, "the lobby"));
    app.h().RunFor(1);
    ASSERT_TRUE(app.h().Tap("LobbyCanvas/Screen/LobbyMenu/Header/Search"));
    app.h().RunFor(0.3f);
    for (char c : std::string("tile")) app.h().TypeText(std::string(1, c));
    app.h().RunFor(0.3f);
    const auto& results = lobby->m_SearchMenu->GetGameButtonList();
    ASSERT_TRUE(results[2]->gameObject().activeSelf());
    ASSERT_FALSE(results[3]->gameObject().activeSelf()) << "three games match";
    if (pick == 2) app.Shot("lobby_search_tile");
    const std::string id = results[pick]->Id();
    const engine::Rect r = engine::AsRect(&results[pick]->transform())->screenRect();
    app.h().Tap({r.xMin() + r.width * 0.3f, r.yMin() + r.height * 0.3f});
    ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "the game"));
    EXPECT_EQ(app.hub().CurrentGame->Id(), id);
  }
}

}  // namespace
