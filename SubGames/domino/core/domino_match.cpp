/*
 * Plays rounds between two bots and adds up the score. Deal fills the hands and boneyard with
 * pointers into the round's own tile array, then each Move draws if it must, lays one tile and
 * passes the turn, until End records the winner and the loser's pips. PlayMatch repeats this with
 * a new Round each time, while MatchScore carries the totals across.
 */
#include "SubGames/domino/core/domino_match.h"

#include <algorithm>

namespace Domino {

void MatchScore::ResetGame() {
  LocalPlayerSocre = 0;
  OppoentScore = 0;
  Round_Number = 0;
  PlayerScoreList.clear();
  OpponentScoreList.clear();
}

// Stamps the row with the current Round_Number, so that must be raised first. A total of 42 plus 9
// points gives 51 and ends a match to 50.
bool MatchScore::AddRoundWin(bool localPlayerWon, int points, int terminal) {
  auto& list = localPlayerWon ? PlayerScoreList : OpponentScoreList;
  int& total = localPlayerWon ? LocalPlayerSocre : OppoentScore;
  list.push_back({localPlayerWon, points, Round_Number});
  total += points;
  return total >= terminal;
}

Tiles View(const std::vector<DiceData*>& tiles) { return Tiles(tiles.begin(), tiles.end()); }

Round::Round(Range range, ChainLayout layout) : chain(std::move(layout)), range_(std::move(range)) {}

// Call once on a new Round: hands, chain and result are not cleared here. The range must exclude
// its upper bound, since the draws are used directly as indexes.
void Round::Deal() {
  const auto patterns = Shuffle(range_);
  std::vector<DiceData*> list;
  for (int j = 0; j < kTileCount; ++j) {
    tiles[j] = DiceData{};
    tiles[j].uPoints = patterns[j].u;
    tiles[j].lPoints = patterns[j].l;
    list.push_back(&tiles[j]);
  }
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < kHandSize; ++k) {
      const int pick = range_(0, static_cast<int>(list.size()));
      DiceData* t = list[pick];
      t->distributed = true;
      t->Tapable = side == 0;
      hands[side].push_back(t);
      list.erase(list.begin() + pick);
    }
  }
  boneyard = std::move(list);
  ClientPlayerTurn = range_(0, 100) % 2 != 0;
}

Tiles Round::Board() const { return Tiles(chain.Dices.begin(), chain.Dices.end()); }

void Round::End(bool localPlayerWon, bool blocked) {
  over_ = true;
  result_.localPlayerWon = localPlayerWon;
  result_.blocked = blocked;
  result_.points = ScoreOfHand(View(hands[localPlayerWon ? 1 : 0]));
}

bool Round::Move() {
  if (over_) return false;
  auto& hand = hands[Side()];
  std::vector<int> playable;
  // The open values cannot change while drawing, but the hand grows, so the playable indexes are
  // rebuilt after each draw.
  for (;;) {
    playable = AI::DraggableDiceIndexesFromPlayer(View(hand), AI::AvailableDicePointsToConnect(Board()));
    if (!playable.empty()) break;
    if (boneyard.empty()) {
      // The blocked side loses the round.
      End(!ClientPlayerTurn, true);
      return false;
    }
    const int pick = range_(0, static_cast<int>(boneyard.size()));
    DiceData* t = boneyard[pick];
    t->distributed = true;
    boneyard.erase(boneyard.begin() + pick);
    hand.push_back(t);
    ++result_.draws;
  }
  AI::SortForBot(View(hand), playable);
  DiceData* tile = hand[playable.front()];
  const bool atHead = AI::BotLaysAtHead(*tile, chain.Head(), chain.Count());
  hand.erase(hand.begin() + playable.front());
  tile->Tapable = false;
  chain.AddDice(*tile, atHead);
  ++result_.moves;
  if (hand.empty()) {
    // Must come before the turn flips, because ClientPlayerTurn still names the side that emptied
    // its hand.
    End(ClientPlayerTurn, false);
    return true;
  }
  ClientPlayerTurn = !ClientPlayerTurn;
  return true;
}

RoundResult Round::PlayOut() {
  while (!over_) Move();
  return result_;
}

// Adds to whatever score it is given, so call ResetGame first for a new match. Each round starts
// from a copy of the layout, which should hold no tiles.
int PlayMatch(const Range& range, MatchScore& score, const ChainLayout& layout) {
  int rounds = 0;
  for (;;) {
    Round round(range, layout);
    round.Deal();
    ++score.Round_Number;
    ++rounds;
    const RoundResult r = round.PlayOut();
    if (score.AddRoundWin(r.localPlayerWon, r.points)) return rounds;
  }
}

}  // namespace Domino
