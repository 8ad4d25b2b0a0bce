// The property-trading game through the whole app, played like a person: from its lobby tile to
// its own lobby (board, players, bet), a coin match on the big board against two computer seats
// behind the stake picker and matchmaking (rolls, a purchase, hotels built, a trade) handed to
// auto-play and fast-forwarded to the end panel, play again through the picker, the exit question
// back to the game's lobby and back to the app's lobby; and a guest's three-seat match on the mini
// board, fast-forwarded, played again at once with the same board and seats.
#include <gtest/gtest.h>

#include <string>

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/core/ai.h"
#include "SubGames/property_trading/game_analytics.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/lobby_manager.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player_controller.h"
#include "SubGames/property_trading/player_list_unit.h"
#include "app/tests/game_app_fixture.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace {

engine::Vector2 Centre(const engine::Component& c) { return static_cast<const engine::RectTransform&>(c.transform()).screenCenter(); }

using namespace PropertyTrading;
using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

constexpr const char* kLobby = "PropertyCanvas/Screen/Lobby/";
constexpr const char* kGame = "PropertyCanvas/Screen/BoardCanvas/GamePanel/";
constexpr const char* kPanels = "PropertyCanvas/Screen/Panels/";
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kEnd = "GameEndCanvas/GameEndPanel/CoinBased";
constexpr const char* kDialog = "DialogCanvas/ConfirmationPanel/Content/Window";

std::string Lobby(const std::string& p) { return std::string(kLobby) + p; }
std::string Game(const std::string& p) { return std::string(kGame) + p; }
std::string Panels(const std::string& p) { return std::string(kPanels) + p; }

LobbyManager& TheLobby() { return *engine::SceneManager::FindObjectOfType<LobbyManager>(); }
GameController& Gc() { return *GameController::Instance; }
Match& M() { return *GameController::Instance->match; }
GameData& Data() { return GameData::GetInstance(); }

bool Shown(GameApp& app, const std::string& path) {
  auto* go = app.h().Find(path);
  return go && go->activeInHierarchy();
}

bool MatchOn() { return GameController::Instance && M().ActiveBoardType != BoardType::NULL_; }

// The local player's dice, tapped with the next roll fixed by the test dice.
void Roll(GameApp& app, int value) {
  ASSERT_TRUE(app.h().RunUntil([] { return M().NeedToRollDiceManually; }, 90, "the local player's roll"));
  Gc().CustomDice(value);
  ASSERT_TRUE(app.h().Tap(Game("Board/Controls/Dice")));
  app.h().RunFor(0.7f);
  Gc().CustomDice(0);
}

void AwaitActionPhase(GameApp& app) {
  ASSERT_TRUE(app.h().RunUntil([] { return M().LocalPlayerInActionMood; }, 20, "the action phase"));
  app.h().RunFor(0.3f);
}

void EndTurn(GameApp& app) { ASSERT_TRUE(app.h().Tap(Game("Board/Controls/EndTurnButton"))); }

// Lands the local player on a city `steps` ahead and buys it on its panel.
void RollAndBuy(GameApp& app, int steps) {
  Roll(app, steps);
  ASSERT_TRUE(app.h().RunUntil([&] { return Shown(app, Panels("CityPanel/Window/BuyButton")); }, 10, "the city panel"));
  app.h().RunFor(0.4f);
  ASSERT_TRUE(app.h().Tap(Panels("CityPanel/Window/BuyButton")));
}

// Lets the roll timer run out: auto-play takes the seat, and the match is fast-forwarded to its end.
void AutoPlayToTheEnd(GameApp& app) {
  ASSERT_TRUE(app.h().RunUntil([] { return M().NeedToRollDiceManually; }, 90, "the local player's roll"));
  app.h().RunFor(15.3f);
  ASSERT_TRUE(M().PlayerScripts[0].PlayingAsBot);
  ASSERT_TRUE(Shown(app, Game("LocalPlayerPanel/AutoPanel")));
  engine::Time::timeScale = 100;
  ASSERT_TRUE(app.h().RunUntil([] { return GameEndPanel::Instance && GameEndPanel::Instance->IsShown(); }, 120, "the end panel"));
  engine::Time::timeScale = 1;
  EXPECT_TRUE(M().IsOver());
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
}

