// A polygon-merge placement with its cascades must take at most 50 us.
#include <benchmark/benchmark.h>

#include "SubGames/puzzles/polygon_merge/core/pm_rules.h"

namespace {

using namespace PolygonMarge;

// The 19-cell board, rows of 3, 4, 5, 4 and 3, neighbours in the search's order.
BoardShape Hexes() {
  const int rows[5] = {3, 4, 5, 4, 3};
  std::vector<std::pair<float, float>> at;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < rows[r]; ++c) at.push_back({c - (rows[r] - 1) / 2.0f, (2 - r) * 0.8660254f});
  BoardShape b;
  for (size_t i = 0; i < at.size(); ++i) {
    std::vector<int> near;
    for (size_t j = 0; j < at.size(); ++j) {
      const float dx = at[j].first - at[i].first, dy = at[j].second - at[i].second;
      if (i != j && dx * dx + dy * dy < 1.01f) near.push_back(static_cast<int>(j));
    }
    b.neighbours.push_back(near);
  }
  return b;
}

// A placement in the middle that cascades three times (1s, then 2s, then 3s around it).
void BM_PolygonMergePlacement(benchmark::State& state) {
  const BoardShape board = Hexes();
  std::vector<int> start(19, 0);
  start[8] = start[10] = 1;
  start[4] = start[5] = 2;
  start[13] = start[14] = 3;
  for (auto _ : state) {
    std::vector<int> n = start;
    SupplyRange range;
    const auto out = PlaceCard(board, n, 9, 1, range);
    benchmark::DoNotOptimize(out.score);
  }
}
BENCHMARK(BM_PolygonMergePlacement);

}  // namespace
