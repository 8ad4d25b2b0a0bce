#pragma once
// Matches of the rules core on the authored boards, with rolls and draws the test decides, a
// headless view that records what the screen was asked to show, and answers for the computer
// seats that a test can change.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SubGames/property_trading/board_tables.h"
#include "SubGames/property_trading/core/match.h"
#include "SubGames/property_trading/core/ai.h"

namespace property_test {

using namespace PropertyTrading;

// Draws from a script of values first (each taken if it is in range), then from a seeded generator.
struct ScriptedRange {
  std::shared_ptr<std::deque<int>> script = std::make_shared<std::deque<int>>();
  std::shared_ptr<std::mt19937> rng = std::make_shared<std::mt19937>(7);
  int operator()(int min, int max) const {
    if (!script->empty()) {
      const int v = script->front();
      script->pop_front();
      if (v >= min && v < max) return v;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(*rng);
  }
};

struct Transfer {
  PaymentMakerType from, to;
  int start, end, amount, slot;
};

// The queue view, recording notices, transfers and panels, and holding the timers so a test can
// let one run out.
class RecordingView : public QueueView {
 public:
  std::vector<std::string> notices;  // large and small, in order
  std::vector<Transfer> transfers;
  std::vector<std::string> panels;  // "City show 4 decision" and the like
  std::map<int, Next> timers;       // running, by seat
  std::vector<int> raising;         // the amounts the local player was asked to raise
  std::vector<std::string> cards;   // "title: instruction" of each luck card shown
  int noticeCallbacks = 0;
  std::map<int, int> rentTags;      // by place: the amount last shown
  std::map<int, int> taxShown;      // by place
  std::vector<std::string> ops;     // "hotel 4 2", "mortgage 9 on", "trade 17 0", "wait 2", in order
  std::function<void(const Transfer&)> onTransfer;

  void Wait(float seconds, Next next) override {
    ops.push_back("wait " + std::to_string(seconds).substr(0, 3));
    QueueView::Wait(seconds, std::move(next));
  }
  void HotelOperation(int place, bool build, int level, Next after) override {
    ops.push_back("hotel " + std::to_string(place) + " " + std::to_string(build ? level : 0));
    QueueView::HotelOperation(place, build, level, std::move(after));
  }
  void MortgageOperation(int place, bool mortgage, Next callback) override {
    ops.push_back("mortgage " + std::to_string(place) + (mortgage ? " on" : " off"));
    QueueView::MortgageOperation(place, mortgage, std::move(callback));
  }
  void TradeOperation(int place, int owner, Next callback) override {
    ops.push_back("trade " + std::to_string(place) + " " + std::to_string(owner));
    QueueView::TradeOperation(place, owner, std::move(callback));
  }

  void MoneyTransaction(PaymentMakerType from, PaymentMakerType to, int s, int e, int amount, Next callback, int slot) override {
    transfers.push_back({from, to, s, e, amount, slot});
    ops.push_back("pay " + std::to_string(amount));
    if (onTransfer) onTransfer(transfers.back());
    QueueView::MoneyTransaction(from, to, s, e, amount, std::move(callback), slot);
  }
  void Notice(const std::string& text, float w, float h, float d, Next callback) override {
    notices.push_back(text);
    QueueView::Notice(text, w, h, d, std::move(callback));
  }
  void NoticeLite(const std::string& text, engine::Color c, engine::Color o, Next callback, float d) override {
    notices.push_back(text);
    QueueView::NoticeLite(text, c, o, std::move(callback), d);
  }
  void StartTimer(int seat, float, Next expired) override { timers[seat] = std::move(expired); }
  void StopTimer(int seat) override { timers.erase(seat); }
  void RentTag(int place, bool cv, bool display, bool animate, int from, int to, Next callback) override {
    rentTags[place] = to;
    QueueView::RentTag(place, cv, display, animate, from, to, std::move(callback));
  }
  void TaxAmount(int place, int amount) override { taxShown[place] = amount; }
  void JailPanel(bool show, int fine) override { panels.push_back(std::string("Jail ") + (show ? "show " : "hide ") + std::to_string(fine)); }
  void City(bool show, int place, bool decision) override {
    panels.push_back(std::string("City ") + (show ? "show " : "hide ") + std::to_string(place) + (decision ? " decision" : " card"));
  }
  void Service(bool show, int place, bool, bool decision) override {
    panels.push_back(std::string("Service ") + (show ? "show " : "hide ") + std::to_string(place) + (decision ? " decision" : " card"));
  }
  void LuckCard(bool show, const std::string& title, const std::string& instruction) override {
    if (show) cards.push_back(title + ": " + instruction);
  }
  void DeclineButtons(bool usable) override { panels.push_back(std::string("Decline ") + (usable ? "on" : "off")); }
  void ActionPanel(bool show) override { panels.push_back(std::string("Action ") + (show ? "show" : "hide")); }
  void UpdateActionForManagingMoney(int except, int need) override {
    raising.push_back(need);
    raisingExcept.push_back(except);
  }
  void CompletionButton(bool shown) override { panels.push_back(std::string("Completion ") + (shown ? "on" : "off")); }
  std::vector<int> raisingExcept;
  void MatchComplete(const MatchResult& r) override { result = r; }

