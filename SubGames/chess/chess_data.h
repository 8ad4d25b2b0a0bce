#pragma once
// The chess screen's shared state: colours and sizes of the board screen, the state of the game
// shown, and the fields the engine bridge shares with it. Static, so a restart over a scene
// reload keeps what Reset does not clear.

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace ChessGame {

class PieceScript;
class FrameScript;

enum class Player { WHITE = 0, BLACK = 1 };
enum class GameMood { PLAYER_VS_COMPUTER = 0, PLAYER_VS_PLAYER = 1 };
enum class FrameType { BORDER = 0, FLAT = 1 };
enum class GameResult { WHITE_WIN = 0, DRAW = 1, BLACK_WIN = 2 };
enum class GameLevel { EASY = 0, MEDIUM = 1, HARD = 2, MAX_HARD = 3 };

struct Data {
  static constexpr const char* boardBlack = "#546397";
  static constexpr const char* boardWhite = "#d1e6f0";
  static constexpr const char* selectColor = "#1700FF";
  static constexpr const char* checkColor = "#FF6C6C";
  static constexpr const char* validSquareColor = "#00A6FF";
  static constexpr const char* highliter = "#DC86FF";
  static constexpr const char* pieces = "PNBRQK";
  static constexpr float dxy = 81.42857f;
  static constexpr float moveTime = 0.45f;
  static constexpr float cutPieceDelayTime = 0.3f;

  static inline engine::Vector2 frameZero;
  static inline bool isGamePlaying = false;
  static inline Player plyer = Player::WHITE;
  static inline GameMood mood = GameMood::PLAYER_VS_PLAYER;
  static inline bool showScale = true;
  static inline bool gameOver = false;
  static inline bool isWhiteTurn = true;
  static inline bool needPromotePawn = false;
  static inline PieceScript* selected = nullptr;
  static inline PieceScript* cutPiece = nullptr;
  static inline char selectedPiece = ' ';
  static inline char promotePiece = ' ';
  static inline std::string selectedSquare;
  static inline std::string targetSquare;
  static inline int globalCutIndex = 0;
  static inline int cutPieceCountWhite = 0;
  static inline int cutPieceCountBlack = 0;
  static inline int totalMove = 0;
  static inline bool backupForUndo = true;
  static inline int maxFrameUsed = 1;
  static inline std::vector<engine::Vector2> squarePositions;
  static inline std::vector<PieceScript*> pieceScripts;
  static inline std::vector<FrameScript*> frames;
  static inline FrameScript* highlite1 = nullptr;
  static inline FrameScript* highlite2 = nullptr;
  // Not reset: the strength and think time (milliseconds of search at most) given to the engine.
  static inline int elo = 2500;
  static inline int aiThinkTime = 5000;
  static inline bool isAiWhite = false;
  static inline std::string AiMoveStr;
  static inline bool isAiUseingFEN = true;
  static inline std::vector<int> checkPoints;
  static inline std::vector<int> checkMoves;

  static void Reset();
};

}  // namespace ChessGame
