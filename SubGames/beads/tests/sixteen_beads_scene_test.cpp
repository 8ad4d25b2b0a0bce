// The sixteen-beads screen in the app, on laid-out positions: the end of a game, a side without a
// move, a capture that goes on, restarting and leaving, the board effects and the stored level.
#include <gtest/gtest.h>

#include "SubGames/beads/sixteen_beads/ai/math_ai.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_manager.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_play_game.h"
#include "SubGames/beads/tests/beads_app_fixture.h"
#include "hub/coins/coin_database.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_audio.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/settings/global_settings.h"
#include "ui_kit/vibration/vibration_system.h"

namespace {

using namespace BeadsAppTest;
using namespace SixteenBeads;
using kestrova_16AI::Data;
using kestrova_16AI::Database;
using kestrova_16AI::IsPoint;
using kestrova_16AI::MathAI;
using QuorKit::UI::GameEndPanel;

// Most tests start a game, overwrite Database's board through LayOut and then tap beads and
// markers, so rare positions are reached without playing up to them. Others call GameManager or
// the audio manager directly and read back scales, sizes or stored preferences. State is shared
// through the statics of GameData and Database, so a layout has to come after the game has started
// and before the taps. GuestGame covers the cases that need no stake; the payout test logs in,
// because a guest's game pays nothing.
constexpr const char* kHome = "SixteenBeadsCanvas/Screen/Home";

engine::Vector2 ScreenOf(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()).screenCenter(); }

// Gives null when no visible marker stands on the point, which the tests also use to tell whether
// a move is offered.
PointIndicatorScript* TargetOn(int point) {
  for (const auto& t : GameData::pointIndicators)
    if (t && t->gameObject().activeInHierarchy() && t->beadIndex == point) return t.get();
  return nullptr;
}

// The running game's board replaced by these beads, Bottom to move, redrawn and shown.
void LayOut(BeadsApp& app, std::initializer_list<int> top, std::initializer_list<int> bottom) {
  // The grid has 45 cells but not every cell is a point; the others must be Forbidden, or they
  // would count as free places to move to.
  for (int i = 0; i < Data::boardSize; ++i) Database::board[i] = IsPoint(i) ? Data::Empty : Data::Forbidden;
  for (int p : top) Database::board[p] = Data::Top;
  for (int p : bottom) Database::board[p] = Data::Bottom;
  // The turn is set before the indicators are refreshed, since they depend on the side to move.
  // Scores and kill counters are left as they were, so a test that needs a certain value sets it
  // itself.
  Database::isTopPlayerTurn = false;
  auto& play = *PlayGame::Instance;
  play.DrawBoard();
  play.SetBeadIndicators();
  app.h().RunFor(0.1f);
}

// A failed ASSERT here ends this helper alone; the calling test carries on with its next line.
void TapBead(BeadsApp& app, int point) {
  BeadScript* bead = PlayGame::Instance->LivingBeadOn(point);
  ASSERT_NE(bead, nullptr) << "a bead on " << point;
  app.h().Tap(ScreenOf(*bead));
}

// The moving bead must be selected first, by a tap or by a continuing capture, or there is no
// marker to find.
void TapTarget(BeadsApp& app, int point) {
  PointIndicatorScript* target = TargetOn(point);
  ASSERT_NE(target, nullptr) << "a target marker on " << point;
  app.h().Tap(ScreenOf(*target));
}

// A started game without login, so the mode button leads straight to the board with no stake
// picker or matchmaking to pass. The constructor uses EXPECT because the ASSERT macros return from
// the function, which does not compile in a constructor.
struct GuestGame {
  BeadsApp app{false};
  explicit GuestGame(const char* mode) {
    EXPECT_TRUE(app.Open("sixteen_beads"));
    EXPECT_TRUE(app.h().Tap(std::string(kHome) + "/" + mode));
    app.h().RunFor(0.2f);
  }
};

