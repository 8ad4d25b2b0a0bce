// The list of lives, the create panel and the in-game banner, driven by taps; each screen
// reached leaves a picture in the screens folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/render/screen.h"
#include "engine/platform/data_folder.h"
#include "hub/analytics/game_analytics.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "lobby/live_tv/tests/live_tv_fixture.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace live_tv_test {
namespace {

using LiveTV::UI::GameShowVisual;
using LiveTV::UI::LiveBannerUI;

constexpr const char* kContent = "LiveTVCanvas/GameShowPanel/Panel/Window/Scroll/Content";
constexpr const char* kCreatePanel = "LiveTVCreateCanvas/GameCreatePanel/Panel/Window";
constexpr const char* kBanner = "LiveBannerCanvas/LiveBanner/Banner";
constexpr const char* kToast = "ToastCanvas/Toast/Text";

std::filesystem::path Screen(const std::string& name) {
  // Creating the directories succeeds when they already exist, so each test can ask for its
  // picture path without set-up or a fixed order. The name "list" becomes live_tv_list.png, so two
  // pictures given the same name would overwrite each other.
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  return std::filesystem::path(QUOR_SCREENS_DIR) / ("live_tv_" + name + ".png");
}

std::vector<GameShowVisual*> Tiles(App& app) {
  std::vector<GameShowVisual*> out;
  auto* content = app.h().Find(kContent);
  if (!content) return out;
  // Walks the children in sibling order, which lets callers compare the result with the manager's
  // list index by index. Children without a GameShowVisual are skipped, and a missing content
  // object gives an empty result. The pointers describe this moment only, so call again after
  // running frames.
  for (int i = 0; i < content->transform().childCount(); ++i)
    if (auto* tile = content->transform().GetChild(i)->gameObject().GetComponent<GameShowVisual>()) out.push_back(tile);
  return out;
}

// std::stoi throws on text that does not start with a number, so a count label left blank fails
// the test and is not read as zero.
int Shown(App& app, const std::string& path) { return std::stoi(app.Text(path)); }

// The parameters of every "LiveTV" event that reached the analytics file.
std::vector<nlohmann::json> LiveTVEvents() {
  std::vector<nlohmann::json> out;
  auto path = engine::DataFolder::PathOf("analytics.jsonl");
  if (!path) return out;
  std::ifstream in(*path);
  for (std::string text; std::getline(in, text);) {
    // Parsing with exceptions turned off makes a broken line a discarded value, which is not an
    // object and is passed over. The object check has to come before value(), because value()
    // throws on any other JSON type.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.value("event", "") == "LiveTV") out.push_back(j.value("params", nlohmann::json::object()));
  }
  return out;
}

// The result is dereferenced at once, so a test may call this only while the app under test holds
// a banner.
LiveBannerUI& Banner() { return *engine::SceneManager::FindObjectOfType<LiveBannerUI>(true); }

TEST(LiveTVScreens, ListShowsEveryLiveWithinASecondAndDropsAWatchedOne) {
  App app;
  app.LogIn();
  app.tv().Show();
  // The list is expected to catch up within a second, so 1.1 s leaves a small margin past that
  // limit.
  app.h().RunFor(1.1f);
  auto tiles = Tiles(app);
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles.size(), app.tv().Lives.size());
  // Compares pointers, not contents: each tile must show the very live at the same place in the
  // manager's list.
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->Lives, app.tv().Lives[i]) << "in list order";
  app.h().RunFor(1.1f);
  // More lives may have been added during the second wait, so the tiles are collected again and
  // compared with the list as it is now.
  EXPECT_EQ(Tiles(app).size(), app.tv().Lives.size()) << "new lives join within a second";
  for (auto* tile : Tiles(app)) {
    const int shown = std::stoi(tile->m_ViewersCount->text());
    // The shown number drifts around the live's own count. With a base of 120, anything from 118
    // to 122 passes.
    EXPECT_LE(std::abs(shown - tile->Lives->ActiveViwersCount), 2) << "the audience stays within 2 of its base";
  }
  ASSERT_TRUE(app.h().Screenshot(Screen("list")));

  // Keeps a shared pointer to the live, so it stays allocated after leaving the list and no newly
  // made live can turn up at the same address and spoil the comparison below.
  LivePtr picked = Tiles(app).front()->Lives;
  app.tv().PushLive(picked);
  app.h().RunFor(1.1f);
  for (auto* tile : Tiles(app)) EXPECT_NE(tile->Lives, picked);
}

