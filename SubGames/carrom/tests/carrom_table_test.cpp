#include "SubGames/carrom/carrom_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/backend/software_canvas.h"
#include "engine/core/random.h"
#include "engine/render/picture.h"
#include "engine/platform/resources.h"
#include "engine/testing/damaged_asset.h"
#include "engine/testing/harness.h"

namespace CARROM {
namespace {

using engine::GameObject;

// Takes a piece off the table when it falls into a pocket, and remembers which one.
class PotWatch : public engine::Component, public engine::ICollisionHandler2D {
 public:
  GameObject* pocket = nullptr;
  int contacts = 0;
  Vector2 fellAt;  // the centre when it fell
  void OnTriggerEnter2D(const engine::Collision2D& c) override { OnTriggerStay2D(c); }
  void OnTriggerStay2D(const engine::Collision2D& c) override {
    if (pocket || !FallsIntoPocket(c, gameObject())) return;
    pocket = c.gameObject;
    const auto p = gameObject().transform().position();
    fellAt = {p.x, p.y};
    gameObject().layer = kPottedPawnLayer;
    SetPiecePhysics(gameObject(), false);
  }
  void OnCollisionEnter2D(const engine::Collision2D&) override { ++contacts; }
};

// A fresh table in a fresh world, every piece watched for pockets.
struct Table {
  engine::testing::Harness h;
  TableGeometry g = TableGeometry::Load();
  TableObjects t;