TEST(SixteenBeadsGame, TakingTheLastBeadEndsTheGameOnceWithOnePayoutAndThePanelLater) {
  BeadsApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  ASSERT_TRUE(app.Open("sixteen_beads"));
  ASSERT_TRUE(app.h().Tap(std::string(kHome) + "/VsComputer"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(app.PassMatchmaking());
  const int prize = engine::Preferences::GetInt("WinAmount");
  // Read after the entry fee has been taken, so the expected balance at the end is exactly this
  // plus the prize.
  const int coins = CoinSystemHandler::CurrentCoin();
  ASSERT_GT(prize, 0);

  // Bottom has taken fifteen; Top's last bead stands on 22 in front of Bottom's 27.
  LayOut(app, {22}, {27, 30});
  // The score is a separate count, not derived from the beads on the board, so it is set to 15 by
  // hand; the capture below makes it 16.
  GameData::scoreBottom = 15;
  TapBead(app, 27);
  // The jump goes two rows of five up the grid: from 27 over 22 to 17.
  TapTarget(app, 17);
  EXPECT_TRUE(GameManager::Instance->GameEnded());
  EXPECT_FALSE(GameManager::Instance->topPlayerWin);
  EXPECT_EQ(GameData::scoreBottom, 16);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), coins + prize) << "paid when the game ends";
  auto& panel = *GameEndPanel::Instance;
  // The two waits bracket the delay: at 0.3 s the panel must still be hidden, and at 0.45 s, past
  // 0.375 s, it must be shown.
  app.h().RunFor(0.3f);
  EXPECT_FALSE(panel.IsShown()) << "the panel waits 0.375 s";
  app.h().RunFor(0.15f);
  EXPECT_TRUE(panel.IsShown());
  EXPECT_FALSE(GameData::isPlaying);
  // The computer's empty turn and the no-move test report the end again: nothing changes.
  app.h().RunFor(3);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), coins + prize) << "paid once";
  // The advert is dismissed if it is there, so the test holds with or without one.
  if (app.h().Find(BeadsApp::kAdvert)) app.DismissAdvert();
  app.h().RunFor(1);
  EXPECT_TRUE(panel.IsShown());
  app.Shot("sixteen_beads_won");
}

TEST(SixteenBeadsGame, ASideWithoutAMoveLosesWithBeadsLeft) {
  GuestGame g("VsComputer");
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, 0) << "a guest plays for nothing";
  const int coins = CoinSystemHandler::CurrentCoin();
  // Bottom's only bead, on 41, is hemmed in: 36 and 42 taken, and 32 and 43 behind them too.
  LayOut(g.app, {36, 42, 32, 43}, {41});
  // No tap is needed: refreshing the laid-out position is enough to find that Bottom, the side to
  // move, is stuck, which makes Top the winner.
  EXPECT_TRUE(GameManager::Instance->GameEnded());
  EXPECT_TRUE(GameManager::Instance->topPlayerWin);
  g.app.h().RunFor(0.5f);
  EXPECT_TRUE(GameEndPanel::Instance->IsShown());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), coins) << "a guest's game pays nothing";
}

// Played in two-player mode so that no computer move disturbs the position. Both jumps cover ten
// cells: 32 over 27 to 22, then 22 over 17 to 12. Top's bead on 10 stays out of reach, so the game
// goes on after the second capture.
TEST(SixteenBeadsGame, ACaptureThatGoesOnKeepsTheTurnWithOnlyTheCapturingBead) {
  GuestGame g("TwoPlayers");
  auto& app = g.app;
  ASSERT_EQ(GameData::gameMood, GameMood::PLAYER_VS_PLAYER);
  // Bottom's 32 takes 27 landing on 22, from where it can take 17 as well; Bottom's 30 could step.
  LayOut(app, {27, 17, 10}, {32, 30});
  TapBead(app, 32);
  TapTarget(app, 22);
  EXPECT_TRUE(GameData::moveSameBead);
  EXPECT_FALSE(Database::isTopPlayerTurn);
  app.h().RunFor(0.3f);
  ASSERT_NE(TargetOn(12), nullptr) << "the next landing point is offered";
  app.Shot("sixteen_beads_continue");
  // Another own bead does not respond; the capturing one only glows again.
  BeadScript* capturing = PlayGame::Instance->LivingBeadOn(22);
  TapBead(app, 30);
  EXPECT_EQ(GameData::selectedBead.get(), capturing);
  EXPECT_NE(TargetOn(12), nullptr);
  // Tapping the selected bead again must not deselect it, or the continuation would lose its bead.
  TapBead(app, 22);
  EXPECT_EQ(GameData::selectedBead.get(), capturing);
  TapTarget(app, 12);
  EXPECT_EQ(GameData::scoreBottom, 2);
  EXPECT_TRUE(Database::isTopPlayerTurn);
  // The turn flag has already changed, but the next side's state is checked after this wait, which
  // gives the handover time to finish.
  app.h().RunFor(0.5f);
  EXPECT_EQ(GameData::currentPlayer, PlayerType::Enemy);
  EXPECT_FALSE(GameData::moveSameBead);
  EXPECT_EQ(GameData::countKillForText, 0) << "the next turn's first capture is a single one";
  // Top has lost 27 and 17, so 10 is its one bead left.
  EXPECT_EQ(GameData::moveableBeads, std::vector<int>{10});
}

