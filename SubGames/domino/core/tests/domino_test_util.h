#pragma once

#include <memory>
#include <random>
#include <vector>

#include "SubGames/domino/core/domino_match.h"

namespace domino_test {

using namespace Domino;

inline Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

inline DiceData Tile(int u, int l) {
  DiceData t;
  t.uPoints = u;
  t.lPoints = l;
  return t;
}

// All 28 tiles in an order where each one joins the free value of the one before it (a walk
// over every pair of values once), starting from [0|0].
inline std::vector<DicePattern> FullChainOrder() {
  bool used[7][7] = {};
  std::vector<int> stack = {0}, walk;
  while (!stack.empty()) {
    const int v = stack.back();
    int next = -1;
    for (int w = 0; w <= 6 && next < 0; ++w)
      if (!used[v][w]) next = w;
    if (next < 0) {
      walk.push_back(v);
      stack.pop_back();
      continue;
    }
    used[v][next] = used[next][v] = true;
    stack.push_back(next);
  }
  std::vector<DicePattern> out;
  for (size_t i = 0; i + 1 < walk.size(); ++i) out.push_back({walk[i], walk[i + 1]});
  return out;  // each pattern's u is the value it joins with
}

struct Box {
  float x0, y0, x1, y1;
};

inline Box BoxOf(engine::Vector2 c, DiceOrientation o, float unit) {
  const float a = o == DiceOrientation::Vertical ? unit : 2 * unit;
  const float b = o == DiceOrientation::Vertical ? 2 * unit : unit;
  return {c.x - a, c.y - b, c.x + a, c.y + b};
}

// Whether two laid tiles cover the same ground (touching edges do not count).
inline bool Overlap(const Box& p, const Box& q) {
  const float eps = 0.01f;
  return p.x0 < q.x1 - eps && q.x0 < p.x1 - eps && p.y0 < q.y1 - eps && q.y0 < p.y1 - eps;
}

}  // namespace domino_test