  Table() {
    engine::Physics2D::Reset();
    t = BuildTable(g);
    for (auto* p : t.pawns) p->AddComponent<PotWatch>();
    t.striker->AddComponent<PotWatch>();
    h.RunFrames(1);
  }
  Vector2 Pos(const GameObject* go) const {
    const auto p = go->transform().position();
    return {p.x, p.y};
  }
  void Shoot(Vector2 from, Vector2 direction, float force) {
    auto& body = t.StrikerBody();
    body.Teleport(from);
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.AddForce(direction.normalized() * force);
  }
  // Steps until the table is still; the seconds it took (or the limit).
  float Settle(float limit = 20) {
    float time = 0;
    do {
      engine::Physics2D::Step(engine::Time::fixedDeltaTime);
      time += engine::Time::fixedDeltaTime;
    } while (time < limit && (time < 0.1f || t.SumSquaredSpeeds() >= MIN_HALT_VELOCITY));
    return time;
  }
  bool OnTheField(const GameObject* go, float radius) const {
    const auto p = Pos(go);
    const float edge = g.fieldHalfWidth - radius + 0.02f;
    return std::fabs(p.x) <= edge && std::fabs(p.y) <= edge;
  }
  void ClearAllBut(int keep) {
    for (int id = 0; id < PAWN_COUNT; ++id)
      if (id != keep) t.pawns[id]->SetActive(false);
  }
};

struct TableFixture : ::testing::Test, Table {};

TEST_F(TableFixture, TheMenStartAtRestOnTheirSpotsAndTheStrikerOnTheBaseline) {
  const auto spots = StartLayout(g.pawnDiameter);
  Settle(1);
  for (int id = 0; id < PAWN_COUNT; ++id) {
    EXPECT_NEAR(Vector2::Distance(Pos(t.pawns[id]), spots[id].position), 0, 0.01f) << id;
    EXPECT_TRUE(t.pawns[id]->CompareTag("pawns"));
  }
  EXPECT_EQ(Pos(t.striker), (Vector2{0, -g.baselineY}));
  EXPECT_EQ(t.StrikerBody().bodyType(), engine::RigidbodyType2D::Kinematic);
  // Pockets lie in the field's corners, the baseline clear of the pack and of the pockets.
  for (auto c : g.PocketCentres()) EXPECT_LT(std::fabs(c.x), g.fieldHalfWidth);
  EXPECT_LT(std::fabs(g.boundaryLeft) + g.strikerDiameter / 2, g.fieldHalfWidth - 2 * g.pocketRadius);
  EXPECT_GT(g.baselineY - g.strikerDiameter / 2, 2.5f * g.pawnDiameter);
}

TEST_F(TableFixture, AHardBreakComesToRestInAFewSecondsWithNothingLeavingTheBoard) {
  Shoot({0, -g.baselineY}, {0.02f, 1}, static_cast<float>(g.maxForce));
  engine::Physics2D::Step(engine::Time::fixedDeltaTime);
  const float speed = t.StrikerBody().velocity().magnitude();
  EXPECT_NEAR(speed, g.maxForce * engine::Time::fixedDeltaTime / g.striker.mass, 1.5f);
  const float seconds = Settle();
  EXPECT_LT(seconds, 6) << "the table is still in a few seconds";
  EXPECT_GT(seconds, 1.5f) << "the men slide rather than stop dead";
  int moved = 0;
  const auto spots = StartLayout(g.pawnDiameter);
  for (int id = 0; id < PAWN_COUNT; ++id) {
    auto* watch = t.pawns[id]->GetComponent<PotWatch>();
    if (!watch->pocket) {
      EXPECT_TRUE(OnTheField(t.pawns[id], g.pawnDiameter / 2)) << id;
    }
    moved += Vector2::Distance(Pos(t.pawns[id]), spots[id].position) > g.pawnDiameter;
  }
  EXPECT_GE(moved, 10) << "the pack breaks up";
  if (!t.striker->GetComponent<PotWatch>()->pocket) {
    EXPECT_TRUE(OnTheField(t.striker, g.strikerDiameter / 2));
  }
}

TEST(CarromTablePhysics, AWellAimedShotPotsTheManInThatPocket) {
  const struct { int pocket; Vector2 pawn; float strikerX; } cases[] = {
      {2, {2.0f, 1.5f}, 0.5f},    // right top
      {0, {-2.2f, 2.0f}, -1.0f},  // left top
      {3, {3.9f, -3.9f}, 2.6f},   // right bottom: a cut along the baseline
      {1, {-4.0f, -4.0f}, -2.5f},  // left bottom
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pocket);
    Table table;
    auto& g = table.g;
    const int id = 0;
    table.ClearAllBut(id);
    table.t.Body(id).Teleport(c.pawn);
    const Vector2 pocket = g.PocketCentres()[c.pocket];
    const Vector2 striker{c.strikerX, -g.baselineY};
    // Aim the striker's centre where it touches the man on the far side from the pocket.
    const Vector2 ghost = c.pawn - (pocket - c.pawn).normalized() * ((g.pawnDiameter + g.strikerDiameter) / 2);
    table.Shoot(striker, ghost - striker, 450);
    table.Settle();
    EXPECT_EQ(table.t.pawns[id]->GetComponent<PotWatch>()->pocket, table.t.pockets[c.pocket]);
  }
}

// A piece falls once its centre is inside the hole drawn in the corner, the striker and the men
// alike: one that only hangs over the hole's edge stays on the table.
TEST(CarromTablePockets, APieceFallsOnlyWithItsCentreInsideTheDrawnHole) {
  const struct { bool striker; float distance; bool falls; } cases[] = {
      {true, 0.36f, false},  // the striker's rim well over the hole, its centre outside
      {true, 0.30f, true},
      {false, 0.35f, false},
      {false, 0.30f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.striker ? "striker " : "man ") << c.distance);
    Table table;
    auto& g = table.g;
    table.ClearAllBut(0);
    auto* piece = c.striker ? table.t.striker : table.t.pawns[0];
    auto& body = *piece->GetComponent<engine::Rigidbody2D>();
    const Vector2 pocket = g.PocketCentres()[3];
    const Vector2 out = Vector2{-1, 1}.normalized();  // from the right bottom pocket to the centre
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.Teleport(pocket + out * c.distance);
    body.SetVelocity({0, 0});
    table.Settle(1);
    EXPECT_EQ(piece->GetComponent<PotWatch>()->pocket != nullptr, c.falls);
  }
  // Rolling in slowly, a piece falls the moment its centre crosses the hole's edge.
  for (bool striker : {true, false}) {
    SCOPED_TRACE(striker ? "striker rolling in" : "man rolling in");
    Table table;
    table.ClearAllBut(0);
    auto* piece = striker ? table.t.striker : table.t.pawns[0];
    auto& body = *piece->GetComponent<engine::Rigidbody2D>();
    const Vector2 pocket = table.g.PocketCentres()[3];
    const Vector2 in = Vector2{1, -1}.normalized();
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.Teleport(pocket - in * 1.0f);
    body.SetVelocity(in * 1.5f);
    table.Settle(3);
    auto* watch = piece->GetComponent<PotWatch>();
    ASSERT_NE(watch->pocket, nullptr);
    EXPECT_LE(Vector2::Distance(watch->fellAt, pocket), table.g.pocketRadius);
  }
}

