/*
 * Checks the mapping between structs that list their members with QUOR_FIELDS and JSON text. Table
 * gathers the supported kinds of member, and the tests take it through exact output, missing and
 * unknown members, wrongly typed members with their log lines, text that must be refused, and
 * hostile nesting or broken UTF-8. Records have no equality operator here, so round trips are
 * compared as JSON text.
 */
#include "engine/platform/json_record.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

enum class Seat { North = 0, East = 1, South = 2 };

struct Prize {
  std::string item;
  int count = 0;
  QUOR_FIELDS(item, count)
};

struct Table {
  // Named to sort last but declared first, so output in alphabetical order would fail the first
  // test.
  std::string zebra;
  int stake = 0;
  int64_t pot = 0;
  uint8_t small = 0;
  float rake = 0;
  double odds = 0;
  bool open = false;
  Seat seat = Seat::North;
  std::vector<int> seats;
  std::vector<Prize> prizes;
  std::map<std::string, int> scores;
  Prize best;
  QUOR_FIELDS(zebra, stake, pot, small, rake, odds, open, seat, seats, prizes, scores, best)
};

TEST(JsonRecord, WritesMembersInDeclarationOrder) {
  // 1LL << 40 is 1099511627776, too large for 32 bits, and the fractions are exact in binary, so
  // their text is short.
  Table t{"z", 50, 1LL << 40, 7, 0.5f, 1.25, true, Seat::South, {1, 2}, {{"gem", 3}}, {{"ann", 9}}, {"cup", 1}};
  EXPECT_EQ(ToJson(t),
            R"({"zebra":"z","stake":50,"pot":1099511627776,"small":7,"rake":0.5,"odds":1.25,"open":true,)"
            R"("seat":2,"seats":[1,2],"prizes":[{"item":"gem","count":3}],"scores":{"ann":9},)"
            R"("best":{"item":"cup","count":1}})");
  auto back = FromJson<Table>(ToJson(t));
  ASSERT_TRUE(back);
  EXPECT_EQ(ToJson(*back), ToJson(t));
}

TEST(JsonRecord, MissingMembersReadAsDefaultsAndUnknownOnesAreIgnored) {
  Table t;
  // Absent from the text below, so reading 0 afterwards shows the target is replaced by a new
  // record, not merged into.
  t.stake = 99;
  ASSERT_TRUE(FromJson(R"({"odds": 2.5, "extra": {"deep": [1, 2]}, "best": {"count": 4, "other": 1}})", t));
  EXPECT_EQ(t.stake, 0);
  EXPECT_EQ(t.odds, 2.5);
  EXPECT_EQ(t.zebra, "");
  EXPECT_TRUE(t.seats.empty());
  EXPECT_EQ(t.best.count, 4);
  EXPECT_EQ(t.best.item, "");
}

TEST(JsonRecord, WrongTypedMembersKeepTheirDefaultsAndEachIsLogged) {
  LogCapture logged;
  Table t;
  // Set to something other than the default, so a kept old value would show up at the end.
  t.seat = Seat::East;
  ASSERT_TRUE(FromJson(R"({"zebra": 5, "stake": "50", "pot": 1.5, "small": 300, "rake": "x", "open": 1,)"
                       R"("seats": [1, "two", 3.5, 4], "prizes": {"item": "x"}, "scores": {"a": "b", "c": 2},)"
                       R"("best": [1], "seat": null})",
                       t, "table.json"));
  EXPECT_EQ(t.zebra, "");
  EXPECT_EQ(t.stake, 0);
  EXPECT_EQ(t.pot, 0);
  EXPECT_EQ(t.small, 0);  // out of the field's range
  EXPECT_EQ(t.rake, 0.0f);
  EXPECT_FALSE(t.open);
  // Rejected elements still hold their places as 0, so later ones do not shift: "two" and 3.5
  // become the two zeros.
  EXPECT_EQ(t.seats, (std::vector<int>{1, 0, 0, 4}));
  EXPECT_TRUE(t.prizes.empty());
  EXPECT_EQ(t.scores, (std::map<std::string, int>{{"a", 0}, {"c", 2}}));
  EXPECT_EQ(t.best.count, 0);
  EXPECT_EQ(t.seat, Seat::North) << "a new record's default";
  for (const char* line : {"table.json: \"zebra\" = 5 is not text", "\"stake\" = \"50\" is not a whole number",
                           "\"small\" = 300 is not a whole number in range", "\"seats[1]\" = \"two\"",
                           "\"seats[2]\" = 3.5", "\"prizes\" = an object is not a list", "\"scores.a\" = \"b\"",
                           "\"best\" = an array is not an object", "\"seat\" = null", "\"open\" = 1 is not true or false"})
    EXPECT_TRUE(logged.Contains(LogLevel::Warning, line)) << line;
  // Seven plain members (zebra, stake, pot, small, rake, open, seat), two list elements, one map
  // entry, and prizes and best as wholes: 7 + 2 + 1 + 2 = 12.
  EXPECT_EQ(logged.Count("its default is kept"), 12);
  // Drops the twelve lines above, so the next count covers only the read that follows.
  logged.Clear();
  ASSERT_TRUE(FromJson(R"({"stake": 5, "seats": [1], "best": {"count": 2}})", t));
  EXPECT_EQ(logged.Count("its default is kept"), 0) << "members that fit are read silently";
}

TEST(JsonRecord, TextThatIsNotAJsonObjectIsAFailure) {
  // Covers both broken syntax, such as a trailing comma, and valid JSON whose root is not an
  // object.
  for (const char* text : {"", "not json", "{\"stake\": 5", "{\"stake\": 5,}", "[1, 2]", "\"text\"", "42", "null",
                           "{\"a\":1} trailing", "\xff\xfe{}"}) {
    Table t;
    // A value no default would give, so it proves that a failed read leaves the target untouched.
    t.stake = 7;
    EXPECT_FALSE(FromJson(text, t)) << text;
    EXPECT_EQ(t.stake, 7) << text;
    EXPECT_FALSE(FromJson<Table>(text)) << text;
  }
}

TEST(JsonRecord, DeeplyNestedOrBrokenUtf8TextDoesNotCrash) {
  // Unclosed brackets deep enough to exhaust the stack of a parser that recurses on each one.
  std::string deep(100000, '[');
  EXPECT_FALSE(FromJson<Table>(deep));
  // Here the brackets balance, so the text is valid; "best" merely has the wrong type and the read
  // succeeds.
  std::string nested = "{\"best\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
  EXPECT_TRUE(FromJson<Table>(nested));
  Prize p{"bad \xff\xfe utf8", 1};
  // Each of the two invalid bytes becomes its own U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(ToJson(p), "{\"item\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD utf8\",\"count\":1}");
}

}  // namespace
}  // namespace engine
