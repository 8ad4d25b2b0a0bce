/*
 * Tests the board data and the snakes scene without the rest of the app. SnakesScreen boots a
 * harness holding just this scene, walks the menu by taps and forces each roll through the
 * development field, so a move has one exact outcome. Tests that need a late position write it
 * into the match state before rolling. The mode, the seat count and the restart flag are static,
 * so the fixture sets the flag each time and the other two when it imitates a restart.
 */
#include <gtest/gtest.h>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/snakes_and_ladders/snake_board_data.h"
#include "SubGames/snakes_and_ladders/snake_ludo.h"
#include "SubGames/snakes_and_ladders/snake_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "identity/player_profile.h"

namespace {

using namespace SnakesAndLadders;

// The builder is registered under the scene's path before the load asks for that path. Nothing
// from the lobby or the hub is started.
engine::testing::Harness::Options SceneOnly() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kSnakesAndLaddersScenePath, BuildSnakesAndLaddersScene);
    engine::SceneManager::LoadSceneAsync(kSnakesAndLaddersScenePath);
  };
  return o;
}

// The snakes scene on its own, at its menu.
class SnakesScreen {
 public:
  // `restartOf` >= 0: the scene comes back from a restart of a match of that mode.
  explicit SnakesScreen(int restartOf = -1, int seats = 2) : h_(SceneOnly()) {
    // A guest: no stake is asked before a match against the computer.
    engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
    // Written on both paths, so that a flag left by an earlier test cannot turn a fresh scene into
    // a restarted one. The default of -1 means a fresh start, since 0 is a valid mode.
    SnakeLudoGameManager::isGameRestart = restartOf >= 0;
    if (restartOf >= 0) {
      SnakeLudoGameManager::snakeGameType = restartOf;
      SnakeLudoGameManager::playerCount = seats;
    }
    // The manager exists before it has finished starting up, so 0.3 s more pass before a test
    // looks at it.
    h_.RunUntil([] { return SnakeLudoGameManager::instance != nullptr; }, 3, "snakes scene");
    h_.RunFor(0.3f);
  }
  engine::testing::Harness& h() { return h_; }
  SnakeLudoGameManager& gm() { return *SnakeLudoGameManager::instance; }
  // The seat as the rules see it. gm().PlayerList[s] is its counterpart on the screen, with the
  // name, the pawn and the dice.
  SnakeSeat& seat(int s) { return gm().match->PlayerList[s]; }
  bool Tap(const std::string& path) { return h_.Tap("SnakesCanvas/Screen/" + path); }
  // A failed ASSERT leaves this helper but not the test that called it, so the checks after it
  // still run.
  void Start(const char* mode, int seats) {
    ASSERT_TRUE(Tap(std::string("GameMenu/Modes/") + mode));
    ASSERT_TRUE(Tap("GameMenu/Seats/" + std::to_string(seats) + "Players"));
    h_.RunFor(0.2f);
  }
  // The person rolls `value` by tapping the dice, and the move plays out.
  void Roll(int value, float wait = 3) {
    // The number must be in the field before the tap, because the tap starts the throw. The wait
    // then has to cover the throw and the pawn's whole walk.
    gm().customInput->SetText(std::to_string(value));
    ASSERT_TRUE(Tap("GamePlay/Seat0/Dice"));
    h_.RunFor(wait);
  }
  // Comparable with CellAt, as the pawn layer and the cells share centre and scale.
  engine::Vector2 PawnAt(int s) { return gm().PlayerList[s]->pawn->anchoredPosition(); }
  engine::Vector2 CellAt(int c) { return gm().BoardToCanvas(CellCentre(c)); }

 private:
  engine::testing::Harness h_;
};