TEST_F(TableFixture, AShotAtMaximumForceNeverPassesThroughAManOrACushion) {
  ClearAllBut(16);
  const float force = static_cast<float>(g.maxForce);
  // Straight into a man just ahead: it is hit, not jumped.
  t.Body(16).Teleport({0, -g.baselineY + 0.6f});
  Shoot({0, -g.baselineY}, {0, 1}, force);
  engine::Physics2D::Step(engine::Time::fixedDeltaTime);
  engine::Physics2D::Step(engine::Time::fixedDeltaTime);
  EXPECT_GE(t.striker->GetComponent<PotWatch>()->contacts, 1);
  EXPECT_GT(t.Body(16).velocity().y, 5) << "the man took the blow";
  EXPECT_LT(Pos(t.striker).y, Pos(t.pawns[16]).y) << "the striker stayed behind the man";
  Settle();
  EXPECT_TRUE(OnTheField(t.pawns[16], g.pawnDiameter / 2));

  // Straight into the side cushion from close by, at full force.
  Shoot({g.fieldHalfWidth - 0.6f, 0}, {1, 0.05f}, force);
  for (int i = 0; i < 10; ++i) {
    engine::Physics2D::Step(engine::Time::fixedDeltaTime);
    ASSERT_TRUE(OnTheField(t.striker, g.strikerDiameter / 2)) << "step " << i;
  }
  EXPECT_LT(t.StrikerBody().velocity().x, 0) << "it bounced back";
}

// A man driven head-on into a resting one at the speeds of a hard shot hits it: it never passes
// through to the far side, and once the table is still no two men overlap.
TEST(CarromTablePhysics, AManDrivenHeadOnAtFullSpeedHitsTheRestingManAndNeverPassesThrough) {
  for (float speed : {24.0f, 28.0f, 32.0f}) {
    for (int i = 0; i < 12; ++i) {
      const float gap = 0.3f + 0.11f * i;  // between the rims, so the steps meet the man at every phase
      SCOPED_TRACE(testing::Message() << speed << " units/s from " << gap);
      Table table;
      const auto& g = table.g;
      table.ClearAllBut(0);
      auto* mover = table.t.pawns[0];
      auto* resting = table.t.pawns[1];
      resting->SetActive(true);
      table.h.RunFrame(0);
      table.t.Body(1).Teleport({1.5f, 0.3f});
      table.t.Body(0).Teleport({1.5f - g.pawnDiameter - gap, 0.3f});
      table.t.Body(0).SetVelocity({speed, 0});
      bool behind = true;
      for (int step = 0; step < 6 && behind; ++step) {
        engine::Physics2D::Step(engine::Time::fixedDeltaTime);
        behind = table.Pos(mover).x < table.Pos(resting).x;
      }
      EXPECT_TRUE(behind) << "the mover passed through";
      EXPECT_GT(table.t.Body(1).velocity().magnitude(), 5) << "the resting man took the blow";
      table.Settle();
      EXPECT_GE(Vector2::Distance(table.Pos(mover), table.Pos(resting)), g.pawnDiameter * 0.95f);
    }
  }
}

TEST(CarromTableGeometry, AMissingTableFileFallsBackToTheBuiltInTableWithAnError) {
  engine::LogCapture log;
  const auto g = TableGeometry::Load("Carrom/no_such_table.json");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Carrom/no_such_table.json"));
  EXPECT_EQ(g.fieldHalfWidth, TableGeometry{}.fieldHalfWidth);
  EXPECT_EQ(TableGeometry{}.Check(), "") << "the built-in table is sound";
  EXPECT_EQ(TableGeometry::Load().Check(), "") << "and so is the authored one";
}

// The authored table with one member changed: out of range, or pieces that do not fit, refuses
// the whole table with its reason, and the table built from what is used stands still.
TEST(CarromTableGeometry, ATableOutOfRangeIsRefusedWithItsReasonAndTheBuiltInTableBuilt) {
  struct Case {
    const char* member;
    nlohmann::json value;
    const char* why;  // "" when the table is taken
  };
  const Case cases[] = {
      {"pawnDiameter", 1e20, "pawnDiameter is"},
      {"borderWidth", 1e12, "borderWidth is"},
      {"fieldHalfWidth", 1e40, "fieldHalfWidth\" = 1e+40 is not a number in range"},
      {"pawnDiameter", -0.44, "pawnDiameter is -0.44"},
      {"strikerDiameter", 0, "strikerDiameter is 0"},
      {"pawnDiameter", 2.0, "the men do not fit the field"},
      {"baselineY", 4.9, "baseline does not fit"},
      {"maxForce", 1e9, "maxForce\" = 1000000000.0 is not a whole number in range"},
      {"maxForce", "700", "maxForce\" = \"700\" is not a whole number"},
      {"pawn", nlohmann::json{{"mass", 0}}, "pawn.mass is 0"},
  };
  const auto authored = nlohmann::json::parse(*engine::Resources::LoadText("Carrom/table.json"));
  for (const Case& c : cases) {
    nlohmann::json table = authored;
    table[c.member] = c.value;
    engine::testing::DamagedAsset file("Carrom/table.json", table.dump());
    engine::LogCapture log;
    Table t;
    EXPECT_TRUE(log.Contains(c.why)) << c.member << " = " << c.value.dump();
    EXPECT_EQ(t.g.Check(), "");
    EXPECT_LT(t.Settle(5), 5) << c.member << ": a table one can play on";
    for (const auto* pawn : t.t.pawns) EXPECT_TRUE(t.OnTheField(pawn, t.g.pawnDiameter / 2)) << c.member;
  }
}

