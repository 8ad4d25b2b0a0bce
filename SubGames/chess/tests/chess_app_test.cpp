// Chess through the whole app: from the lobby tile, a guest's game against the real engine at
// the lowest level played by taps to its end, with the advert-paid undo; a promotion and a
// mate in a game of two people; a coin game the engine resigns; the engine killed mid-game; and
// the adaptive level.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "SubGames/chess/chess_board_script.h"
#include "SubGames/chess/chess_game_manger.h"
#include "SubGames/chess/logic/chess_board.h"
#include "app/tests/game_app_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"

namespace {

using namespace ChessGame;
using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

constexpr const char* kScreen = "ChessCanvas/Screen";
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kYes = "DialogCanvas/ConfirmationPanel/Content/Window/Yes";

std::string Square(int display) { return std::string(kScreen) + "/GameScene/Board/Squares/Square" + std::to_string(display); }

BoardScript& Board() { return *BoardScript::Instance; }
bool HumansTurn() { return Data::isWhiteTurn == (Data::plyer == Player::WHITE); }

// Taps a square by its text ("e2") as the person sees the board.
bool TapSquare(GameApp& app, const std::string& square) {
  const int display = Methods::Index(square);
  EXPECT_GE(display, 0) << square;
  return display >= 0 && app.h().Tap(Square(display));
}

// A move by two taps; waits for the slide to end.
bool TapMove(GameApp& app, const std::string& from, const std::string& to) {
  if (!TapSquare(app, from) || !TapSquare(app, to)) return false;
  app.h().RunFor(0.6f);
  return true;
}

std::vector<int> Targets() {
  std::vector<int> t;
  for (int i = 2; i <= Data::maxFrameUsed && i < static_cast<int>(Data::frames.size()); ++i)
    if (Data::frames[i]->index >= 0) t.push_back(Data::frames[i]->index);
  return t;
}

// The person's move: a capture when one of its pieces has one, else a random legal move, chosen
// by tapping pieces and reading the marks shown.
bool PlayAMove(GameApp& app, std::mt19937& rng) {
  const bool white = Data::isWhiteTurn;
  std::vector<int> own;
  for (PieceScript* p : Data::pieceScripts)
    if (p->isActive && p->isWhite == white) own.push_back(p->index);
  std::shuffle(own.begin(), own.end(), rng);
  int fromChoice = -1, toChoice = -1;
  for (int from : own) {
    if (!app.h().Tap(Square(from))) return false;
    const std::vector<int> targets = Targets();
    if (targets.empty()) continue;
    for (int t : targets)
      if (Methods::GetPieceScript(t, true)) {
        fromChoice = from;
        toChoice = t;
      }
    if (toChoice >= 0) break;
    if (fromChoice < 0) {
      fromChoice = from;
      toChoice = targets[rng() % targets.size()];
    }
  }
  if (fromChoice < 0) {
    ADD_FAILURE() << "no piece of " << (white ? "white" : "black") << " has a move among " << own.size()
                  << "; shown " << Data::isWhiteTurn << " fen " << ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN();
    return false;
  }
  if (!app.h().Tap(Square(fromChoice)) || !app.h().Tap(Square(toChoice))) return false;
  app.h().RunFor(0.6f);
  if (Data::needPromotePawn) app.h().Tap(std::string(kScreen) + "/PromoteDialog/Window/Queen/Q");
  return true;
}

// What survives a scene reload also survives from one test to the next in one process.
void FreshStatics() {
  Data::Reset();
  GameManger::isRestartGame = GameManger::isPvsC = GameManger::changeLevelRantime = false;
}

bool AwaitComputer(GameApp& app) {
  return app.AwaitReal([&] { return GameManger::Instance->shownGameOver || Data::gameOver || (HumansTurn() && !Board().isAiThinking); },
                       30, "the computer's move");
}

TEST(ChessApp, AGuestPlaysTheRealEngineAtTheLowestLevelToTheEndWithTheAdvertPaidUndo) {
  if (!std::filesystem::exists(engine::Services::Settings().chessEngine.path)) GTEST_SKIP() << "no chess engine";
  FreshStatics();
  GameApp app(false);
  engine::Preferences::SetInt(GameManger::levelKey, 0);
  GameManger::nextColour = 0;
  ASSERT_TRUE(app.OpenFromLobby("chess", "chess_lobby_tile"));
  app.Shot("chess_menu");
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  ASSERT_TRUE(Data::isGamePlaying);
  EXPECT_EQ(Data::elo, 200);
  EXPECT_EQ(Data::mood, GameMood::PLAYER_VS_COMPUTER);
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, 0);

