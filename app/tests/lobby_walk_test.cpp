// The lobby walked as a player would, over a catalogue of its own served from a storage server:
// start, tiles, search, the choice list, the profile panel, rate-us, live TV, a game and back.
// Each screen reached is left in the screens folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/persistent_scene.h"
#include "engine/net/tests/loopback_server.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/toast/toast_notification.h"
#include "identity/player_profile.h"
#include "lobby/choice_menu.h"
#include "lobby/lobby_controller.h"
#include "lobby/lobby_scene.h"
#include "lobby/search_menu.h"
#include "lobby/side_panels.h"
#include "lobby/tests/lobby_fixture.h"
#include "ui_kit/widgets/ui_builder.h"

namespace {

using namespace QuorLobbyV2;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::ParseAppTemplate;
using QuorKit::GameManagementSystem::StateChangeCommand;

// Tiles are compared in the order given here. The featured list differs from the built-in copy's,
// which holds just "ludo", and that is how a test can tell which of the two the lobby is showing.
constexpr const char* kDescription =
    R"({"feature": ["snakes", "callbreak"], "board": ["ludo", "snakes"], "card": ["callbreak"], "casual": ["p2048", "ttt"]})";
// While this preference is set the player counts as a guest; the walk logs in by deleting it.
constexpr const char* kLogoutKey = IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED;

// A game screen: its name and a way back.
void BuildGameScene(engine::Scene& scene) {
  // These object names form the path "GameCanvas/Screen/Back" that the walk taps to leave the
  // game.
  auto& canvas = Ui::RootCanvas("GameCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, engine::Color::Hex("#123A2A"));
  Ui::Label(Ui::Rect("Name", screen, {0.5f, 0.5f}, {0, 80}, {640, 100}), scene.name(), 54, Ui::Palette::Accent());
  Ui::TextButton(Ui::Rect("Back", screen, {0.5f, 0.5f}, {0, -80}, {300, 90}), "BACK", Ui::Palette::Neutral())
      .onClick.AddListener([] { GameManager::Instance->CloseGame(); });
}

// Boots the persistent scene in a harness, with the lobby's description served by a local HTTP
// server. Boot registers the scenes and starts the player as a guest; a test then enters the lobby
// and reaches its controller through c().
class LobbyWalk : public ::testing::Test {
 protected:
  engine::testing::LoopbackServer server{[](httplib::Server& s) {
    s.Get("/lobby_data_v2.json", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kDescription, "application/json");
    });
    // Serves the same description 1.2 s late, so that the lobby has to be shown before the reply
    // is there.
    s.Get("/late.json", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1200));
      r.set_content(kDescription, "application/json");
    });
  }};
  // Declared after the server on purpose: members are built in order and destroyed in reverse, so
  // the server exists before Boot asks for its URL and outlives the harness.
  engine::testing::Harness h{engine::testing::Harness::Options{.boot = [this] { Boot(); }}};

  void Boot() {
    auto app = ParseAppTemplate(lobby_test::kCatalogue);
    // All games share one builder, which tells them apart by the scene's name.
    for (const auto& id : lobby_test::kGameIds) engine::SceneManager::Register("Scenes/Test/" + id, BuildGameScene);
    LobbySettings settings;
    settings.dataUrl = server.Url("/lobby_data_v2.json");
    // Settings are captured by value because the builder runs when the lobby is loaded, long after
    // Boot's local variable is gone. The app template below is copied for the same reason.
    engine::SceneManager::Register("Scenes/MainLobby", [settings](engine::Scene& scene) { BuildLobbyScene(scene, settings); });
    engine::SceneManager::Register("Scenes/Persistent", [app](engine::Scene& scene) { QuorApp::BuildPersistentScene(scene, app); });
    // Comes after the registrations, since a scene is loaded by the name it was registered under.
    engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    // Every run starts as a guest.
    engine::Preferences::SetInt(kLogoutKey, 1);
  }

  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / ("lobby_" + name + ".png")));
  }
  // Valid only while a lobby exists. It reads Instance at each call, so after a reload it gives
  // the new controller where a stored reference would not.
  LobbyController& c() { return *LobbyController::Instance; }
  // Taps the centre of the component's rectangle. False means that it has no rectangle; true means
  // only that a tap was sent, not that something took it.
  bool TapObject(engine::Component& thing) {
    auto* rt = engine::AsRect(&thing.transform());
    if (!rt) return false;
    h.Tap(rt->screenCenter());
    return true;
  }
  void EnterLobby() {
    GameManager::Instance->GoToLobby(nullptr);
    // Waits on a condition and not for a fixed time, because the description arrives over a real
    // connection. Instance is tested first as it may still be null while the scene loads.
    ASSERT_TRUE(engine::testing::PumpUntil(h, [] { return LobbyController::Instance && LobbyController::Instance->lobbyBuilt(); }));
    h.RunFor(1.0f);
  }
  std::vector<std::string> TileIds(GameMenu* menu) {
    std::vector<std::string> out;
    // A missing tile becomes "?", which keeps the list's length and positions, so the comparison
    // shows where the gap is.
    for (auto& t : menu->GetGameButtonList()) out.push_back(t ? t->Id() : "?");
    return out;
  }
};