TEST(LiveTVScreens, WatchButtonOpensTheGameWithThatLive) {
  App app;
  app.LogIn();
  app.tv().Show();
  app.h().RunFor(1.1f);
  // Taken before the tap, because watching removes the live from the list and its tile with it.
  LivePtr first = Tiles(app).front()->Lives;
  ASSERT_TRUE(app.h().Tap(std::string(kContent) + "/GameShowVisual/Watch"));
  // Checked before any further frame runs, so the panel has to close within the tap itself.
  EXPECT_FALSE(app.tv().m_GameShowPanel->IsShown());
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "the game starts"));
  EXPECT_EQ(g_taken[0].game, first->GameName);
  EXPECT_EQ(g_taken[0].live, first);
  EXPECT_TRUE(app.tv().IsFastForwarding());
  // The fast-forward lasts two seconds, so after 0.3 s it is still on screen for the picture.
  app.h().RunFor(0.3f);
  ASSERT_TRUE(app.h().Screenshot(Screen("fast_forward")));
}

TEST(LiveTVScreens, CreatePanelListsOneButtonPerGameAndCreatesTheChosenOne) {
  App app;
  app.LogIn();
  app.tv().Show();
  app.h().RunFor(0.2f);
  ASSERT_TRUE(app.h().Tap("LiveTVCanvas/GameShowPanel/Panel/Window/Create"));
  app.tv().m_GameCreatePanel->Show();  // opened twice
  app.h().RunFor(0.2f);
  auto* games = app.h().Find(std::string(kCreatePanel) + "/Games");
  ASSERT_NE(games, nullptr);
  // Two buttons, one each for ludo and carrom. A second Show that added to the buttons of the
  // first would give four here.
  EXPECT_EQ(games->transform().childCount(), 2);
  // An index of -1 stands for no game chosen, the state the first Create tap below depends on.
  EXPECT_EQ(app.tv().m_GameCreatePanel->SelectedGameIndex, -1);

  // Creating without a choice must post the notice, keep the panel open and queue nothing.
  ASSERT_TRUE(app.h().Tap(std::string(kCreatePanel) + "/Create"));
  app.h().RunFor(0.5f);
  EXPECT_EQ(app.Text(kToast), "Please select a valid game to create!!!");
  EXPECT_TRUE(app.tv().m_GameCreatePanel->IsShown());
  EXPECT_TRUE(app.tv().QueueLives.empty());

  ASSERT_TRUE(app.h().Tap(std::string(kCreatePanel) + "/Games/Game_CARROM"));
  EXPECT_FALSE(QuorKit::Utility::ToastNotification::Instance->showing()) << "a game chosen answers the notice";
  // The choice moves from carrom to ludo to prove that selection is exclusive: the index follows
  // the last tap, and the Selected mark can be found under ludo only.
  ASSERT_TRUE(app.h().Tap(std::string(kCreatePanel) + "/Games/Game_LUDO"));
  EXPECT_EQ(app.tv().m_GameCreatePanel->SelectedGameIndex, 0);
  EXPECT_NE(app.h().Find(std::string(kCreatePanel) + "/Games/Game_LUDO/Selected"), nullptr);
  EXPECT_EQ(app.h().Find(std::string(kCreatePanel) + "/Games/Game_CARROM/Selected"), nullptr);
  app.h().RunFor(0.2f);
  ASSERT_TRUE(app.h().Screenshot(Screen("create")));

  ASSERT_TRUE(app.h().Tap(std::string(kCreatePanel) + "/Create"));
  EXPECT_FALSE(app.tv().m_GameCreatePanel->IsShown());
  EXPECT_FALSE(app.tv().m_GameShowPanel->IsShown());
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "ludo starts"));
  ASSERT_TRUE(g_taken[0].live);
  // Index 0 chosen in the panel must lead to ludo, which ties the button order to the order of the
  // game templates.
  EXPECT_EQ(g_taken[0].game, "ludo");
  EXPECT_TRUE(g_taken[0].live->IsCreatedByPlayer);
  EXPECT_TRUE(Banner().IsShown());
  EXPECT_EQ(Banner().viewerCount, g_taken[0].live->ActiveViwersCount);
}

