#pragma once
// The rules of one classic ludo match: seats, pawns, rolls with the pity six, moves, kills,
// finishing and ranking. No screen and no time: the scene's components call these steps in
// the order of a turn and animate what each returns.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "SubGames/ludo/core/ludo_board_layout.h"
#include "SubGames/ludo/core/ludo_types.h"

namespace Ludo {

// One pawn. `id` is seat position * 4 + its number in the seat.
struct PawnData {
  int id = 0;
  int seat = 0;  // the owner's PlayerPosition
  ColorType mColorType = ColorType::RED;
  PawnStatus mStatus = PawnStatus::DEATH;
  int pointIndex = 0;  // in the base: the start point
  int totalMoveCounter = 0;
  int moveCounter = 0;
  int DueMoveCount = BoardLayout::kMoveLimit;
  int diceNumber = 0;
  int startPointIndex = 0;
  int endPointIndex = 0;  // the end point plus one: where the pawn turns into its column
  int homePointIndex = 0;
  int backPointIndex = 0;
  bool isSafePoint = false;
  bool IsSafeArea = false;
  static constexpr int moveLimit = BoardLayout::kMoveLimit;

  int GetRemainingMove() const { return moveLimit - totalMoveCounter; }
};

// One seat, by board position.
struct SeatData {
  int boardPosition = 0;
  int lineUpSeat = -1;  // its seat in the hub's line-up (0 the first seat set up); -1 unused
  ColorType mColorTpye = ColorType::RED;
  PlayerType mPlayerType = PlayerType::CLIENT;
  std::vector<int> pawns;          // its pawns still on the board
  std::vector<int> playablePawns;  // pawns that may use the current roll
  int currentDiceNumber = 0;
  int sixDiceCounter = 0;
  int noSixCounter = 0;
  int noSixCounterLimit = 0;
  bool turnActive = false;
  int startPoint = 0, endPoint = 0, homePoint = 0;
  int place = 0;  // finishing place from 1, 0 while playing
};

// What one move did, for the screen to play back.
struct MoveResult {
  int pawn = -1;
  int fromPoint = -1;            // -1 when the pawn left its base
  bool leftBase = false;
  std::vector<int> path;         // the points stepped on, in order (the start point alone on leaving the base)
  bool reachedHome = false;
  bool enteredSafeArea = false;  // first time within the last five steps
  bool landedOnStar = false;
  int victim = -1;               // the pawn killed, or -1
  int victimSteps = 0;           // the victim's steps before the kill
  std::vector<int> victimBackPath;  // the ring points of its back walk, ending at its start point
  bool seatFinished = false;
  bool gameOver = false;
};

// The working lists of one bot decision, each in the order of the playable pawns.
struct AiPawnLists {
  std::vector<int> killablePawns;
  std::vector<int> deathPlayablePawns;
  std::vector<int> backPlayablePawns;
  std::vector<int> notSafePlayablePawns;
  std::vector<int> backAndNotSafePlayablePawns;
};

class Match {
 public:
  // Whole numbers in [min, max).
  using Range = std::function<int(int, int)>;

  explicit Match(BoardLayout layout = BoardLayout::Classic(), Range range = nullptr);

  // Set-up, in the menu's order: type, seat count, then the colour, which sets the seats up.
  GameType mGameType = GameType::COMPUTER;
  int playerLimit = 2;
  std::array<ColorType, kSeats> playerColorTypes = GetBoardColorType(0);
  void SetPlayerLimit(int count) { playerLimit = count < 2 ? 2 : (count > kSeats ? kSeats : count); }
  void SetGameType(GameType type) { mGameType = type; }
  void SetPlayerColor(int colourIndex);
  // The seats of the seat count (two seats: BottomLeft and TopRight), each with four pawns. Once
  // per match: a second call does nothing.
  void GameInit();
  bool AddPlayer(PlayerPosition position);
  bool IsSetUp() const { return setUp_; }

  // A turn: GetDiceNumber, PlayerTurn, DiceRollPass, Play, then PawnMove with a playable pawn
  // unless the turn passed, then NextPlayer (after the screen has played the move back).
  int GetDiceNumber();
  void PlayerTurn(int roll);
  // False (nothing done) unless a roll is awaited. `forced` 1 to 6 replaces the roll.
  bool DiceRollPass(int forced = 0);
  // Counts the roll and finds the playable pawns; true when the turn passes without a move.
  bool Play(int roll);
  MoveResult PawnMove(int pawnId);
  void NextPlayer();

  // The bot's pawn out of the playable ones (never empty) for the current seat's roll.
  int AiPawnSelection(const std::vector<int>& playable) const;
  AiPawnLists ClassifyForAi(const std::vector<int>& playable, const std::vector<int>& opponents) const;
  std::vector<int> GetPlayablePawns(int roll, ColorType colour) const;
  std::vector<int> GetOpponentPawns(int seat) const;
  // The victim an arriving pawn kills on `point`, or -1.
  int GetKillPawn(int point) const;

  // State.
  const BoardLayout& layout() const { return layout_; }
  std::array<SeatData, kSeats> allPlayer{};
  std::vector<int> players;   // positions still playing, in turn order
  std::vector<int> winerList;  // positions in finishing order
  std::array<PawnData, kSeats * kPawnsPerSeat> pawnData{};
  std::vector<int> pawns;  // every pawn still on the board (base or route)
  std::vector<std::vector<int>> points;  // pawns resting on each point, in arrival order
  int currentPlayerIndex = 0;
  int againTurnCounter = 0;
  bool isGameOver = false;
  bool isClientWiner = false;
  int currentDiceNumber = 0;  // the board's remembered roll and colour of the move being chosen
  ColorType currentColorType = ColorType::RED;

  SeatData& CurrentSeat() { return allPlayer[players[currentPlayerIndex]]; }
  const SeatData& CurrentSeat() const { return allPlayer[players[currentPlayerIndex]]; }
  int SetUpSeatCount() const { return setUpSeats_; }
  // The finished seats as line-up seat indices, best first: what the game-end panel reads.
  std::vector<int> RankList() const;
  // The person's place from 1 (the first person seat), 0 when there is none.
  int ClientPlace() const;

 private:
  void RestartPity(SeatData& seat);
  void Step(PawnData& pawn);
  void AddPawnToPoint(int point, int pawn);
  void RemovePawnFromPoint(int point, int pawn);
  void Kill(PawnData& victim, MoveResult& out);
  void DestinationReached(PawnData& pawn, MoveResult& out);
  void AddWiner(int seat, MoveResult& out);
  void GameOver();
  int Draw(int min, int max) const { return range_(min, max); }

  BoardLayout layout_;
  Range range_;
  bool setUp_ = false;
  bool seatJustFinished_ = false;
  int setUpSeats_ = 0;
};

// One whole turn with every seat choosing as the bot does (and a person's single choice taken
// at once): for self-play, live matches run headless and benchmarks.
MoveResult AutoPlayTurn(Match& match);

}  // namespace Ludo
