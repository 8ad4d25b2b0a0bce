/*
 * Reads the authored board from JSON and turns it into a BoardData only if a match can be played
 * on it. LoadBoardData fetches the text, ParseBoardData maps it onto plain records, and Fill
 * checks these while copying them over. The first problem found stops the work and travels back as
 * a reason text, which LoadBoardData logs.
 */
#include "SubGames/ludo/ludo_board_data.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"

namespace Ludo {

namespace {

struct PointRecord {
  float x = 0, y = 0;
  bool star = false;
  int layerNo = 10;
  float time = 0.2f;
  QUOR_FIELDS(x, y, star, layerNo, time)
};

struct SeatRecord {
  std::string position;
  int start = -1, end = -1, home = -1;
  std::vector<float> base;
  QUOR_FIELDS(position, start, end, home, base)
};

// The defaults of gridSize and lastPointIndex are values that Fill rejects, so a record that never
// received them cannot pass as a board.
struct BoardRecord {
  int gridSize = 0;
  int lastPointIndex = 0;
  std::vector<SeatRecord> seats;
  std::vector<std::vector<float>> pawnPositions;
  std::vector<std::string> colorList;
  std::vector<PointRecord> points;
  QUOR_FIELDS(gridSize, lastPointIndex, seats, pawnPositions, colorList, points)
};

// Returns false so that a check can set the reason and leave in one statement; a null error just
// drops the reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Appends to the vectors in `out`, so it needs a fresh BoardData, and a failure leaves it half
// filled. ParseBoardData meets both conditions by using a local that it discards.
bool Fill(const BoardRecord& r, BoardData& out, std::string* error) {
  if (r.gridSize <= 0) return Fail(error, "no grid size");
  if (r.lastPointIndex != BoardLayout::kRing) return Fail(error, "the ring is not 52 points");
  // The counts are settled here, before the loops below index the lists without further checks.
  if (static_cast<int>(r.points.size()) != out.layout.pointCount)
    return Fail(error, engine::Format("{0} points, not {1}", r.points.size(), out.layout.pointCount));
  if (r.seats.size() != kSeats || r.pawnPositions.size() != kPawnsPerSeat || r.colorList.size() != kSeats)
    return Fail(error, "four seats, four pawn spots and four colours are needed");
  out.gridSize = r.gridSize;
  for (size_t i = 0; i < r.points.size(); ++i) {
    const PointRecord& p = r.points[i];
    if (p.x < 0 || p.y < 0 || p.x > r.gridSize || p.y > r.gridSize) return Fail(error, engine::Format("point {0} off the grid", i));
    out.positions.push_back({p.x, p.y});
    out.layout.starPoints[i] = p.star;
    out.layerNo.push_back(p.layerNo);
    // A time outside 0 to just under 5 falls back to 0.2 instead of failing the board: 7 becomes
    // 0.2, while 0 is kept.
    out.time.push_back(p.time >= 0 && p.time < 5 ? p.time : 0.2f);
  }
  for (int s = 0; s < kSeats; ++s) {
    const SeatRecord& seat = r.seats[s];
    if (seat.base.size() != 2) return Fail(error, engine::Format("seat {0} has no base", s));
    out.layout.seats[s] = {seat.start, seat.end, seat.home};
    out.bases[s] = {seat.base[0], seat.base[1]};
    // One loop serves seats and pawn spots alike, which works only while both counts are four.
    if (r.pawnPositions[s].size() != 2) return Fail(error, "a pawn spot needs x and y");
    out.pawnPositions[s] = {r.pawnPositions[s][0], r.pawnPositions[s][1]};
    const auto colour = engine::Color::ParseHex(r.colorList[s]);
    if (!colour) return Fail(error, engine::Format("colour \"{0}\" is not #RRGGBB", r.colorList[s]));
    out.colorList[s] = *colour;
  }
  // Runs last because the layout's own check needs the seats and stars filled in; an empty text
  // means no problem.
  const std::string problem = out.layout.Problem();
  if (!problem.empty()) return Fail(error, problem);
  return true;
}

}  // namespace

std::optional<BoardData> ParseBoardData(std::string_view json, std::string* error) {
  BoardRecord record;
  if (!engine::FromJson(json, record)) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  BoardData data;
  if (!Fill(record, data, error)) return std::nullopt;
  return data;
}

std::optional<BoardData> LoadBoardData(std::string_view resourcePath) {
  const auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error(engine::Format("Ludo board \"{0}\" is missing", resourcePath));
    return std::nullopt;
  }
  std::string error;
  // A missing file and a broken one are logged apart, and both reach the caller as an empty
  // optional.
  auto data = ParseBoardData(*text, &error);
  if (!data) engine::Log::Error(engine::Format("Ludo board \"{0}\" is broken: {1}", resourcePath, error));
  return data;
}

}  // namespace Ludo