  // Lets the seat's timer run out, as if its player did nothing.
  void ExpireTimer(int seat) {
    auto it = timers.find(seat);
    ASSERT_NE(it, timers.end()) << "no timer runs for seat " << seat;
    Next expired = std::move(it->second);
    timers.erase(it);
    expired();
  }
  // Runs queued steps one at a time until `done` holds or nothing is left; false after `limit`.
  bool RunUntil(const std::function<bool()>& done, long limit = 200000) {
    for (long i = 0; i < limit; ++i) {
      if (done()) return true;
      if (Run(1) == 0) return done();
    }
    return false;
  }
  bool Saw(const std::string& notice) const {
    return std::find(notices.begin(), notices.end(), notice) != notices.end();
  }

  std::optional<MatchResult> result;
};

// The computer rules, with switches a test can turn.
struct TestSeats : AI {
  int buy = -1;   // purchases and upgrades: -1 as scripted, 0 never, 1 always
  int fine = -1;  // the same for the jail fine
  bool idleActionPhase = false;  // end the turn at once
  bool PayForBuyingCity(const Match& m, int seat, int place) override {
    return buy < 0 ? AI::PayForBuyingCity(m, seat, place) : buy == 1;
  }
  bool PayForBuyingService(const Match& m, int seat, int place) override {
    return buy < 0 ? AI::PayForBuyingService(m, seat, place) : buy == 1;
  }
  bool PayForUpgradingService(const Match& m, int seat, int place) override {
    return buy < 0 ? AI::PayForUpgradingService(m, seat, place) : buy == 1;
  }
  bool RequestToPayForBell(const Match& m, int seat, int cost) override {
    return fine < 0 ? AI::RequestToPayForBell(m, seat, cost) : fine == 1;
  }
  void PlayActionPhase(Match& m, int seat) override {
    if (!idleActionPhase) return AI::PlayActionPhase(m, seat);
    m.FinishPlayerTurn();
  }
};

inline const PlaceDataStruct& Table(BoardType board) {
  static const auto big = LoadBoardTable(BoardType::BIGBOARD);
  static const auto mini = LoadBoardTable(BoardType::SMALLBOARD);
  const auto& t = board == BoardType::BIGBOARD ? big : mini;
  if (!t) ADD_FAILURE() << "the authored table of " << ToString(board) << " did not load";
  static const PlaceDataStruct none;
  return t ? *t : none;
}

// A match on an authored board, started and waiting for its first roll. Seat 0 plays by taps
// unless `botsOnly`; the first seat is `first`.
struct Game {
  BoardModel board;
  RecordingView view;
  TestSeats seats;
  ScriptedRange range;
  Match match;

  explicit Game(BoardType type = BoardType::BIGBOARD, int players = 3, int first = 0, bool botsOnly = false)
      : match(board, view, seats, range, [](float min, float) { return min; }) {
    board.InitializeBoardData(Table(type), players);
    range.script->push_back(first);
    std::vector<std::string> names = {"You", "Anna", "Bert"};
    names.resize(players);
    match.StartGame(type, names);
    if (botsOnly) match.AutoPanel(true);
    view.Run(1);  // the board fades in and the first turn begins
  }

  Seat& seat(int i) { return match.PlayerScripts[i]; }
  PlaceData& place(int i) { return board.Place(i); }
  // Gives a place to a seat (or -1), at a level, mortgaged or not, as the writers would.
  void Own(int placeIndex, int owner, int level = 0, bool mortgaged = false) {
    board.ChangeOwner(placeIndex, owner);
    board.ChangeLevel(placeIndex, level);
    board.ChangeMortgageStatus(placeIndex, mortgaged);
    match.CurrentRent[placeIndex] = match.WorkedOutRent(placeIndex);
  }
  // The next rolls.
  void Rolls(std::initializer_list<int> values) {
    for (int v : values) range.script->push_back(v);
  }
  // Puts the current turn on `seat`, standing on `at`, and lands it there.
  void LandOn(int seatIndex, int at) {
    match.CurrentTurnForPlayerNumber = seatIndex;
    seat(seatIndex).CurrentPositionIndex = at;
    match.CheckPlace();
  }
  // Runs until the turn has passed to another seat (or the match ended).
  bool RunToNextSeat() {
    const int seatNow = match.CurrentTurnForPlayerNumber;
    const long started = match.TurnsStarted();
    return view.RunUntil([&] {
      return match.IsOver() || (match.TurnsStarted() > started && match.CurrentTurnForPlayerNumber != seatNow);
    });
  }
  int TotalCash() const {
    int total = 0;
    for (const Seat& s : match.PlayerScripts) total += s.CurrentMoney;
    return total;
  }
};

}  // namespace property_test
