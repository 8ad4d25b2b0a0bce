// A restart whose stake picker is closed, and the back key, played through the whole app.
#include <gtest/gtest.h>

#include <string>

#include "SubGames/ludo/tests/ludo_app_fixture.h"
#include "hub/coins/coin_database.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace LudoAppTest {
namespace {

constexpr const char* kDialog = "DialogCanvas/ConfirmationPanel/Content/Window";
constexpr const char* kSeats = "LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/";

std::string DialogMessage() {
  auto* dialog = ConfirmationPanel::instance;
  return dialog && dialog->MessageText ? dialog->MessageText->text() : "";
}

// Starts a staked two-seat match against the computer from the lobby.
bool StartStakedMatch(LudoApp& app, int seats) {
  if (!OpenLudoFromTheLobby(app)) return false;
  if (!app.h().Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic")) return false;
  if (!app.h().Tap(std::string(kSeats) + std::to_string(seats) + "Players")) return false;
  app.h().RunFor(0.6f);
  if (!app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0")) return false;
  return PassMatchmaking(app);
}

// The restart of the settings pop-up, as the player presses it during a match.
bool RestartFromSettings(LudoApp& app) {
  app.ui().ShowSetting();
  app.h().RunFor(0.4f);
  SettingsPopup::Instance->RestartButton->onClick.Invoke();
  if (!app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload")) return false;
  return app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the carousel after the restart");
}

// One match and one turn chain: the person's first turn waits for its roll, and nothing else
// moves meanwhile.
void ExpectOneWaitingMatch(LudoApp& app, size_t seats) {
  ASSERT_EQ(app.gm().players().size(), seats);
  EXPECT_EQ(LudoBoardManager::instance->pawns.size(), seats * 4) << "one set-up";
  app.h().RunFor(3);
  EXPECT_EQ(app.gm().currentPlayerIndex(), 0);
  EXPECT_TRUE(app.gm().match->CurrentSeat().turnActive) << "the person's roll is awaited";
  for (const auto& pawn : LudoBoardManager::instance->pawns)
    EXPECT_EQ(pawn->mStatus(), PawnStatus::DEATH) << "no second chain moves a pawn";
}

TEST(LudoRestart, AClosedPickerAfterARestartThenTheSameOrAnotherSeatCountStartsOneMatch) {
  LudoApp app;
  CoinSystemHandler::SetCurrentCoin(5000);
  ASSERT_TRUE(StartStakedMatch(app, 2));

  // Restart, close the carousel: back at the seat counts with the match set up behind them.
  ASSERT_TRUE(RestartFromSettings(app));
  ASSERT_TRUE(app.gm().IsSetUp());
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
  app.h().RunFor(0.6f);
  EXPECT_EQ(app.ui().currentMenuStatus, LudoUiManager::MenuStatus::PLAYER_SELECTION);
  // The same count goes on with that match.
  ASSERT_TRUE(app.h().Tap(std::string(kSeats) + "2Players"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(PassMatchmaking(app));
  ExpectOneWaitingMatch(app, 2);

  // Another count reloads the scene and sets that match up instead.
  ASSERT_TRUE(RestartFromSettings(app));
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(std::string(kSeats) + "3Players"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the carousel for three"));
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(PassMatchmaking(app));
  ExpectOneWaitingMatch(app, 3);
  app.Shot("restart_three_seats");
}

TEST(LudoBackKey, DuringPlayItAsksEachTimeAndFromTheSeatCountsItLeavesLudo) {
  LudoApp app;
  CoinSystemHandler::SetCurrentCoin(5000);
  ASSERT_TRUE(StartStakedMatch(app, 2));

  // The back key during a match asks whether to close the game; no keeps playing, and the next
  // press asks again.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    app.h().PressKey(engine::Key::Escape);
    app.h().RunFor(0.5f);
    ASSERT_TRUE(app.h().Find(kDialog)) << "asked";
    EXPECT_EQ(DialogMessage(), "Close Game ?");
    EXPECT_EQ(app.ui().currentMenuStatus, LudoUiManager::MenuStatus::GAMEPLAY);
    ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/No"));
    app.h().RunFor(0.5f);
    EXPECT_FALSE(app.h().Find(kDialog));
    EXPECT_TRUE(app.InState(StateChangeCommand::GAME_SCENE_LOADED)) << "still playing";
  }

  // The screen's back button asks its own question; after no, back asks again.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/TopBar/Back"));
    app.h().RunFor(0.5f);
    ASSERT_TRUE(app.h().Find(kDialog));
    EXPECT_EQ(DialogMessage(), "Are you sure you want to exit?");
    EXPECT_EQ(app.ui().currentMenuStatus, LudoUiManager::MenuStatus::EXIT_GAMEPLAY);
    ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/No"));
    app.h().RunFor(0.5f);
    EXPECT_FALSE(app.h().Find(kDialog));
  }

  // Yes reloads ludo at its mode menu; from the seat counts the back key leaves for the lobby.
  ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/TopBar/Back"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/Yes"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic"));
  EXPECT_EQ(app.ui().currentMenuStatus, LudoUiManager::MenuStatus::PLAYER_SELECTION);
  app.h().PressKey(engine::Key::Escape);
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  app.h().RunFor(1);
  EXPECT_FALSE(app.h().Find(kDialog)) << "no question is left open in the lobby";
  app.Shot("back_key_lobby");
}

}  // namespace
}  // namespace LudoAppTest
