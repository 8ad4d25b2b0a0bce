/*
 * Runs the rush scene without the rest of the app and checks both the ring data that places the
 * board's points and matches played by taps. Boot registers and loads the one scene, RushScreen
 * waits for its manager, and the tests then choose a mode and seats, force dice values and let
 * harness time run. The match holds the state of the rules while the manager's points and beads
 * hold what is on screen, so several tests compare the two.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/ludo/rush/rush_chat.h"
#include "SubGames/ludo/rush/rush_ludo.h"
#include "SubGames/ludo/rush/rush_ring_data.h"
#include "SubGames/ludo/rush/rush_scene.h"
#include "engine/core/engine.h"
#include "engine/net/network_state.h"
#include "engine/testing/damaged_asset.h"
#include "engine/testing/harness.h"

namespace {

using namespace Ludo;

engine::testing::Harness::Options SceneOnly() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kRushLudoScenePath, BuildRushLudoScene);
    engine::SceneManager::LoadSceneAsync(kRushLudoScenePath);
  };
  return o;
}

// The rush scene on its own, at its menu.
class RushScreen {
 public:
  // The manager's instance marks the scene as built; the short run after it lets the menu settle
  // before the first tap.
  RushScreen() : h_(SceneOnly()) {
    h_.RunUntil([] { return RushLudoGameManager::instance != nullptr; }, 3, "rush scene");
    h_.RunFor(0.2f);
  }
  // The network override is global, so it is cleared here even for tests that never set it, and
  // cannot reach the next one.
  ~RushScreen() { engine::NetworkState::SetOverride(std::nullopt); }
  engine::testing::Harness& h() { return h_; }
  RushLudoGameManager& gm() { return *RushLudoGameManager::instance; }
  bool Tap(const std::string& path) { return h_.Tap("RushCanvas/Screen/" + path); }
  // Returns void because the ASSERT macros need it. PvP goes straight into play, Computer stops at
  // the colour picker until a colour is tapped, and Online waits for the seats to join.
  void Start(const char* mode, int seats) {
    ASSERT_TRUE(Tap(std::string("MainMenu/Modes/") + mode));
    ASSERT_TRUE(Tap("MainMenu/Seats/" + std::to_string(seats) + "Players"));
    h_.RunFor(0.2f);
  }
  // The dice take their value from this field, so a test must set it before tapping the dice.
  void Force(int value) { gm().customInput->SetText(std::to_string(value)); }
  // Beads move about the board, so the tap goes to where the bead is now, not to a fixed path.
  void TapBead(int seat, int bead) { h_.Tap(static_cast<engine::RectTransform&>(gm().players[seat]->beadList[bead]->transform()).screenCenter()); }

 private:
  engine::testing::Harness h_;
};

TEST(RushRingData, TheAuthoredRingIsSoundAndTheBuiltInOneIsTheSame) {
  engine::LogCapture logged;
  const RushRingData ring = LoadRushRing();
  EXPECT_FALSE(logged.Contains(engine::LogLevel::Error, "Rush ring"));
  // The starts come out as 4, 13, 22 and 31 on the 36-point ring.
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(ring.ring.startPoint[seat], 4 + 9 * seat) << "a quarter apart";
  int safe = 0;
  for (bool s : ring.ring.isSave) safe += s;
  EXPECT_EQ(safe, 12) << "each start and two more per quarter";
  const RushRingData built = BuiltInRushRing();
  EXPECT_EQ(built.ring.startPoint, ring.ring.startPoint);
  EXPECT_EQ(built.ring.isSave, ring.ring.isSave);
  EXPECT_EQ(built.ring.layerNo, ring.ring.layerNo);
  for (int p = 0; p < kRushPoints; ++p) {
    // Compared exactly, with no tolerance: a change to the ring file must be copied into the
    // built-in ring digit for digit.
    EXPECT_EQ(built.positions[p].x, ring.positions[p].x) << p;
    EXPECT_EQ(built.positions[p].y, ring.positions[p].y) << p;
  }
}

// Damaged rings, each refused with its reason.
const struct DamagedRing {
  const char* text;
  // A piece of the error text that must appear, not the whole message.
  const char* why;
} kDamagedRings[] = {
    {"not json", "not a JSON object"},
    {R"({"startPoint": [4, 13, 22, 31], "points": []})", "36 points"},
    {R"({"startPoint": [4, 13, 22], "points": []})", "four start points"},
    {R"({"startPoint": [4, 13, 22, 99], "points": [)" "{\"x\": 0, \"y\": 0}" R"(]})", "36 points"},
    {R"({"startPoint": null, "points": null})", "four start points"},
};

// Makes a ring of 36 points that differs from a valid one only at index at. The other points are
// all safe, so a start point is refused only when it is the one changed.
std::string RingWith(const std::string& changedPoint, int at) {
  std::string points;
  for (int p = 0; p < kRushPoints; ++p) {
    if (p) points += ",";
    points += p == at ? changedPoint : std::string(R"({"x": 0, "y": 0, "isSave": true, "layerNo": 1})");
  }
  return R"({"startPoint": [4, 13, 22, 31], "points": [)" + points + "]}";
}

TEST(RushRingData, ADamagedRingIsRefusedWithItsReason) {
  std::vector<std::pair<std::string, std::string>> cases;
  for (const DamagedRing& d : kDamagedRings) cases.push_back({d.text, d.why});
  // 1e20 is a valid JSON number, so this reaches the range check and not the check for a missing
  // place.
  cases.push_back({RingWith(R"({"x": 1e20, "y": 0})", 3), "point 3 lies off the board"});
  cases.push_back({RingWith(R"({"x": 0, "y": "up"})", 7), "point 7 has no place"});
  cases.push_back({RingWith(R"({"x": 0, "y": 0, "layerNo": -4})", 5), "point 5 has no drawing order"});
  // Point 13 is seat 1's start, 4 + 9, and a start has to be safe.
  cases.push_back({RingWith(R"({"x": 0, "y": 0, "isSave": false})", 13), "start point of seat 1 is not a safe point"});
  std::string farStart = RingWith(R"({"x": 0, "y": 0})", 0);
  // 4294967327 is 2^32 + 31, which would wrap to the valid start 31 if it were cut to 32 bits
  // before the range check. The start list comes first in the text, so find hits the right place.
  farStart.replace(farStart.find("31]"), 3, "4294967327]");  // 31 past the top of a 32-bit number
  cases.push_back({farStart, "seat 3 starts off the ring"});
  for (const auto& [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(ParseRushRing(text, &error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  // Leaving out layerNo is accepted, while the negative one above is refused.
  EXPECT_TRUE(ParseRushRing(RingWith(R"({"x": 0, "y": 0, "isSave": true})", 0)));
}

// A ring file missing or refused: the built-in ring, and a match that starts and plays.
TEST(RushScreen, AMissingOrRefusedRingGivesTheBuiltInRingAndTheMatchStarts) {
  // No value stands for a missing file; the other two are refused, one for its number of points
  // and one for a point off the board.
  const std::optional<std::string> files[] = {std::nullopt, std::string(kDamagedRings[1].text), RingWith(R"({"x": 1e20, "y": 0})", 0)};
  for (const auto& file : files) {
    // The damaged file and the log capture must both be in place before the screen is built, since
    // building it loads the ring.
    engine::testing::DamagedAsset ring("Ludo/Rush/ring.json", file);
    engine::LogCapture logged;
    RushScreen s;
    EXPECT_TRUE(logged.Contains(engine::LogLevel::Error, "the built-in ring is used")) << file.value_or("missing");
    s.Start("Computer", 2);
    ASSERT_TRUE(s.Tap("BeadSelection/Colour1"));
    s.h().RunFor(0.5f);
    ASSERT_TRUE(s.gm().isGamePlay());
    ASSERT_EQ(s.gm().points.size(), static_cast<size_t>(kRushPoints));
    for (const auto& bead : s.gm().players[0]->beadList) {
      EXPECT_GE(bead->currentPoint, 0);
      EXPECT_LT(bead->currentPoint, kRushPoints);
    }
  }
}

TEST(RushScreen, PickingBlueColoursTheSeatsTurnsTheBoardAndStartsTheClock) {
  RushScreen s;
  s.Start("Computer", 2);
  ASSERT_TRUE(LudoBeadSelection::instance->IsShown());
  EXPECT_FALSE(s.gm().isGamePlay());
  ASSERT_TRUE(s.Tap("BeadSelection/Colour1"));
  s.h().RunFor(0.5f);
  EXPECT_FALSE(LudoBeadSelection::instance->IsShown());
  EXPECT_EQ(s.gm().players[0]->PlayerNames, "Blue ");
  // Button 1 gives the seats colours 1, 0, 3, 2, so seat 2 takes colour 3, Green.
  EXPECT_EQ(s.gm().players[2]->PlayerNames, "Green");
  const float z = s.h().Find("RushCanvas/Screen/GamePlay/Board/GameBoard")->transform().localEulerAngles().z;
  // The board turns by -90 degrees, which is read back as 270.
  EXPECT_NEAR(z, 270, 0.01f);
  EXPECT_TRUE(s.gm().isGamePlay());
  EXPECT_EQ(s.gm().ActivePlayerList(), (std::vector<int>{0, 2}));
  EXPECT_EQ(s.gm().TimerText->text(), "2 : 59");
  // Two players sit opposite each other in seats 0 and 2, so seat 1 is not shown.
  EXPECT_FALSE(s.h().Find("RushCanvas/Screen/GamePlay/Seat1"));
}

TEST(RushScreen, ThePersonRollsAndMovesABeadByTapsAndTheBotAnswers) {
  RushScreen s;
  s.Start("Computer", 2);
  ASSERT_TRUE(s.Tap("BeadSelection/Colour0"));
  s.h().RunFor(0.5f);
  s.Force(3);
  ASSERT_TRUE(s.Tap("GamePlay/Seat0/Dice"));
  s.h().RunFor(1);
  ASSERT_TRUE(s.gm().starWeel[0]->activeSelf()) << "the beads wait for a tap";
  s.TapBead(0, 1);  // the top one of the two on the start
  s.h().RunFor(1.5f);
  // Bead 1 stood on seat 0's start at 4, and the forced 3 takes it to 7. The match and the bead on
  // screen must agree.
  EXPECT_EQ(s.gm().match->players[0].beadPoint[1], 7);
  EXPECT_EQ(s.gm().players[0]->beadList[1]->currentPoint, 7);
  EXPECT_EQ(s.gm().points[7]->BeadsList.size(), 1u);
  // The bot rolls by itself a second after its turn starts, and moves.
  s.h().RunFor(3);
  EXPECT_EQ(s.gm().match->CurrentSeat(), 0);
  int moved = 0;
  // Seat 2 begins with beads 0 and 1 on its own start, 22, and the other two on point 4; the sum
  // counts those that have left.
  for (int b = 0; b < 4; ++b) moved += s.gm().match->players[2].beadPoint[b] != (b < 2 ? 22 : 4);
  EXPECT_EQ(moved, 1);
}

TEST(RushScreen, AKillOnScreenWalksTheBeadHomeScoresAndGivesAnotherRoll) {
  RushScreen s;
  s.Start("PvP", 2);
  auto& m = *s.gm().match;
  // Seat 2's bead 0 stands alone two points ahead of seat 0's start.
  m.PutBead({2, 0}, 6);
  // PutBead changes only the match, so the bead on screen is moved by hand: off its old point's
  // list, its own index set, then onto the new point. Otherwise the kill would start from two
  // different boards.
  s.gm().points[22]->RemovePlayer(s.gm().players[2]->beadList[0]->gameObject());
  s.gm().players[2]->beadList[0]->currentPoint = 6;
  s.gm().points[6]->AddPlayer(s.gm().players[2]->beadList[0]->gameObject());
  // A roll of 2 takes bead 1 from 4 to 6, right onto the lone bead.
  s.Force(2);
  ASSERT_TRUE(s.Tap("GamePlay/Seat0/Dice"));
  s.h().RunFor(1);
  // Capture begins after the roll, so only rankings made by the move are counted.
  engine::LogCapture logged;
  s.TapBead(0, 1);
  s.h().RunFor(4);
  EXPECT_EQ(m.players[0].KillCount, 1);
  EXPECT_EQ(logged.Count("ScoreSort  :  "), 1) << "the seats are ranked once for the kill";
  EXPECT_EQ(m.players[2].beadPoint[0], 22);
  EXPECT_EQ(s.gm().players[2]->beadList[0]->currentPoint, 22);
  EXPECT_EQ(m.CurrentSeat(), 0) << "the killer rolls again";
  EXPECT_EQ(s.gm().points[22]->BeadsList.size(), 4u) << "home beside the other seat's two";
  auto* row = s.gm().players[0]->ScoreTran.get();
  EXPECT_EQ(row->GetChild(1)->gameObject().GetComponent<engine::Text>()->text(), "1");
  EXPECT_EQ(static_cast<engine::RectTransform*>(row)->anchoredPosition().y, -32) << "the killer heads the board";
  EXPECT_EQ(row->GetChild(0)->gameObject().GetComponent<engine::Text>()->text(), "1");
}

TEST(RushScreen, TheClockEndsTheMatchAtTheNextPassAndListsTheSeatsByKills) {
  RushScreen s;
  s.Start("PvP", 3);
  s.gm().match->players[2].KillCount = 2;
  // The kills were written straight into the match, so the ranking has to be asked for here.
  s.gm().ScoreSort();
  s.gm().match->clock.min = 0;
  // Half a second is left, so the one-second run below takes the clock past zero in the middle of
  // seat 0's turn.
  s.gm().match->clock.sce = 0.5f;
  s.h().RunFor(1);
  EXPECT_FALSE(s.gm().isGamePlay());
  EXPECT_EQ(s.gm().TimerText->text(), "0 :00");
  EXPECT_FALSE(s.gm().GameOverMenu->activeSelf()) << "the turn in progress finishes first";
  s.Force(4);
  ASSERT_TRUE(s.Tap("GamePlay/Seat0/Dice"));
  s.h().RunFor(1);
  // Moving a bead completes the turn, and the pass that follows brings up the game-over list.
  s.TapBead(0, 2);
  s.h().RunFor(2);
  ASSERT_TRUE(s.gm().GameOverMenu->activeSelf());
  auto* list = s.gm().GameOverMenu->transform().GetChild(1);
  auto name = [&](int row) { return list->GetChild(row)->GetChild(0)->gameObject().GetComponent<engine::Text>()->text(); };
  // Seat 2's two kills put Yellow first; the others have none. Seats are listed from row 1, and
  // row 4 stays hidden with three players.
  EXPECT_EQ(name(1), "Yellow");
  EXPECT_EQ(name(2), "Red");
  EXPECT_EQ(name(3), "Green");
  EXPECT_FALSE(list->GetChild(4)->gameObject().activeSelf());
}

TEST(RushScreen, OnlineSeatsJoinThenAnIdlePersonIsReplacedUntilTheyTap) {
  // Set before the scene is built, so the online mode finds a network from the start.
  engine::NetworkState::SetOverride(true);
  RushScreen s;
  s.Start("Online", 4);
  EXPECT_TRUE(s.gm().WaitingMenu->activeSelf());
  ASSERT_TRUE(s.h().RunUntil([&] { return s.gm().isGamePlay(); }, 6, "every seat joined"));
  EXPECT_FALSE(s.gm().WaitingMenu->activeSelf());
  // The person's bar runs 11.25 seconds before the bot takes over.
  s.h().RunFor(10.5f);
  // At 10.5 seconds the bar is still running; the next 1.5 bring it to 12, past the 11.25 limit.
  EXPECT_FALSE(s.gm().match->players[0].AI);
  s.h().RunFor(1.5f);
  EXPECT_TRUE(s.gm().match->players[0].AI);
  ASSERT_TRUE(s.gm().BotActiveButton->gameObject().activeSelf());
  ASSERT_TRUE(s.Tap("GamePlay/BotActiveButton"));
  EXPECT_FALSE(s.gm().match->players[0].AI);
  EXPECT_FALSE(s.gm().BotActiveButton->gameObject().activeSelf());
}

TEST(RushScreen, EmojiShowsForASecondThenTheBotAnswersAndASecondPickIsIgnored) {
  RushScreen s;
  s.Start("Computer", 2);
  ASSERT_TRUE(s.Tap("BeadSelection/Colour0"));
  s.h().RunFor(0.5f);
  auto& chat = *ChatManagerLudo::instance;
  ASSERT_TRUE(s.Tap("GamePlay/Chat/EmojiButton"));
  s.h().RunFor(0.3f);
  ASSERT_TRUE(s.Tap("GamePlay/Chat/Panel/Laugh"));
  EXPECT_TRUE(chat.ChatHeads[0]->isEmojiRunning);
  EXPECT_FALSE(chat.EmojiButton->interactable());
  // Called directly because the button is disabled by now, so this tests the refusal inside
  // ShowEmoji itself.
  chat.ShowEmoji(EmojiType::Angry);  // while the first still shows
  EXPECT_FALSE(chat.ChatHeads[0]->chatAnimators[0]->activeSelf());
  // Long enough for the person's emoji to end and short enough to catch the bot's answer still
  // showing.
  s.h().RunFor(1.4f);
  EXPECT_FALSE(chat.ChatHeads[0]->isEmojiRunning);
  EXPECT_TRUE(chat.EmojiButton->interactable());
  EXPECT_TRUE(chat.ChatHeads[2]->isEmojiRunning) << "in two seats the answer comes from seat 2";
}

}  // namespace
