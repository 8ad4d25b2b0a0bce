/*
 * Checks the riddle arithmetic through tables of inputs and expected results, with no scene or
 * engine. An empty optional in a table means the input must be refused. The sign test goes through
 * both conversions, so a sign added to only one of them shows up.
 */
#include "SubGames/puzzles/riddles/core/riddle_rules.h"

#include <gtest/gtest.h>

namespace TrickyPuzzle {
namespace {

using A = Arithmetics;

TEST(RiddleRules, TypedAnswersAreWholeNumbersInRange) {
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int. The
  // neighbour just past the upper limit must be refused.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"16", 16},          {" 42 ", 42},      {"+7", 7},          {"-3", -3},          {"0", 0},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},  {"  ", std::nullopt}, {"2147483648", std::nullopt}, {"1.5", std::nullopt},
      {"12a", std::nullopt}, {"+-4", std::nullopt}, {"--4", std::nullopt}, {"4 2", std::nullopt}, {"x", std::nullopt}};
  for (const auto& [typed, want] : cases) EXPECT_EQ(ParseAnswer(typed), want) << '"' << typed << '"';
}

TEST(RiddleRules, LinesFollowTheOrderOfOperationsAndStopAtEqual) {
  struct Case {
    std::vector<Term> terms;
    std::optional<long long> want;
  };
  const Case cases[] = {
      {{{2, A::PLUS}, {3, A::MULTIPLICATION}, {4, A::EQUAL}, {99, A::NONE}}, 14},
      {{{20, A::MINUS}, {6, A::DIVISION}, {3, A::MINUS}, {4, A::NONE}}, 14},
      {{{8, A::DIVISION}, {2, A::MULTIPLICATION}, {3, A::EQUAL}, {0, A::NONE}}, 12},
      {{{5, A::MINUS}, {7, A::EQUAL}}, -2},
      {{{7, A::DIVISION}, {2, A::EQUAL}}, std::nullopt},  // not exact
      {{{7, A::DIVISION}, {0, A::EQUAL}}, std::nullopt},
      {{{7, A::PLUS}}, std::nullopt},                      // a sign with nothing after it
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EvaluateLeftSide(c.terms), c.want);
}

TEST(RiddleRules, AnAnswerWithAFractionIsNeverRight) {
  EXPECT_TRUE(IsRightAnswer(16, 16.0f));
  // Both whole numbers next to 2.5 are tried, so rounding in either direction would be noticed.
  EXPECT_FALSE(IsRightAnswer(2, 2.5f));
  EXPECT_FALSE(IsRightAnswer(3, 2.5f));
}

TEST(RiddleRules, SignsReadAndShowTheSameWay) {
  for (A a : {A::PLUS, A::MINUS, A::DIVISION, A::MULTIPLICATION, A::EQUAL}) EXPECT_EQ(SignFromText(SignText(a)), a);
  EXPECT_STREQ(SignText(A::NONE), "");
  EXPECT_FALSE(SignFromText("*").has_value());
}

}  // namespace
}  // namespace TrickyPuzzle