TEST(SnakeBoardData, TheAuthoredBoardIsSoundAndABrokenOneIsRefusedWithItsReason) {
  auto board = LoadSnakeBoard();
  ASSERT_TRUE(board);
  int ladders = 0, snakes = 0;
  for (const auto& c : board->cells) {
    // A comparison counts as 1 or 0, so the two sums are the numbers of ladders and snakes.
    ladders += c.pointType == PointType::Ladder;
    snakes += c.pointType == PointType::Snake;
  }
  EXPECT_EQ(ladders, 8);
  EXPECT_EQ(snakes, 8);
  // Each case pairs a board that must be refused with a fragment its reason must contain. In the
  // fourth, cell 30 is the top of one ladder and the head of a snake; the last is valid JSON, but
  // an array and not an object.
  struct Case { const char* json; const char* says; } cases[] = {
      {R"({"cells": [{"cell": 90, "pointType": "Ladder", "nextPoint": 100, "waypoints": [[1, 1]]}]})", "ladder on cell 90"},
      {R"({"cells": [{"cell": 100, "pointType": "Snake", "nextPoint": 20, "waypoints": [[1, 1]]}]})", "cell 100"},
      {R"({"cells": [{"cell": 1, "pointType": "Snake", "nextPoint": 1, "waypoints": [[1, 1]]}]})", "snake on cell 1"},
      {R"({"cells": [{"cell": 5, "pointType": "Ladder", "nextPoint": 30, "waypoints": [[1, 1]]},
                     {"cell": 30, "pointType": "Snake", "nextPoint": 2, "waypoints": [[1, 1]]}]})", "cell 30 is both"},
      {R"({"cells": [{"cell": 5, "pointType": "Bridge", "nextPoint": 30}]})", "unknown type"},
      {R"([1, 2])", "not a board"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseSnakeBoard(c.json, &why)) << c.json;
    // npos means the fragment is absent, so a board refused for some other reason fails here.
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

TEST(SnakesScreen, EnteringOnAOneRollsAgainAndALadderCarriesThePawnUp) {
  SnakesScreen s;
  // Pass and play needs neither a colour nor a stake, so the match is running as soon as the count
  // is tapped.
  s.Start("PvP", 2);
  ASSERT_TRUE(s.gm().started());
  s.Roll(1);
  EXPECT_EQ(s.seat(0).currentPoint, 1);
  EXPECT_EQ(s.gm().match->CurrentSeat(), 0) << "a 1 gives another roll";
  // From 1 a roll of 3 lands on 4, whose ladder leads to 25. The longer wait covers the climb.
  s.Roll(3, 4);  // onto the ladder on 4
  EXPECT_EQ(s.seat(0).currentPoint, 25);
  EXPECT_NEAR((s.PawnAt(0) - s.CellAt(25)).magnitude(), 0, 1);
  // Two players sit on seats 0 and 3, so the turn skips 1 and 2.
  EXPECT_EQ(s.gm().match->CurrentSeat(), 3);
}

TEST(SnakesScreen, ASnakeRideEndsOnItsTailAndAnOvershootStaysPut) {
  SnakesScreen s;
  s.Start("PvP", 2);
  s.seat(0).currentPoint = 24;
  // Marks the pawn as already entered, so the next roll moves it without a 1 first.
  s.seat(0).moveActive = true;
  s.Roll(3, 8);  // onto the snake on 27
  // 24 + 3 = 27, and the snake there leads down to 7.
  EXPECT_EQ(s.seat(0).currentPoint, 7);
  EXPECT_NEAR((s.PawnAt(0) - s.CellAt(7)).magnitude(), 0, 1);
  s.gm().PlayerTurn();  // seat 3's turn passes untaken
  s.seat(0).currentPoint = 97;
  s.Roll(4);
  // 97 + 4 = 101 lies past the last cell, so the roll is lost and the pawn stays.
  EXPECT_EQ(s.seat(0).currentPoint, 97);
}

TEST(SnakesScreen, FinishingRanksTheSeatAndTheLastRacerEndsTheMatch) {
  SnakesScreen s;
  s.Start("PvP", 2);
  // A roll of 3 then lands exactly on 100. With two players this leaves a single racer, which ends
  // the match at once.
  s.seat(0).currentPoint = 97;
  s.seat(0).moveActive = true;
  s.Roll(3, 4);
  EXPECT_EQ(s.gm().RankTexts[0]->text(), "1st");
  EXPECT_TRUE(s.gm().RankTexts[0]->gameObject().activeSelf());
  ASSERT_TRUE(s.gm().gameOver()) << "one seat left racing";
  EXPECT_EQ(s.gm()._rankList(), (std::vector<int>{0, 1})) << "seat 3 reported as 1";
  EXPECT_TRUE(s.gm().GameOverMenu->activeSelf());
  // These are the starting colours: seat 0 is Red and seat 3 is Blue, whose name carries its
  // trailing space.
  EXPECT_EQ(s.gm().m_ScoreBoardTexts[0]->text(), "Red");
  EXPECT_EQ(s.gm().m_ScoreBoardTexts[1]->text(), "Blue ");
}

