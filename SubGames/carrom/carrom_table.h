#pragma once
// The carrom table in the 2D physics world: the cushions, the four pocket sensors, the nineteen
// men and the striker, built from the authored geometry in Carrom/table.json. One physics unit
// is one world unit; the board centre is the origin, seat 0's baseline at y = -baselineY.

#include <array>
#include <string>
#include <string_view>

#include "SubGames/carrom/core/carrom_aim.h"
#include "SubGames/carrom/core/carrom_bot.h"
#include "SubGames/carrom/core/carrom_rules.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/json_record.h"

namespace CARROM {

// Physics layers: potted pieces stop touching the pieces in play.
constexpr int kPawnLayer = 8;
constexpr int kPottedPawnLayer = 9;

struct PieceMaterial {
  float mass = 0.2f;
  float friction = 0.05f;
  float bounciness = 0.75f;
  float linearDrag = 2;
  float angularDrag = 3;
  QUOR_FIELDS(mass, friction, bounciness, linearDrag, angularDrag)
};

struct SurfaceMaterial {
  float friction = 0.1f;
  float bounciness = 0.65f;
  QUOR_FIELDS(friction, bounciness)
};

struct TableGeometry {
  float fieldHalfWidth = 5;  // the playing surface inside the cushions
  float borderWidth = 0.9f;  // the frame, whose inner edges are the cushions
  float pawnDiameter = 0.44f;
  float strikerDiameter = 0.58f;
  float pocketRadius = 0.32f;   // the hole as drawn, in the field's corners
  float pocketCapture = 0.32f;  // a piece falls once its centre is this close to the hole's
  float baselineY = 3.75f;
  float boundaryLeft = -3.2f;
  float baselineSearchStep = 0.05f;
  int maxForce = 700;               // the striker's force at a full pull
  float maxDragRingScale = 2.2f;
  float fullForcePullSquared = 4;   // squared pull length, world units
  float maxAimBarScale = 3;
  PieceMaterial pawn;
  PieceMaterial striker{0.5f};
  SurfaceMaterial cushion;
  QUOR_FIELDS(fieldHalfWidth, borderWidth, pawnDiameter, strikerDiameter, pocketRadius, pocketCapture,
              baselineY, boundaryLeft, baselineSearchStep, maxForce, maxDragRingScale, fullForcePullSquared,
              maxAimBarScale, pawn, striker, cushion)

  // Pocket centres in PotType order (top left, bottom left, top right, bottom right).
  std::array<Vector2, 4> PocketCentres() const;
  TableMetrics Metrics() const;
  // The table as the computer seat sees it (the board is the field and its frame).
  BotTable ForBot() const;
  StrikerTuning Aim() const;
  // Why this table cannot be played on (a number out of its sane range, pieces that do not fit
  // the field); empty when it can.
  std::string Check() const;
  // The authored table; the defaults above with a logged error when the file is missing, not a
  // table, or refused by Check.
  static TableGeometry Load(std::string_view path = "Carrom/table.json");
};

// The table's objects, owned by the scene they were made in.
struct TableObjects {
  engine::GameObject* board = nullptr;  // parent of the cushions and pockets
  std::array<engine::GameObject*, 4> cushions{};
  std::array<engine::GameObject*, 4> pockets{};  // PotType order, sensors tagged "pot"
  std::array<engine::GameObject*, PAWN_COUNT> pawns{};  // id order, on their start spots
  engine::GameObject* striker = nullptr;  // on seat 0's baseline, kinematic until a shot

  engine::Rigidbody2D& Body(int pawnId) const;
  engine::Rigidbody2D& StrikerBody() const;
  // The settle test's sum: squared speeds of the pawns and the striker.
  float SumSquaredSpeeds() const;
};

// Builds the table and sets the layer filter between pieces in play and potted ones; without
// the men, `pawns` stays empty and the table's owner makes them with MakePawn.
TableObjects BuildTable(const TableGeometry& g, bool withMen = true);

// One man with its body and collider, tagged "pawns", at a local position under `parent`.
engine::GameObject& MakePawn(const TableGeometry& g, engine::Transform* parent, int id, Vector2 at);

// Puts a pawn's body back in play or takes it out (dynamic or kinematic, stopped).
void SetPiecePhysics(engine::GameObject& piece, bool enabled);

// Whether a piece over a pocket's sensor (an entry or a stay) falls in: its centre is inside the
// hole, whatever the piece's size.
bool FallsIntoPocket(const engine::Collision2D& c, const engine::GameObject& piece);

}  // namespace CARROM