// One long walk in which each step starts from what the last one left: the login opens up the
// wheel and live TV, the filled choice slot is checked again after the game, and panels are closed
// before the next tap. Moving a step can break those after it.
TEST_F(LobbyWalk, APlayerWalksTheLobbyIntoAGameAndBack) {
  engine::LogCapture log;
  EnterLobby();
  EXPECT_TRUE(log.Contains("Load Server Data"));
  EXPECT_EQ(TileIds(c().m_FeaturedMenu.get()), (std::vector<std::string>{"snakes", "callbreak"}));
  EXPECT_EQ(TileIds(c().m_BoardGameMenu.get()), (std::vector<std::string>{"ludo", "snakes"}));
  EXPECT_EQ(TileIds(c().m_AllGameMenu.get()).size(), lobby_test::kGameIds.size());
  EXPECT_EQ(c().m_YourChoiceGameMenu->GetGameButtonList().size(), 7u);
  EXPECT_FALSE(c().m_RecentlyPlayedMenu->ParentRectTransform->gameObject().activeSelf()) << "nothing played yet";
  EXPECT_EQ(c().RewardMessage->text(), "Login Bonus $3000.");
  Shot("start");

  // A guest: the coin panel dimmed, the wheel locked, live TV only toasts.
  auto* coins = c().m_CoinText->transform().parent()->gameObject().GetComponent<engine::CanvasGroup>();
  // The canvas group sits on the coin text's parent, so the whole panel dims and not the number
  // alone.
  EXPECT_FLOAT_EQ(coins->alpha, 0.3f);
  EXPECT_FALSE(c().m_SpinButton->interactable());
  EXPECT_TRUE(c().m_SpinButtonPleaseLogin->gameObject().activeSelf());
  ASSERT_TRUE(TapObject(*c().m_LiveTVBtnProxy));
  h.RunFor(0.5f);
  EXPECT_EQ(QuorKit::Utility::ToastNotification::Instance->m_Text->text(), "Please login to watch game lives!");
  h.RunFor(5.5f);

  // Logging in shows within 0.4 s.
  engine::Preferences::DeleteKey(kLogoutKey);
  // Just over the 0.4 s allowed, so a login noticed at the very end of that time still counts.
  h.RunFor(0.42f);
  EXPECT_FLOAT_EQ(coins->alpha, 1.0f);
  EXPECT_TRUE(c().m_SpinButton->interactable());
  EXPECT_TRUE(c().m_SpinParticle->activeSelf());
  EXPECT_FALSE(c().m_SpinButtonPleaseLogin->gameObject().activeSelf());
  // The sign-up reward the login check asked for.
  ASSERT_TRUE(h.RunUntil([this] { return h.Find("RewardCanvas/RewardPanel/Window/CollectButton") != nullptr; }, 3));
  Shot("sign_up_reward");
  ASSERT_TRUE(h.Tap("RewardCanvas/RewardPanel/Window/CollectButton"));
  h.RunFor(3.0f);

  // The lists further down.
  h.Drag({360, 1000}, {360, 420}, 0.4f);
  h.RunFor(1.0f);
  Shot("tiles");
  // Pulls the list down by 700 after the 580 it was pushed up, which brings it back to its top,
  // where the wheel check starts.
  h.Drag({360, 400}, {360, 1100}, 0.3f);
  h.RunFor(1.0f);
  // The mouse wheel over the tiles scrolls the list, down and back up.
  auto& list = *c().m_VerticalScrollRect->content;
  const float top = list.anchoredPosition().y;
  h.Scroll({360, 800}, {0, -4});
  h.RunFor(0.3f);
  EXPECT_GT(list.anchoredPosition().y, top + 150);
  // Ten steps up after four down would overshoot, so ending within 1 of the start also shows that
  // the list stops at its top.
  h.Scroll({360, 800}, {0, 10});
  h.RunFor(0.3f);
  EXPECT_NEAR(list.anchoredPosition().y, top, 1);

  // Search.
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/LobbyMenu/Header/Search"));
  h.RunFor(0.3f);
  ASSERT_TRUE(c().m_SearchMenu->shown());
  h.TypeText("dice");
  h.RunFor(0.3f);
  auto& results = c().m_SearchMenu->GetGameButtonList();
  // Neither id contains "dice", so the search has to match on more than the id.
  EXPECT_EQ(results[0]->Id(), "ludo");
  EXPECT_EQ(results[1]->Id(), "snakes");
  EXPECT_TRUE(results[1]->gameObject().activeSelf());
  // Result buttons beyond the matches stay in the list but inactive, so the test reads the active
  // flag and not the list's size.
  EXPECT_FALSE(results[2]->gameObject().activeSelf());
  Shot("search");
  // Four presses remove the four letters of "dice"; otherwise the query would become "dicezzz".
  for (int i = 0; i < 4; ++i) h.PressKey(engine::Key::Backspace);
  h.TypeText("zzz");
  h.RunFor(0.3f);
  EXPECT_FLOAT_EQ(c().m_SearchMenu->m_ResultNotFound->alpha, 1.0f);
  Shot("search_nothing");
  ASSERT_TRUE(TapObject(*c().m_SearchMenu->m_BackButton));
  h.RunFor(0.4f);
  EXPECT_FALSE(c().m_SearchMenu->shown());

  // The choice list: an empty slot, the picker, a game.
  ASSERT_TRUE(TapObject(*c().m_YourChoiceGameMenu->GetGameButton(1)));
  h.RunFor(1.0f);
  ASSERT_TRUE(c().m_SelectChoiceGameMenu->shown());
  Shot("choice_picker");
  ASSERT_TRUE(TapObject(*c().m_SelectChoiceGameMenu->GetGameButton("ttt")));
  h.RunFor(0.6f);
  EXPECT_FALSE(c().m_SelectChoiceGameMenu->shown());
  // The picked game goes into the slot that was tapped, index 1, and not into the first free one.
  // The tile and the model must agree on it.
  EXPECT_EQ(c().m_YourChoiceGameMenu->GetGameButton(1)->Id(), "ttt");
  EXPECT_EQ(c().LobbyModel->ChoiceGameIdList()[1], "ttt");
  EXPECT_TRUE(c().m_YourChoiceGameMenu->m_EditChoiceButton->gameObject().activeSelf());
  Shot("choice_filled");

  // The profile panel: a logged-in player with a long name picks avatar 2.
  ASSERT_TRUE(IdentityAndSocial::PlayerProfile::instance);
  const std::string longName = "Maximiliana_Featherstonehaugh-Worthington";
  // Set before the panel is opened, so that the panel has the long name when it is shown.
  IdentityAndSocial::PlayerProfile::instance->DisplayName = longName;
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/LobbyMenu/Header/Profile"));
  h.RunFor(0.3f);
  auto* shownName = h.Find("LobbyCanvas/Screen/ProfileHost/ProfilePanel/Window/NameView/Name");
  ASSERT_TRUE(shownName);
  EXPECT_EQ(shownName->GetComponent<engine::Text>()->text(), longName) << "shown whole, shrunk to fit clear of the pencil";
  auto* profile = engine::SceneManager::FindObjectOfType<ProfileViewHandler>();
  ASSERT_TRUE(profile && profile->shown());
  ASSERT_TRUE(h.Find("LobbyCanvas/Screen/ProfileHost/ProfilePanel/Window/LogOut"));
  auto* avatars = profile->CointerTrransform.get();
  ASSERT_EQ(avatars->childCount(), 1 + 8) << "the social picture first, then every avatar";
  // Child 0 is the social picture, so child 3 is avatar 3 - 1 = 2, the index expected below.
  ASSERT_TRUE(TapObject(*avatars->GetChild(3)));
  h.RunFor(0.3f);
  EXPECT_EQ(QuorKit::UI::UserProfileHandler::Instance->PlayerAvaterIndex(), 2);
  EXPECT_EQ(c().m_DisplayImage->sprite, QuorKit::UI::UserProfileHandler::Instance->AvaterList[2]);
  Shot("profile");
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/ProfileHost/ProfilePanel/Window/Close"));
  h.RunFor(0.3f);

  // Rate us: nothing chosen, then four stars to the store page.
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/LobbyMenu/Footer/RateUs"));
  h.RunFor(0.5f);
  ASSERT_TRUE(NewRateUs::instance->shown());
  // Submitting without a rating brings up a notice and leaves the panel open, so a star can still
  // be chosen.
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/RateUs/Window/Submit"));
  h.RunFor(0.3f);
  EXPECT_EQ(QuorKit::Utility::ToastNotification::Instance->m_Text->text(), "Please Choose a Rating");
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/RateUs/Window/Star3"));
  h.RunFor(0.4f);
  EXPECT_EQ(NewRateUs::instance->m_EmojiNameText->text(), "Good");
  Shot("rate_us");
  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/RateUs/Window/Submit"));
  h.RunFor(0.3f);
  // Stars are counted from 0: Star3 is the fourth one, and 3 is the value saved for it.
  EXPECT_EQ(engine::Preferences::GetInt("newstarcount"), 3);
  EXPECT_TRUE(log.Contains("play.quor.games/store/apps/details?id=")) << "the store page was asked for";
  EXPECT_FALSE(NewRateUs::instance->shown());

  // Live TV for a logged-in player.
  ASSERT_TRUE(TapObject(*c().m_LiveTVBtnProxy));
  h.RunFor(1.0f);
  Shot("live_tv");
  ASSERT_TRUE(h.Find("LiveTVCanvas/GameShowPanel/Panel/Window")) << "the live-TV list is up";
  ASSERT_TRUE(h.Tap("LiveTVCanvas/GameShowPanel/Panel/Window/Close"));
  h.RunFor(0.5f);

  // A board tile opens its game, after moving to the end of its category.
  auto* tile = c().m_FeaturedMenu->GetGameButton("snakes");
  ASSERT_TRUE(tile);
  ASSERT_TRUE(TapObject(*tile));
  ASSERT_TRUE(h.RunUntil([] { return GameManager::Instance->CurrentState == StateChangeCommand::GAME_SCENE_LOADED; }, 5));
  h.RunFor(0.5f);
  EXPECT_EQ(GameManager::Instance->CurrentGame->Id(), "snakes");
  Shot("game");
  ASSERT_TRUE(h.Tap("GameCanvas/Screen/Back"));
  ASSERT_TRUE(engine::testing::PumpUntil(h, [] {
    // The state alone is not enough, because the lobby is loaded anew after a game and its tiles
    // come later still. Tiles and lists fetched before the game belong to the earlier lobby, so
    // the checks below go through c() again.
    return GameManager::Instance->CurrentState == StateChangeCommand::IN_LOBBY && LobbyController::Instance &&
           LobbyController::Instance->lobbyBuilt();
  }));
  h.RunFor(1.0f);
  // Playing snakes moves it to the end of its category, where it already stood, so the order stays
  // the same.
  EXPECT_EQ(TileIds(c().m_BoardGameMenu.get()), (std::vector<std::string>{"ludo", "snakes"}));
  EXPECT_EQ(TileIds(c().m_RecentlyPlayedMenu.get()), std::vector<std::string>{"snakes"});
  EXPECT_EQ(c().LobbyModel->ChoiceGameIdList()[1], "ttt") << "the choice survived the lobby's reload";
  Shot("back");
}

