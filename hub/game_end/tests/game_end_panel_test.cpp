/*
 * Each test boots a fresh persistent scene holding a profile handler and the game-end panel, shows
 * a result, and reads back the panel's texts, images and positions. Rank lists run from first
 * place to last and hold seat numbers, so {1, 0} means seat 1 won and seat 0 came second. Values
 * read straight after showing are the starting pose of the animations, and running the harness for
 * some seconds gives the resting pose. Seat count and profiles have to be set before the panel is
 * shown, which the Panel helper does in that order. Some tests also save screenshots, which are
 * not compared here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_node.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_end/game_end_scene.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"

namespace {

using namespace engine;
using namespace QuorKit::UI;

// The folder comes from a macro that must be defined when this file is compiled; Shot adds a name
// and ".png" to it.
const std::string kScreens = QUOR_SCREENS_DIR;
// Scene paths of the two forms. Find is given them as they are, and Tap gets them with a button's
// path added, so renaming a node in the scene breaks these tests.
const std::string kRank = "GameEndCanvas/GameEndPanel/CoinBased";
const std::string kLevel = "GameEndCanvas/GameEndPanel/LevelBased";

// A fixer that records the image it was handed.
class RecordingFixer : public GameEngPanelProfileIconFixer {
 public:
  // Stays null until the panel calls the fixer, so a call that never comes fails the comparison in
  // the test.
  UIImage* seen = nullptr;
  void FixProfileIcon(UIImage* player) override { seen = player; }
};

// Owns the harness for one test and shortens access to the panel's nodes. The panel is reached
// through its static Instance, so it is only usable once the harness has booted the scene.
class Panel {
 public:
  // The 0.1 s run lets the panel start, and so hide itself, before a test looks at it. `avatars`
  // sets how many pictures the profile handler can hand out.
  explicit Panel(int avatars = 8) : h_(Options(avatars)) { h_.RunFor(0.1f); }
  engine::testing::Harness& h() { return h_; }
  GameEndPanel& panel() { return *GameEndPanel::Instance; }
  std::string Rank(int seat) { return panel().m_PlayerRankText[seat]->text(); }
  // Looks at the whole parent chain, so a rank label counts as hidden when its seat is switched
  // off, even if the label's own flag is still on.
  bool RankShown(int seat) { return panel().m_PlayerRankText[seat]->gameObject().activeInHierarchy(); }
  Transform* CrownParent() { return panel().m_CrownImageTransform->parent(); }
  Transform& Seat(int k) { return panel().m_PlayersProfile[k]->transform(); }
  void Shot(const std::string& name) { h_.Screenshot(kScreens + "/" + name + ".png"); }

  // `secondName`: the second seat's name in place of the one made up for it.
  void Show(int seats, std::vector<int> ranks, bool coins, bool draw, const std::string& secondName = "") {
    // The count and the profiles go in before the panel is shown. The second name is replaced
    // after ProfileCreate, because that call fills in the names and would overwrite it.
    MatchMakingSystem::PlayerCount = seats;
    UserProfileHandler::Instance->ProfileCreate(seats);
    if (!secondName.empty()) UserProfileHandler::Instance->PlayersName[1] = secondName;
    panel().ShowGameEndPanel(ranks, coins, draw);
  }

 private:
  static engine::testing::Harness::Options Options(int avatars) {
    engine::testing::Harness::Options o;
    // The boot function runs after Options has returned, so it captures the avatar count by value.
    // The scene is registered before it is loaded, since loading finds it by that name.
    o.boot = [avatars] {
      SceneManager::Register("Scenes/Persistent", [avatars](Scene&) {
        auto& hub = GameObject::Create("Hub");
        auto& profiles = hub.AddComponent<UserProfileHandler>();
        // Picture files are numbered from 1: with three avatars the loop loads avatars/1.svg,
        // avatars/2.svg and avatars/3.svg.
        for (int i = 0; i < avatars; ++i) profiles.AvaterList.push_back(LoadPicture("avatars/" + std::to_string(i + 1) + ".svg"));
        BuildGameEndPanel();
      });
      SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  engine::testing::Harness h_;
};

// Find gives null for a hidden form, which is how both forms are checked. The background object
// itself is still there, so it must be fully transparent and take no touches, or it would block
// the scene below.
TEST(GameEndPanel, StartsHiddenAndLetsTouchesThrough) {
  Panel p;
  EXPECT_FALSE(p.panel().IsShown());
  EXPECT_EQ(p.h().Find(kRank), nullptr);
  EXPECT_EQ(p.h().Find(kLevel), nullptr);
  auto* bg = p.panel().gameObject().GetComponent<UIImage>();
  EXPECT_FALSE(bg->raycastTarget);
  EXPECT_EQ(bg->color().a, 0);
}

// With {1, 0} seat 1 is labelled "1st" and seat 0 "2nd". The crown and the glow become children of
// the winner's seat, so they move with it. The third seat is off in a match of two.
TEST(GameEndPanel, TwoSeatsWonBySeatOneCrownsItAndFliesTheCoinsThere) {
  Panel p;
  p.Show(2, {1, 0}, true, false);
  EXPECT_TRUE(p.panel().IsShown());
  EXPECT_EQ(p.Rank(1), "1st");
  EXPECT_EQ(p.Rank(0), "2nd");
  EXPECT_FALSE(p.panel().m_PlayersProfile[2]->activeSelf());
  EXPECT_FALSE(p.RankShown(2));
  EXPECT_EQ(p.panel().m_VardictText->text(), "VS");
  EXPECT_EQ(p.panel().m_VardictText->fontSize, 120);
  EXPECT_EQ(p.CrownParent(), &p.Seat(1));
  EXPECT_EQ(p.panel().m_GlowImageTransform->parent(), &p.Seat(1));
  EXPECT_EQ(p.panel().m_GlowImageTransform->GetSiblingIndex(), 0) << "the glow sits behind the seat";
  EXPECT_EQ(p.panel().m_PlayersNameText[0]->text(), UserProfileHandler::Instance->PlayersName[0]);
  EXPECT_EQ(p.panel().m_PlayersImage[1]->sprite, UserProfileHandler::Instance->PlayersSprite[1]);
  // Read before any frame has run, so this is the start of the flight: 1000 units to the left.
  EXPECT_NEAR(p.panel().m_PlayerRankText[1]->transform().localPosition().x, -1000, 1) << "seat 1 flies in from the left";

  auto* coins = CoinVFX::Instance->coinParticle.get();
  p.h().RunFor(0.3f);
  EXPECT_GT(coins->count(), 0);
  EXPECT_EQ(p.panel().m_GameEndConfity->count(), 0) << "coins instead of confetti";
  // The seats are placed by their row's layout once shown; the coins go where seat 1 ends up.
  const Vector3 target = GameEndCoinAnimation::Instance->m_CoinFinishedPosition[1]->position();
  // The target is read after 0.3 s instead of at once, and the coins' force field must be within
  // half a unit of it in x.
  EXPECT_NEAR(CoinVFX::Instance->forceField->position().x, target.x, 0.5f);
  p.h().RunFor(0.7f);
  p.Shot("game_end_coins");
  p.h().RunFor(1.2f);
  // By now 0.3 + 0.7 + 1.2 = 2.2 s have passed, long enough for the rank label to reach its
  // resting height of 160.
  EXPECT_NEAR(p.panel().m_PlayerRankText[1]->transform().localPosition().y, 160, 0.5f);
  const Vector3 rest = p.panel().m_CrownImageTransform->localPosition();
  EXPECT_NEAR(rest.y, 88, 0.5f) << "the crown rests where it was authored, over the winner";
  // The wide tolerance accepts any scale between 0.79 and 1.21.
  EXPECT_NEAR(p.panel().m_GlowImageTransform->localScale().x, 1, 0.21f);
}

// A draw needs no rank list, so null is passed straight to the panel; Show only takes a vector.
// The coin flag is true on purpose: the draw must win over it and leave both particle counts at
// zero.
TEST(GameEndPanel, DrawShowsNoRanksCrownCoinsOrConfetti) {
  Panel p;
  MatchMakingSystem::PlayerCount = 2;
  UserProfileHandler::Instance->ProfileCreate(2);
  p.panel().ShowGameEndPanel(nullptr, true, true);
  EXPECT_EQ(p.panel().m_VardictText->text(), "Draw");
  EXPECT_EQ(p.panel().m_VardictText->fontSize, 80);
  // Checks all four labels, including those of the two seats not in play.
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(p.panel().m_PlayerRankText[k]->gameObject().activeSelf());
  EXPECT_FALSE(p.panel().m_CrownImageTransform->gameObject().activeSelf());
  EXPECT_FALSE(p.panel().m_GlowImageTransform->gameObject().activeSelf());
  p.h().RunFor(0.5f);
  EXPECT_EQ(p.panel().m_GameEndConfity->count(), 0);
  EXPECT_EQ(CoinVFX::Instance->coinParticle->count(), 0);
  p.Shot("game_end_draw");
}

// {2, 0, 3, 1} puts seat 2 first, seat 0 second, seat 3 third and seat 1 last. The start positions
// are read before a frame runs, and each of the three seats checked comes from its own side.
TEST(GameEndPanel, FourSeatsAreLabelledInFinishingOrderAndFlyInFromTheirSides) {
  Panel p;
  // A long name stays on one line under its ring (the screenshots check it fits).
  p.Show(4, {2, 0, 3, 1}, false, false, "Bartholomew_Featherstonehaugh");
  EXPECT_EQ(p.panel().m_PlayersNameText[1]->text(), "Bartholomew_Featherstonehaugh");
  EXPECT_EQ(p.Rank(2), "1st");
  EXPECT_EQ(p.Rank(0), "2nd");
  EXPECT_EQ(p.Rank(3), "3rd");
  EXPECT_EQ(p.Rank(1), "4th");
  EXPECT_NEAR(p.panel().m_PlayerRankText[2]->transform().localPosition().y, -1000, 1) << "from below";
  EXPECT_NEAR(p.panel().m_PlayerRankText[3]->transform().localPosition().y, 1000, 1) << "from above";
  EXPECT_NEAR(p.panel().m_PlayerRankText[0]->transform().localPosition().x, 1000, 1) << "from the right";
  EXPECT_EQ(p.CrownParent(), &p.Seat(2));
  p.h().RunFor(1.0f);
  EXPECT_GT(p.panel().m_GameEndConfity->count(), 0) << "confetti without the coin flight";
  p.Shot("game_end_four_seats");
  // Turns the screen while the panel is up, then waits 1.5 s so the landscape screenshot shows the
  // new layout.
  Screen::SetSize(1280, 720);
  Screen::SetCurrentOrientation(ScreenOrientation::Landscape);
  p.h().RunFor(1.5f);
  p.Shot("game_end_four_seats_landscape");
}

// Once it has landed, the crown sits on the top of the winner's picture, centred over it, in
// either orientation and for every seat count.
TEST(GameEndPanel, TheCrownRestsOnTheWinnersPicture) {
  struct Case {
    int seats;
    std::vector<int> ranks;
    bool landscape;
  };
  // Each seat count appears once in portrait and once in landscape. The first entries are 1, 0, 2,
  // 1, 2 and 3, so each of the four seats wins at least once.
  const std::vector<Case> cases = {
      {2, {1, 0}, false}, {2, {0, 1}, true},        {3, {2, 0, 1}, false},
      {3, {1, 2, 0}, true}, {4, {2, 0, 3, 1}, false}, {4, {3, 1, 0, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seats) + " seats, " + (c.landscape ? "landscape" : "portrait"));
    Panel p;
    // The screen is turned before the panel is shown, and the short run lets the change take
    // effect. Portrait cases keep the screen the harness starts with.
    if (c.landscape) {
      Screen::SetSize(1280, 720);
      Screen::SetCurrentOrientation(ScreenOrientation::Landscape);
      p.h().RunFor(0.1f);
    }
    p.Show(c.seats, c.ranks, false, false);
    p.h().RunFor(2.5f);
    const int winner = c.ranks[0];
    const Rect crown = p.panel().m_CrownImageTransform->screenRect();
    const Rect picture = AsRect(&p.panel().m_PlayersImage[winner]->transform())->screenRect();
    // The limits scale with the picture. For one 100 wide, the crown's centre may be up to 10 off
    // and its width must stay under 120.
    EXPECT_NEAR(crown.center().x, picture.center().x, picture.width * 0.1f) << "centred over the winner";
    EXPECT_LT(crown.width, picture.width * 1.2f) << "no wider than the picture it crowns";
    // Its base overlaps the picture's top, above the face's middle; screen y grows downwards.
    EXPECT_GT(crown.yMax(), picture.yMin());
    // For a picture from y 200 to 300, the crown's bottom edge must lie between 200 and 250 and
    // its top edge must be above 200.
    EXPECT_LT(crown.yMax(), picture.center().y);
    EXPECT_LT(crown.yMin(), picture.yMin()) << "it stands above the picture, not inside it";
    for (int k = 0; k < c.seats; ++k) {
      if (k == winner) continue;
      const Rect other = AsRect(&p.panel().m_PlayersImage[k]->transform())->screenRect();
      EXPECT_FALSE(crown.Overlaps(other)) << "the crown touches seat " << k;
    }
    p.Shot(Format("game_end_crown_{0}_seats_{1}", c.seats, c.landscape ? "landscape" : "portrait"));
  }
}

// Both bad lists are logged as errors and still leave a panel that can be closed. The second has 7
// for its winner, which is no seat in a match of two. The panel is shown twice before the tap, yet
// the handler must run just once.
TEST(GameEndPanel, AMissingRankListOutsideADrawIsLoggedAndTheButtonsStillWork) {
  Panel p;
  LogCapture log;
  int again = 0;
  p.panel().OnPlayAgainButtonClicked.Add([&] { ++again; });
  MatchMakingSystem::PlayerCount = 2;
  p.panel().ShowGameEndPanel(nullptr, true, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GameEndPanel: a rank list is needed unless the match is a draw"));
  EXPECT_TRUE(p.panel().IsShown());
  EXPECT_FALSE(p.panel().m_CrownImageTransform->gameObject().activeSelf());
  p.panel().ShowGameEndPanel(std::vector<int>{7, 0}, true, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a seat"));
  p.h().RunFor(0.5f);
  ASSERT_TRUE(p.h().Tap(kRank + "/Buttons/PlayAgain"));
  EXPECT_EQ(again, 1);
  EXPECT_FALSE(p.panel().IsShown());
}

// One picture for two seats: seat 0 gets it and seat 1 is left without, so the panel logs this and
// uses its fallback.
TEST(GameEndPanel, AnExhaustedAvatarPoolShowsTheFallbackPicture) {
  Panel p(1);
  LogCapture log;
  p.Show(2, {0, 1}, false, false);
  EXPECT_EQ(p.panel().m_PlayersImage[1]->sprite, p.panel().m_FallbackAvatar);
  EXPECT_NE(p.panel().m_PlayersImage[0]->sprite, nullptr);
  EXPECT_TRUE(log.Contains("seat 1 has no picture"));
}

TEST(GameEndPanel, TheFixerReceivesThePlayersSeat) {
  Panel p;
  // The fixer has to be on the panel's own object before the result is shown. It should then be
  // handed the image of seat 0.
  auto& fixer = p.panel().gameObject().AddComponent<RecordingFixer>();
  p.Show(2, {0, 1}, false, false);
  EXPECT_EQ(fixer.seen, p.panel().m_PlayersImage[0].get());
}

// In the rank form the handlers run while the panel is still up, and it hides after them. The
// handler records which of the two it saw, so a swapped order changes the recorded text.
TEST(GameEndPanel, ButtonsRunTheGamesHandlersThenHide) {
  Panel p;
  std::vector<std::string> calls;
  p.panel().OnMainMenuButtonClicked.Add([&] { calls.push_back(p.panel().IsShown() ? "menu-while-shown" : "menu"); });
  p.Show(2, {0, 1}, false, false);
  p.h().RunFor(0.3f);
  ASSERT_TRUE(p.h().Tap(kRank + "/Buttons/MainMenu"));
  EXPECT_EQ(calls, (std::vector<std::string>{"menu-while-shown"}));
  EXPECT_FALSE(p.panel().IsShown());
  EXPECT_EQ(p.h().Find(kRank), nullptr);
  EXPECT_FALSE(p.panel().gameObject().GetComponent<UIImage>()->raycastTarget);

  // Shows the same panel again after a hide, so it must be reusable. The play-again event has no
  // handler here.
  p.Show(2, {0, 1}, false, false);
  p.h().RunFor(0.3f);
  ASSERT_TRUE(p.h().Tap(kRank + "/Buttons/PlayAgain")) << "with no handler it only hides";
  EXPECT_FALSE(p.panel().IsShown());
}

// The level form takes a completed flag, a level number and one action. Its order is the reverse
// of the rank form: the panel is already hidden when the action runs, so the action may open
// something else at once.
TEST(GameEndPanel, LevelFormCompletedAndFailed) {
  struct Case {
    bool complete;
    const char* comment;
    const char* button;
  };
  for (const Case& c : {Case{true, "Level 5 Completed !", "Next"}, Case{false, "Level 5 Failed !", "Retry"}}) {
    Panel p;
    std::vector<std::string> calls;
    p.panel().ShowGameEndPanel(c.complete, 5, [&] { calls.push_back(p.panel().IsShown() ? "shown" : "hidden"); });
    EXPECT_EQ(p.panel().m_RoundEndComment->text(), c.comment);
    EXPECT_EQ(p.panel().m_NextButtonText->text(), c.button);
    EXPECT_EQ(p.panel().m_RoundEndResultImage->sprite, c.complete ? p.panel().m_IconRight : p.panel().m_IconWrong);
    EXPECT_EQ(p.h().Find(kRank), nullptr);
    // The button's height grows from 0 to 1; the tap waits until 1.5 s have passed and it has its
    // full size.
    EXPECT_NEAR(p.panel().m_NextLevelButton->transform().localScale().y, 0, 1e-4f) << "the buttons start flat";
    p.h().RunFor(1.5f);
    EXPECT_NEAR(p.panel().m_NextLevelButton->transform().localScale().y, 1, 1e-3f);
    EXPECT_NEAR(p.panel().m_RoundEndResultImage->color().a, 1, 1e-3f);
    p.Shot(c.complete ? "game_end_level_completed" : "game_end_level_failed");
    ASSERT_TRUE(p.h().Tap(kLevel + "/Buttons/NextLevel"));
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden"})) << "the panel hides before the game's action";
  }
}

}  // namespace