// Two computer seats play on the table: the rules hear what fell, returned men go back on
// their spots, and the table and the rules agree on every man after every shot.
TEST(CarromTablePhysics, TwoComputerSeatsPlayAMatchToItsEnd) {
  engine::Random::Seed(5);
  engine::Log::SetQuiet(true);
  Table table;
  auto& t = table.t;
  const auto& g = table.g;
  CarromRules rules;
  rules.InitializeBoard(CarromGameType::AI_VS_AI, g.Metrics());
  CarromBot bots[2] = {CarromBot(0, -g.baselineY, g.ForBot()), CarromBot(1, g.baselineY, g.ForBot())};
  auto reset = [](GameObject* piece) {
    piece->GetComponent<PotWatch>()->pocket = nullptr;
    piece->layer = kPawnLayer;
  };
  int shots = 0, pots = 0;
  bool decided = false;
  while (shots < 400 && rules.TakeTurn()) {
    ++shots;
    for (int id = 0; id < PAWN_COUNT; ++id) rules.SetPawnPosition(id, table.Pos(t.pawns[id]));
    const BotShot shot = bots[rules.CurrentPlayerID()].GetShot(rules);
    table.Shoot(shot.strikerPosition, shot.direction, shot.strength);
    float time = 0;
    auto* strikerWatch = t.striker->GetComponent<PotWatch>();
    while (time < 20 && !(t.SumSquaredSpeeds() < MIN_HALT_VELOCITY && (time > 1 || strikerWatch->pocket))) {
      engine::Physics2D::Step(engine::Time::fixedDeltaTime);
      time += engine::Time::fixedDeltaTime;
    }
    ASSERT_LT(time, 20) << "shot " << shots << " never settled";
    for (int id = 0; id < PAWN_COUNT; ++id) {
      if (t.pawns[id]->GetComponent<PotWatch>()->pocket && !rules.GetAllPawns()[id].mIsPot) {
        rules.Pot(id);
        rules.DisablePhysics(id);
        ++pots;
      }
    }
    if (strikerWatch->pocket) rules.PotStriker();
    const ShotVerdict v = rules.OnStrikeEnd();
    for (int id : v.returnedPawns) {
      reset(t.pawns[id]);
      SetPiecePhysics(*t.pawns[id], true);
      t.Body(id).Teleport(rules.GetAllPawns()[id].position);
    }
    reset(t.striker);
    SetPiecePhysics(*t.striker, false);
    for (int id = 0; id < PAWN_COUNT; ++id) {
      const bool down = t.pawns[id]->GetComponent<PotWatch>()->pocket != nullptr;
      ASSERT_EQ(down, rules.GetAllPawns()[id].mIsPot) << "man " << id << " after shot " << shots;
      if (down) continue;
      ASSERT_TRUE(table.OnTheField(t.pawns[id], g.pawnDiameter / 2)) << "man " << id << " after shot " << shots;
      // Returned men are set on free spots, so only one that went through another could overlap.
      for (int other = id + 1; other < PAWN_COUNT; ++other) {
        if (t.pawns[other]->GetComponent<PotWatch>()->pocket) continue;
        ASSERT_GE(Vector2::Distance(table.Pos(t.pawns[id]), table.Pos(t.pawns[other])), g.pawnDiameter * 0.9f)
            << "men " << id << " and " << other << " after shot " << shots;
      }
    }
    decided = v.gameOver;
  }
  engine::Log::SetQuiet(false);
  EXPECT_TRUE(decided) << shots << " shots, " << pots << " men potted";
  EXPECT_TRUE(rules.IsGameOver());
}

TEST(CarromTableArt, TheBoardAndPiecesAreDrawnAtTheSizesShown) {
  for (const char* path : {"Carrom/board.svg", "Carrom/pawn_white.svg", "Carrom/pawn_black.svg",
                           "Carrom/pawn_red.svg", "Carrom/striker.svg"}) {
    SCOPED_TRACE(path);
    const auto sprite = engine::LoadPicture(path);
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->scalable());
    const auto image = sprite->ImageFor({480, 480});
    ASSERT_TRUE(image);
    EXPECT_NEAR(image->width, 480, 2);
    const std::string name = std::filesystem::path(path).stem().string();
    engine::WritePng(*image, std::filesystem::path(QUOR_SCREENS_DIR) / ("carrom_" + name + ".png"));
  }
}

}  // namespace
}  // namespace CARROM