TEST(LiveTVScreens, GuestCannotKeepTheLiveScreensOpen) {
  App app;
  app.LogOut();
  // For a guest Show leaves the panel closed, with no frame needed in between.
  app.tv().Show();
  EXPECT_FALSE(app.tv().m_GameShowPanel->IsShown());

  app.LogIn();
  app.tv().Show();
  app.tv().m_GameCreatePanel->Show();
  app.h().RunFrames(2);
  ASSERT_TRUE(app.tv().m_GameShowPanel->IsShown());
  app.LogOut();
  // A single frame after the log-out is enough for both open panels to close. The notice gets half
  // a second more before its text is read.
  app.h().RunFrames(1);
  EXPECT_FALSE(app.tv().m_GameShowPanel->IsShown());
  EXPECT_FALSE(app.tv().m_GameCreatePanel->IsShown());
  app.h().RunFor(0.5f);
  EXPECT_EQ(app.Text(kToast), "Can't connect to live server.....");
}

TEST(LiveTVScreens, BannerShowsNoAudienceWhileFastForwardingThenNearTheLivesAudience) {
  App app;
  app.h().RunFor(1);
  LivePtr live;
  // There is no early exit, so the last ludo live in the list is used. Any ludo live would do; the
  // assertion below stops the test if none was generated.
  for (const auto& l : app.tv().Lives)
    if (l->GameName == "ludo") live = l;
  ASSERT_TRUE(live);
  app.tv().PushLive(live);
  app.gm().OpenGame(app.game(live->GameName));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "the game starts"));
  ASSERT_TRUE(app.tv().IsFastForwarding());
  EXPECT_TRUE(Banner().IsShown());
  // The banner knows the live's audience from the start, while its label is held at 0 until the
  // fast-forward has ended. The field and the label are therefore checked separately.
  EXPECT_EQ(Banner().viewerCount, live->ActiveViwersCount);
  app.h().RunUntil([&] { return !app.tv().IsFastForwarding(); }, 3, "the fast-forward ends");
  // Read in the step where the fast-forward ends, when the label has not been refreshed yet. Two
  // frames later it must be within 2 of the live's count.
  EXPECT_EQ(app.Text(std::string(kBanner) + "/Centre/Count"), "0");
  app.h().RunFrames(2);
  EXPECT_LE(std::abs(Shown(app, std::string(kBanner) + "/Centre/Count") - live->ActiveViwersCount), 2);
  ASSERT_TRUE(app.h().Screenshot(Screen("banner")));
}

TEST(LiveTVScreens, PlayerCreatedLiveBannerWaitsFiveToNineteenSecondsForItsAudience) {
  App app;
  app.tv().CreateNewLiveByPlayer(*app.tv().LiveTVConfig()->LiveDataObjects[0]);
  app.gm().OpenGame(app.game("ludo"));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "ludo starts"));
  // The count is saved before the waits as the reference value. A player's live starts with at
  // least 100 viewers, so a label of 0 cannot be taken for an audience near the base.
  const int base = g_taken[0].live->ActiveViwersCount;
  app.h().RunFor(4.8f);
  EXPECT_EQ(app.Text(std::string(kBanner) + "/Centre/Count"), "0");
  // The two waits straddle the allowed delay: 4.8 s is just short of the earliest 5 s, and 4.8 +
  // 14.5 = 19.3 s is just past the latest 19 s.
  app.h().RunFor(14.5f);
  EXPECT_LE(std::abs(Shown(app, std::string(kBanner) + "/Centre/Count") - base), 2);
}

