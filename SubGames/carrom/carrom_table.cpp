/*
 * Turns one set of table measurements into physics objects, and into the figures that the computer
 * seat and the aiming use, so that all of them agree on the same board. Load reads and checks the
 * measurements, falling back to the built-in ones, and BuildTable then creates cushions, pocket
 * sensors, men and striker under one board object. The tags set here, "sides", "pot", "pawns" and
 * "striker", are how collision code tells the objects apart. FallsIntoPocket decides from a sensor
 * contact whether a piece drops.
 */
#include "SubGames/carrom/carrom_table.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace CARROM {
namespace {

using engine::GameObject;

void Place(GameObject& go, Vector2 p) { go.transform().SetLocalPosition({p.x, p.y, 0}); }

// Every piece sweeps its path against the others (continuous collision): at a hard shot's speed
// a man travels further in a step than it is wide.
GameObject& MakePiece(std::string name, engine::Transform* parent, Vector2 at, float diameter,
                      const PieceMaterial& m) {
  // Men and striker share this recipe and the pawn layer, so the layer filter set in BuildTable
  // applies to both. The body starts with its default type; BuildTable changes the striker's
  // afterwards.
  auto& go = GameObject::Create(std::move(name), parent);
  go.layer = kPawnLayer;
  Place(go, at);
  auto& shape = go.AddComponent<engine::CircleCollider2D>();
  shape.radius = diameter / 2;
  shape.material = {m.friction, m.bounciness};
  auto& body = go.AddComponent<engine::Rigidbody2D>();
  body.linearDrag = m.linearDrag;
  body.angularDrag = m.angularDrag;
  body.isBullet = true;
  body.SetMass(m.mass);
  return go;
}

}  // namespace

// Each hole touches both cushions of its corner: with a half width of 5 and a radius of 0.32 the
// centres lie at 4.68 on both axes. The sensors and the computer seat both use these points, and
// the order must match the names in BuildTable.
std::array<Vector2, 4> TableGeometry::PocketCentres() const {
  const float c = fieldHalfWidth - pocketRadius;
  return {Vector2{-c, c}, Vector2{-c, -c}, Vector2{c, c}, Vector2{c, -c}};
}

// Filled by position, so the order here has to follow the fields of TableMetrics.
TableMetrics TableGeometry::Metrics() const {
  return {pawnDiameter, strikerDiameter, boundaryLeft, baselineSearchStep};
}

BotTable TableGeometry::ForBot() const {
  BotTable t;
  t.fieldHalfWidth = fieldHalfWidth;
  // Field and frame on both sides: 2 * (5 + 0.9) = 11.8 with the built-in numbers.
  t.boardHeight = 2 * (fieldHalfWidth + borderWidth);
  t.strikerSize = strikerDiameter;
  t.boundaryLeft = boundaryLeft;
  t.pockets = PocketCentres();
  return t;
}

// Also filled by position, in the same order as Striker::Tuning. The pull limit is a squared
// length, so 4 means a pull of 2 units.
StrikerTuning TableGeometry::Aim() const {
  return {maxDragRingScale, fullForcePullSquared, maxAimBarScale, maxForce};
}