TEST(PropertyTradingApp, ACoinMatchOnTheBigBoardFromTheLobbyTileToTheEndPanelAndBack) {
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(5000);
  ASSERT_TRUE(app.OpenFromLobby("property_trading", "property_trading_lobby_tile"));
  ASSERT_TRUE(Shown(app, Lobby("Home/BigBoard")));
  EXPECT_FALSE(Shown(app, "PropertyCanvas/Screen/BoardCanvas"));
  app.h().RunFor(0.6f);
  app.Shot("property_trading_lobby");

  // The board, then the players and the bet: 200 at first, stepping to 250K and no further.
  ASSERT_TRUE(app.h().Tap(Lobby("Home/BigBoard")));
  app.h().RunFor(0.6f);
  LobbyManager& lobby = TheLobby();
  ASSERT_TRUE(lobby.PlayerSelectionShown());
  EXPECT_EQ(lobby.m_SelectedBoardText->text(), "Big Board");
  EXPECT_EQ(lobby.m_BetText->text(), "200");
  EXPECT_FALSE(lobby.m_MinusButton->interactable());
  EXPECT_EQ(lobby._numberOfPlayer, 3);
  app.Shot("property_trading_players");
  std::vector<std::string> bets = {lobby.m_BetText->text()};
  for (int k = 0; k < 7; ++k) {
    app.h().Tap(Lobby("PlayerSelection/Window/PlusButton"));
    bets.push_back(lobby.m_BetText->text());
  }
  EXPECT_EQ(bets, (std::vector<std::string>{"200", "1K", "5K", "10K", "25K", "50K", "250K", "250K"}));
  EXPECT_FALSE(lobby.m_PlusButton->interactable());
  app.h().Tap(Lobby("PlayerSelection/Window/MinusButton"));
  EXPECT_EQ(lobby.m_BetText->text(), "50K");
  app.h().Tap(Lobby("PlayerSelection/Window/TwoPlayers"));
  EXPECT_EQ(lobby._numberOfPlayer, 2);
  app.h().Tap(Lobby("PlayerSelection/Window/ThreePlayers"));
  EXPECT_EQ(lobby._numberOfPlayer, 3);

  // The stake picker, then the matchmaking reveal, then the match.
  ASSERT_TRUE(app.h().Tap(Lobby("PlayerSelection/Window/StartButton")));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker"));
  app.h().RunFor(0.5f);
  app.Shot("property_trading_stake_picker");
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  const int fee = CoinSystemHandler::CurrrentBet->EntryFee;
  EXPECT_GT(fee, 0);
  EXPECT_EQ(MatchMakingSystem::PlayerCount, 3);
  ASSERT_TRUE(MatchMakingSystem::Instance->IsShown());
  app.h().RunFor(1);
  app.Shot("property_trading_matchmaking");
  ASSERT_TRUE(app.h().RunUntil([] { return MatchOn(); }, 20, "the match"));
  EXPECT_EQ(M().ActiveBoardType, BoardType::BIGBOARD);
  EXPECT_EQ(M().NumberOfPlayer(), 3);
  EXPECT_EQ(Gc().CurrentBet, 50000);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 5000 - fee);
  EXPECT_FALSE(lobby.LobbyShown());

  // Both cities of the first group, bought on their panels; hotels on them on the next turn.
  app.h().RunUntil([] { return M().NeedToRollDiceManually; }, 90, "the local player's roll");
  Data().ChangeOwner(1, -1);
  Data().ChangeOwner(2, -1);
  M().PlayerScripts[0].CurrentPositionIndex = 0;
  Data().playerController->Seat(0)->PawnTransform->SetLocalPosition(Data().PlacePositions[0]);
  RollAndBuy(app, 1);
  AwaitActionPhase(app);
  app.Shot("property_trading_bought");
  EndTurn(app);
  RollAndBuy(app, 1);
  AwaitActionPhase(app);
  ASSERT_EQ(Data().Place(2).OwnerIndex, 0);
  ASSERT_TRUE(Data().actionScript->_buildFlag);
  ASSERT_TRUE(app.h().Tap(Game("LocalPlayerPanel/ActionPanel/BuildButton")));
  for (int place : {1, 2}) app.h().Tap(Centre(*Data().PlaceScript(place)->m_LevelButtons[1]));
  app.h().RunFor(0.3f);
  app.Shot("property_trading_build");
  ASSERT_TRUE(app.h().Tap(Panels("Highlight/MiddlePanel/DoButton")));
  AwaitActionPhase(app);
  EXPECT_EQ(Data().Place(1).Level, 1);
  EXPECT_EQ(Data().Place(2).Level, 1);

  // A trade with a computer seat: what it holds that may be traded, for its worth and 100 more.
  ASSERT_TRUE(app.h().Tap(Game("LocalPlayerPanel/ActionPanel/TradeButton")));
  ActionScript& actions = *Data().actionScript;
  int partner = -1, asked = -1;
  for (int seat : {1, 2})
    for (const PlaceData& p : Data().PlaceDataCollections)
      if (partner < 0 && p.OwnerIndex == seat && PerformActionCondition(M(), ActionType::TRADE, 0, p.Index, seat)) {
        partner = seat;
        asked = p.Index;
      }
  if (partner < 0) partner = 1;
  app.h().Tap(Centre(*actions._playerListUnits[partner]));
  int offer = 100;
  if (asked >= 0) {
    app.h().Tap(Data().PlaceScript(asked)->m_RectTransform->screenCenter());
    offer += -AI::CostToMakeThePlaceState(M(), partner, asked);
  }
  offer = (offer + 9) / 10 * 10;
  for (int k = 0; k < offer / 10; ++k) app.h().Tap(Panels("Highlight/TradePanel/LeftPlus"));
  app.h().RunFor(0.3f);
  app.Shot("property_trading_trade");
  ASSERT_TRUE(app.h().Tap(Panels("Highlight/TradePanel/DoButton")));
  AnimationManager& a = *Gc().m_AnimationManager;
  ASSERT_TRUE(app.h().RunUntil([&] { return a.m_NoticeObj->activeSelf() && a.m_NoticeText->text() == "request accepted"; }, 4,
                               "the accepted trade"));
  AwaitActionPhase(app);
  if (asked >= 0) {
    EXPECT_EQ(Data().Place(asked).OwnerIndex, 0);
  }
  EndTurn(app);

  // Then the timer hands the seat to the computer rules, fast-forwarded to the end.
  AutoPlayToTheEnd(app);
  app.Shot("property_trading_coin_match_end_panel");
  const auto& result = M().Result();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->rankList.size(), 3u);

  // Play again: the same board and seats through the stake picker again, the bet back at 200.
  ASSERT_TRUE(app.h().Tap(std::string(kEnd) + "/Buttons/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker again"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(app.h().RunUntil([] { return MatchOn(); }, 20, "the match again"));
  EXPECT_EQ(M().ActiveBoardType, BoardType::BIGBOARD);
  EXPECT_EQ(M().NumberOfPlayer(), 3);
  EXPECT_EQ(Gc().CurrentBet, 200);

  // The exit question leads back to the game's lobby, its back button to the app's.
  app.h().RunFor(1);
  ASSERT_TRUE(app.h().Tap("PropertyCanvas/Screen/TopBar/MenuButton"));
  app.h().RunFor(1);
  ASSERT_TRUE(app.h().Tap("PropertyCanvas/Screen/MatchLeavingPanel/ExitButton"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Find(kDialog));
  EXPECT_EQ(ConfirmationPanel::instance->MessageText->text(), "Are you sure you want to exit?");
  ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/Yes"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_TRUE(Shown(app, Lobby("Home/BigBoard")));
  EXPECT_FALSE(MatchOn());
  ASSERT_TRUE(app.h().Tap(Lobby("Corners/BackButton")));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the app's lobby"));
}

TEST(PropertyTradingApp, AGuestsThreeSeatMatchOnTheMiniBoardStartsAtOnceAndPlaysAgainAtOnce) {
  GameApp app(false);
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{100, 200});
  ASSERT_TRUE(app.OpenFromLobby("property_trading"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(Lobby("Home/MiniBoard")));
  app.h().RunFor(0.6f);
  EXPECT_EQ(TheLobby().m_SelectedBoardText->text(), "Mini Board");
  ASSERT_TRUE(app.h().Tap(Lobby("PlayerSelection/Window/StartButton")));
  EXPECT_FALSE(app.h().Find(kPicker)) << "a guest plays for nothing";
  EXPECT_FALSE(MatchMakingSystem::Instance->IsShown());
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->WinAmount, 0);
  ASSERT_TRUE(app.h().RunUntil([] { return MatchOn(); }, 2, "the match"));
  EXPECT_EQ(M().ActiveBoardType, BoardType::SMALLBOARD);
  EXPECT_EQ(M().NumberOfPlayer(), 3);
  app.h().RunFor(1);
  app.Shot("property_trading_mini_board_match");

  AutoPlayToTheEnd(app);
  app.Shot("property_trading_mini_board_end_panel");
  ASSERT_TRUE(app.h().Tap(std::string(kEnd) + "/Buttons/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(app.h().RunUntil([] { return MatchOn(); }, 2, "the same match again, at once"));
  EXPECT_FALSE(app.h().Find(kPicker));
  EXPECT_EQ(M().ActiveBoardType, BoardType::SMALLBOARD);
  EXPECT_EQ(M().NumberOfPlayer(), 3);
  EXPECT_FALSE(M().PlayerScripts[0].PlayingAsBot) << "auto-play is off at every start";
  // The game's analytics told the service it was opened.
  EXPECT_TRUE(GameAnalytics::Ready());
}

}  // namespace
