#pragma once
// The values four in a row passes around: what a view cell shows, who decides for a seat, a
// cell, and the one-shot restart record.

#include "engine/platform/json_record.h"

namespace Connect4 {

enum class C4Symble : int { EMPTY = 0, PLAYER = 1, OPPONENT = 2 };
enum class PlayerType : int { BOT = 0, CLIENT = 1, NOBODY = 2 };

struct C4Cell {
  int row = 0;
  int column = 0;
  bool operator==(const C4Cell&) const = default;
};

// The restart record: replay the last game's mode and piece at once after a reload.
struct COMMAND {
  bool isvalid = false;
  bool pvcom = false;
  bool isyellow = false;
  QUOR_FIELDS(isvalid, pvcom, isyellow)
};

}  // namespace Connect4
