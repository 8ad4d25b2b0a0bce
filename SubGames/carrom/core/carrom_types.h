#pragma once
// Carrom's enumerations, with the values stored and compared across the game.

namespace CARROM {

enum class CarromGameType { NONE = 0, VS_AI = 1, PVP = 2, AI_VS_AI = 3 };
enum class PawnType { NONE = 0, RED = 1, BLACK = 2, WHITE = 3 };
// The first four index the pocket list.
enum class PotType { LEFT_TOP = 0, LEFT_BOT = 1, RIGHT_TOP = 2, RIGHT_BOT = 3, INVALID = 4 };
enum class RedCoverType { NOT_COVERED = 0, PENDING = 1, COVERED = 2 };

}  // namespace CARROM