// Single numbers are tested first and the fit between them after, so the later sums work on finite
// values. The first failure is returned as text, and an empty string means the table is accepted.
std::string TableGeometry::Check() const {
  struct Range {
    const char* name;
    double value, lo, hi;
  };
  // Far wider than any table one would play on, narrow enough that the physics stays sound.
  const Range ranges[] = {
      {"fieldHalfWidth", fieldHalfWidth, 1, 50},         {"borderWidth", borderWidth, 0.05, 10},
      {"pawnDiameter", pawnDiameter, 0.05, 5},           {"strikerDiameter", strikerDiameter, 0.05, 5},
      {"pocketRadius", pocketRadius, 0.05, 5},           {"pocketCapture", pocketCapture, 0.05, 5},
      {"baselineY", baselineY, 0.1, 50},                 {"boundaryLeft", boundaryLeft, -50, -0.1},
      {"baselineSearchStep", baselineSearchStep, 0.001, 1}, {"maxForce", static_cast<double>(maxForce), 1, 100000},
      {"maxDragRingScale", maxDragRingScale, 0.1, 100},  {"fullForcePullSquared", fullForcePullSquared, 0.01, 1000},
      {"maxAimBarScale", maxAimBarScale, 0.1, 100},      {"pawn.mass", pawn.mass, 0.001, 100},
      {"pawn.friction", pawn.friction, 0, 10},           {"pawn.bounciness", pawn.bounciness, 0, 1},
      {"pawn.linearDrag", pawn.linearDrag, 0, 100},      {"pawn.angularDrag", pawn.angularDrag, 0, 100},
      {"striker.mass", striker.mass, 0.001, 100},        {"striker.friction", striker.friction, 0, 10},
      {"striker.bounciness", striker.bounciness, 0, 1},  {"striker.linearDrag", striker.linearDrag, 0, 100},
      {"striker.angularDrag", striker.angularDrag, 0, 100}, {"cushion.friction", cushion.friction, 0, 10},
      {"cushion.bounciness", cushion.bounciness, 0, 1},
  };
  // The test asks whether the value is inside and negates that, so NaN, for which both comparisons
  // are false, is refused too.
  for (const Range& r : ranges)
    if (!(r.value >= r.lo && r.value <= r.hi))
      return std::string(r.name) + " is " + std::to_string(r.value) + ", outside " + std::to_string(r.lo) + " to " +
             std::to_string(r.hi);
  // The men's start formation reaches about two and a half diameters from the centre.
  if (3 * pawnDiameter >= fieldHalfWidth) return "the men do not fit the field";
  // The striker must clear the cushions at its baseline and at both ends of its slide;
  // boundaryLeft is negative, hence the sign. Built in: 3.75 + 0.29 = 4.04 and 3.2 + 0.29 = 3.49,
  // both under 5.
  const float striker = strikerDiameter / 2;
  if (baselineY + striker >= fieldHalfWidth || -boundaryLeft + striker >= fieldHalfWidth)
    return "the striker's baseline does not fit the field";
  // Keeps the striker's near edge outside the men's formation: 3.75 - 0.29 = 3.46 against 3 * 0.44
  // = 1.32.
  if (baselineY - striker <= 3 * pawnDiameter) return "the striker's baseline runs through the men";
  if (2 * pocketRadius >= fieldHalfWidth) return "the pockets do not fit the field";
  return {};
}

TableGeometry TableGeometry::Load(std::string_view path) {
  TableGeometry g;
  const auto text = engine::Resources::LoadText(path);
  // The steps stop at the first failure: no parsing without text, and no checking of a record that
  // did not parse.
  std::string why = !text ? "it is missing" : !engine::FromJson(*text, g, path) ? "it is not a JSON object" : g.Check();
  if (!why.empty()) {
    engine::Log::Error("carrom table: " + std::string(path) + " refused (" + why + "), using the built-in table");
    // A fresh table is returned instead of g, which may already hold some of the refused values.
    return TableGeometry{};
  }
  return g;
}

// The id must be within 0 to PAWN_COUNT - 1 and the man already made; neither is checked. After
// BuildTable without men, pawns has to be filled first, which holds for SumSquaredSpeeds too.
engine::Rigidbody2D& TableObjects::Body(int pawnId) const {
  return *pawns[pawnId]->GetComponent<engine::Rigidbody2D>();
}

engine::Rigidbody2D& TableObjects::StrikerBody() const {
  return *striker->GetComponent<engine::Rigidbody2D>();
}

// Squares cannot cancel out, so the sum is zero only when every body has stopped, and no square
// root is needed to compare it with a limit.
float TableObjects::SumSquaredSpeeds() const {
  float sum = StrikerBody().velocity().sqrMagnitude();
  for (int id = 0; id < PAWN_COUNT; ++id) sum += Body(id).velocity().sqrMagnitude();
  return sum;
}

GameObject& MakePawn(const TableGeometry& g, engine::Transform* parent, int id, Vector2 at) {
  auto& go = MakePiece("Pawn" + std::to_string(id), parent, at, g.pawnDiameter, g.pawn);
  go.SetTag("pawns");
  return go;
}

