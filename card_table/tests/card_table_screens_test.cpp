// The test game's table as a player sees it, at the window's two sizes, played by taps: the call,
// a deal in play on the person's turn, the emoji, the settings and rules, the running scores and
// the end of the match; the bots' pictures come from the loopback picture store.
#include <gtest/gtest.h>

#include "card_table/tests/picture_store.h"
#include "card_table/tests/trick_table_fixture.h"
#include "engine/net/http.h"
#include "engine/render/screen.h"

namespace TrickTest {
namespace {

struct Size {
  int w, h;
  const char* suffix;
};

class CardTableScreens : public ::testing::TestWithParam<Size> {};

TEST_P(CardTableScreens, TheTableAndItsPanelsAtBothWindowSizes) {
  const Size s = GetParam();
  PictureStore store;
  Table t({.tricksPerDeal = 4, .dealsPerMatch = 3, .byTaps = true}, [&] {
    engine::Screen::SetSize(s.w, s.h);
    engine::Http::RouteOutsideTo(store.Base());
  });
  auto shot = [&](const std::string& name) { t.Shot(name + s.suffix); };
  auto& h = t.h();

  ASSERT_EQ(t.NextStep(), Table::Step::Call);
  ASSERT_TRUE(t.TapOnScreen("BidPanel/Window/Plus"));
  h.RunFor(0.4f);
  shot("bid");
  ASSERT_TRUE(t.TapOnScreen("BidPanel/Window/Confirm"));

  // A turn of the person's with cards in the trick already.
  for (;;) {
    const Table::Step step = t.NextStep();
    ASSERT_NE(step, Table::Step::Over);
    if (step == Table::Step::Turn && t.round().currentRoundData->playedCards.size() >= 2) break;
    t.TakeStep(step);
  }
  h.RunFor(1.5f);
  shot("deal");

  // The person's laugh in their bubble, with the panel open again for another.
  ASSERT_TRUE(t.TapOnScreen("Emoji/EmojiButton"));
  h.RunFor(0.2f);
  ASSERT_TRUE(t.TapOnScreen("Emoji/Panel/Laugh"));
  ASSERT_TRUE(t.TapOnScreen("Emoji/EmojiButton"));
  h.RunFor(0.4f);
  shot("emoji");
  ASSERT_TRUE(t.TapOnScreen("Emoji/EmojiButton"));

  ASSERT_TRUE(t.TapOnScreen("SettingsButton"));
  h.RunFor(0.4f);
  shot("settings");
  ASSERT_TRUE(t.TapOnScreen("SettingsPanel/Window/Rules"));
  h.RunFor(0.4f);
  shot("rules");
  ASSERT_TRUE(t.TapOnScreen("RulesPanel/Window/Cross"));
  h.RunFor(0.4f);

  // Two deals by taps; the board after the second shows both.
  for (int boards = 0;;) {
    const Table::Step step = t.NextStep();
    ASSERT_NE(step, Table::Step::Over);
    if (step == Table::Step::Board && ++boards == 2) break;
    t.TakeStep(step);
  }
  h.RunFor(0.2f);
  shot("scores");
  for (Table::Step step = Table::Step::Board; step != Table::Step::Over; step = t.NextStep()) t.TakeStep(step);
  h.RunFor(0.6f);
  shot("final");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CardTableScreens, ::testing::Values(Size{1280, 720, ""}, Size{720, 405, "_small"}));

}  // namespace
}  // namespace TrickTest
