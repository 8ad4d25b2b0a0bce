// What the adapter and the bridge add to a computer move, against an engine that answers at once:
// the position out, the long algebraic answer turned into reply text on the engine's thread, the
// hand-over to the main thread, the reading and the move played by the rules engine. Goal: 5 ms.
#include <benchmark/benchmark.h>

#include <optional>

#include "SubGames/chess/chess_engine_bridge.h"
#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_logic_protocol.h"
#include "SubGames/chess/logic/tests/chess_test_recorder.h"
#include "engine/core/engine.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"

namespace {

using namespace ChessGame;

constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

// The rules engine's answers recorded; the engine's replies played as the screen plays them.
struct Board : chess_test::Recorder, IEngineReplyTarget {
  void MoveAiTarget(const MoveAi& m) override { ChessLogicProtocol::LogicProtocol::Instance->Task("move " + m.move); }
  void BoardGameOver(GameResult) override {}
  bool Moved() const { return !answers.empty() && answers.front().rfind("MoveInfo true", 0) == 0; }
};

void BM_ChessComputerMoveOverhead(benchmark::State& state) {
  engine::testing::Harness h;
  engine::GameObject::Create("EngineHelper").AddComponent<EngineHelper>();
  h.RunFrames(1);
  engine::Services::Settings().chessEngine.path = QUOR_STUB_UCI_ENGINE;
  Board board;
  ChessLogicProtocol::LogicProtocol::CreateInstance(&board, true, true, true, true);
  ChessLogicProtocol::LogicProtocol::Instance->Task("chess new");
  ConnectionToAI* connection = nullptr;
  ConnectionToAI ai(
      [&](long request, const std::string& reply) {
        if (connection->AcceptReply(request)) AIToProtocol::ReceiveReply(board, reply);
      },
      [](const std::string& why) { engine::Log::Error("bench engine failed: " + why); });
  connection = &ai;
  ai.ConnectEngine(true, 5000, 200);
  for (auto _ : state) {
    state.PauseTiming();
    ChessLogicProtocol::ChessBoard::Instance->LoadFEN(kAfterE4);
    board.answers.clear();
    state.ResumeTiming();
    ai.SetFanBoard(kAfterE4);
    while (!board.Moved()) EngineHelper::Drain();
  }
}
BENCHMARK(BM_ChessComputerMoveOverhead)->Unit(benchmark::kMillisecond);

void BM_ChessReplyText(benchmark::State& state) {
  for (auto _ : state) {
    const std::string reply = UciMoveToReply("4k3/8/8/8/4p3/8/3N1N2/4K3 w - - 0 8", "d2e4", "");
    benchmark::DoNotOptimize(AIToProtocol::GetAIMove(reply));
  }
}
BENCHMARK(BM_ChessReplyText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
