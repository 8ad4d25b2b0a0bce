// The pen fight through the whole app: from its lobby tile to the home screen, matches against
// the bot (a guest's at once, a logged-in player's behind the stake and the matchmaking reveal)
// and between two people, rounds over scene reloads with the hub's restart, the match's end with
// the end panel, and back to the lobby; and the match's analytics events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "SubGames/pen_fight/tests/pen_fight_fixture.h"
#include "app/tests/game_app_fixture.h"
#include "engine/core/utc_text.h"
#include "engine/platform/data_folder.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"

namespace {

using namespace PenFight;
using engine::Vector2;
using engine::Vector3;
using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

// Scene paths for Tap and Find. Those ending in a slash are prefixes that need a child's name; the
// others name an object themselves and take a slash before a child.
constexpr const char* kHome = "PenFightHomeCanvas/Screen/Home/";
constexpr const char* kCorner = "PenFightCornerCanvas/Screen/";
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kOffer = "MatchmakingCanvas/MatchMaking/WatchAdsPanel/Window";
constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
constexpr const char* kPopup = "PopupCanvas/SettingsPopup/Window/Items/";
constexpr const char* kDialog = "DialogCanvas/ConfirmationPanel/Content/Window";

std::string Home(const char* child) { return std::string(kHome) + child; }
std::string Corner(const char* child) { return std::string(kCorner) + child; }

GameManager* Table() { return GameManager::instance; }
// Valid for 0 and 1 once the pens are spawned; on the home screen the table has none.
Pen& PenOf(int i) { return *Table()->AllPens[static_cast<size_t>(i)]; }

// Goes through the live main camera and drops the depth, giving the pixel at which a pointer has
// to be injected to touch that point of the table.
Vector2 ScreenOf(Vector3 world) {
  const Vector3 s = CameraManager::MainCamera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// A round of this scene load is under way and the banner has passed.
bool RoundUnderWay(GameApp& app, int load) {
  return app.h().RunUntil(
      [&] {
        // The instances are tested first because this is also polled while a scene is being
        // replaced. The load number tells the new round from the one before it, whose two pens and
        // hidden banner would meet the other conditions.
        return Table() && Table()->AllPens.size() == 2 && UIManager::instance && UIManager::Round == load &&
               !UIManager::instance->RoundNotifierBG->gameObject().activeSelf();
      },
      15, "the round under way");
}

// True for either person in a match between two, as only isAi tells the sides apart. The lock,
// strike and game-over tests keep a test from flicking while the table would not take it.
bool PersonOnTurn() {
  auto* t = Table();
  auto* input = InputManager::instance;
  return t && input && !input->isInputLocked && !t->isPenStriked && !t->isGameOver && t->CurrentPen() &&
         !t->CurrentPen()->isAi;
}

// A person's flick: a finger down on the middle of the pen on turn, pulled back away from
// `target` by `pull` table units, and let go.
void FingerFlick(GameApp& app, Vector3 target, float pull, const std::string& shotMidDrag = "") {
  Pen& mine = *Table()->CurrentPen();
  const Vector3 c = mine.transform().position();
  // Flattened to height 0 so that the drag is measured in the table's plane. The target must lie
  // to some side of the pen, or there is no direction to normalize.
  const Vector3 centre(c.x, 0, c.z);
  Vector3 u = target - centre;
  u.y = 0;
  u = u.normalized();
  // The press gets a frame of its own, so the game sees the finger on the pen before it sees it
  // move.
  engine::Input::InjectPointer(ScreenOf(centre), true);
  app.h().RunFrames(1);
  for (int i = 1; i <= 12; ++i) {
    // The finger moves away from the target in 12 equal steps on top of a fixed 0.3: a pull of 0.9
    // goes from 0.375 in the first step to 1.2 in the last.
    engine::Input::InjectPointerMove(ScreenOf(centre - u * (0.3f + pull * i / 12.0f)));
    app.h().RunFrames(1);
  }
  if (!shotMidDrag.empty()) app.Shot(shotMidDrag);
  // Let go exactly where the last move ended, so the release does not change the aim.
  engine::Input::InjectPointer(ScreenOf(centre - u * (0.3f + pull)), false);
  app.h().RunFrames(1);
}

// Ends the round with the given pens out: a gentle flick by the person, then the pens to lose
// are put past the table's far edge at their height, where they drop once the motion slows.
bool EndRound(GameApp& app, std::initializer_list<int> out) {
  // Failures come back as false, so callers wrap the call in ASSERT_TRUE and stop at their own
  // line.
  if (!app.h().RunUntil(PersonOnTurn, 30, "the person's turn")) return false;
  // Aimed 3 units to the side of the other pen and pulled weakly, so that the flick itself is
  // unlikely to decide the round. With two pens, 1 minus the current id is the opponent.
  FingerFlick(app, PenOf(1 - Table()->currentPenID).transform().position() + Vector3(3, 0, 0), 0.9f);
  // The pens may be moved only once the flick's motion has begun, because the round is judged when
  // that motion slows.
  if (!app.h().RunUntil([] { return Table()->arePensOnForce; }, 2, "the flick's motion")) return false;
  // Half the table's depth and one unit more: a depth of 11 gives 6.5. Pen 0 goes out at -6.5 and
  // pen 1 at 6.5, so two pens put out together do not land on each other.
  const float edge = TableData::Authored().tableSize.z / 2 + 1;
  for (int i : out) {
    Pen& p = PenOf(i);
    p.m_rigidBody->Teleport({p.transform().position().x, p.Height(), i == 0 ? -edge : edge}, p.transform().rotation());
    // Speed left from the flick would otherwise carry the pen away from where it was put.
    p.m_rigidBody->SetVelocity({});
  }
  // A drawn round sets isGameOver too, so this wait also serves when both pens are put out.
  return app.h().RunUntil([] { return Table()->isGameOver; }, 20, "the round's end");
}

// The bot opens a round after the person won the last; its flick is waived, so the round's end
// is the test's own.
void WaiveBotsTurn() {
  ASSERT_EQ(Table()->currentPenID, 1) << "the side that lost the last round opens";
  // Cancelled before the turn passes on, or the bot's pending flick would still come during the
  // person's turn.
  Table()->CancelInvoke("MakeTurn");
  Table()->ChangeTurn();
}

// A guest's match against the bot from the home screen, its first round won by the person, the
// second under way with the person on turn.
void WinTheFirstRound(GameApp& app) {
  // A failed assertion in here leaves only this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well. On return the score is 1 to 0 and pen 0 is on turn in
  // round 2.
  ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
  ASSERT_TRUE(app.h().Tap(Home("VsComputer")));
  ASSERT_TRUE(RoundUnderWay(app, 1));
  ASSERT_TRUE(EndRound(app, {1}));
  ASSERT_TRUE(RoundUnderWay(app, 2));
  WaiveBotsTurn();
}

// Returns the whole events rather than their names, in the order written, so tests can compare ids
// and parameters as well. Tests that compare the full list need a log that holds just their own
// run.
std::vector<nlohmann::json> PenFightEvents() {
  std::vector<nlohmann::json> out;
  const auto path = engine::DataFolder::PathOf("analytics.jsonl");
  if (!path) return out;
  std::ifstream in(*path);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    // The object test has to come first, since value() throws on anything else, a discarded broken
    // line included.
    if (j.is_object() && j.value("event", "").rfind("penfight_", 0) == 0) out.push_back(j);
  }
  return out;
}

// The event must carry a params object, because indexing a const value does not create a missing
// key. A parameter that is absent reads as empty text; one that is present must be a string, which
// is why round numbers are compared as text.
std::string Param(const nlohmann::json& e, const char* key) {
  const auto& p = e["params"];
  return p.contains(key) ? p[key].get<std::string>() : "";
}

// ---- Matches through the app

TEST(PenFightMatch, AGuestsMatchWonThreeNilSendsItsEventsInOrderWithOneIdAndLevelsUp) {
  // Round, scores and the match's pens are statics that outlive a test, so they are reset before
  // the app is built.
  pen_fight_test::FreshStatics();
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
  const auto installed = engine::ParseUtc(engine::Preferences::GetString(AnalyticsManager::INSTALL_TIME_KEY));
  EXPECT_TRUE(installed) << "the install time is written in the app's one UTC form";
  EXPECT_EQ(UIManager::Round, 1) << "the home screen's load and the first round share the number 1";
  ASSERT_TRUE(app.h().Tap(Home("VsComputer")));
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, 0);
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(RoundUnderWay(app, round));
    // The person won the round before, so the bot opens this one and its turn has to be waived.
    if (round > 1) WaiveBotsTurn();
    ASSERT_TRUE(EndRound(app, {1}));
    EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{round, 0}));
    // The third win ends the match, so there is no further load to wait for.
    if (round < 3) {
      ASSERT_TRUE(app.h().RunUntil([&] { return UIManager::Round == round + 1; }, 10, "the next load"));
    }
  }
  ASSERT_TRUE(app.h().RunUntil([] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  EXPECT_TRUE(UIManager::instance->player1win);
  EXPECT_TRUE(GameManager::MatchPenTemplates.empty());
  // The bar stays stored as full after the level-up and is emptied by the next scene's start. The
  // first raise goes to the player's pen, leaving the bot's at 0.
  EXPECT_EQ(engine::Preferences::GetInt("progress"), 100);
  EXPECT_EQ(engine::Preferences::GetInt("level"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("player1penlevel"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("botpenlevel"), 0);

  app.h().RunFor(1);
  const auto events = PenFightEvents();
  // In the deciding round the match's end is sent before the round's end, so the match end sits at
  // index 6 and the last round end at 7.
  const std::vector<std::string> expected = {"penfight_match_start", "penfight_round_start", "penfight_round_end",
                                             "penfight_round_start", "penfight_round_end",   "penfight_round_start",
                                             "penfight_match_end",   "penfight_round_end"};
  ASSERT_EQ(events.size(), expected.size());
  const std::string id = Param(events[0], "id");
  EXPECT_FALSE(id.empty());
  // Raised by each round start and only compared at a round end, so an end that came before its
  // own start would fail.
  int round = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string name = events[i]["event"];
    EXPECT_EQ(name, expected[i]);
    EXPECT_EQ(Param(events[i], "id"), id) << name;
    // The match end is left out of the match type check; its id and winner are still checked.
    if (name != "penfight_match_end") {
      EXPECT_EQ(Param(events[i], "match_type"), "pvc") << name;
    }
    if (name == "penfight_round_start") {
      EXPECT_EQ(Param(events[i], "round_number"), std::to_string(++round));
    }
    if (name == "penfight_round_end") {
      EXPECT_EQ(Param(events[i], "round_number"), std::to_string(round));
      EXPECT_EQ(Param(events[i], "match_winner"), "player_1");
    }
  }
  EXPECT_EQ(Param(events[6], "match_winner"), "player_1");
}

TEST(PenFightMatch, ADrawnRoundIsReplayedCountsForNobodyAndTheOtherSideOpensTheReplay) {
  pen_fight_test::FreshStatics();
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
  ASSERT_TRUE(app.h().Tap(Home("VsComputer")));
  ASSERT_TRUE(RoundUnderWay(app, 1));
  // Both pens go out, at opposite edges, which leaves no winner.
  ASSERT_TRUE(EndRound(app, {0, 1}));
  EXPECT_TRUE(Table()->isGameDrawn());
  EXPECT_TRUE(UIManager::wasRoundDraw);
  // The flag now marks player 1, which goes with pen 1 opening the replay just as it would after a
  // round player 1 had won.
  EXPECT_TRUE(UIManager::isPlayer1Winner) << "flipped from a new match's false";
  ASSERT_TRUE(RoundUnderWay(app, 2)) << "the replay counts as a load";
  EXPECT_EQ(Table()->currentPenID, 1) << "the side that did not open the drawn round opens the replay";
  EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{0, 0}));
  EXPECT_FALSE(UIManager::wasRoundDraw);
  // Gives events still on their way time to reach the log, so that a wrongly sent round event
  // would show up in the list.
  app.h().RunFor(2.5f);
  std::vector<std::string> names;
  for (const auto& e : PenFightEvents()) names.push_back(e["event"]);
  EXPECT_EQ(names, (std::vector<std::string>{"penfight_match_start", "penfight_round_start"}))
      << "no round end for the draw, no round start for its replay";
}

