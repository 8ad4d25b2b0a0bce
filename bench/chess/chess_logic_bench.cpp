// The chess rules engine: perft of the start position to depth 4 within 0.5 s, the legal
// destinations of one square within 5 us, and a "chess fen" answer within 5 us.
#include <benchmark/benchmark.h>

#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_protocol.h"
#include "SubGames/chess/logic/chess_select_piece.h"
#include "SubGames/chess/logic/tests/chess_perft.h"

namespace {

using namespace ChessLogicProtocol;

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// A busy middle game: both sides may castle, pins, en-passant chances and many captures.
constexpr const char* kMiddleGame = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

void BM_ChessPerftStartDepth4(benchmark::State& state) {
  chess_test::SetUpPosition(kStart);
  uint64_t leaves = 0;
  for (auto _ : state) benchmark::DoNotOptimize(leaves = chess_test::Perft(4));
  state.counters["leaves"] = static_cast<double>(leaves);
}
BENCHMARK(BM_ChessPerftStartDepth4)->Unit(benchmark::kMillisecond);

// The slowest kinds of square: the king (its steps and both castlings), the queen, and a
// knight whose moves need the pin scan.
void BM_ChessLegalDestinations(benchmark::State& state) {
  static constexpr const char* squares[] = {"e1", "f3", "e5"};
  chess_test::SetUpPosition(kMiddleGame);
  const Square& s = Fun::GetSquare(squares[state.range(0)]);
  size_t count = 0;
  for (auto _ : state) {
    std::vector<Square> targets = SelectPiece::Instance->GetSelectedMoveSquares(s);
    count = targets.size();
    benchmark::DoNotOptimize(targets);
  }
  state.SetLabel(squares[state.range(0)]);
  state.counters["targets"] = static_cast<double>(count);
}
BENCHMARK(BM_ChessLegalDestinations)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

class FenOnly : public ICehssCallbacks {
 public:
  std::string fen;
  void Message(int, const std::string&, const std::string&) override {}
  void BoardInfo(bool) override {}
  void MoveInfo(bool, const std::vector<std::string>&, bool, const std::string&, bool) override {}
  void CutPiece(char) override {}
  void PromotePown() override {}
  void PromotePownResult(bool) override {}
  void KingCheckInfo(bool, King, const std::string&, bool) override {}
  void UndoRedo(bool, bool, char, const std::vector<std::string>&, const std::string&) override {}
  void ResetBoard() override {}
  void SelectedSquare(const std::vector<std::string>&) override {}
  void MovesHistory(const std::vector<std::string>&) override {}
  void WhosTurn(bool) override {}
  void RandomMove(const std::optional<std::string>&) override {}
  void BoardFEN(const std::string& f) override { fen = f; }
};

void BM_ChessFenAnswer(benchmark::State& state) {
  FenOnly client;
  LogicProtocol::CreateInstance(&client, true, true, false, true);
  ChessBoard::Instance->LoadFEN(kMiddleGame);
  for (auto _ : state) {
    LogicProtocol::Instance->Task("chess fen");
    benchmark::DoNotOptimize(client.fen);
  }
  LogicProtocol::CreateInstance(nullptr, true, true, false, true);
}
BENCHMARK(BM_ChessFenAnswer)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
