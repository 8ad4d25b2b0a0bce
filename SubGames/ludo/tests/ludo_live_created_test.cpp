// A live the logged-in player creates from the lobby's live-TV corner, played through the whole
// app: ludo takes it over as a match against one bot behind the stake picker, and the live ends
// with the picker's close or with the match, never with a second match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubGames/ludo/tests/ludo_app_fixture.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/toast/toast_notification.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "lobby/lobby_controller.h"

namespace {

using namespace LudoAppTest;
using LiveTV::LiveTVManager;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::UserProfileHandler;

constexpr const char* kLiveTVButton = "LobbyCanvas/Screen/LobbyMenu/Ribbon/LiveTV";
constexpr const char* kList = "LiveTVCanvas/GameShowPanel/Panel/Window";
constexpr const char* kCreatePanel = "LiveTVCreateCanvas/GameCreatePanel/Panel/Window";
constexpr int kCoins = 2000;
constexpr const char* kPlayerName = "Asha Verma";
constexpr int kAvatar = 3;

std::string ToastText() {
  auto* toast = QuorKit::Utility::ToastNotification::Instance;
  return toast && toast->m_Text ? toast->m_Text->text() : std::string();
}

// From the lobby: the live-TV button, the create panel, the ludo card, create; ends with the
// ludo scene loaded and checked to have taken the created live over.
LiveTV::LivePtr CreateLudoLive(LudoApp& app) {
  auto& h = app.h();
  CoinSystemHandler::SetCurrentCoin(kCoins);
  // A player with a name and a chosen avatar, so the live's seat 0 shows whose it is.
  IdentityAndSocial::PlayerProfile::instance->DisplayName = kPlayerName;
  UserProfileHandler::Instance->SetPlayerAvaterIndex(kAvatar);
  auto* lobby = QuorLobbyV2::LobbyController::Instance;
  if (!lobby || !AwaitReal(app, [&] { return lobby->lobbyBuilt(); }, 30, "the lobby")) return nullptr;
  h.RunFor(1);
  auto* tv = LiveTVManager::Instance;
  if (!tv) {
    ADD_FAILURE() << "the app has a live-TV manager";
    return nullptr;
  }
  if (!h.Tap(kLiveTVButton)) return nullptr;
  h.RunFor(1.5f);  // the list fills on its first refresh
  EXPECT_TRUE(h.Find(kList)) << "the live-TV list is up";
  app.Shot("live_created_list");

  if (!h.Tap(std::string(kList) + "/Create")) return nullptr;
  h.RunFor(0.5f);
  EXPECT_TRUE(h.Find(kCreatePanel)) << "the create panel is up";
  // Create without a game chosen is refused and keeps the panel open.
  if (!h.Tap(std::string(kCreatePanel) + "/Create")) return nullptr;
  EXPECT_EQ(ToastText(), "Please select a valid game to create!!!");
  EXPECT_TRUE(h.Find(kCreatePanel));
  EXPECT_FALSE(tv->IsInGame());
  if (!h.Tap(std::string(kCreatePanel) + "/Games/Game_LUDO")) return nullptr;
  h.RunFor(0.5f);
  EXPECT_TRUE(h.Find(std::string(kCreatePanel) + "/Games/Game_LUDO/Selected")) << "the ludo card is marked";
  EXPECT_FALSE(h.Find(std::string(kCreatePanel) + "/Games/Game_CARROM/Selected"));
  app.Shot("live_created_create_panel");
  if (!h.Tap(std::string(kCreatePanel) + "/Create")) return nullptr;
  if (!h.RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded")) return nullptr;
  h.RunFor(0.6f);

  EXPECT_EQ(app.hub().CurrentGame->Id(), "ludo");
  EXPECT_FALSE(h.Find(kList)) << "the list closes on create";
  EXPECT_FALSE(h.Find(kCreatePanel)) << "the create panel closes on create";
  const auto live = tv->CurrentLive();
  if (!live) {
    ADD_FAILURE() << "ludo took the created live";
    return nullptr;
  }
  EXPECT_TRUE(tv->IsInGame());
  EXPECT_TRUE(live->IsCreatedByPlayer);
  EXPECT_EQ(live->GameName, "ludo");
  EXPECT_TRUE(tv->QueueLives.empty()) << "the created live was handed over";
  for (const auto& l : tv->Lives) EXPECT_NE(l, live) << "a created live is never listed";
  EXPECT_FALSE(tv->IsFastForwarding()) << "only a watched live is fast-forwarded";
  EXPECT_EQ(engine::Time::timeScale, 1.0f);

  // The live's two seats: the player by display name and avatar, then a bot.
  EXPECT_EQ(live->Profiles.size(), 2u);
  if (live->Profiles.size() == 2) {
    EXPECT_EQ(live->Profiles[0].ProfileName, kPlayerName);
    EXPECT_EQ(live->Profiles[0].ProfilePic, UserProfileHandler::Instance->AvaterList.at(kAvatar));
    EXPECT_EQ(live->Profiles[1].ProfileName.rfind("User_", 0), 0u) << live->Profiles[1].ProfileName;
  }

  // Ludo's take-over: a match against one bot, top bar hidden, the banner up, the stake picker open.
  EXPECT_TRUE(app.ui().OpenbyLiveTV);
  EXPECT_FALSE(app.ui().standbyUpdate);
  EXPECT_EQ(app.gm().mGameType, GameType::COMPUTER);
  EXPECT_EQ(app.gm().playerLimit, 2);
  EXPECT_EQ(MatchMakingSystem::PlayerCount, 2);
  EXPECT_FALSE(h.Find("LudoCanvas/Screen/TopBar")) << "a live hides the top bar";
  EXPECT_FALSE(app.gm().IsSetUp()) << "the match waits for a stake";
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  EXPECT_TRUE(banner && banner->IsShown()) << "the ludo scene shows the live banner";
  if (banner) {
    EXPECT_EQ(banner->viewerCount, live->ActiveViwersCount);
    EXPECT_EQ(banner->OnBackClickObservers.size(), 1u) << "ludo listens to the banner's back";
  }
  EXPECT_TRUE(h.Find(kPicker)) << "a logged-in player picks a stake first";
  EXPECT_TRUE(app.panels.empty());
  EXPECT_EQ(app.liveFinished, 0);
  return live;
}

TEST(LudoLiveCreated, ClosingTheStakePickerWithoutAStakeEndsTheLiveOnceAndGoesToTheMainLobby) {
  LudoApp app;
  const auto live = CreateLudoLive(app);
  ASSERT_TRUE(live);
  app.Shot("live_created_stake_picker");

  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
  EXPECT_EQ(app.liveFinished, 1);
  auto* tv = LiveTVManager::Instance;
  EXPECT_FALSE(tv->IsInGame());
  EXPECT_EQ(tv->CurrentLive(), nullptr);
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  app.h().RunFor(1);
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_EQ(LudoUiManager::instance, nullptr) << "the ludo scene is gone";
  EXPECT_EQ(app.liveFinished, 1) << "nothing ends the live again as the scene goes";
  EXPECT_TRUE(app.panels.empty()) << "no match, no end panel";
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), kCoins) << "no fee without a stake";
  EXPECT_FALSE(app.h().Find(kPicker));
  EXPECT_FALSE(app.h().Find(kList)) << "a created live's close does not reopen the list";
  app.Shot("live_created_closed_lobby");
}

