// The engine bridge: reading replies, the hand-over to the main thread, the engine's long
// algebraic moves as reply text, requests and their replies, and a real engine process.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "SubGames/chess/chess_engine_bridge.h"
#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_logic_protocol.h"
#include "SubGames/chess/logic/tests/chess_test_recorder.h"
#include "engine/core/engine.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"

namespace {

using namespace ChessGame;

// Takes the board's place as receiver of parsed replies. It keeps just the move text of a MoveAi,
// so the other fields need GetAIMove called directly.
struct Target : IEngineReplyTarget {
  std::vector<std::string> moves;
  std::vector<GameResult> results;
  void MoveAiTarget(const MoveAi& m) override { moves.push_back(m.move); }
  void BoardGameOver(GameResult r) override { results.push_back(r); }
};

// CountPgnMove answers with one number for three kinds of text: a negative code for a lone result,
// 1000 for a move that is to be played, and otherwise the half-moves of a game text.
TEST(ChessReplyReader, CountsMovesAndResults) {
  struct Case {
    const char* text;
    int count;
  };
  // The last row holds seven half-moves but counts as 1000, because a game text closed by a result
  // still brings a final move to play.
  const Case cases[] = {
      {"1-0", -1}, {"1/2-1/2", -2}, {"0-1", -3}, {" 0-1 ", -3},
      {"1. e4", 1000},                 // one move in answer to a position
      {"1. ... e5", 1000},             // black's reply, white's move left out
      {"1. e4 e5 2. Nf3", 3},          // a whole game text counts its half-moves
      {"1. e4 e5 2. Nf3 Nc6", 4},
      {"1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0", 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(AIToProtocol::CountPgnMove(c.text), c.count) << c.text;
}

TEST(ChessReplyReader, ReadsTheLastMoveAsACommandText) {
  struct Case {
    const char* text;
    const char* move;
    bool promote;
    char piece;
    GameResultAI result;
  };
  // Promotion gains the "=" that the command form has (e8Q becomes e8=Q), check and mate marks go,
  // and castling and captures stay as written. From a whole game just the final move is taken: the
  // seventh half-move Qxf7 in the row that ends 1-0.
  const Case cases[] = {
      {"1. e4", "e4", false, ' ', GameResultAI::NONE},
      {"7. ... e8Q", "e8=Q", true, 'Q', GameResultAI::NONE},
      {"9. exd8N", "exd8=N", true, 'N', GameResultAI::NONE},
      {"20. Qh7#", "Qh7", false, ' ', GameResultAI::NONE},
      {"4. Nf3+", "Nf3", false, ' ', GameResultAI::NONE},
      {"5. ... O-O-O", "O-O-O", false, ' ', GameResultAI::NONE},
      {"1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0", "Qxf7", false, ' ', GameResultAI::WHITE_WIN},
      {"1. f3 e5 2. g4 Qh4#  0-1", "Qh4", false, ' ', GameResultAI::BLACK_WIN},
  };
  for (const Case& c : cases) {
    const MoveAi m = AIToProtocol::GetAIMove(c.text);
    EXPECT_EQ(m.move, c.move) << c.text;
    EXPECT_EQ(m.isPromote, c.promote) << c.text;
    // The ' ' in the other rows is a filler; promotePiece is compared just where a promotion took
    // place.
    if (c.promote) {
      EXPECT_EQ(m.promotePiece, c.piece) << c.text;
    }
    EXPECT_EQ(m.result, c.result) << c.text;
    EXPECT_EQ(m.gameover, c.result != GameResultAI::NONE) << c.text;
  }
}

TEST(ChessReplyReader, ResultsEndTheGameOldTextsAreIgnoredAndARepeatIsPlayed) {
  Target t;
  // Three half-moves count as already shown, which makes the three-half-move text further down an
  // old one.
  Data::totalMove = 3;
  AIToProtocol::ReceiveReply(t, "0-1");
  AIToProtocol::ReceiveReply(t, "1/2-1/2");
  AIToProtocol::ReceiveReply(t, "1-0");
  // All three results arrive, in order: ReceiveReply does not hold back a second result, so
  // showing an end once is up to the target.
  EXPECT_EQ(t.results, (std::vector<GameResult>{GameResult::BLACK_WIN, GameResult::DRAW, GameResult::WHITE_WIN}));
  // The word UciMoveToReply gives for a move it can't translate; it must reach the target neither
  // as a move nor as a result.
  AIToProtocol::ReceiveReply(t, "invalid");
  AIToProtocol::ReceiveReply(t, "1. e4 e5 2. Nf3");  // three half-moves, already shown
  EXPECT_TRUE(t.moves.empty());
  AIToProtocol::ReceiveReply(t, "2. ... Nc6");
  // The same text again is a reply of its own (a repeated position), not a duplicate.
  AIToProtocol::ReceiveReply(t, "2. ... Nc6");
  EXPECT_EQ(t.moves, (std::vector<std::string>{"Nc6", "Nc6"}));
  // The stored text is the raw reply with its number, while the target received the bare Nc6.
  EXPECT_EQ(Data::AiMoveStr, "2. ... Nc6");
  // Data is static and outlives the test, so the count goes back to zero for whatever runs next in
  // this process.
  Data::totalMove = 0;
}

TEST(ChessReplyText, LongAlgebraicMovesBecomeNumberedStandardText) {
  struct Case {
    const char* fen;
    const char* uci;
    const char* score;
    const char* reply;
  };
  // The number is the FEN's last field and "..." marks black to move: "b ... 0 12" with e8c8 gives
  // "12. ... O-O-O". A rival piece adds the file first (rooks on a1 and f1: Rad1), the rank when
  // the file is shared (a1 and a7: R1a4), and both when neither is enough (queens on a8, e8 and
  // a4: Qa8xe4).
  const Case cases[] = {
      {ConnectionToAI::kStartFen, "e2e4", "cp 20", "1. e4"},
      {ConnectionToAI::kStartFen, "g1f3", "", "1. Nf3"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "g8f6", "", "1. ... Nf6"},
      {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "e4d5", "", "2. exd5"},
      {"4k3/4P3/8/8/8/8/8/4K3 w - - 0 30", "e7e8q", "", "30. e8Q"},
      {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 30", "e7d8n", "", "30. exd8N"},
      {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 41", "b2b1r", "", "41. ... b1R"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 12", "e1g1", "", "12. O-O"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 12", "e8c8", "", "12. ... O-O-O"},
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 5", "a1d1", "", "5. Rad1"},
      {"4k3/R7/8/8/8/8/8/R3K3 w - - 0 5", "a1a4", "", "5. R1a4"},
      // A rook with the path to the destination shut is no rival.
      {"4k3/8/8/8/8/8/8/R1N2RK1 w - - 0 5", "f1d1", "", "5. Rd1"},
      {"4k3/8/8/8/4p3/8/3N1N2/4K3 w - - 0 8", "d2e4", "", "8. Ndxe4"},
      {"Q3Q3/8/8/8/Q3k3/8/8/4K3 w - - 0 9", "a8e4", "", "9. Qa8xe4"},
      {"7k/6Q1/6K1/8/8/8/8/8 b - - 0 50", "(none)", "mate 0", "1-0"},
      {"6Qk/8/6K1/8/8/8/8/8 w - - 0 50", "(none)", "mate 0", "0-1"},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 50", "(none)", "cp 0", "1/2-1/2"},
      {ConnectionToAI::kStartFen, "e5e6", "", "invalid"},
  };
  // With "(none)" the score decides. "mate 0" means the side to move is mated, so black to move
  // gives 1-0; "cp 0" is stalemate and gives 1/2-1/2. A move from an empty square, e5e6 at the
  // start, gives "invalid".
  for (const Case& c : cases) EXPECT_EQ(UciMoveToReply(c.fen, c.uci, c.score), c.reply) << c.fen << " " << c.uci;
}

// The reply text read back and given to the rules engine plays the engine's move.
TEST(ChessReplyText, ReadsBackIntoAMoveTheRulesEnginePlays) {
  chess_test::Recorder rec;
  struct Case {
    const char* fen;
    const char* uci;
    const char* after;  // the placement afterwards
  };
  // One row for each step that could lose information on the way. e7d8n travels as "30. exd8N",
  // then "exd8=N", and must leave a knight on d8; Ndxe4 must leave the f2 knight alone; e8c8 must
  // bring the a8 rook to d8 as well.
  const Case cases[] = {
      {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 30", "e7d8n", "3Nk3/8/8/8/8/8/8/4K3"},
      {"4k3/8/8/8/4p3/8/3N1N2/4K3 w - - 0 8", "d2e4", "4k3/8/8/8/4N3/8/5N2/4K3"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 12", "e8c8", "2kr3r/8/8/8/8/8/8/R3K2R"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new protocol instance and a new game, with its own position loaded
    // over that game afterwards.
    ChessLogicProtocol::LogicProtocol::CreateInstance(&rec, true, true, true, true);
    ChessLogicProtocol::LogicProtocol::Instance->Task("chess new");
    ASSERT_TRUE(ChessLogicProtocol::ChessBoard::Instance->LoadFEN(c.fen));
    const MoveAi m = AIToProtocol::GetAIMove(UciMoveToReply(c.fen, c.uci, ""));
    // Drops what the new game and the load wrote, so that front() below is the answer to the move.
    rec.answers.clear();
    ChessLogicProtocol::LogicProtocol::Instance->Task("move " + m.move);
    ASSERT_FALSE(rec.answers.empty()) << c.uci;
    EXPECT_EQ(rec.answers.front().rfind("MoveInfo true", 0), 0u) << c.uci << " " << rec.answers.front();
    const std::string fen = ChessLogicProtocol::ChessBoard::Instance->GetBoardFEN();
    // Just the placement field is compared; side to move, castling rights and counters are left
    // out.
    EXPECT_EQ(fen.substr(0, fen.find(' ')), c.after) << c.uci;
  }
}

// Two ways of weakening are checked: the lower two levels by "Skill Level" and search depth, the
// upper two by "UCI_Elo" and time for a move.
TEST(ChessStrength, EachLevelIsBoundedAndTheEasiestIsQuick) {
  const EngineStrength easy = StrengthFor(200, 5000), medium = StrengthFor(500, 5000);
  const EngineStrength hard = StrengthFor(1500, 5000), top = StrengthFor(2500, 5000);
  // An option that isn't set reads as an empty string, so a missing one fails its comparison with
  // a plain message.
  auto option = [](const EngineStrength& s, const std::string& name) {
    for (const auto& [n, v] : s.options)
      if (n == name) return v;
    return std::string();
  };
  EXPECT_EQ(option(easy, "Skill Level"), "0");
  EXPECT_EQ(option(medium, "Skill Level"), "3");
  EXPECT_LT(easy.limits.depth, medium.limits.depth);
  // Far below the 5000 ms allowed: the easiest level has a bound of its own.
  EXPECT_LE(easy.limits.moveTimeMs, 500);
  EXPECT_EQ(option(hard, "UCI_Elo"), "1500");
  EXPECT_EQ(option(top, "UCI_Elo"), "2500");
  EXPECT_EQ(option(top, "UCI_LimitStrength"), "true");
  EXPECT_LT(hard.limits.moveTimeMs, top.limits.moveTimeMs);
  EXPECT_LE(StrengthFor(2500, 300).limits.moveTimeMs, 300);  // the think time caps every level
}

// A scene with the dispatcher, whose frames drain the queue.
class Dispatcher : public testing::Test {
 protected:
  void SetUp() override {
    auto& go = engine::GameObject::Create("EngineHelper");
    go.AddComponent<EngineHelper>();
    h.RunFrames(1);
    // The tests post through static calls, which need the component in place; a failed assertion
    // here keeps the test body from running.
    ASSERT_TRUE(EngineHelper::Exists());
  }
  // Frames with real time between them, for a process that answers on its own thread.
  bool Await(const std::function<bool()>& done, float seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    // The sleep gives the engine's process and thread real time, and the frame after it delivers
    // what they queued. The condition is asked once more at the end, so a reply brought by the
    // last frame still counts.
    while (!done() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      h.RunFrames(1);
    }
    return done();
  }
  engine::testing::Harness h;
};

TEST_F(Dispatcher, HandsActionsToTheMainThreadInArrivalOrderAndSkipsOneThatThrows) {
  std::vector<int> order;
  const auto main = std::this_thread::get_id();
  bool onMain = true;
  std::thread other([&] {
    EngineHelper::Enqueue([&] { order.push_back(1); onMain &= std::this_thread::get_id() == main; });
    // Placed between two good actions, so that the 2 in the final order proves the drain goes on
    // after an exception.
    EngineHelper::Enqueue([] { throw std::runtime_error("boom"); });
    EngineHelper::Enqueue([&] { order.push_back(2); onMain &= std::this_thread::get_id() == main; });
  });
  // Joined before any frame runs: the queue is full, yet order is still empty, which shows that
  // Enqueue does not run actions on the calling thread.
  other.join();
  EXPECT_TRUE(order.empty());
  auto done = EngineHelper::EnqueueAsync([&] { order.push_back(3); });
  auto failed = EngineHelper::EnqueueAsync([] { throw std::runtime_error("bad"); });
  h.RunFrames(1);  // both replies of one frame in the one drain
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(onMain);
  // The frame has to come before get(): this same thread does the drain, so waiting first would
  // wait for itself. A plain action yields true, and a throwing one hands its exception to whoever
  // calls get().
  EXPECT_TRUE(done.get());
  EXPECT_THROW(failed.get(), std::runtime_error);
}

// One connection and what it handed to the main thread.
struct Replies {
  // The number of the request that was answered, then the reply text.
  std::vector<std::pair<long, std::string>> got;
  std::vector<std::string> failures;
  // Both callbacks hold this, so a Replies must not be copied or moved. The connection is declared
  // last and therefore destroyed first, while the lists its callbacks write to still exist.
  ConnectionToAI ai{[this](long q, const std::string& s) { got.push_back({q, s}); },
                    [this](const std::string& why) { failures.push_back(why); }};
};

TEST_F(Dispatcher, OnlyTheFirstReplyToTheNewestRequestIsAccepted) {
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  Replies r;
  // The person plays black: the engine moves first unasked.
  r.ai.ConnectEngine(false, 5000, 200);
  ASSERT_TRUE(Await([&] { return !r.got.empty(); }, 10));
  EXPECT_EQ(r.got[0].second, "1. e4");
  // Accepting uses the request up, which is why the same number is refused on the next line.
  EXPECT_TRUE(r.ai.AcceptReply(r.got[0].first));
  EXPECT_FALSE(r.ai.AcceptReply(r.got[0].first));  // a second reply to the same request
  r.ai.SetFanBoard("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  // Read right after sending, so it is the number of this position and can be matched with the
  // reply that arrives later.
  const long asked = r.ai.LastRequest();
  ASSERT_TRUE(Await([&] { return r.got.size() == 2; }, 10));
  EXPECT_EQ(r.got[1], (std::pair<long, std::string>{asked, "1. ... e5"}));
  r.ai.Invalidate();  // an undo: the reply in flight belongs to a position no longer shown
  // The reply to this request has arrived but was not yet accepted. Invalidate must rule it out
  // too, although no newer request was sent.
  EXPECT_FALSE(r.ai.AcceptReply(asked));
  EXPECT_TRUE(r.failures.empty());
  r.ai.Close();
  EXPECT_FALSE(r.ai.Connected());
}

TEST_F(Dispatcher, AnEngineThatCannotStartOrDiesIsReportedAndNothingWaits) {
  struct Case {
    const char* path;
    const char* mode;
  };
  // Keeps the characters alive that the c_str() pointers in the table refer to.
  const std::string stub = QUOR_STUB_UCI_ENGINE;
  const Case cases[] = {{"/nonexistent/engine", ""}, {stub.c_str(), "die"}, {stub.c_str(), "flood"}};
  for (const Case& c : cases) {
    engine::Services::Settings().chessEngine.path = c.path;
    ::setenv("QUOR_STUB_MODE", c.mode, 1);
    // Built inside the loop, after the mode is set, because a child process takes its environment
    // at launch.
    Replies r;
    r.ai.ConnectEngine(true, 5000, 200);
    // Sent without waiting for the engine to be ready: whether the start or the later exchange
    // goes wrong, the outcome has to be a failure report.
    r.ai.SetFanBoard("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_TRUE(Await([&] { return !r.failures.empty(); }, 10)) << c.path << " " << c.mode;
    EXPECT_TRUE(r.got.empty());
  }
  ::unsetenv("QUOR_STUB_MODE");
}

// An engine that answers one search twice: the second answer is no reply to the next position.
TEST_F(Dispatcher, AReplyBelongsToTheSearchItAnswersAndOneThatAnswersNoneIsDropped) {
  // Set up before the engine starts, since the dropped reply shows up nowhere but in the log.
  engine::LogCapture logged;
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  ::setenv("QUOR_STUB_MODE", "twice", 1);
  Replies r;
  r.ai.ConnectEngine(false, 5000, 200);
  ASSERT_TRUE(Await([&] { return !r.got.empty(); }, 10));
  EXPECT_EQ(r.got[0].second, "1. e4");
  r.ai.SetFanBoard("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  const long asked = r.ai.LastRequest();
  ASSERT_TRUE(Await([&] { return r.got.size() >= 2; }, 10));
  // Had the spare d2d4 been matched to the new search, the entry under this number would not be
  // black's e5.
  EXPECT_EQ(r.got[1], (std::pair<long, std::string>{asked, "1. ... e5"}));
  EXPECT_TRUE(logged.Contains(engine::LogLevel::Warning, "a reply to no search was dropped: bestmove d2d4"));
  EXPECT_TRUE(r.failures.empty());
  ::unsetenv("QUOR_STUB_MODE");
}

TEST_F(Dispatcher, AnEngineThatSaysThingsNoEngineSaysStillPlays) {
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  ::setenv("QUOR_STUB_MODE", "noise", 1);
  Replies r;
  r.ai.ConnectEngine(false, 5000, 200);
  ASSERT_TRUE(Await([&] { return !r.got.empty(); }, 10));
  EXPECT_EQ(r.got[0].second, "1. e4");
  // Odd output must be passed over: it may neither take the place of the move nor count as a
  // failure.
  EXPECT_TRUE(r.failures.empty());
  ::unsetenv("QUOR_STUB_MODE");
}

// An engine that reads nothing: stopping it returns at once, and the process is gone soon after.
TEST(UciEngineStop, AnEngineThatStoppedReadingIsEndedWithoutWaitingForIt) {
  ::setenv("QUOR_STUB_MODE", "deaf", 1);
  // Works on the process wrapper directly, without bridge or dispatcher, so no scene is needed.
  engine::UciEngine uci;
  ASSERT_TRUE(uci.Start(QUOR_STUB_UCI_ENGINE, {{"Hash", "16"}}, {}));
  ::unsetenv("QUOR_STUB_MODE");
  const pid_t pid = uci.Pid();
  // A pid of 0 would aim the kill calls below at the test's own process group.
  ASSERT_GT(pid, 0);
  // Gives the engine work it will not read, so the stop can't count on a command being answered.
  uci.Search(1, ConnectionToAI::kStartFen, {});
  uci.Stop();
  EXPECT_FALSE(uci.Running());
  // Signal 0 sends nothing and just asks whether the process exists. That it still does right
  // after Stop shows Stop did not wait.
  EXPECT_EQ(::kill(pid, 0), 0) << "the stop waited for the engine to leave";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::kill(pid, 0) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // A child that has exited but was not reaped still answers signal 0, so this also shows that its
  // exit status was collected.
  EXPECT_NE(::kill(pid, 0), 0) << "the engine outlived its stop";
}

TEST_F(Dispatcher, TheRealEnginePlaysAtTheLowestLevelAndItsDeathIsReported) {
  // Other tests point the shared settings at the stub; a default-built ServiceSettings supplies
  // the usual path again.
  engine::Services::Settings().chessEngine.path = engine::ServiceSettings{}.chessEngine.path;
  if (!std::filesystem::exists(engine::Services::Settings().chessEngine.path)) GTEST_SKIP() << "no engine installed";
  Replies r;
  r.ai.ConnectEngine(true, 5000, 200);
  r.ai.SetFanBoard("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  ASSERT_TRUE(Await([&] { return !r.got.empty(); }, 10));
  EXPECT_TRUE(r.ai.AcceptReply(r.got[0].first));
  // A real engine's choice can't be foretold, so the check is on the form: move number 1 with
  // black to reply, and below, a move that can be read out of it.
  EXPECT_EQ(r.got[0].second.rfind("1. ... ", 0), 0u) << r.got[0].second;
  const MoveAi m = AIToProtocol::GetAIMove(r.got[0].second);
  EXPECT_FALSE(m.move.empty());
  // Killed from outside mid-game: the next position gets a failure, not a wait.
  ASSERT_GT(r.ai.EnginePid(), 0);
  ::kill(r.ai.EnginePid(), SIGKILL);
  r.ai.SetFanBoard("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  EXPECT_TRUE(Await([&] { return !r.failures.empty(); }, 10));
  // Still the one reply from before the kill: the failure came instead of a second reply, not
  // along with one.
  EXPECT_EQ(r.got.size(), 1u);
}

}  // namespace