TableObjects BuildTable(const TableGeometry& g, bool withMen) {
  // This filter belongs to the physics world, not to the table, so it applies to anything on those
  // two layers.
  engine::Physics2D::IgnoreLayerCollision(kPawnLayer, kPottedPawnLayer);
  TableObjects t;
  t.board = &GameObject::Create("CarromBoard");
  auto* parent = &t.board->transform();

  // Cushions: the frame's four sides, long enough to close the corners.
  const float a = g.fieldHalfWidth, w = g.borderWidth;
  // Centres sit half a border outside the field, which puts the inner faces exactly on its edge: 5
  // + 0.45 - 0.45 = 5. Each side is 11.8 long, so neighbours overlap in the corners and leave no
  // gap.
  const Vector2 centres[4] = {{0, a + w / 2}, {0, -a - w / 2}, {-a - w / 2, 0}, {a + w / 2, 0}};
  const Vector2 sizes[4] = {{2 * (a + w), w}, {2 * (a + w), w}, {w, 2 * (a + w)}, {w, 2 * (a + w)}};
  const char* names[4] = {"CushionTop", "CushionBottom", "CushionLeft", "CushionRight"};
  for (int i = 0; i < 4; ++i) {
    auto& go = GameObject::Create(names[i], parent);
    go.SetTag("sides");
    Place(go, centres[i]);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = sizes[i];
    box.material = {g.cushion.friction, g.cushion.bounciness};
    t.cushions[i] = &go;
  }

  // Pocket sensors over the holes: a piece touching one falls once its centre is inside.
  const char* potNames[4] = {"PotLeftTop", "PotLeftBottom", "PotRightTop", "PotRightBottom"};
  const auto pots = g.PocketCentres();
  for (int i = 0; i < 4; ++i) {
    auto& go = GameObject::Create(potNames[i], parent);
    go.SetTag("pot");
    Place(go, pots[i]);
    auto& sensor = go.AddComponent<engine::CircleCollider2D>();
    // The minimum keeps the circle from having a zero or negative radius when the geometry did not
    // go through Check.
    sensor.radius = std::max(0.01f, g.pocketCapture);
    // As a trigger the sensor reports contacts without pushing, so pieces can roll over the hole.
    sensor.isTrigger = true;
    t.pockets[i] = &go;
  }

  if (withMen) {
    const auto spots = StartLayout(g.pawnDiameter);
    // The index is both the man's id and his place in the start layout, so the layout's order
    // decides which man stands where.
    for (int id = 0; id < PAWN_COUNT; ++id) t.pawns[id] = &MakePawn(g, parent, id, spots[id].position);
  }
  auto& striker = MakePiece("Striker", parent, {0, -g.baselineY}, g.strikerDiameter, g.striker);
  striker.SetTag("striker");
  // Kinematic, so knocks do not push it off the baseline; Striker makes it dynamic when it shoots.
  striker.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  t.striker = &striker;
  return t;
}

// Changes the body type alone; the collider and the layer stay as they are.
void SetPiecePhysics(GameObject& piece, bool enabled) {
  piece.GetComponent<engine::Rigidbody2D>()->SetBodyType(enabled ? engine::RigidbodyType2D::Dynamic
                                                                 : engine::RigidbodyType2D::Kinematic);
}

// Compares squared distances, with the rim counting as inside. For a radius of 0.32 the limit is
// 0.1024: an offset of (0.2, 0.2) gives 0.08 and falls, while (0.3, 0.2) gives 0.13 and stays up.
bool FallsIntoPocket(const engine::Collision2D& c, const GameObject& piece) {
  if (!c.gameObject || !c.gameObject->CompareTag("pot")) return false;
  const auto* hole = dynamic_cast<const engine::CircleCollider2D*>(c.otherCollider);
  if (!hole) return false;
  const auto at = c.gameObject->transform().position();
  const auto me = piece.transform().position();
  // The collider's radius is local, so it is scaled to world units to match the two positions;
  // fabs covers a mirrored object.
  const float radius = hole->radius * std::fabs(c.gameObject->transform().lossyScale().x);
  const float dx = me.x - at.x, dy = me.y - at.y;
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace CARROM
