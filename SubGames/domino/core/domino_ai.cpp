/*
 * Works out legal plays from the connected flags on the laid tiles. The open values gathered from
 * the board feed the hand filter, whose indexes are then sorted into the bot's order before an end
 * is picked. Nothing here changes a tile or the chain, so a result goes stale once a tile is laid
 * or the hand changes.
 */
#include "SubGames/domino/core/domino_ai.h"

#include <algorithm>

namespace Domino {

namespace {
void AddOnce(std::vector<int>& out, int value) {
  if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
}
}  // namespace

std::vector<int> AI::AvailableDicePointsToConnect(const Tiles& board) {
  std::vector<int> open;
  for (const DiceData* t : board) {
    if (!t->lowConnected) AddOnce(open, t->lPoints);
    if (!t->upConnected) AddOnce(open, t->uPoints);
  }
  return open;
}

std::vector<int> AI::DraggableDiceIndexesFromPlayer(const Tiles& hand, const std::vector<int>& open) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
    const DiceData& t = *hand[i];
    const bool fits = open.empty() || std::find(open.begin(), open.end(), t.lPoints) != open.end() ||
                      std::find(open.begin(), open.end(), t.uPoints) != open.end();
    if (fits) out.push_back(i);
  }
  return out;
}

// A tie keeps hand order because the sort is stable. A hand of 6-5, 1-1 and 4-4 comes out as 4-4,
// 1-1, 6-5: the 11 pips still rank behind both doubles.
void AI::SortForBot(const Tiles& hand, std::vector<int>& indexes) {
  std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
    const DiceData& x = *hand[a];
    const DiceData& y = *hand[b];
    if (x.IsDouble() != y.IsDouble()) return x.IsDouble();
    return x.Pips() > y.Pips();
  });
}

bool AI::BotLaysAtHead(const DiceData& tile, const DiceData* head, int boardCount) {
  if (boardCount == 0 || !head) return true;
  if (boardCount == 1) return tile.Shows(head->lPoints);
  return tile.Shows(head->FreeValue());
}

// A tile that fits only the tail gives the same two false flags as one that fits neither end, so
// the caller must already know it is playable.
EndFit FitOfTile(const DiceData& tile, const DiceData* head, const DiceData* tail, int boardCount) {
  if (boardCount == 0 || !head || !tail) return {true, false};
  const int headValue = boardCount == 1 ? head->lPoints : head->FreeValue();
  const int tailValue = boardCount == 1 ? head->uPoints : tail->FreeValue();
  EndFit fit;
  fit.head = tile.Shows(headValue);
  fit.both = fit.head && tile.Shows(tailValue);
  return fit;
}

int ScoreOfHand(const Tiles& hand) {
  int sum = 0;
  for (const DiceData* t : hand) sum += t->Pips();
  return sum;
}

}  // namespace Domino