  ASSERT_TRUE(TapSquare(app, "e2"));
  EXPECT_EQ(Targets().size(), 2u);
  app.Shot("chess_board_selected");
  ASSERT_TRUE(TapSquare(app, "e4"));
  EXPECT_TRUE(Board().isAiThinking);
  ASSERT_TRUE(AwaitComputer(app));
  app.h().RunFor(0.6f);
  EXPECT_EQ(Data::totalMove, 2);
  app.Shot("chess_board");

  // The undo, paid by a rewarded advert: the position before the person's move comes back.
  ASSERT_TRUE(app.AwaitReal([] { return QuorKit::AdsSystem::AdManager::Instance->LoadRewardedAd(); }, 10, "a rewarded advert"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/GameScene/UndoBtn"));
  app.h().RunFor(0.6f);
  app.Shot("chess_undo_question");
  ASSERT_TRUE(app.h().Tap(kYes));
  EXPECT_TRUE(app.h().Find(GameApp::kAdvert)) << "the advert is up";
  ASSERT_TRUE(app.AwaitReal([&] { return !app.h().Find(GameApp::kAdvert); }, 20, "the advert to close"));
  ASSERT_TRUE(app.AwaitReal([&] { return Board().isUndoDone; }, 5, "the undo"));
  EXPECT_EQ(Data::totalMove, 0);
  EXPECT_EQ(ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN(), ConnectionToAI::kStartFen);
  EXPECT_FALSE(app.h().Find(std::string(kScreen) + "/GameScene/UndoBtn")) << "one undo a game";

  std::mt19937 rng(7);
  for (int move = 0; move < 250 && !GameManger::Instance->shownGameOver && !Data::gameOver; ++move) {
    ASSERT_TRUE(PlayAMove(app, rng));
    if (move == 6) app.Shot("chess_mid_game");
    ASSERT_TRUE(AwaitComputer(app));
  }
  ASSERT_TRUE(app.h().RunUntil([] { return GameManger::Instance->shownGameOver; }, 3, "the game's end"));
  if (Data::gameOver) app.Shot("chess_engine_mates");
  ASSERT_TRUE(app.h().RunUntil([&] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.Shot("chess_end_panel");
  ASSERT_TRUE(app.h().Tap("GameEndCanvas/GameEndPanel/CoinBased/Buttons/MainMenu"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
  EXPECT_EQ(BoardScript::Instance, nullptr);
}

// Two people on one device: a pawn that takes its way to the last rank, the promotion chooser,
// then a quick mate; no coins, no level change.
TEST(ChessApp, TwoPeoplePromoteAPawnAndTheLastMoveMates) {
  FreshStatics();
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(1000);
  engine::Preferences::SetInt(GameManger::levelKey, 2);
  GameManger::nextColour = 0;
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/TwoPlayers"));
  ASSERT_TRUE(Data::isGamePlaying);
  EXPECT_FALSE(app.h().Find(std::string(kScreen) + "/GameScene/LevelBtn"));
  const std::pair<const char*, const char*> moves[] = {{"a2", "a4"}, {"b7", "b5"}, {"a4", "b5"}, {"a7", "a6"},
                                                       {"b5", "a6"}, {"c8", "b7"}, {"a6", "b7"}, {"b8", "c6"},
                                                       {"b7", "a8"}};
  for (const auto& [from, to] : moves) ASSERT_TRUE(TapMove(app, from, to)) << from << to;
  ASSERT_TRUE(Data::needPromotePawn);
  EXPECT_EQ(GameManger::Instance->m_OpponentTrun->text(), "Black Turn");
  app.Shot("chess_promotion");
  ASSERT_TRUE(TapSquare(app, "e7")) << "piece taps wait for the choice";
  EXPECT_EQ(Data::selected->index, Methods::Index("a8"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/PromoteDialog/Window/Knight/N"));
  EXPECT_FALSE(Data::needPromotePawn);
  EXPECT_EQ(Methods::GetPieceScript(Methods::Index("a8"), true)->piece, 'N');
  EXPECT_EQ(ChessLogicProtocol::ChessBoard::Instance->board[0][0], 'N');
  app.h().RunFor(0.5f);
  app.Shot("chess_promoted");

  // Black: e5, then white weakens the king's side and black's queen mates.
  const std::pair<const char*, const char*> mate[] = {{"e7", "e5"}, {"f2", "f3"}, {"c6", "b4"}, {"g2", "g4"}, {"d8", "h4"}};
  for (const auto& [from, to] : mate) ASSERT_TRUE(TapMove(app, from, to)) << from << to;
  EXPECT_TRUE(Data::gameOver);
  EXPECT_EQ(GameManger::Instance->m_CheckText->text(), "Checkmate!");
  EXPECT_EQ(GameManger::Instance->m_TurnText->text(), "") << "no one is to move after the mate";
  EXPECT_EQ(GameManger::Instance->m_YourTurn->text(), "");
  app.Shot("chess_checkmate");
  ASSERT_TRUE(TapSquare(app, "a8"));
  EXPECT_EQ(Targets().size(), 0u) << "no piece answers after the mate";
  ASSERT_TRUE(app.h().RunUntil([&] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000);
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::levelKey, 1), 2);
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::countGame, 0), 0);
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.Shot("chess_two_players_end");
}

// A logged-in player's coin game that the engine gives up with its lone result word: the end
// panel, the prize, the level raised in the first ten games; play again reloads the scene into
// a new stake choice for the same mode.
TEST(ChessApp, ACoinGameTheEngineResignsPaysRaisesTheLevelAndPlaysAgain) {
  FreshStatics();
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  engine::Preferences::SetInt(GameManger::levelKey, 1);
  engine::Preferences::SetInt(GameManger::countGame, 0);
  GameManger::nextColour = 0;
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  EXPECT_FALSE(Data::isGamePlaying) << "nothing starts before the stake";
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the stake carousel"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(app.h().RunUntil([&] { return Data::isGamePlaying && !MatchMakingSystem::Instance->IsShown(); }, 20,
                               "the matchmaking"));
  const int fee = engine::Preferences::GetInt("EntryFee"), prize = engine::Preferences::GetInt("WinAmount");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee);
  EXPECT_EQ(Data::elo, 500);
  ASSERT_TRUE(TapMove(app, "d2", "d4"));
  ASSERT_TRUE(AwaitComputer(app));

  AIToProtocol::ReceiveReply(Board(), "1-0");
  AIToProtocol::ReceiveReply(Board(), "0-1");  // a second result shows nothing twice
  ASSERT_TRUE(app.h().RunUntil([&] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  EXPECT_EQ(GameManger::Instance->gameResult, GameResult::WHITE_WIN);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee + prize);
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::levelKey, 1), 2);
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::countGame, 0), 1);
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.Shot("chess_coin_win");

  ASSERT_TRUE(app.h().Tap("GameEndCanvas/GameEndPanel/CoinBased/Buttons/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the stake carousel again"));
  EXPECT_TRUE(GameManger::isPvsC);
}

