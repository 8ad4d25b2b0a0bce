/*
 * Turns a saved-match record into one line of text, so that two records can be compared by value
 * with a plain string comparison. Describe joins the record's parts with "|" and hands lists, seat
 * maps and tricks to the helpers above it. A null part is written as "null", apart from an empty
 * one.
 */
#include "card_table/tests/trick_fixtures.h"

#include <sstream>

namespace TrickTest {

namespace {
// A null list gives "null", an empty one "[]", and a null card inside a list "null,".
std::string Text(const CardListRef& l) {
  if (!l) return "null";
  std::ostringstream out;
  out << "[";
  for (const auto& c : *l) {
    if (c) out << SuitName(c->GetCardType()) << ":" << c->GetValue() << ",";
    else out << "null,";
  }
  out << "]";
  return out.str();
}
template <typename V, typename F>
std::string Text(const SeatMap<V>& m, F f) {
  std::ostringstream out;
  out << "{";
  for (const auto& [k, v] : m) out << k << "=" << f(v) << ",";
  out << "}";
  return out.str();
}
// The winner follows the plays after a "w", as in "{0=[...],}w2".
void Put(std::ostringstream& out, const RoundDataRef& t) {
  if (!t) {
    out << "null";
    return;
  }
  out << Text(t->playedCards, [](const CardListRef& l) { return Text(l); }) << "w" << t->winnerPlayerIndex;
}
}  // namespace

std::string Describe(TrickGameData& r) {
  auto num = [](auto v) {
    std::ostringstream s;
    s << v;
    return s.str();
  };
  std::ostringstream out;
  out << Text(r.nonPlayedCards, [](const CardListRef& l) { return Text(l); }) << "|";
  for (const auto& t : r.previousRoundData) {
    Put(out, t);
    out << ";";
  }
  out << "|";
  Put(out, r.currentRoundData);
  out << "|";
  if (r.allGameData)
    for (const auto& g : *r.allGameData)
      out << Text(g->scoreOfAllPlayers, num) << (g->extraDataOfAllPlayers ? Text(*g->extraDataOfAllPlayers, num) : "null") << ";";
  out << "|" << Text(r.allPlayerCallsInLastGame, num) << "|" << Text(r.allPlayerAvatarIndices, num) << "|"
      << Text(r.allPlayerAvatarNames, [](const std::string& s) { return s; });
  return out.str();
}

}  // namespace TrickTest