TEST(LudoLiveCreated, DecliningTheOutOfCoinsOfferEndsTheLiveOnceAndGoesToTheMainLobby) {
  LudoApp app;
  const auto live = CreateLudoLive(app);
  ASSERT_TRUE(live);
  auto& h = app.h();
  CoinSystemHandler::SetCurrentCoin(0);
  ASSERT_TRUE(h.Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  auto& mm = *MatchMakingSystem::Instance;
  ASSERT_TRUE(h.RunUntil([&] { return mm.IsOfferOpen(); }, 5, "the out-of-coins offer"));
  EXPECT_EQ(app.liveFinished, 0) << "the offer keeps the live";
  h.RunFor(0.5f);
  app.Shot("live_created_out_of_coins");
  auto* no = mm.m_WatchAdsPanel->transform().Find("Window/No");
  ASSERT_NE(no, nullptr);
  h.Tap(engine::AsRect(no)->screenCenter());
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_FALSE(LiveTVManager::Instance->IsInGame());
  ASSERT_TRUE(h.RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  h.RunFor(1);
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_TRUE(app.panels.empty());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 0);
}

TEST(LudoLiveCreated, AStakedLiveIsPlayedToTheEndPanelAndPlayAgainSendsThePlayerToTheLiveList) {
  LudoApp app;
  const auto live = CreateLudoLive(app);
  ASSERT_TRUE(live);
  ASSERT_EQ(live->Profiles.size(), 2u);
  auto& h = app.h();
  auto* tv = LiveTVManager::Instance;

  // The badge shows the player's picture as it is now, not the one the live copied.
  constexpr int kNewAvatar = 5;
  UserProfileHandler::Instance->SetPlayerAvaterIndex(kNewAvatar);
  ASSERT_TRUE(h.Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_EQ(CoinSystemHandler::CurrrentBet, CoinDatabase::Instance().GetGameMode("Stage1"));
  EXPECT_EQ(app.liveFinished, 0) << "a stake keeps the live";
  h.RunFor(1.5f);
  // The matchmaking screen reveals the live's own two seats.
  auto& mm = *MatchMakingSystem::Instance;
  ASSERT_TRUE(mm.IsShown());
  ASSERT_GE(mm.m_PlayersNameText.size(), 2u);
  EXPECT_EQ(mm.m_PlayersNameText[0]->text(), live->Profiles[0].ProfileName);
  EXPECT_EQ(mm.m_PlayersNameText[1]->text(), live->Profiles[1].ProfileName);
  app.Shot("live_created_matchmaking");
  ASSERT_TRUE(PassMatchmaking(app));
  const int fee = engine::Preferences::GetInt("EntryFee");
  const int prize = engine::Preferences::GetInt("WinAmount");
  EXPECT_GT(fee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), kCoins - fee) << "the fee is taken once";
  EXPECT_EQ(app.gm().players(), (std::vector<int>{0, 2})) << "the player plays RED against one bot";
  EXPECT_EQ(app.gm().match->allPlayer[0].mColorTpye, ColorType::RED);
  EXPECT_TRUE(tv->IsInGame());

  // The badges: the player's own picture under the live's seat-0 name, the bot's seat top right.
  auto* avatars = engine::SceneManager::FindObjectOfType<LudoAvatarLoader>(true);
  ASSERT_NE(avatars, nullptr);
  EXPECT_EQ(avatars->PlayerNameTexts[0]->text(), live->Profiles[0].ProfileName);
  EXPECT_EQ(avatars->PlayerNameTexts[2]->text(), live->Profiles[1].ProfileName);
  EXPECT_EQ(avatars->ProfilePics[0]->sprite, UserProfileHandler::Instance->AvaterList.at(kNewAvatar));
  EXPECT_EQ(avatars->ProfilePics[2]->sprite, live->Profiles[1].ProfilePic);
  EXPECT_FALSE(h.Find("LudoCanvas/Screen/TopBar")) << "the top bar stays hidden in the match";
  h.RunFor(1);
  app.Shot("live_created_match");

  engine::Time::timeScale = 20;
  ASSERT_TRUE(PlayByTaps(app, 1500));
  ASSERT_TRUE(h.RunUntil([&] { return !app.panels.empty(); }, 20, "the match's end hand-over"));
  engine::Time::timeScale = 1;
  // The live ends with the match, and the player's own live shows the end panel.
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_FALSE(tv->IsInGame());
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  EXPECT_TRUE(banner && !banner->IsShown()) << "the banner goes with the live";
  ASSERT_EQ(app.panels.size(), 1u);
  EXPECT_EQ(app.panels[0], app.gm().match->RankList());
  const bool won = app.gm().isClientWiner();
  const int afterMatch = kCoins - fee + (won ? prize : 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), afterMatch);
  auto& panel = *GameEndPanel::Instance;
  ASSERT_TRUE(h.RunUntil([&] { return panel.IsShown() && h.Find(std::string(kPanel) + "/Buttons/PlayAgain"); }, 15,
                         "the game-end panel"));
  h.RunFor(0.5f);
  WaitForAdvertToClose(app);
  h.RunFor(2.5f);
  EXPECT_FALSE(app.InState(StateChangeCommand::IN_LOBBY)) << "the player's own live stays on its end panel";
  app.Shot(won ? "live_created_game_end_won" : "live_created_game_end_lost");

  // Play again is refused for a live: the toast, the live list, the main lobby, no second match.
  ASSERT_TRUE(h.Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  EXPECT_EQ(ToastText(), "Please go to LiveTV Panel to create new live!");
  EXPECT_TRUE(tv->m_GameShowPanel->IsShown()) << "the live list opens";
  EXPECT_FALSE(LudoUiManager::isGameRestart);
  ASSERT_TRUE(h.RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  h.RunFor(1);
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_EQ(LudoUiManager::instance, nullptr) << "no second match starts";
  EXPECT_FALSE(h.Find(kPicker));
  EXPECT_TRUE(h.Find(kList)) << "the list stays up over the lobby";
  EXPECT_EQ(app.panels.size(), 1u);
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), afterMatch) << "no second fee";
  app.Shot("live_created_play_again_lobby");
}

}  // namespace