// The engine killed mid-game: the game says so, nothing waits, and the person plays on for both.
TEST(ChessApp, TheEngineKilledMidGameIsSaidOnScreenAndThePersonPlaysBothSides) {
  if (!std::filesystem::exists(engine::Services::Settings().chessEngine.path)) GTEST_SKIP() << "no chess engine";
  FreshStatics();
  GameApp app(false);
  GameManger::nextColour = 0;
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  ASSERT_TRUE(app.AwaitReal([] { return Board().ai && Board().ai->EnginePid() > 0; }, 5, "the engine"));
  ::kill(Board().ai->EnginePid(), SIGKILL);
  ASSERT_TRUE(TapMove(app, "e2", "e4"));
  ASSERT_TRUE(app.AwaitReal([] { return Board().engineFailed; }, 10, "the failure"));
  app.h().RunFor(0.5f);
  EXPECT_FALSE(Board().isAiThinking);
  EXPECT_EQ(GameManger::Instance->m_CheckText->text(), "No chess engine");
  EXPECT_EQ(GameManger::Instance->m_TurnText->text(), "Play both sides");
  app.Shot("chess_engine_failed");
  ASSERT_TRUE(TapMove(app, "e7", "e5"));
  ASSERT_TRUE(TapMove(app, "g1", "f3"));
  EXPECT_EQ(Data::totalMove, 3);
  EXPECT_EQ(GameManger::Instance->m_CheckText->text(), "No chess engine") << "the notice stays";
  EXPECT_EQ(ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN(),
            "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
}

// An engine whose replies cannot be played is asked again a few times, then counts as failed: the
// game says so and the person plays on.
TEST(ChessApp, AnEngineWithNoUsableMoveIsAskedAFewTimesThenSaidOnScreen) {
  struct Case {
    const char* move;
    const char* what;
  };
  const Case cases[] = {{"hello", "no move at all"}, {"e2e4", "a move for white with black to move"},
                        {"e7e4", "a move the rules refuse"},
                        {"(none)", "no move while black has moves"}};
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "chess_stub_unusable.txt";
  for (const Case& c : cases) {
    FreshStatics();
    std::filesystem::remove(log);
    ::setenv("QUOR_STUB_MOVE", c.move, 1);
    ::setenv("QUOR_STUB_LOG", log.c_str(), 1);
    GameApp app(false);
    engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
    GameManger::nextColour = 0;
    ASSERT_TRUE(app.OpenFromLobby("chess")) << c.what;
    ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
    ASSERT_TRUE(TapMove(app, "d2", "d4"));
    EXPECT_TRUE(app.AwaitReal([] { return Board().engineFailed; }, 20, "the failure")) << c.what;
    app.h().RunFor(3);
    ::unsetenv("QUOR_STUB_MOVE");
    ::unsetenv("QUOR_STUB_LOG");
    EXPECT_FALSE(Board().isAiThinking) << c.what;
    EXPECT_EQ(GameManger::Instance->m_CheckText->text(), "No chess engine") << c.what;
    std::ifstream in(log);
    int sent = 0;
    for (std::string line; std::getline(in, line);) ++sent;
    EXPECT_EQ(sent, BoardScript::kMaxUnusableReplies) << c.what << ": one position, asked again a few times";
    ASSERT_TRUE(TapMove(app, "e7", "e5")) << c.what << ": the person plays black now";
    EXPECT_EQ(Data::totalMove, 2) << c.what;
  }
}

// A missing engine: the same message, from the start.
TEST(ChessApp, AMissingEngineIsSaidOnScreen) {
  FreshStatics();
  GameApp app(false);
  engine::Services::Settings().chessEngine.path = "/nonexistent/stockfish";
  GameManger::nextColour = 1;  // the engine would move first
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  ASSERT_TRUE(app.h().RunUntil([] { return Board().engineFailed; }, 2, "the failure"));
  EXPECT_EQ(GameManger::Instance->m_CheckText->text(), "No chess engine");
  ASSERT_TRUE(TapMove(app, "e2", "e4")) << "white's move, made by the person";
  EXPECT_EQ(Data::totalMove, 1);
}

// The adaptive level: the first ten decided games step it, later ones move a counter whose
// random bounds step it; draws and two-person games change nothing.
TEST(ChessLevel, FollowsTheResults) {
  engine::testing::Harness h;
  auto& gm = engine::GameObject::Create("Chess").AddComponent<GameManger>();
  h.RunFrames(1);
  struct Case {
    int level, count, counter;
    bool win;
    int levelAfter, countAfter, counterAfter;
  };
  const Case cases[] = {
      {1, 0, 10, true, 2, 1, 10},   {3, 4, 10, true, 3, 5, 10},  {0, 9, 10, false, 0, 10, 10},
      {2, 9, 10, false, 1, 10, 10}, {2, 10, 10, true, 2, 11, 11}, {2, 10, 14, true, 3, 11, 10},
      {2, 12, 6, false, 1, 13, 10}, {0, 12, 3, false, 0, 13, 2},  {3, 12, 20, true, 3, 13, 21},
      // Stored counts at their ends: held on read and stopped at the top, never wrapped.
      {2, INT_MAX, INT_MAX, true, 3, INT_MAX, 10}, {1, -5, 10, true, 2, 1, 10},
      {0, INT_MAX, INT_MIN, false, 0, INT_MAX, INT_MIN},
  };
  Data::mood = GameMood::PLAYER_VS_COMPUTER;
  for (const Case& c : cases) {
    engine::Preferences::SetInt(GameManger::levelKey, c.level);
    engine::Preferences::SetInt(GameManger::countGame, c.count);
    engine::Preferences::SetInt(GameManger::levelUPKey, c.counter);
    gm.UpdateGameLevelUP(c.win);
    EXPECT_EQ(engine::Preferences::GetInt(GameManger::levelKey), c.levelAfter) << c.level << " " << c.count;
    EXPECT_EQ(engine::Preferences::GetInt(GameManger::countGame), c.countAfter) << c.level << " " << c.count;
    EXPECT_EQ(engine::Preferences::GetInt(GameManger::levelUPKey), c.counterAfter) << c.level << " " << c.count;
  }
  Data::mood = GameMood::PLAYER_VS_PLAYER;
  engine::Preferences::SetInt(GameManger::countGame, 3);
  gm.UpdateGameLevelUP(true);
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::countGame), 3);
  // A stored level out of range is held to the four there are.
  for (const auto& [stored, held] : {std::pair{-4, 0}, {2, 2}, {9, 3}}) {
    engine::Preferences::SetInt(GameManger::levelKey, stored);
    EXPECT_EQ(GameManger::StoredLevel(), held);
  }
}