TEST(PenFightMatch, ARestartMidMatchSendsTheRestartEventAndStartsOverFromRoundOne) {
  pen_fight_test::FreshStatics();
  GameApp app(false);
  ASSERT_NO_FATAL_FAILURE(WinTheFirstRound(app));
  ASSERT_TRUE(app.h().Tap(Corner("SettingsButton")));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Find(std::string(kPopup) + "Restart")) << "restart and main menu during a match";
  ASSERT_TRUE(app.h().Tap(std::string(kPopup) + "Restart"));
  // The load count starts over with the match, so the wait is for round 1 although two rounds were
  // loaded before.
  ASSERT_TRUE(RoundUnderWay(app, 1)) << "a guest starts again at once";
  EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{0, 0}));
  EXPECT_EQ(Table()->currentPenID, 0) << "a restarted match is opened by player 1";
  EXPECT_EQ(Table()->AllPens[0]->Score, 0);
  app.h().RunFor(2.5f);
  std::vector<std::string> names;
  std::vector<std::string> ids;
  for (const auto& e : PenFightEvents()) {
    names.push_back(e["event"]);
    ids.push_back(Param(e, "id"));
  }
  // The first four events belong to the match being left: round 1 played to its end and round 2
  // only begun. Round 2 gets no end event; the restart follows its start directly, and then the
  // new match opens.
  EXPECT_EQ(names, (std::vector<std::string>{"penfight_match_start", "penfight_round_start", "penfight_round_end",
                                             "penfight_round_start", "penfight_match_restart", "penfight_match_start",
                                             "penfight_round_start"}));
  // The comparison of names above does not stop the test when it fails, so the size is asserted
  // before ids[4] is read.
  ASSERT_EQ(ids.size(), 7u);
  EXPECT_EQ(ids[4], ids[0]) << "the restart names the match it leaves";
}

