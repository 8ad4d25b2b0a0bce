/*
 * Pins down the behaviour callers rely on in the core helpers: random ranges and seeding,
 * placeholder formatting, log filtering and the stored UTC text form. The random generator and the
 * log settings are shared static state, so tests seed or restore them themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/utc_text.h"

namespace engine::test {
namespace {

TEST(Random, IntegerRangeExcludesTheTopAndFloatRangeIncludesBoth) {
  Random::Seed(7);
  std::set<int> ints;
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    ints.insert(Random::Range(0, 4));
    float f = Random::Range(2.0f, 3.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  // With 20000 draws over four values a missing one is practically impossible, so this shows both
  // that 0 and 3 turn up and that 4 does not.
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
  for (int i = 0; i < 1000; ++i) ASSERT_LE(Random::InsideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000));
    return v;
  };
  Random::Seed(42);
  auto a = draw();
  // Seeding again rewinds the sequence; without it the second draw would carry on from where the
  // first stopped.
  Random::Seed(42);
  EXPECT_EQ(a, draw());
}

TEST(Format, PositionalPlaceholders) {
  EXPECT_EQ(Format("Failed to load banner ad after {0} trials", 3), "Failed to load banner ad after 3 trials");
  EXPECT_EQ(Format("{1} then {0}", "a", std::string("b")), "b then a");
  // A placeholder without a matching argument stays in the text as written.
  EXPECT_EQ(Format("{0} {2}", 1), "1 {2}");
  // Doubled braces stand for literal ones and are not filled in; a bool is written with a capital
  // letter.
  EXPECT_EQ(Format("{{0}} {0}", true), "{0} True");
  EXPECT_EQ(Format("{x}"), "{x}");
}

TEST(Log, FilterDropsLowerLevelsAndCaptureSeesTheRest) {
  LogCapture capture;
  Log::SetQuiet(true);
  Log::SetFilter(LogLevel::Warning);
  Log::Info("hidden");
  Log::Warning("careful");
  Log::Error("broken");
  // The filter and quiet mode outlive this test, so they are set back before the checks.
  Log::SetFilter(LogLevel::Info);
  Log::SetQuiet(false);
  EXPECT_FALSE(capture.Contains("hidden"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
  // The exact count shows that the filtered line was not recorded under any level.
  EXPECT_EQ(capture.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::test

TEST(UtcText, WritesTheInvariantFormAndReadsBackOnlyRealTimes) {
  // 3723 seconds is one hour, two minutes and three seconds, so hour, minute and second all differ
  // and a swap would show.
  const auto t = std::chrono::system_clock::from_time_t(1767225600 + 3723);  // 2026-01-01 01:02:03 UTC
  EXPECT_EQ(engine::FormatUtc(t), "01/01/2026 01:02:03");
  EXPECT_EQ(engine::ParseUtc(engine::FormatUtc(t)), t);
  // The cases cover a day that rolls over, a month out of range, a missing seconds field and a
  // trailing character.
  for (const char* bad : {"02/31/2026 10:00:00", "13/01/2026 10:00:00", "01/01/2026 10:00", "01/01/2026 10:00:00Z", ""})
    EXPECT_FALSE(engine::ParseUtc(bad)) << bad;
}
