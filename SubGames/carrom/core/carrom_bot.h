#pragma once
// The computer seat's shot choice: the board split into six zones, the zone whose pawns lie
// best for its pockets, a pawn in it, the point where the striker must meet it to send it to the
// pocket, a free striker place on the baseline and a strength from the distances.

#include <array>
#include <string>
#include <vector>

#include "SubGames/carrom/core/carrom_rules.h"

namespace CARROM {

struct Quadrent {
  int ID = 0;
  Vector2 startPos;  // lower left
  Vector2 endPos;    // upper right
  std::vector<int> myPawnList;        // pawn ids: the seat's own and the red
  std::vector<int> opponentPawnList;
  float traffic = -1;
  explicit Quadrent(int id) : ID(id) {}
};

// What the bot needs of the table besides the rules' state.
struct BotTable {
  float fieldHalfWidth = 5;  // (board width - 2 x border) / 2
  float boardHeight = 11.8f;
  float strikerSize = 0.58f;
  float boundaryLeft = -3.2f;
  std::array<Vector2, 4> pockets{};  // PotType order
  int minStrikeStrength = 350;
  int maxStrikeStrength = 700;
};

struct BotShot {
  Vector2 direction;
  float strength = 0;
  Vector2 strikerPosition;
};

// Degrees counter-clockwise from +x from the point to each pocket, 0 to 360, in pocket order.
std::array<float, 4> PotAngles(Vector2 from, const std::array<Vector2, 4>& pockets);
const char* PotName(PotType pot);

class CarromBot {
 public:
  // Sets up the seat's zones; `baselineY` is the seat's own baseline.
  CarromBot(int seat, float baselineY, const BotTable& table);

  BotShot GetShot(const CarromRules& rules);

  int GetQuadIndexByPosition(Vector2 p) const;
  float GetTrafficValueByQuad(const Quadrent& zone, Vector2 pawn) const;
  static Vector2 GetHitPoint(Vector2 pawn, float potAngle, float offset);
  float GetStrength(Vector2 striker, Vector2 hit, Vector2 pawn, PotType pocket) const;
  // The zone the exchange ordering leaves last among the candidates (ties keep the later one).
  static int ChooseTargetZone(std::vector<const Quadrent*> candidates);

  const std::vector<Quadrent>& Quads() const { return mQuadList; }
  float HighestDistance() const { return mHighestDistance; }

 private:
  void FigureQuads();
  PotType ZonePot(int zone, Vector2 pawn) const;

  int mPlayerID;
  float mStrikerStartPositionY;
  BotTable table_;
  std::vector<Quadrent> mQuadList;
  float mHighestDistance = 0;
};

}  // namespace CARROM