// A logged-in player's restart asks for the stake again; closing the carousel or declining the
// coin offer leads back to the home screen rather than to an empty table.
TEST(PenFightMatch, ALoggedInRestartWithoutANewStakeFallsBackToTheHomeScreen) {
  for (const bool decline : {false, true}) {
    SCOPED_TRACE(decline ? "declining the coin offer" : "closing the carousel");
    // Each pass resets the statics and builds an app of its own, so the second does not inherit
    // the first one's coins or match.
    pen_fight_test::FreshStatics();
    GameApp app(true);
    CoinSystemHandler::SetCurrentCoin(5000);
    ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
    ASSERT_TRUE(app.h().Tap(Home("VsComputer")));
    ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker"));
    app.h().RunFor(0.5f);
    ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
    // The fee is read once the stake is chosen, as that tap is what sets the current bet.
    const int fee = CoinSystemHandler::CurrrentBet->EntryFee;
    // The stake is paid and the round begins behind the matchmaking reveal, so the coins are
    // checked after it has gone.
    ASSERT_TRUE(app.h().RunUntil([] { return !MatchMakingSystem::Instance->IsShown(); }, 20, "the reveal"));
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 5000 - fee);
    ASSERT_TRUE(RoundUnderWay(app, 1));
    ASSERT_TRUE(app.h().Tap(Corner("SettingsButton")));
    app.h().RunFor(0.5f);
    ASSERT_TRUE(app.h().Tap(std::string(kPopup) + "Restart"));
    ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 10, "the stake picker again"));
    app.h().RunFor(0.5f);
    if (decline) {
      // Ten coins do not cover the first stake, so tapping it opens the coin offer instead of
      // starting a match.
      CoinSystemHandler::SetCurrentCoin(10);
      ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
      app.h().RunFor(0.5f);
      ASSERT_TRUE(MatchMakingSystem::Instance->IsOfferOpen());
      ASSERT_TRUE(app.h().Tap(std::string(kOffer) + "/No"));
    } else {
      ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
    }
    app.h().RunFor(1);
    EXPECT_TRUE(UIManager::instance->isInHomeScreen);
    EXPECT_TRUE(app.h().Find(Home("VsComputer"))) << "the home screen with its play buttons";
    // No pens were spawned for the abandoned restart, and the play-again flag has to be down as
    // well, since the player is back at choosing a match.
    EXPECT_TRUE(Table()->AllPens.empty());
    EXPECT_FALSE(UIManager::isPlayingAgain);
  }
}

