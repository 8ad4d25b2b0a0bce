#pragma once
// What may be played where: the open values of the chain, the playable tiles of a hand, the
// bot's order of preference and the end it lays at, and the pips left in a hand.

#include <vector>

#include "SubGames/domino/core/domino_types.h"

namespace Domino {

using Tiles = std::vector<const DiceData*>;

struct AI {
  // The free values of the chain's two ends (both values of a lone first tile), each once, in
  // board order; empty on an empty board.
  static std::vector<int> AvailableDicePointsToConnect(const Tiles& board);
  // Indexes of the hand tiles showing an open value; every index when nothing is open.
  static std::vector<int> DraggableDiceIndexesFromPlayer(const Tiles& hand, const std::vector<int>& open);
  // The bot's preference: doubles first, the higher double first, then the higher pip sum.
  static void SortForBot(const Tiles& hand, std::vector<int>& indexes);
  // Where the bot lays `tile`: at the head on an empty board, at the head of a lone tile when it
  // shows that tile's lower value, else at the head when it shows the head's free value.
  static bool BotLaysAtHead(const DiceData& tile, const DiceData* head, int boardCount);
};

// Which end a tile the player moves can go to. With a lone tile on the board its lower half
// faces the head and its upper half the tail, as the layout lays it.
struct EndFit {
  bool head = false;  // shows the head's value (always, on an empty board)
  bool both = false;  // shows the tail's value too
};
EndFit FitOfTile(const DiceData& tile, const DiceData* head, const DiceData* tail, int boardCount);

// The pips left in a hand: the loser's hand is the winner's round score.
int ScoreOfHand(const Tiles& hand);

}  // namespace Domino
