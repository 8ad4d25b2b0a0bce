/*
 * Grows the chain one tile at a time and works out where each lands. AddDice picks the shared
 * value and a heading, bends if the straight run is too long, links the tile, then takes a spot
 * from the neighbour's offset table and shifts it for the tile's own length. Every later step
 * reads the directions, orientations and centres stored by earlier calls, so tiles must be added
 * in play order. The chain keeps plain pointers and writes to the tiles, which must outlive it.
 */
#include "SubGames/domino/core/domino_chain.h"

#include <algorithm>

namespace Domino {

using engine::Vector2;

namespace {

constexpr float kMaxZoom = 1.8f;

bool SameClass(Direction a, Direction b) { return IsHorizontal(a) == IsHorizontal(b); }

// The half of `tile` that joins on `common`: the upper one when it shows it and is free.
void JoinHalf(DiceData& tile, int common) {
  // A double shows its value on both halves, so its first join takes the upper half and its second
  // the lower. These flags are what the search for open values reads.
  if (common == tile.uPoints && !tile.upConnected)
    tile.upConnected = true;
  else
    tile.lowConnected = true;
}

}  // namespace

// Offsets count in Unit() and run clockwise, from the top of a vertical tile or the right end of a
// horizontal one, so an index names the same spot on the tile in both tables. They suit a tile
// lying crosswise; Connect adds one more unit for a lengthwise one.
const std::array<Vector2, 8>& ChainLayout::OffsetTable(DiceOrientation o) {
  static const std::array<Vector2, 8> vertical = {{{0, 3}, {2, 1}, {2, 0}, {2, -1}, {0, -3}, {-2, -1}, {-2, 0}, {-2, 1}}};
  static const std::array<Vector2, 8> horizontal = {{{3, 0}, {1, -2}, {0, -2}, {-1, -2}, {-3, 0}, {-1, 2}, {0, 2}, {1, 2}}};
  return o == DiceOrientation::Vertical ? vertical : horizontal;
}

bool ChainLayout::Fits(const DiceData& tile, bool prepend) const {
  if (Dices.empty()) return true;
  if (Dices.size() == 1) return Dices.front()->Shows(tile.uPoints) || Dices.front()->Shows(tile.lPoints);
  return tile.Shows((prepend ? Dices.front() : Dices.back())->FreeValue());
}

// Assumes Fits holds: against a lone tile, the lower value is returned unchecked when the upper
// one does not match.
int ChainLayout::CommonPoint(const DiceData& tile, bool prepend) const {
  if (Dices.empty()) return -1;
  if (Dices.size() == 1) {
    const DiceData& lone = *Dices.front();
    return lone.Shows(tile.uPoints) ? tile.uPoints : tile.lPoints;
  }
  return (prepend ? Dices.front() : Dices.back())->FreeValue();
}

Direction ChainLayout::ChooseDirection(bool prepend) {
  if (Dices.empty()) return Direction::LEFT;
  if (prepend) return Dices.front()->mDirection;
  // The first tile is stored as heading LEFT, so without this one-time flag the first append would
  // run back over the head's side.
  if (_rightMostDiceIsTheFirstOne) {
    _rightMostDiceIsTheFirstOne = false;
    return Direction::RIGHT;
  }
  return Dices.back()->mDirection;
}

// Counts inward from the chosen end until the heading changes between horizontal and vertical. One
// unit here is a tile's width, twice Unit(). Before any bend both ends count the same tiles, so
// they share one limit.
int ChainLayout::RunUnits(bool prepend, Direction d) const {
  int units = 0;
  const DiceData* innermost = nullptr;
  auto walk = [&](auto begin, auto end) {
    for (auto it = begin; it != end; ++it) {
      if (!SameClass((*it)->mDirection, d)) break;
      units += (*it)->IsDouble() ? 1 : 2;
      innermost = *it;
    }
  };
  if (prepend)
    walk(Dices.begin(), Dices.end());
  else
    walk(Dices.rbegin(), Dices.rend());
  if (innermost && innermost->IsDouble()) units += 1;
  return units;
}

// The head climbs and the tail descends, which keeps the two arms apart. A head going LEFT
// continues LEFT_TOP, RIGHT, RIGHT_TOP, then LEFT again.
Direction ChainLayout::Turn(Direction d, bool prepend) {
  switch (d) {
    case Direction::LEFT: return prepend ? Direction::LEFT_TOP : Direction::LEFT_BOTTOM;
    case Direction::RIGHT: return prepend ? Direction::RIGHT_TOP : Direction::RIGHT_BOTTOM;
    case Direction::LEFT_TOP:
    case Direction::LEFT_BOTTOM: return Direction::RIGHT;
    case Direction::RIGHT_TOP:
    case Direction::RIGHT_BOTTOM: return Direction::LEFT;
  }
  return d;
}

int ChainLayout::PlaceIndex(const DiceData& n, Direction d) {
  const Direction nd = n.mDirection;
  const bool vertical = n.mDiceOrientation == DiceOrientation::Vertical;
  if (n.IsDouble()) {
    if (vertical) return d == Direction::RIGHT || nd == Direction::RIGHT ? 2 : 6;
    if (IsBottom(d)) return 2;
    if (IsTop(d)) return 6;
    return IsBottom(nd) ? 2 : 6;
  }
  // After a vertical run the next tile goes beside the far end: a neighbour heading LEFT_TOP with
  // d RIGHT gives 1, the upper right spot.
  if (vertical) {
    if (IsTop(d)) return 0;
    if (IsBottom(d)) return 4;
    if (d == Direction::RIGHT) return nd == Direction::LEFT_TOP ? 1 : (nd == Direction::LEFT_BOTTOM ? 3 : 7);
    return nd == Direction::RIGHT_BOTTOM ? 5 : 7;
  }
  switch (d) {
    case Direction::RIGHT: return 0;
    case Direction::LEFT: return 4;
    case Direction::LEFT_TOP: return 5;
    case Direction::RIGHT_TOP: return 7;
    case Direction::LEFT_BOTTOM: return 3;
    case Direction::RIGHT_BOTTOM: return 1;
  }
  return 0;
}

Vector2 ChainLayout::GetPosition(Vector2 base, int index, DiceOrientation o) {
  AdjecentDicePositions = OffsetTable(o);
  return base + AdjecentDicePositions[index] * Unit();
}

float ChainLayout::Zoom() const {
  const float w = Xmax - Xmin, h = Ymax - Ymin;
  float scale = kMaxZoom;
  if (w > 0) scale = std::min(scale, boardRect.x / w);
  if (h > 0) scale = std::min(scale, (boardRect.y + 50) / h);
  return scale;
}

Placement ChainLayout::AddDice(DiceData& tile, bool prepend) {
  Placement p;
  p.prepend = prepend;
  p.commonPoint = CommonPoint(tile, prepend);
  p.direction = ChooseDirection(prepend);
  if (!Dices.empty()) {
    const bool horizontal = IsHorizontal(p.direction);
    const int limit = horizontal ? UnitLimitInHorizontal : UnitLimitInVertical;
    // The new tile counts as 2 even if it is a double. With the limit of 10, four plain tiles give
    // 8 + 2 and go on straight; five give 12 and turn.
    if (limit < RunUnits(prepend, p.direction) + 2) p.direction = Turn(p.direction, prepend);
  }

  if (Dices.empty()) {
    _firstDice = &tile;
    Dices.push_back(&tile);
    DirectionList.push_back(p.direction);
    p.destination = {2 * Unit(), 0};
    p.commonPoint = -1;
  } else {
    // The neighbour and its centre must be taken before the push, which makes the new tile the
    // end.
    DiceData& n = prepend ? *Dices.front() : *Dices.back();
    const Vector2 base = prepend ? Places.front() : Places.back();
    if (prepend) {
      Dices.push_front(&tile);
      DirectionList.push_front(p.direction);
    } else {
      Dices.push_back(&tile);
      DirectionList.push_back(p.direction);
    }
    JoinHalf(n, p.commonPoint);
    // Two prepends leave the first tile as the tail. Marking it RIGHT makes a vertical double
    // offer its right side even if the first append turns down.
    if (Dices.size() == 3 && prepend && Dices.back() == _firstDice) _firstDice->mDirection = Direction::RIGHT;
    p.placeIndex = PlaceIndex(n, p.direction);
    p.destination = GetPosition(base, p.placeIndex, n.mDiceOrientation);
  }
  Connect(tile, p);
  if (prepend && !Places.empty())
    Places.push_front(p.destination);
  else
    Places.push_back(p.destination);
  UpdateBoardRange(p.commonPoint < 0, p.destination, p.orientation);
  p.zoom = Zoom();
  // Scaling moves the chain's centre too, so the shift is multiplied by the zoom.
  p.boardPosition = Vector2(-(Xmin + Xmax) / 2, -(Ymin + Ymax) / 2) * p.zoom;
  return p;
}

void ChainLayout::Connect(DiceData& tile, Placement& p) const {
  const Direction d = p.direction;
  const int common = p.commonPoint;
  const float unit = Unit();
  tile.mDirection = d;
  if (common >= 0) JoinHalf(tile, common);
  // Doubles lie across the heading, other tiles along it. The rotation puts the shared half
  // against the neighbour, and a lengthwise tile moves one unit further out: with Unit() at 20,
  // two plain tiles in a row have centres 60 + 20 = 80 apart.
  if (tile.IsDouble() == IsHorizontal(d)) {
    p.orientation = DiceOrientation::Vertical;
    if (tile.IsDouble()) {
      p.rotationZ = 0;
    } else {
      const bool flip = (IsBottom(d) && common == tile.lPoints) || (IsTop(d) && common == tile.uPoints);
      p.rotationZ = flip ? 180 : 0;
      p.destination.y += IsTop(d) ? unit : -unit;
    }
  } else {
    p.orientation = DiceOrientation::Horizontal;
    const bool ccw = (d == Direction::RIGHT && common == tile.uPoints) || (d == Direction::LEFT && common == tile.lPoints);
    p.rotationZ = ccw ? 90 : -90;
    if (!tile.IsDouble()) p.destination.x += d == Direction::RIGHT ? unit : -unit;
  }
  tile.mDiceOrientation = p.orientation;
}

void ChainLayout::UpdateBoardRange(bool first, Vector2 p, DiceOrientation o) {
  const float unit = Unit();
  const float a = o == DiceOrientation::Vertical ? unit : 2 * unit;
  const float b = o == DiceOrientation::Vertical ? 2 * unit : unit;
  // The first tile replaces the zero bounds, so the origin is not counted as part of the chain.
  if (first) {
    Xmin = p.x - a, Xmax = p.x + a, Ymin = p.y - b, Ymax = p.y + b;
    return;
  }
  Xmin = std::min(Xmin, p.x - a);
  Xmax = std::max(Xmax, p.x + a);
  Ymin = std::min(Ymin, p.y - b);
  Ymax = std::max(Ymax, p.y + b);
}

}  // namespace Domino
