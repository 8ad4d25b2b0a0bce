// The test game's table as a player sees it, at the window's two sizes: a deal in play, the call,
// the running scores, the end of the match, the settings and the emoji.
#include <gtest/gtest.h>

#include "card_table/table_widgets_scene.h"
#include "card_table/tests/trick_table_fixture.h"
#include "engine/render/screen.h"

namespace TrickTest {
namespace {

using namespace CardTable;

struct Size {
  int w, h;
  const char* suffix;
};

class CardTableScreens : public ::testing::TestWithParam<Size> {};

TEST_P(CardTableScreens, TheTableAndItsPanelsAtBothWindowSizes) {
  const Size s = GetParam();
  Table t({.autoStart = false}, [s] { engine::Screen::SetSize(s.w, s.h); });
  auto shot = [&](const std::string& name) { t.Shot(name + s.suffix); };
  for (int i = 0; i < 4; ++i) ProfileLoader::instance->UpdateScore(i, 0);
  t.game().StartGame();
  ASSERT_TRUE(t.PlayUntilTricks(2));
  ASSERT_TRUE(t.h().RunUntil([&] { return t.seat(2).cardPool->PlayedCards().size() == 1; }, 10, "a card in the trick"));
  t.h().RunFor(0.3f);
  shot("deal");

  auto& bid = *engine::SceneManager::FindObjectOfType<BidPanel>(true);
  bid.ShowPanel();
  bid.Init(0, 13);
  bid.SetBidUI(4);
  t.h().RunFor(0.3f);
  shot("bid");
  bid.disableGameobject();

  auto& board = *engine::SceneManager::FindObjectOfType<BasicScoreBoard>(true);
  board.SetScoreinUI("31", "-40", "20", "10");
  board.SetScoreinUI("-30", "41", "10", "20");
  board.SetTotalScores("1", "1", "30", "30");
  board.ScoreBtnCallback([] {});
  t.h().RunFor(0.3f);
  shot("scores");
  board.HandleEvent();

  auto& chat = *ChatManager::instance;
  chat.TrytoBroadcastMessage(0, "Laugh");
  auto& emoji = *engine::SceneManager::FindObjectOfType<EmojiPanel>();
  emoji.ShowPanel();
  t.h().RunFor(0.3f);
  shot("emoji");
  emoji.HidePanel();

  auto& settings = *engine::SceneManager::FindObjectOfType<BasicSettingsPanel>(true);
  settings.LoadSettingsPanel();
  t.h().RunFor(0.3f);
  shot("settings");
  settings.HandleEvent();

  auto& final = *engine::SceneManager::FindObjectOfType<BasicFinalScoreBoard>(true);
  final.SetScores(72, 31, -12.5f, 40);
  final.SetTitle(1);
  final.winimg->gameObject().SetActive(true);
  t.h().RunFor(0.5f);
  shot("final");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CardTableScreens, ::testing::Values(Size{1280, 720, ""}, Size{720, 405, "_small"}));

}  // namespace
}  // namespace TrickTest