TEST(SixteenBeadsGame, PlayAgainInATwoPlayerGameStartsWithoutTheHomePanel) {
  GuestGame g("TwoPlayers");
  auto& app = g.app;
  ASSERT_TRUE(GameData::isPlaying);
  GameManager::Instance->RestartGame();
  // Waiting for the reloaded state keeps the checks below from reading the old game, which was
  // also playing.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(0.5f);
  EXPECT_FALSE(app.h().Find(kHome));
  EXPECT_TRUE(GameData::isPlaying);
  EXPECT_EQ(GameData::gameMood, GameMood::PLAYER_VS_PLAYER);
  EXPECT_EQ(MathAI::CountBeads(Data::Top), 16);
  // The restart request has to be used up by the reload; left set, it would also affect a later
  // opening of the game.
  EXPECT_FALSE(GameManager::isRestarGame);
}

// The same button has two roles: during a game it asks and then goes to the home panel, and on the
// home panel it leaves at once. The scene state is checked in between to tell the two apart.
TEST(SixteenBeadsGame, BackDuringAGameAsksAndReturnsToTheHomePanel) {
  GuestGame g("VsComputer");
  auto& app = g.app;
  ASSERT_TRUE(app.h().Tap("SixteenBeadsCanvas/Screen/BoardGameHeader/BackButton"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(GameData::isPlaying) << "nothing happens before the answer";
  app.Shot("sixteen_beads_exit_question");
  ASSERT_TRUE(app.h().Tap(kDialogYes));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(app.h().Find(kHome));
  EXPECT_FALSE(GameData::isPlaying);
  EXPECT_TRUE(app.InState(StateChangeCommand::GAME_SCENE_LOADED)) << "still in the game's scene";
  // From the home panel, back leaves for the lobby.
  ASSERT_TRUE(app.h().Tap("SixteenBeadsCanvas/Screen/BoardGameHeader/BackButton"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
}

// Whether a screen point lies on a drawn face: inside its rectangle, and for a polygon inside the
// polygon's points (fractions of the rectangle, y down, as the shape is drawn).
bool OnFace(engine::GameObject& face, engine::Vector2 p) {
  auto& rt = static_cast<engine::RectTransform&>(face.transform());
  const engine::Rect r = rt.screenRect();
  if (!r.Contains(p)) return false;
  const auto* image = face.GetComponent<engine::UIImage>();
  // The conditional yields a temporary optional; binding it to a const reference keeps it alive
  // until the function ends.
  const auto& shape = image && image->sprite ? image->sprite->shape() : std::nullopt;
  // A face without a polygon is taken to fill its whole rectangle, which has already been tested.
  if (!shape || shape->kind != engine::ShapeKind::Polygon) return true;
  const auto& q = shape->points;
  // Holds the first non-zero cross product, so the points may run in either direction. The polygon
  // must be convex. With points (0,0), (1,0), (0.5,1) and p at (0.1,0.9), the edges give 0.9, 0.45
  // and -0.35: the sign changes, so p is outside although it is in the rectangle.
  float sign = 0;
  for (size_t i = 0; i < q.size(); ++i) {
    const engine::Vector2 a{r.xMin() + q[i].x * r.width, r.yMin() + q[i].y * r.height};
    // The modulo joins the last point to the first, closing the outline.
    const engine::Vector2 b{r.xMin() + q[(i + 1) % q.size()].x * r.width, r.yMin() + q[(i + 1) % q.size()].y * r.height};
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (sign == 0) sign = cross;
    // A point exactly on an edge gives zero and counts as inside.
    if (cross * sign < 0) return false;
  }
  return true;
}

TEST(SixteenBeadsBoard, EveryPointAndTheBeadOnItLieOnTheDrawnBoard) {
  GuestGame g("TwoPlayers");
  auto& app = g.app;
  std::vector<engine::GameObject*> faces;
  for (const char* name : {"Square/SquareFace", "TopTriangleFace", "BottomTriangleFace"}) {
    auto* face = app.h().Find(std::string("SixteenBeadsCanvas/Screen/GameBoard/") + name);
    ASSERT_NE(face, nullptr) << name;
    faces.push_back(face);
  }
  for (int point = 0; point < Data::boardSize; ++point) {
    if (!IsPoint(point)) continue;
    SCOPED_TRACE(point);
    BeadScript* bead = PlayGame::Instance->LivingBeadOn(point);
    // 0.3 of the width is 60% of the way from the centre to the rim, so a bead's edge may hang
    // over the board but its body may not. An empty point has no inset, and its five samples fall
    // together on the centre.
    const float inset = bead ? static_cast<engine::RectTransform&>(bead->transform()).screenRect().width * 0.3f : 0;
    const engine::Vector2 centre = bead ? ScreenOf(*bead) : PlayGame::Instance->m_Points[point]->screenCenter();
    for (engine::Vector2 d : {engine::Vector2{0, 0}, {inset, 0}, {-inset, 0}, {0, inset}, {0, -inset}}) {
      const engine::Vector2 p = centre + d;
      // Any face will do for a sample, since a bead where a triangle meets the square can lie
      // partly on both.
      EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [&](engine::GameObject* f) { return OnFace(*f, p); }))
          << "at " << p.x << ", " << p.y;
    }
  }
  app.Shot("sixteen_beads_board");
}

TEST(SixteenBeadsEffects, GlowsLinesAndKillTexts) {
  GuestGame g("TwoPlayers");
  auto& app = g.app;
  auto& gm = *GameManager::Instance;
  // Only eight lines and eight target glows exist.
  gm.DrawLineIndicate(0, 0, 100, 100, 8);
  // Index 8 is one past the last line, 7; the call must be ignored and not stretch some other
  // line.
  for (const auto& line : gm.lineRectTransform) EXPECT_EQ(line->sizeDelta().x, 0);
  gm.DrawLineIndicate(0, 0, 300, 400, 7);
  // The line's length is the distance between its ends: the square root of 300² + 400² is 500.
  EXPECT_FLOAT_EQ(gm.lineRectTransform[7]->sizeDelta().x, 500);
  EXPECT_FLOAT_EQ(gm.lineRectTransform[7]->sizeDelta().y, GameData::LineWidth);
  gm.StartSubGlow(0, 0, 8);
  EXPECT_FALSE(gm.isSubGlowRun);

  // A second start moves the bead glow without restarting its once-a-second pulse.
  gm.StartEffect(0, 0);
  app.h().RunFor(0.6f);
  const float grown = gm.m_BeadGlow->transform().localScale().x;
  EXPECT_GT(grown, 1.5f);
  gm.StartEffect(100, 50);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform&>(gm.m_BeadGlow->transform()).anchoredPosition().x, 100);
  // This brings the total to 1.05 s since the first start, just past its reset. Had the second
  // start restarted the pulse, it would be 0.45 s old here and the glow still grown.
  app.h().RunFor(0.45f);
  EXPECT_LT(gm.m_BeadGlow->transform().localScale().x, 1.2f) << "reset one second after the first start";
  gm.StopEffect();
  // Stopping must also cancel the repeating call, or it would go on firing for a stopped glow.
  EXPECT_FALSE(gm.IsInvoking("ResetEffect"));

  // A single capture shows no kill text; a second in the same turn shows the double.
  GameData::countKillForText = 1;
  gm.ShowKillText(false);
  // Showing the text uses up the count even when nothing is displayed, so captures do not add up
  // across turns.
  EXPECT_EQ(GameData::countKillForText, 0);
  app.h().RunFor(0.5f);
  EXPECT_EQ(gm.m_DoubleKillText->transform().localScale().x, 0);
  GameData::countKillForText = 2;
  gm.ShowKillText(true);
  EXPECT_EQ(GameData::countKillForText, 0);
  app.h().RunFor(0.7f);
  EXPECT_NEAR(gm.m_DoubleKillText->transform().localScale().x, 0.75f, 0.01f);
  EXPECT_EQ(gm.m_TripleKillText->transform().localScale().x, 0);
}

TEST(SixteenBeadsEffects, EachSoundPlaysItsClipWithItsVibration) {
  GuestGame g("TwoPlayers");
  auto& audio = *sixtnbds_AudioManager::instance;
  auto& settings = GlobalSettings::instance().globalSettingsData;
  settings.VibrationOn = true;
  auto& vibration = *VibrationSystem::instance;
  // A vibrationMs of 0 means the sound must not vibrate at all.
  struct Case { SoundType sound; sixtnbds_AudioManager::Clip clip; int vibrationMs; };
  const Case cases[] = {
      {SoundType::EnemyKill, audio.enemykill, 50},      {SoundType::EnemyDoubleKill, audio.enemydkill, 0},
      {SoundType::Lost, audio.lost, 0},                 {SoundType::MultiKill, audio.multikill, 200},
      {SoundType::PlayerDoubleKill, audio.playerdkill, 0}, {SoundType::PlayerKill, audio.playerkill, 50},
      {SoundType::Select, audio.select, 0},             {SoundType::Win, audio.win, 0},
      {SoundType::DoubleKill, audio.playerdkill, 0},    {SoundType::Triplekill, audio.playerdkill, 0},
      {SoundType::MegaKill, audio.playerdkill, 0},      {static_cast<SoundType>(11), nullptr, 0},
  };
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.sound);
    EXPECT_EQ(audio.ClipOf(c.sound), c.clip) << value;
    // The longest pulse in the table is 200 ms, so 0.7 s leaves the system idle and isBusy below
    // can come only from this sound.
    g.app.h().RunFor(0.7f);  // the last pulse is over
    ASSERT_FALSE(vibration.isBusy);
    audio.PlaySound(c.sound);
    EXPECT_EQ(vibration.isBusy, c.vibrationMs > 0) << value;
    if (c.vibrationMs > 0) {
      // The monitor holds seconds: 50 ms is expected as 0.05.
      EXPECT_FLOAT_EQ(vibration.vibrationMonitor.timeInterval, c.vibrationMs / 1000.0f) << value;
    }
  }
  // Two null clips would compare equal above, so a named sound that lost its clip is caught here;
  // value 11 is the one case meant to have none.
  for (const Case& c : cases) EXPECT_TRUE(c.sound == static_cast<SoundType>(11) || c.clip) << "every named sound has a clip";
}

