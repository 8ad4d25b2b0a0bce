#pragma once
// The snake layout of the laid chain: which end and value a tile joins, how far the straight
// run has grown and when it turns, where the tile lands beside its neighbour, how it stands,
// the chain's bounds and the zoom that fits them. Positions are in the board parent's space,
// in the units of `VerticalDiceSize`.

#include <array>
#include <list>

#include "SubGames/domino/core/domino_types.h"
#include "engine/math/vector.h"

namespace Domino {

// Where and how one laid tile ends up, and how the board is zoomed after it.
struct Placement {
  bool prepend = false;
  int commonPoint = -1;  // -1 for the first tile
  Direction direction = Direction::LEFT;
  int placeIndex = -1;            // into the neighbour's offset table; -1 for the first tile
  engine::Vector2 destination;    // the tile's centre
  float rotationZ = 0;            // degrees, counter-clockwise
  DiceOrientation orientation = DiceOrientation::Horizontal;
  float zoom = 1;
  engine::Vector2 boardPosition;  // where the board parent moves so the chain is centred
};

class ChainLayout {
 public:
  std::list<DiceData*> Dices;            // head first
  std::list<Direction> DirectionList;    // parallel to Dices
  std::list<engine::Vector2> Places;     // the laid tiles' centres, parallel to Dices
  engine::Vector2 VerticalDiceSize = {40, 80};
  std::array<engine::Vector2, 8> AdjecentDicePositions{};
  int UnitLimitInVertical = 6;
  int UnitLimitInHorizontal = 10;
  bool _rightMostDiceIsTheFirstOne = true;
  float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
  engine::Vector2 boardRect = {600, 600};  // the slot's own width and height
  DiceData* _firstDice = nullptr;

  float Unit() const { return VerticalDiceSize.x / 2; }
  int Count() const { return static_cast<int>(Dices.size()); }
  DiceData* Head() const { return Dices.empty() ? nullptr : Dices.front(); }
  DiceData* Tail() const { return Dices.empty() ? nullptr : Dices.back(); }

  // Links the tile in at the head (prepend) or tail and says where it goes; the tile must fit.
  Placement AddDice(DiceData& tile, bool prepend);
  // Whether the tile can join that end: any tile an empty chain, one showing either value a lone
  // tile, else one showing the end's free value.
  bool Fits(const DiceData& tile, bool prepend) const;

  // The steps of AddDice, for tests.
  int CommonPoint(const DiceData& tile, bool prepend) const;
  // Takes the tail's first-tile flag when appending.
  Direction ChooseDirection(bool prepend);
  int RunUnits(bool prepend, Direction d) const;
  static Direction Turn(Direction d, bool prepend);
  static int PlaceIndex(const DiceData& neighbour, Direction d);
  // The place `index` next to a tile at `base` standing `o`; keeps that table.
  engine::Vector2 GetPosition(engine::Vector2 base, int index, DiceOrientation o);
  float Zoom() const;

  static const std::array<engine::Vector2, 8>& OffsetTable(DiceOrientation o);

 private:
  void Connect(DiceData& tile, Placement& p) const;
  void UpdateBoardRange(bool first, engine::Vector2 p, DiceOrientation o);
};

}  // namespace Domino
