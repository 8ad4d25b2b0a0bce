// Computer seats play whole seeded matches through the rules core on both boards: every match
// ends with a ranking, money moves only by transfers (seat to seat keeps the total), no balance
// goes below zero, and the group counters always agree with the places.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "SubGames/property_trading/core/tests/property_test_util.h"
#include "engine/core/log.h"

namespace {

using namespace property_test;

// Plays whole matches between computer seats and audits the state at each money transfer. PlayOne
// connects a board, a CheckingView and a Match, steps the view's queue until the match is over,
// and copies the findings into a Played for the test to assert on. The view remembers the cash
// total between transfers, so a change made outside one shows up at the next. The first complaint
// ends the run, and kTurnCap stops a match that would not finish.
constexpr long kTurnCap = 4000;

// Checks every transfer as it starts, when the balances have just changed.
class CheckingView : public QueueView {
 public:
  // Keeps a reference to the caller's pointer, not its value: Match needs its view when it is
  // built, so the pointer is still null here and must be set before the first transfer.
  CheckingView(const Match*& match, const BoardModel& board) : match_(match), board_(board) {}

  void MoneyTransaction(PaymentMakerType from, PaymentMakerType to, int s, int e, int amount, Next callback, int slot) override {
    const Match& m = *match_;
    int total = 0;
    for (const Seat& seat : m.PlayerScripts) {
      total += seat.CurrentMoney;
      if (seat.CurrentMoney < 0) Fail("seat " + std::to_string(seat.Index) + " below zero");
    }
    // Between two transfers the total does not move; a transfer moves it by its bank part.
    int expected = lastTotal_;
    // A negative amount leaves the expected total alone. Otherwise a seat paying 60 to the bank
    // takes 2250 to 2190, while 60 paid between seats leaves 2250.
    if (amount >= 0) {
      if (from == PaymentMakerType::PLAYER && to != PaymentMakerType::PLAYER) expected -= amount, bankOut += amount;
      if (to == PaymentMakerType::PLAYER && from != PaymentMakerType::PLAYER) expected += amount, bankIn += amount;
      if (from == PaymentMakerType::PLAYER && to == PaymentMakerType::PLAYER) seatToSeat += amount;
    }
    // At -1 there is no earlier total to compare with. The new total is stored even after a
    // mismatch, so one stray change is not reported twice.
    if (lastTotal_ >= 0 && total != expected) Fail("the seats' cash moved outside a transfer");
    lastTotal_ = total;
    CheckCounters();
    ++transfers;
    QueueView::MoneyTransaction(from, to, s, e, amount, std::move(callback), slot);
  }

  void Start(int total) { lastTotal_ = total; }

  std::string failure;
  long transfers = 0;
  // Seen from the seats: bankIn is money they receive from outside, bankOut is money that leaves
  // them.
  long bankIn = 0, bankOut = 0, seatToSeat = 0;

 private:
  void Fail(const std::string& why) {
    if (failure.empty()) failure = why;
  }
  // The counters, worked out again from the places.
  void CheckCounters() {
    const BoardModel& b = board_;
    const int groups = b.GroupCount();
    std::vector<int> hotels(groups), mortgaged(groups), belowTop(groups);
    std::vector<std::vector<int>> notBought(b.NumberOfPlayer, std::vector<int>(groups)), mine(b.NumberOfPlayer, std::vector<int>(groups));
    for (const PlaceData& p : b.PlaceDataCollections) {
      if (p.Type != PlaceType::CITY) continue;
      hotels[p.GroupNumber] += p.Level > 0;
      mortgaged[p.GroupNumber] += p.IsMortgaged;
      belowTop[p.GroupNumber] += p.Level < 3;
      for (int s = 0; s < b.NumberOfPlayer; ++s) {
        // An unowned city counts as not bought for every seat: a free pair gives each seat 2, and
        // buying one city brings only its buyer down to 1.
        notBought[s][p.GroupNumber] += p.OwnerIndex != s;
        mine[s][p.GroupNumber] += p.OwnerIndex == s && p.IsMortgaged;
      }
    }
    if (hotels != b.NumberOfCityHoldingHotelOfGroup || mortgaged != b.NumberOfMortgagedPlaceInGroup ||
        belowTop != b.NumberOfCitiesThoseWithoutMaxLevelInGroup || notBought != b.NumberOfCityDidNotBuyOfGroup ||
        mine != b.NumberOfMortgagedCityInGroupForPlayer)
      Fail("a group counter disagrees with the places");
  }