// A pawn of the person's reaching the last rank: the position goes to the engine only once the
// piece is chosen, with the new piece on the board, however long the choice takes.
TEST(ChessApp, APromotionWaitingForItsPieceIsNeverSentToTheEngine) {
  FreshStatics();
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "chess_stub_positions.txt";
  std::filesystem::remove(log);
  ::setenv("QUOR_STUB_MOVES", "h7h6,h6h5,g7g6,g6g5,f7f6", 1);
  ::setenv("QUOR_STUB_LOG", log.c_str(), 1);
  GameApp app(false);
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  GameManger::nextColour = 0;
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  const std::pair<const char*, const char*> moves[] = {{"a2", "a4"}, {"a4", "a5"}, {"a5", "a6"}, {"a6", "b7"}, {"b7", "a8"}};
  for (const auto& [from, to] : moves) {
    ASSERT_TRUE(AwaitComputer(app));
    ASSERT_TRUE(TapMove(app, from, to)) << from << to;
  }
  ASSERT_TRUE(Data::needPromotePawn);
  app.h().RunFor(3);  // well past the usual wait before the position goes out
  EXPECT_TRUE(Board().isAiThinking);
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/PromoteDialog/Window/Queen/Q"));
  ASSERT_TRUE(AwaitComputer(app));
  app.h().RunFor(0.6f);
  EXPECT_EQ(ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN(),
            "Qnbqkbnr/p1ppp3/5p2/6pp/8/8/1PPPPPPP/RNBQKBNR w KQk - 0 6");
  ::unsetenv("QUOR_STUB_MOVES");
  ::unsetenv("QUOR_STUB_LOG");
  std::ifstream in(log);
  std::vector<std::string> sent;
  for (std::string line; std::getline(in, line);) sent.push_back(line);
  ASSERT_EQ(sent.size(), 5u) << "one position for each move of the person";
  EXPECT_EQ(sent.back(), "Qnbqkbnr/p1pppp2/8/6pp/8/8/1PPPPPPP/RNBQKBNR b KQk - 0 5");
  for (const std::string& fen : sent) EXPECT_EQ(fen.substr(0, fen.find('/')).find('P'), std::string::npos) << fen;
}

