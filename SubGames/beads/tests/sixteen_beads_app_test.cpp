// Sixteen beads through the whole app: a coin game against the computer from the lobby tile to
// the end panel and back, and the end of a game when the sixteenth bead is taken.
#include <gtest/gtest.h>

#include <random>

#include "SubGames/beads/sixteen_beads/ai/math_ai.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_manager.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_play_game.h"
#include "SubGames/beads/tests/beads_app_fixture.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace {

using namespace BeadsAppTest;
using namespace SixteenBeads;
using kestrova_16AI::Data;
using kestrova_16AI::Database;
using kestrova_16AI::MathAI;
using QuorKit::UI::GameEndPanel;

// Plays the person's side through real screen taps instead of calling the game's move functions.
// Legal moves are read from GameData, Database and MathAI, one is picked at random, and the bead
// and its target marker are tapped at their screen centres. PersonToMove gates this,
// PlayPersonMove makes one move, and PlayByTaps repeats it until GameManager reports the end. The
// helpers rely on the running game's static state, so a game must have been started before they
// are called.
constexpr const char* kHome = "SixteenBeadsCanvas/Screen/Home";

// Board turn flag and currentPlayer must agree, so no tap is made while just one of them has
// changed sides.
bool PersonToMove() {
  auto* gm = GameManager::Instance;
  return gm && GameData::isPlaying && !gm->GameEnded() && !Database::isTopPlayerTurn &&
         GameData::currentPlayer == PlayerType::Player;
}

// A hidden marker is passed over even when its beadIndex matches; null means the point is not
// offered now.
PointIndicatorScript* TargetOn(int point) {
  for (const auto& t : GameData::pointIndicators)
    if (t && t->gameObject().activeInHierarchy() && t->beadIndex == point) return t.get();
  return nullptr;
}

// The cast is unchecked, so the component must sit on an object with a RectTransform.
engine::Vector2 ScreenOf(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()).screenCenter(); }

// One tap-move of the person, as a player would choose it: a capture when there is one (the
// capturing bead again during a continuation), else some step.
bool PlayPersonMove(BeadsApp& app, std::mt19937& rng) {
  auto* play = PlayGame::Instance;
  std::vector<std::pair<int, int>> captures, steps;
  std::vector<int> beads = GameData::moveableBeads;
  if (GameData::moveSameBead && GameData::selectedBead) beads = {GameData::selectedBead->beadIndex};
  for (int from : beads)
    for (int to : MathAI::BeadPossibleMovePoints(from))
      (MathAI::IsCutMove(from, to) ? captures : steps).push_back({from, to});
  // A continuation may go on only by capturing, so plain steps of the capturing bead are dropped.
  if (GameData::moveSameBead) steps.clear();
  const auto& pool = captures.empty() ? steps : captures;
  if (pool.empty()) return false;
  // The empty check above must stay: with an empty pool, size() - 1 would wrap round to a huge
  // index.
  const auto [from, to] = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)];
  // During a continuation the bead is already selected, so the target alone is tapped.
  if (!GameData::moveSameBead) {
    BeadScript* bead = play->LivingBeadOn(from);
    if (!bead) return false;
    app.h().Tap(ScreenOf(*bead));
  }
  // Looked up after the bead tap, because selecting the bead is what brings up its target markers.
  PointIndicatorScript* target = TargetOn(to);
  if (!target) return false;
  app.h().Tap(ScreenOf(*target));
  return true;
}

// Plays the person's side by taps until the game ends.
bool PlayByTaps(BeadsApp& app, float seconds, uint32_t seed) {
  std::mt19937 rng(seed);
  for (float t = 0; t < seconds; t += 0.1f) {
    if (GameManager::Instance->GameEnded()) return true;
    if (PersonToMove() && !PlayPersonMove(app, rng)) return false;
    app.h().RunFor(0.1f);
  }
  // The last RunFor may have ended the game after the loop's own check.
  return GameManager::Instance->GameEnded();
}

TEST(SixteenBeadsApp, ACoinGameAgainstTheComputerFromTheLobbyToTheEndPanelAndBack) {
  BeadsApp app(true);
  // A known balance lets the fee and the prize be checked as exact differences.
  CoinSystemHandler::SetCurrentCoin(2000);
  ASSERT_TRUE(app.OpenFromLobby("sixteen_beads", "sixteen_beads_lobby"));
  ASSERT_TRUE(app.h().Find(kHome));
  app.Shot("sixteen_beads_home");

  ASSERT_TRUE(app.h().Tap(std::string(kHome) + "/VsComputer"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Find(kPicker)) << "a logged-in player picks a stake";
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(app.PassMatchmaking());
  const int fee = engine::Preferences::GetInt("EntryFee");
  const int prize = engine::Preferences::GetInt("WinAmount");
  EXPECT_GT(fee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee);
  ASSERT_TRUE(GameData::isPlaying);
  EXPECT_EQ(GameData::gameMood, GameMood::PLAYER_VS_AI);
  EXPECT_FALSE(app.h().Find(kHome));
  EXPECT_EQ(GameData::allBead.size(), 32u);
  // Just the front row can move: 27, for example, steps one row of five to 22, while the beads
  // behind are blocked.
  EXPECT_EQ(GameData::moveableBeads, (std::vector<int>{25, 26, 27, 28, 29}));
  app.h().RunFor(0.5f);
  app.Shot("sixteen_beads_board");

  // The opening step 27 -> 22 by two taps; the computer answers on its own.
  BeadScript* bead = PlayGame::Instance->LivingBeadOn(27);
  ASSERT_NE(bead, nullptr);
  app.h().Tap(ScreenOf(*bead));
  ASSERT_NE(TargetOn(22), nullptr) << "the target marker of 27";
  app.Shot("sixteen_beads_targets");
  app.h().Tap(ScreenOf(*TargetOn(22)));
  EXPECT_TRUE(Database::isTopPlayerTurn);
  ASSERT_TRUE(app.h().RunUntil([] { return PersonToMove(); }, 10, "the computer's reply"));
  EXPECT_EQ(MathAI::CountBeads(Data::Top), 16);

  engine::Time::timeScale = 20;
  ASSERT_TRUE(PlayByTaps(app, 2400, 5)) << "the game ends";
  engine::Time::timeScale = 1;
  auto& panel = *GameEndPanel::Instance;
  ASSERT_TRUE(app.h().RunUntil([&] { return panel.IsShown(); }, 10, "the end panel"));
  // The person plays Bottom, so a win is topPlayerWin being false.
  const bool won = !GameManager::Instance->topPlayerWin;
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee + (won ? prize : 0));
  EXPECT_FALSE(GameData::isPlaying);
  app.h().RunFor(0.5f);
  app.WaitForAdvertToClose();
  app.h().RunFor(2.5f);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee + (won ? prize : 0)) << "the prize is paid once";
  app.Shot("sixteen_beads_end_panel");

  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  // The flag is static and outlives the scene, so leaving through the main menu must not leave it
  // set.
  EXPECT_FALSE(GameManager::isRestarGame);
}

}  // namespace