  const Match*& match_;
  const BoardModel& board_;
  int lastTotal_ = -1;
};

struct Played {
  bool over = false;
  long turns = 0;
  std::string failure;
  std::vector<int> ranks;
  long bankIn = 0, bankOut = 0, seatToSeat = 0;
};

Played PlayOne(BoardType type, int players, uint32_t seed) {
  BoardModel board;
  const Match* watched = nullptr;
  CheckingView view(watched, board);
  AI seats;
  auto rng = std::make_shared<std::mt19937>(seed);
  // Both generators draw from one shared engine, so the seed fixes the whole sequence. The integer
  // range excludes max, hence max - 1 for the inclusive distribution.
  Match match(
      board, view, seats, [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); },
      [rng](float min, float max) { return std::uniform_real_distribution<float>(min, max)(*rng); });
  watched = &match;
  board.InitializeBoardData(Table(type), players);
  std::vector<std::string> names = {"You", "Anna", "Bert"};
  names.resize(players);
  match.StartGame(type, names);
  match.AutoPanel(true);
  view.Start(Match::kStartMoney * players);
  // The conditions are looked at only between batches of 64 steps, so a match may run slightly
  // past the cap. A batch that runs nothing means the queue is empty; if the match is not over,
  // the test reports a stall.
  while (!match.IsOver() && match.TurnsStarted() < kTurnCap && view.failure.empty())
    if (view.Run(64) == 0) break;
  Played out;
  out.over = match.IsOver();
  out.turns = match.TurnsStarted();
  out.failure = view.failure;
  if (match.Result()) out.ranks = match.Result()->rankList;
  out.bankIn = view.bankIn;
  out.bankOut = view.bankOut;
  out.seatToSeat = view.seatToSeat;
  return out;
}

TEST(PropertyTradingSelfPlay, ComputerSeatsPlaySeededMatchesOnBothBoardsToTheirEnd) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  long turns = 0, matches = 0, seatToSeat = 0, bankOut = 0;
  for (BoardType type : {BoardType::BIGBOARD, BoardType::SMALLBOARD}) {
    for (int players : {2, 3}) {
      for (uint32_t seed = 1; seed <= 40; ++seed) {
        const std::string name = std::string(ToString(type)) + " " + std::to_string(players) + " seats seed " + std::to_string(seed);
        // Two and three seats get different engine seeds: loop seed 1 gives 7921 and 7922.
        const Played p = PlayOne(type, players, seed * 7919 + players);
        ASSERT_TRUE(p.failure.empty()) << name << ": " << p.failure;
        ASSERT_TRUE(p.over) << name << " passed " << kTurnCap << " turns or stalled after " << p.turns;
        std::vector<int> sorted = p.ranks;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> seats(players);
        std::iota(seats.begin(), seats.end(), 0);
        // The ranks must name each seat once: {1, 2, 0} passes, while {1, 1, 0} or an empty list
        // fails.
        ASSERT_EQ(sorted, seats) << name;
        turns += p.turns;
        seatToSeat += p.seatToSeat;
        bankOut += p.bankOut;
        ++matches;
      }
    }
  }
  // Rents and cards do pass money between seats, and the bank takes its part.
  EXPECT_GT(seatToSeat, 0);
  EXPECT_GT(bankOut, 0);
  RecordProperty("average_turns", static_cast<int>(turns / matches));
  engine::Log::SetFilter(engine::LogLevel::Info);
}

}  // namespace