TEST(PenFightMatch, TwoPeoplesMatchEndsWithRanksByWhoWonPaysNothingAndReportsPlayerOne) {
  pen_fight_test::FreshStatics();
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(1000);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
  ASSERT_TRUE(app.h().Tap(Home("TwoPlayers")));
  EXPECT_FALSE(app.h().Find(kPicker)) << "two people play for nothing";
  ASSERT_TRUE(RoundUnderWay(app, 1));
  EXPECT_EQ(PenOf(1).playerType, PlayerType::Player2);
  EXPECT_FALSE(PenOf(1).isAi);
  // Two people play with pens of the same level, whatever levels the progression has stored for
  // the player and the bot.
  EXPECT_EQ(PenOf(0).PenLevel, PenOf(1).PenLevel);
  // Player 2 wins every round; after each, player 1 (who lost) opens the next.
  for (int round = 1; round <= 3; ++round) {
    if (round > 1) {
      ASSERT_TRUE(RoundUnderWay(app, round));
    }
    // Nobody's turn needs waiving here: pen 0 opens the first round, loses it, and so opens the
    // next, and both sides are people.
    EXPECT_EQ(Table()->currentPenID, 0);
    ASSERT_TRUE(EndRound(app, {0}));
  }
  ASSERT_TRUE(app.h().RunUntil([] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  EXPECT_FALSE(UIManager::instance->player1win);
  // Still the full 1000: no stake was taken at the start and no prize was paid at the end.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000);
  app.h().RunFor(1);
  const auto events = PenFightEvents();
  ASSERT_FALSE(events.empty());
  for (const auto& e : events) {
    if (e["event"] == "penfight_round_end" || e["event"] == "penfight_match_end") {
      EXPECT_EQ(Param(e, "match_winner"), "player_1");
    }
    // Not every event has to carry a match type, but one that does must say pvp.
    if (e["params"].contains("match_type")) {
      EXPECT_EQ(Param(e, "match_type"), "pvp");
    }
  }
}

TEST(PenFightMatch, LeavingThroughTheMenuAsksFirstAndResetsTheMatch) {
  pen_fight_test::FreshStatics();
  GameApp app(false);
  // A round already won gives the match scores, pens and a load count above 1, so the resets
  // checked below have something to clear.
  ASSERT_NO_FATAL_FAILURE(WinTheFirstRound(app));
  ASSERT_TRUE(app.h().Tap(Corner("MenuButton")));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Find(kDialog));
  app.Shot("pen_fight_exit_question");
  ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/Yes"));
  // Leaving a match reloads the game's scene and lands on its home screen, not in the lobby.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  EXPECT_TRUE(UIManager::instance->isInHomeScreen);
  // Round 1 rather than 0, because the home screen's own load is counted; it returns to 0 only
  // when the game is left for the lobby.
  EXPECT_EQ(UIManager::Round, 1);
  EXPECT_EQ(UIManager::highScore, 0);
  EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{0, 0}));
  EXPECT_TRUE(GameManager::MatchPenTemplates.empty()) << "a new match brings its own pens";
  // From the home screen the same button leads to the lobby with no question, as there is no match
  // to lose.
  ASSERT_TRUE(app.h().Tap(Corner("MenuButton")));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
  EXPECT_EQ(UIManager::Round, 0);
  EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f) << "the app's own fixed step is back";
}