TEST(SnakesScreen, AGuestPicksGreenAgainstRedAndTheMatchStartsWithoutAStake) {
  SnakesScreen s;
  s.Start("Computer", 2);
  // Against the computer the count alone does not start play; the match waits for a colour.
  EXPECT_FALSE(s.gm().started());
  ASSERT_TRUE(Ludo::LudoBeadSelection::instance->IsShown());
  ASSERT_TRUE(s.Tap("BeadSelection/Colour3"));
  s.h().RunFor(0.5f);
  EXPECT_TRUE(s.gm().started());
  EXPECT_EQ(s.gm().PlayerList[0]->PlayerName, "Green");
  // Going round the table, the colour index drops by one per seat, wrapping at four. Green is 3,
  // so seat 3 gets 3 - 3 = 0, which is Red.
  EXPECT_EQ(s.gm().PlayerList[3]->PlayerName, "Red");
  EXPECT_TRUE(s.gm().GamePlay->activeSelf());
  EXPECT_FALSE(s.gm().GameMenu->activeSelf());
  // The bot on seat 3 rolls by itself once the person has played.
  // The person's throw takes 1.3 seconds; the bot's bar at most 1.875 more, its throw 0.8.
  s.Roll(5, 4.2f);
  // The three times add up to 3.975 s, which fits inside the 4.2 s waited. A 5 does not bring the
  // pawn in, but the number is recorded all the same.
  EXPECT_EQ(s.seat(0).DiceNumber, 5);
  EXPECT_GT(s.seat(3).DiceNumber, 0) << "seat 3 rolled within its bar";
}

TEST(SnakesScreen, OnlinePlayStartsOnceWithTheAuthoredBots) {
  SnakesScreen s;
  s.Start("Online", 3);
  ASSERT_TRUE(s.gm().started());
  // Three players take seats 0, 1 and 2, so the bots are on 1 and 2.
  EXPECT_TRUE(s.seat(1).AI);
  EXPECT_TRUE(s.seat(2).AI);
  EXPECT_FALSE(s.seat(0).AI);
  // A second start does not restart the first turn.
  s.Roll(4);
  // Taken after a roll, so a second start that reset the turn order would show as a changed index.
  const int turn = s.gm().match->currentPlayerIndex;
  s.gm().GamePlayActive();
  EXPECT_EQ(s.gm().match->currentPlayerIndex, turn);
}

TEST(SnakesScreen, ARestartedMatchReplaysItsChoicesAndStartsOnce) {
  {
    // Pass and play: the mode and count come back and play starts; the picker stays shut.
    SnakesScreen s(static_cast<int>(GameType::PvP), 3);
    s.h().RunFor(0.5f);
    EXPECT_TRUE(s.gm().started());
    // The flag is used up by the start; left set, it would make the next opening of the scene look
    // like a restart too.
    EXPECT_FALSE(SnakeLudoGameManager::isGameRestart);
    EXPECT_EQ(s.gm().ActivePlayerList(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(Ludo::LudoBeadSelection::instance->IsShown());
    EXPECT_EQ(s.gm().PlayerList[0]->PlayerName, "Red");
  }
  {
    // Against the computer the picker replays its first colour: the player is Red again.
    SnakesScreen s(static_cast<int>(GameType::Computer), 2);
    s.h().RunFor(0.5f);
    EXPECT_TRUE(s.gm().started());
    EXPECT_FALSE(Ludo::LudoBeadSelection::instance->IsShown());
    EXPECT_EQ(s.gm().PlayerList[0]->PlayerName, "Red");
    // The replayed choice runs through the same seat rotation as a tap, which gives Blue to seat
    // 3.
    EXPECT_EQ(s.gm().PlayerList[3]->PlayerName, "Blue ");
  }
}

}  // namespace