TEST(SixteenBeadsGame, StoredLevelKeysAreClampedAndMoveWithTheResults) {
  struct Case {
    const char* what;
    int level, counter;  // stored before the game; -99 for none
    bool topWins;
    int levelAfter, counterAfter;  // -99 for still none
  };
  // Raising or lowering the level also puts the counter back to 10. In the second row -5 counts as
  // 0 and goes up to 1; in the third, 9 counts as the top level 2, so neither key is rewritten.
  const Case cases[] = {
      {"nothing stored: the moved counter stays unstored", -99, -99, false, -99, -99},
      {"a level below range reads as 0 and is raised", -5, 100, false, 1, 10},
      {"a level above range reads as 2: never raised", 9, 100, false, 9, 100},
      {"a low counter lowers the level", 2, -40, true, 1, 10},
  };
  for (const Case& c : cases) {
    // A fresh game for each row, because a game's end is handled once.
    GuestGame g("TwoPlayers");
    for (auto [key, value] : {std::pair{GameData::aiLevelPP, c.level}, std::pair{GameData::winlosePP, c.counter}}) {
      // Deleting matters as much as setting: preferences could still hold values from an earlier
      // row or test.
      if (value == -99) engine::Preferences::DeleteKey(key);
      else engine::Preferences::SetInt(key, value);
    }
    GameManager::Instance->GameOver(c.topWins);
    // HasKey tells a missing key from a stored number, which GetInt alone would not.
    auto stored = [](const char* key) { return engine::Preferences::HasKey(key) ? engine::Preferences::GetInt(key) : -99; };
    EXPECT_EQ(stored(GameData::aiLevelPP), c.levelAfter) << c.what;
    EXPECT_EQ(stored(GameData::winlosePP), c.counterAfter) << c.what;
  }
}

}  // namespace