// ---- As a person plays it

// A guest against the bot, by drags on the pen at the bot's pen, to the end panel and back to
// the lobby; screens of the home screen, the aim, the bot's aim, the banner and the end.
TEST(PenFightApp, AGuestPlaysTheBotByDragsOnThePenToTheEndPanelAndBackToTheLobby) {
  pen_fight_test::FreshStatics();
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight", "pen_fight_lobby_tile"));
  app.h().RunFor(1);
  app.Shot("pen_fight_home");
  ASSERT_TRUE(app.h().Tap(Home("VsComputer")));
  app.h().RunFor(0.4f);
  app.Shot("pen_fight_round_banner");
  ASSERT_TRUE(RoundUnderWay(app, 1));
  app.h().RunFor(1.2f);
  app.Shot("pen_fight_teaching_hand");
  bool aimShot = false, botShot = false;
  int flicks = 0;
  // The cap on flicks ends the test if the pens never settle the match; the assertion after the
  // loop then reports the count.
  while (!GameEndPanel::Instance->IsShown() && flicks < 60) {
    // Three things end the wait: a person's turn, the end panel, or the bot's arrow on show. The
    // last is there so that the bot's aim can be pictured before it flicks.
    ASSERT_TRUE(app.h().RunUntil([] { return PersonOnTurn() || GameEndPanel::Instance->IsShown() ||
                                              (BotDecisionMaker::instance && InputManager::instance->arrowHandler->shown() &&
                                               Table()->CurrentPen() && Table()->CurrentPen()->isAi); },
                                 90, "a turn"));
    if (GameEndPanel::Instance->IsShown()) break;
    if (!PersonOnTurn()) {
      if (!botShot) {
        app.h().RunFor(0.3f);
        app.Shot("pen_fight_bot_aim");
        botShot = true;
      }
      // The bot plays its own flick here, unlike in the tests above, and that flick may end the
      // match, so the end panel also ends the wait.
      ASSERT_TRUE(app.h().RunUntil([] { return PersonOnTurn() || GameEndPanel::Instance->IsShown(); }, 90, "the person's turn"));
      continue;
    }
    // Pulled much harder than in EndRound and straight at the other pen, since here the physics
    // has to decide the rounds: the finger ends 2.9 units from the pen's middle. The aim is
    // pictured on the first flick only.
    FingerFlick(app, PenOf(1 - Table()->currentPenID).transform().position(), 2.6f, aimShot ? "" : "pen_fight_aim");
    aimShot = true;
    ++flicks;
    EXPECT_FALSE(InputManager::instance->isTutorialOn) << "the first flick ends the teaching";
    // Lets the strike register, so the loop does not take the same turn for a new one.
    app.h().RunFor(0.3f);
  }
  ASSERT_TRUE(GameEndPanel::Instance->IsShown()) << "the match ends within 60 of the person's flicks, not " << flicks;
  app.h().RunFor(1);
  app.Shot("pen_fight_end_panel");
  app.h().RunFor(3);
  // An advert may come up after the match or not; if it is there it is dismissed before the
  // panel's button is tapped.
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.h().RunFor(3);
  app.Shot("pen_fight_game_over");
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
  EXPECT_EQ(UIManager::Round, 0);
}

}  // namespace
