/*
 * Chooses the computer seat's shot from the rules' current state, which it reads but doesn't
 * change. The constructor lays out six fixed zones; each GetShot refills their pawn lists, rates
 * them, takes the best one holding a pawn of its own and tries pawns from it until the rules find
 * a free striker place. Pawn and hit point are partly random, so the same table can give different
 * shots.
 */
#include "SubGames/carrom/core/carrom_bot.h"

#include <cmath>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace CARROM {

std::array<float, 4> PotAngles(Vector2 from, const std::array<Vector2, 4>& pockets) {
  std::array<float, 4> angles{};
  for (int i = 0; i < 4; ++i) {
    const Vector2 v = pockets[i] - from;
    // The unsigned angle from +x, turned into a full circle for the pockets below the centre.
    float a = std::atan2(std::fabs(v.y), v.x) * engine::Mathf::Rad2Deg;
    // The pocket's own y decides the half, which relies on the table being centred on 0 and the
    // point lying between the pocket rows. From the centre, a pocket at (5, -5) gives 45, turned
    // into 315.
    if (pockets[i].y < 0) a = 360 - a;
    angles[i] = a;
  }
  return angles;
}

const char* PotName(PotType pot) {
  switch (pot) {
    case PotType::LEFT_TOP: return "LEFT_TOP";
    case PotType::LEFT_BOT: return "LEFT_BOT";
    case PotType::RIGHT_TOP: return "RIGHT_TOP";
    case PotType::RIGHT_BOT: return "RIGHT_BOT";
    default: return "INVALID";
  }
}

CarromBot::CarromBot(int seat, float baselineY, const BotTable& table)
    : mPlayerID(seat), mStrikerStartPositionY(baselineY), table_(table) {
  mHighestDistance = table_.boardHeight * 1.3f;
  FigureQuads();
}

void CarromBot::FigureQuads() {
  const float a = table_.fieldHalfWidth;
  const float s = table_.strikerSize;
  // The line between the rows lies 0.7 of a striker past the baseline, on the side of the centre,
  // so a seat's own baseline falls in the row nearest to it.
  const float b = mPlayerID == 0 ? mStrikerStartPositionY + 0.7f * s : mStrikerStartPositionY - 0.7f * s;
  // Column edges: a half width of 5 gives -5, -1.75, 1.75 and 5.
  const float xs[4] = {-a, 0.65f * a - a, a - 0.65f * a, a};
  mQuadList.clear();
  // Columns run left to right, with even ids above and odd ids below. An id equals its place in
  // the list, and GetShot indexes by it.
  for (int id = 0; id < 6; ++id) {
    Quadrent q(id);
    const int column = id / 2;
    const bool above = id % 2 == 0;
    q.startPos = {xs[column], above ? b : -a};
    q.endPos = {xs[column + 1], above ? a : b};
    mQuadList.push_back(std::move(q));
  }
}

int CarromBot::GetQuadIndexByPosition(Vector2 p) const {
  for (const auto& q : mQuadList)
    if (q.startPos.x <= p.x && p.x <= q.endPos.x && q.startPos.y <= p.y && p.y <= q.endPos.y) return q.ID;
  // Edges are inclusive, so a point on a shared edge goes to the lower id; a point outside every
  // zone counts as zone 0.
  return 0;
}

PotType CarromBot::ZonePot(int zone, Vector2 pawn) const {
  switch (zone) {
    case 0: return PotType::LEFT_TOP;
    case 1: return PotType::LEFT_BOT;
    case 2: return pawn.x > 0 ? PotType::RIGHT_TOP : PotType::LEFT_TOP;
    case 3: return pawn.x > 0 ? PotType::RIGHT_BOT : PotType::LEFT_BOT;
    case 4: return PotType::RIGHT_TOP;
    case 5: return PotType::RIGHT_BOT;
    default: return PotType::INVALID;
  }
}

float CarromBot::GetTrafficValueByQuad(const Quadrent& zone, Vector2 pawn) const {
  const PotType pot = ZonePot(zone.ID, pawn);
  if (pot == PotType::INVALID) return 0;
  // Nearer pockets rate higher: a distance of 2 gives 0.5 and 4 gives 0.25.
  return 1 / Vector2::Distance(pawn, table_.pockets[static_cast<int>(pot)]);
}

Vector2 CarromBot::GetHitPoint(Vector2 pawn, float potAngle, float offset) {
  // The hit point lies on the pawn's far side from the pocket, so a striker coming through it
  // pushes the pawn towards the pocket. A pot angle of 315 becomes 495, wrapped to 135.
  float theta = potAngle + 180;
  if (theta >= 360) theta -= 360;
  theta *= engine::Mathf::Deg2Rad;
  const float r = engine::Random::Range(0.75f, 0.9f);
  return pawn + Vector2{std::cos(theta), std::sin(theta)} * (r * offset);
}

float CarromBot::GetStrength(Vector2 striker, Vector2 hit, Vector2 pawn, PotType pocket) const {
  const float toPocket = Vector2::Distance(pawn, table_.pockets[static_cast<int>(pocket)]);
  // With the default table the divisor is 11.8 * 1.3 = 15.34, so distances adding up to 7.67 give
  // halfway between 350 and 700, which is 525.
  const float t = (toPocket + Vector2::Distance(striker, hit)) / mHighestDistance;
  return engine::Mathf::Lerp(static_cast<float>(table_.minStrikeStrength),
                             static_cast<float>(table_.maxStrikeStrength), t);
}