// A description that is not there when the lobby would be shown does not hold the start: the
// lobby is shown from the built-in copy, then takes the description's lists when it comes.
TEST_F(LobbyWalk, ALateDescriptionDoesNotHoldTheStartAndIsTakenWhenItComes) {
  LobbySettings settings;
  settings.dataUrl = server.Url("/late.json");
  // Registers the lobby again under the name Boot used, now with the slow address. This has to
  // happen before GoToLobby, which loads the scene.
  engine::SceneManager::Register("Scenes/MainLobby", [settings](engine::Scene& scene) { BuildLobbyScene(scene, settings); });
  engine::LogCapture log;
  GameManager::Instance->GoToLobby(nullptr);
  // Waits for lobbyShown and not lobbyBuilt: the first is true as soon as the built-in lists are
  // up, the second only once the description has been taken.
  ASSERT_TRUE(engine::testing::PumpUntil(h, [] { return LobbyController::Instance && LobbyController::Instance->lobbyShown(); }));
  EXPECT_FALSE(c().lobbyBuilt()) << "not from the description yet";
  EXPECT_FALSE(log.Contains("Load Server Data"));
  EXPECT_EQ(TileIds(c().m_FeaturedMenu.get()), std::vector<std::string>{"ludo"}) << "the built-in copy's";
  EXPECT_EQ(TileIds(c().m_BoardGameMenu.get()), std::vector<std::string>{"ludo"});
  ASSERT_TRUE(engine::testing::PumpUntil(h, [&] { return c().lobbyBuilt(); }));
  EXPECT_TRUE(log.Contains("Load Server Data"));
  h.RunFor(0.5f);
  EXPECT_EQ(TileIds(c().m_FeaturedMenu.get()), (std::vector<std::string>{"snakes", "callbreak"}));
  EXPECT_EQ(TileIds(c().m_BoardGameMenu.get()), (std::vector<std::string>{"ludo", "snakes"}));
  // Counts the objects under the menu itself, because a leftover tile that is no longer in the
  // menu's own list would not show up in TileIds.
  EXPECT_EQ(c().m_BoardGameMenu->Content->childCount(), 2) << "the stand-in tiles are gone";
  Shot("late_description");
}

TEST_F(LobbyWalk, TheLobbyFitsALandscapeScreen) {
  // Set before the lobby is entered, so that the scene is built at this size and not resized
  // afterwards.
  engine::Screen::SetSize(1280, 720);
  EnterLobby();
  Shot("landscape");
  EXPECT_TRUE(c().lobbyBuilt());
}

}  // namespace
