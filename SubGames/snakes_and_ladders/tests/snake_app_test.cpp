/*
 * Plays snakes and ladders inside the full app, from the lobby tile through taps on named objects.
 * One test stakes coins against the computer and follows the balance from the fee to the end
 * panel; the other refuses the offer made when the coins fall short and checks that the menu still
 * works. Both clear the static restart flag first and set a known balance, since later coin checks
 * are computed from it.
 */
#include <gtest/gtest.h>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/snakes_and_ladders/snake_ludo.h"
#include "app/tests/game_app_fixture.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"

namespace {

using namespace SnakesAndLadders;
using game_app_test::GameApp;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

// Ends in a slash, so object names are appended directly. The other three paths have none, and
// their users add it.
constexpr const char* kSnakes = "SnakesCanvas/Screen/";
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
constexpr const char* kOffer = "MatchmakingCanvas/MatchMaking/WatchAdsPanel/Window";

// Rolls for the person whenever the dice takes a tap, until the match ends.
bool PlayByTaps(GameApp& app, float seconds) {
  // Counts simulated time in steps of 0.2 s. The manager is looked up afresh in each pass because
  // its scene may be unloaded between two steps, in which case the helper gives up with false.
  for (float t = 0; t < seconds; t += 0.2f) {
    auto* gm = SnakeLudoGameManager::instance;
    if (!gm) return false;
    if (gm->gameOver()) return true;
    // Only seat 0 is tapped, and only while its dice accepts input; the other seats roll by
    // themselves.
    if (gm->PlayerList[0]->PlayerProfileButton->interactable()) app.h().Tap(std::string(kSnakes) + "GamePlay/Seat0/Dice");
    app.h().RunFor(0.2f);
  }
  // One more look, for a match that ended during the last step.
  return SnakeLudoGameManager::instance && SnakeLudoGameManager::instance->gameOver();
}

TEST(SnakesAndLaddersInTheApp, ALoggedInPlayerStakesCoinsAgainstTheComputerFromTheLobbyTileToTheEndPanelAndBack) {
  // The flag is static and outlives the scene of an earlier test. Left at true, it could make the
  // picker replay an old colour instead of waiting for a tap.
  SnakeLudoGameManager::isGameRestart = false;
  GameApp app(true);
  auto& h = app.h();
  CoinSystemHandler::SetCurrentCoin(3000);
  ASSERT_TRUE(app.OpenFromLobby("snakes_and_ladders", "snakes_and_ladders_lobby"));
  app.Shot("snakes_and_ladders_menu");
  ASSERT_TRUE(h.Tap(std::string(kSnakes) + "GameMenu/Modes/Computer"));
  ASSERT_TRUE(h.Tap(std::string(kSnakes) + "GameMenu/Seats/3Players"));
  h.RunFor(0.5f);
  ASSERT_TRUE(Ludo::LudoBeadSelection::instance->IsShown());
  app.Shot("snakes_and_ladders_colour_picker");
  ASSERT_TRUE(h.Tap(std::string(kSnakes) + "BeadSelection/Colour1"));  // Blue
  ASSERT_TRUE(h.RunUntil([&] { return h.Find(kPicker) != nullptr; }, 5, "the stake picker"));
  EXPECT_TRUE(SnakeLudoGameManager::instance->GameMenu->activeSelf()) << "nothing starts before a stake";
  // The picker counts as found as soon as its object exists, so some more time passes before the
  // tap.
  h.RunFor(0.6f);
  ASSERT_TRUE(h.Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  // Needs both conditions: the board is active and the matchmaking screen has gone from in front
  // of it.
  ASSERT_TRUE(h.RunUntil([&] { return SnakeLudoGameManager::instance->GamePlay->activeSelf() && !MatchMakingSystem::Instance->IsShown(); },
                         20, "the matchmaking reveal"));
  // Read after the stake was tapped, which is what sets the current bet. The check for a fee above
  // zero keeps the balance check below from passing when nothing was charged.
  const int fee = CoinSystemHandler::CurrrentBet->EntryFee;
  const int prize = CoinSystemHandler::CurrrentBet->WinAmount;
  ASSERT_GT(fee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 3000 - fee);
  auto& gm = *SnakeLudoGameManager::instance;
  EXPECT_EQ(gm.PlayerList[0]->PlayerName, "Blue ");
  // These 15 seconds just bring pawns onto the board for the picture. Whether the match is over by
  // then makes no difference to the test.
  ASSERT_TRUE(PlayByTaps(app, 15) || true);
  app.Shot("snakes_and_ladders_board");
  ASSERT_TRUE(PlayByTaps(app, 1500)) << "the match ended";
  // A match ends while one seat is still racing, and that may be seat 0, so the end of the match
  // does not tell whether the player arrived.
  const bool finished = gm.match->PlayerList[0].currentPoint == 100;
  ASSERT_TRUE(h.RunUntil([&] { return GameEndPanel::Instance->IsShown() && h.Find(std::string(kPanel) + "/Buttons/MainMenu"); }, 10,
                         "the end panel"));
  app.DismissAdvert();
  h.RunFor(2.5f);
  // A notice lying over the controls could take the tap on the main menu button, so the test waits
  // for the screen to clear.
  h.RunUntil([&] { return h.ControlsUnderNotices().empty(); }, 8, "the coin toast to go");
  // With a fee of 100 and a prize of 180, for example, the balance would be 3080 for a player who
  // arrived and 2900 for one who did not.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 3000 - fee + (finished ? prize : 0)) << "the prize when the player reached 100";
  app.Shot("snakes_and_ladders_end_panel");
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Buttons/MainMenu"));
  EXPECT_TRUE(h.RunUntil([&] { return app.InLobby(); }, 15, "the lobby"));
}

// Turned back at the not-enough-coins offer, the player stays on the menu and may choose again.
TEST(SnakesAndLaddersInTheApp, DecliningTheNotEnoughCoinsOfferLeavesTheMenuReadyForAnotherChoice) {
  SnakeLudoGameManager::isGameRestart = false;
  GameApp app(true);
  auto& h = app.h();
  // Too little for the first stake, so choosing it leads to the offer and not to the matchmaking
  // reveal.
  CoinSystemHandler::SetCurrentCoin(10);
  ASSERT_TRUE(app.OpenFromLobby("snakes_and_ladders"));
  // The second pass repeats the choice in the same scene, which shows that declining left nothing
  // behind that blocks a new attempt.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "the first choice" : "the choice after declining");
    // The seat count's page is where the menu waits after a decline.
    if (attempt == 0) {
      ASSERT_TRUE(h.Tap(std::string(kSnakes) + "GameMenu/Modes/Computer"));
    }
    ASSERT_TRUE(h.Tap(std::string(kSnakes) + "GameMenu/Seats/2Players"));
    h.RunFor(0.5f);
    ASSERT_TRUE(h.Tap(std::string(kSnakes) + "BeadSelection/Colour1"));
    ASSERT_TRUE(h.RunUntil([&] { return h.Find(kPicker) != nullptr; }, 5, "the stake picker"));
    h.RunFor(0.6f);
    ASSERT_TRUE(h.Tap(std::string(kPicker) + "/Row/Container/Panel0"));
    ASSERT_TRUE(h.RunUntil([] { return MatchMakingSystem::Instance->IsOfferOpen(); }, 5, "the offer"));
    ASSERT_TRUE(h.Tap(std::string(kOffer) + "/No"));
    h.RunFor(0.5f);
    // After the refusal the match has not begun, the board is still hidden and no coin has been
    // taken.
    EXPECT_FALSE(SnakeLudoGameManager::instance->started());
    EXPECT_FALSE(SnakeLudoGameManager::instance->GamePlay->activeSelf());
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 10);
  }
}

}  // namespace