TEST(LiveTVScreens, BannerBackAsksOnceAndLeavesThePlayersLiveForTheLobby) {
  App app;
  app.tv().CreateNewLiveByPlayer(*app.tv().LiveTVConfig()->LiveDataObjects[0]);
  app.gm().OpenGame(app.game("ludo"));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "ludo starts"));
  app.h().RunFor(0.5f);

  ASSERT_TRUE(app.h().Tap(std::string(kBanner) + "/Settings"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(SettingsPopup::Instance->shown());
  SettingsPopup::Instance->Hide();
  app.h().RunFor(0.5f);

  // The first round answers No and the second Yes. The second tap also proves that declining
  // leaves the back button working.
  ASSERT_TRUE(app.h().Tap(std::string(kBanner) + "/Back"));
  app.h().RunFor(0.4f);
  EXPECT_EQ(app.Text("DialogCanvas/ConfirmationPanel/Content/Window/Message"), "Are you sure you want to exit?");
  EXPECT_EQ(app.Text("DialogCanvas/ConfirmationPanel/Content/Window/Heading"), "CONFIRM");
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/No"));
  app.h().RunFor(0.4f);
  EXPECT_TRUE(app.tv().IsInGame()) << "no does nothing more";

  ASSERT_TRUE(app.h().Tap(std::string(kBanner) + "/Back"));
  app.h().RunFor(0.4f);
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  ASSERT_TRUE(app.h().RunUntil([&] { return !app.tv().IsInGame(); }, 1, "the live ends"));
  EXPECT_EQ(Banner().m_BackBtn->onClick.listenerCount(), 0u) << "the back button answers once";
  app.h().RunFor(2);
  // Leaving through the banner goes to the lobby even for a live the player created, unlike a
  // finished live of that kind, which leaves the game's scene open.
  EXPECT_EQ(app.screens(), std::vector<std::string>{"Scenes/MainLobby"});
}

TEST(LiveTVScreens, BannerFitsALandscapeGame) {
  App app;
  app.tv().CreateNewLiveByPlayer(*app.tv().LiveTVConfig()->LiveDataObjects[1]);
  app.gm().OpenGame(app.game("carrom"));
  ASSERT_TRUE(app.h().RunUntil([] { return !g_taken.empty(); }, 5, "carrom starts"));
  app.h().RunFor(1.5f);
  // The limits below are worked out for this width: 120 from the right edge is 1280 - 120 = 1160.
  // Another width would make them meaningless, so the test stops here.
  ASSERT_EQ(engine::Screen::width(), 1280);
  ASSERT_TRUE(Banner().IsShown());
  engine::Vector2 back, settings, count;
  ASSERT_TRUE(app.h().ScreenPointOf(std::string(kBanner) + "/Back", back));
  ASSERT_TRUE(app.h().ScreenPointOf(std::string(kBanner) + "/Settings", settings));
  ASSERT_TRUE(app.h().ScreenPointOf(std::string(kBanner) + "/Centre/Count", count));
  EXPECT_LT(back.x, 120);
  EXPECT_GT(settings.x, 1160);
  EXPECT_LT(settings.x, 1280);
  EXPECT_LT(back.y, 120);
  EXPECT_GT(count.x, back.x);
  EXPECT_LT(count.x, settings.x);
  ASSERT_TRUE(app.h().Screenshot(Screen("banner_landscape")));
}

TEST(LiveTVScreens, WatchAndCreateAreReportedToAnalyticsByGame) {
  App app;
  app.LogIn();
  // Polls with real sleeps, up to 2000 of 1 ms each, because this readiness is waited for in real
  // time and not by running game frames.
  for (int i = 0; i < 2000 && !QuorKit::Analytics::GameAnalytics::isFirebaseAvailable.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(QuorKit::Analytics::GameAnalytics::isFirebaseAvailable.load());
  app.tv().Show();
  app.h().RunFor(1.1f);
  // The first live may be of either game, so its name is copied before the tap and used to build
  // the expected key, such as WatchLive_ludo.
  const std::string game = Tiles(app).front()->Lives->GameName;
  ASSERT_TRUE(app.h().Tap(std::string(kContent) + "/GameShowVisual/Watch"));
  // Long enough to outlast the two-second fast-forward before the test goes back to the lobby.
  app.h().RunFor(3);
  app.gm().GoToLobby(nullptr);
  app.h().RunFor(1.5f);
  app.tv().Show();
  app.h().RunFor(0.2f);
  ASSERT_TRUE(app.h().Tap("LiveTVCanvas/GameShowPanel/Panel/Window/Create"));
  ASSERT_TRUE(app.h().Tap(std::string(kCreatePanel) + "/Games/Game_CARROM"));
  ASSERT_TRUE(app.h().Tap(std::string(kCreatePanel) + "/Create"));
  app.h().RunFor(0.5f);
  const auto events = LiveTVEvents();
  // Exactly two events may exist, and each is compared as a whole object, so a repeated report or
  // an additional parameter fails too.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (nlohmann::json{{"WatchLive_" + game, 1}}));
  EXPECT_EQ(events[1], (nlohmann::json{{"GameCreate_carrom", 1}}));
}

}  // namespace
}  // namespace live_tv_test