// The person mates the computer: from "Checkmate!" on there is no undo or level button, not
// even in the moment before the end panel.
TEST(ChessApp, APersonsMateTakesTheUndoAndLevelButtonsAwayAtOnce) {
  FreshStatics();
  ::setenv("QUOR_STUB_MOVES", "f2f3,g2g4", 1);
  GameApp app(false);
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  GameManger::nextColour = 1;
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  const std::string undo = std::string(kScreen) + "/GameScene/UndoBtn";
  const std::string level = std::string(kScreen) + "/GameScene/LevelBtn";
  for (const auto& [from, to] : {std::pair{"e7", "e5"}, std::pair{"d8", "h4"}}) {
    ASSERT_TRUE(AwaitComputer(app));
    ASSERT_TRUE(app.h().Find(level)) << "the level button during the game";
    ASSERT_TRUE(TapSquare(app, from) && TapSquare(app, to)) << from << to;
    app.h().RunFrames(1);
  }
  ::unsetenv("QUOR_STUB_MOVES");
  ASSERT_TRUE(Data::gameOver);
  EXPECT_EQ(GameManger::Instance->m_CheckText->text(), "Checkmate!");
  EXPECT_FALSE(app.h().Find(undo));
  EXPECT_FALSE(app.h().Find(level));
  app.h().RunFor(1);
  EXPECT_FALSE(GameEndPanel::Instance->IsShown()) << "still the mate on the board";
  EXPECT_FALSE(app.h().Find(undo) || app.h().Find(level));
  ASSERT_TRUE(app.h().RunUntil([&] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
}

// The engine's lone draw word ends the game as a draw: the draw panel, no level or count change.
TEST(ChessApp, ADrawByTheEngineChangesNeitherTheLevelNorTheCount) {
  FreshStatics();
  GameApp app(false);
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  engine::Preferences::SetInt(GameManger::levelKey, 2);
  engine::Preferences::SetInt(GameManger::countGame, 4);
  GameManger::nextColour = 1;
  ASSERT_TRUE(app.OpenFromLobby("chess"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  EXPECT_EQ(Data::elo, 1500);
  ASSERT_TRUE(AwaitComputer(app)) << "the engine opens for white";
  EXPECT_EQ(Data::totalMove, 1);
  EXPECT_EQ(Methods::Position(0), "h1") << "the board is turned for black";
  AIToProtocol::ReceiveReply(Board(), "1/2-1/2");
  ASSERT_TRUE(app.h().RunUntil([&] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  EXPECT_EQ(GameEndPanel::Instance->m_VardictText->text(), "Draw");
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::levelKey), 2);
  EXPECT_EQ(engine::Preferences::GetInt(GameManger::countGame), 4);
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.Shot("chess_draw");
}

}  // namespace