int CarromBot::ChooseTargetZone(std::vector<const Quadrent*> c) {
  if (c.empty()) return -1;
  // Exchanges leave the list in rising order of traffic, so the last entry has the highest. The
  // list is a copy and the caller's order stays as it was.
  for (size_t i = 1; i < c.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (c[k]->traffic > c[i]->traffic) std::swap(c[k], c[i]);
  return c.back()->ID;
}

BotShot CarromBot::GetShot(const CarromRules& rules) {
  for (auto& q : mQuadList) {
    q.myPawnList.clear();
    q.opponentPawnList.clear();
  }
  const PawnType mine = rules.Seat(mPlayerID).mMyType;
  int own = 0;
  for (const auto& p : rules.GetAllPawns()) {
    if (!p.physicsEnabled) continue;  // sunk and hidden
    auto& zone = mQuadList[GetQuadIndexByPosition(p.position)];
    // The red counts as the seat's own, so `own` includes it while it is in play.
    if (p.mCurrentType == mine || p.mCurrentType == PawnType::RED) {
      zone.myPawnList.push_back(p.mId);
      ++own;
    } else {
      zone.opponentPawnList.push_back(p.mId);
    }
  }

  const auto& pawns = rules.GetAllPawns();
  std::vector<const Quadrent*> candidates;
  for (auto& q : mQuadList) {
    float ownTraffic = 0;
    for (int id : q.myPawnList) {
      // With four or fewer left, a zone holding just the red gets no value of its own from it.
      if (own <= 4 && id == RED_PAWN_ID && q.myPawnList.size() == 1) {
        ownTraffic = 0;
        break;
      }
      ownTraffic = GetTrafficValueByQuad(q, pawns[id].position);
    }
    float opp = 0;
    for (int id : q.opponentPawnList) opp = GetTrafficValueByQuad(q, pawns[id].position);
    // An own value of 0.5 with an opposing 0.25 gives 0.5 + 0.75 = 1.25. Zones without a pawn of
    // the seat's own are rated too but can't be chosen.
    q.traffic = ownTraffic + 3 * opp;
    if (!q.myPawnList.empty()) candidates.push_back(&q);
  }

  const float y = mStrikerStartPositionY;
  const int target = ChooseTargetZone(candidates);
  // Nothing to aim at: a weakest shot from the middle of the baseline straight across the table.
  if (target < 0) return {Vector2{0, -y}.normalized(), static_cast<float>(table_.minStrikeStrength), {0, y}};
  const Quadrent& zone = mQuadList[target];

  const float bound = std::fabs(table_.boundaryLeft);
  // Kept across tries: a limit set by one try holds in the next unless overwritten, so the two may
  // cross. The rules' search copes with that.
  float left = -bound, right = bound;
  const float h = table_.strikerSize / 2;
  int pawnId = -1;
  PotType pot = PotType::INVALID;
  Vector2 hit, striker{0, y};
  bool found = false;
  for (int attempt = 0; attempt < 10 && !found; ++attempt) {
    // One pawn and the red are left. The red goes first, because sinking the last pawn while the
    // red is uncovered is a foul.
    if (own == 2 && rules.RedStatus() == RedCoverType::NOT_COVERED) {
      pawnId = RED_PAWN_ID;
    } else {
      pawnId = zone.myPawnList[engine::Random::Range(0, static_cast<int>(zone.myPawnList.size()))];
    }
    engine::Log::Info("Chosen pawn ID: " + std::to_string(pawnId));
    const Vector2 p = pawns[pawnId].position;
    pot = ZonePot(zone.ID, p);
    const bool rightSide = pot == PotType::RIGHT_TOP || pot == PotType::RIGHT_BOT;
    // For a right pocket the striker must start at least half its width left of the pawn, and the
    // reverse for a left one.
    if (rightSide) {
      right = p.x - h;
    } else {
      left = p.x + h;
    }
    bool flag = false;
    // Set for outer-column pawns in the row that holds the seat's own baseline; their line is
    // followed to the mirrored baseline -y instead.
    if (zone.ID == 0 || zone.ID == 4) flag = mPlayerID == 1;
    if (zone.ID == 1 || zone.ID == 5) flag = mPlayerID == 0;

    const float angle = PotAngles(p, table_.pockets)[static_cast<int>(pot)];
    engine::Log::Info(engine::Format("pot angle :: {0} name {1}", angle, PotName(pot)));
    hit = GetHitPoint(p, angle, h);
    const float yRef = flag ? -y : y;
    const float dx = hit.x - p.x;
    // Extends the line from pawn through hit point to yRef. A pawn at (2, 2), a hit at (1.8, 1.8)
    // and yRef -3 give x = 1.8 - 4.8 = -3.
    const float preferred = dx == 0 ? hit.x : hit.x + (yRef - hit.y) / ((hit.y - p.y) / dx);
    // A line along the baseline meets it nowhere: this try gives the default place.
    if (!std::isfinite(preferred)) {
      striker = {0, y};
      continue;
    }
    striker = rules.SearchForValidStrikerPosition(y, found, left, right, preferred);
  }
  // After ten failed tries the shot still aims at the last try's hit point, from the middle of the
  // baseline.
  if (!found) striker = {0, y};
  BotShot shot;
  shot.strength = GetStrength(striker, hit, pawns[pawnId].position, pot);
  shot.direction = (hit - striker).normalized();
  shot.strikerPosition = striker;
  return shot;
}

}  // namespace CARROM
