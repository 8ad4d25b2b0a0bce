// Ludo through the whole app with the real hub pieces: a watched live handed over by live TV,
// and a coin match of a logged-in player from the lobby to the end panel and back.
#include <gtest/gtest.h>

#include <filesystem>

#include "SubGames/ludo/ludo_audio_manager.h"
#include "SubGames/ludo/tests/ludo_app_fixture.h"
#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_player.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/player_profile.h"
#include "lobby/game_menu.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/lobby_controller.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "hub/settings/global_settings.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"
#include "ui_kit/vibration/vibration_system.h"

namespace {

using namespace LudoAppTest;
using LiveTV::LiveTVManager;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

// Queues a listed live, opens ludo as the lobby would, and lets two bots finish the match with no
// taps. The checks run in three stages: the take-over as the scene loads, the sped-up match, and
// the hand-over that ends the live and returns to the main lobby.
TEST(LudoLiveTV, AWatchedLiveIsPlayedBotAgainstBotAndEndsInTheMainLobbyWithoutEndPanel) {
  LudoApp app;
  auto* tv = LiveTVManager::Instance;
  ASSERT_NE(tv, nullptr);
  LiveTV::LivePtr live;
  // There is no break, so the last ludo live in the list is taken; with none listed the pointer
  // stays null and the next assertion stops the test.
  for (const auto& l : tv->Lives)
    if (l->GameName == "ludo") live = l;
  ASSERT_TRUE(live) << "live TV lists ludo lives";
  // The live is queued before the game opens, so that ludo finds it while its scene loads. By
  // GAME_SCENE_LOADED it must already be the current live.
  tv->PushLive(live);
  app.hub().OpenGame(app.Ludo());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded"));
  ASSERT_NE(LudoUiManager::instance, nullptr);
  EXPECT_TRUE(app.ui().OpenbyLiveTV);
  EXPECT_FALSE(app.ui().standbyUpdate);
  EXPECT_EQ(app.gm().mGameType, GameType::AI_VS_AI);
  EXPECT_EQ(app.gm().players().size(), 2u);
  EXPECT_EQ(tv->CurrentLive(), live);
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr) << "the ludo scene carries the live banner";
  EXPECT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->OnBackClickObservers.size(), 1u) << "ludo listens to the banner's back";
  // The badges show the live's two seats.
  auto* avatars = engine::SceneManager::FindObjectOfType<LudoAvatarLoader>(true);
  ASSERT_NE(avatars, nullptr);
  ASSERT_EQ(live->Profiles.size(), 2u);
  // Badges are indexed by board seat and profiles by line-up position. A two-seat match uses board
  // seats 0 and 2, so the second profile, index 1, belongs on badge 2.
  EXPECT_EQ(avatars->PlayerNameTexts[0]->text(), live->Profiles[0].ProfileName);
  EXPECT_EQ(avatars->PlayerNameTexts[2]->text(), live->Profiles[1].ProfileName);
  EXPECT_EQ(avatars->ProfilePics[2]->sprite, live->Profiles[1].ProfilePic);
  app.h().RunFor(3);  // past the fast-forward
  EXPECT_FALSE(tv->IsFastForwarding());
  app.Shot("live_watched");

  // Sped up so that a whole match fits in the wait below. The scale is a global static, so it goes
  // back to 1 once the live's end has arrived and the lobby wait runs at normal speed.
  engine::Time::timeScale = 60;
  ASSERT_TRUE(app.h().RunUntil([&] { return app.gm().isGameOver(); }, 900, "the bots' match to end"));
  // The end is handed over once the last move's animation is done.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.liveFinished > 0; }, 20, "the live's end"));
  engine::Time::timeScale = 1;
  // The wait above stops at the first count over zero; the exact value also catches a live that
  // was ended twice.
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_TRUE(app.panels.empty()) << "a watched live shows no end panel";
  EXPECT_FALSE(tv->IsInGame());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  // The panel may not exist at all here; a null instance makes the expression false and counts as
  // not shown.
  EXPECT_FALSE(GameEndPanel::Instance && GameEndPanel::Instance->IsShown());
}

// Leaves in the middle of the bots' match. The count is read twice, right after the banner's back
// and again in the lobby, because unloading the scene must not report a second end.
TEST(LudoLiveTV, LeavingThroughTheBannerEndsTheLiveOnce) {
  LudoApp app;
  auto* tv = LiveTVManager::Instance;
  ASSERT_NE(tv, nullptr);
  ASSERT_FALSE(tv->Lives.empty());
  LiveTV::LivePtr live;
  for (const auto& l : tv->Lives)
    if (l->GameName == "ludo") live = l;
  ASSERT_TRUE(live);
  tv->PushLive(live);
  app.hub().OpenGame(app.Ludo());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded"));
  app.h().RunFor(3);
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr);
  // Raises the event directly instead of tapping. No frame runs before the next check, so the
  // observer has to end the live within this call.
  banner->OnBackClickObservers.Raise();
  EXPECT_EQ(app.liveFinished, 1);
  EXPECT_FALSE(tv->IsInGame());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the main lobby"));
  EXPECT_EQ(app.liveFinished, 1) << "the match left with the scene; nothing ends the live again";
}

// Follows the coin balance through two matches: 2000 less the fee, plus the prize on a win, less a
// second fee. With a fee of 100 and a prize of 190, for example, a win gives 2090 and then 1990, a
// loss 1900 and then 1800. The outcome is not fixed, so every later check uses the result read
// from the finished match.
TEST(LudoCoinMatch, ALoggedInPlayerStakesPlaysToTheEndPlaysAgainAndGoesBackToTheLobby) {
  LudoApp app;
  CoinSystemHandler::SetCurrentCoin(2000);
  ASSERT_TRUE(OpenLudoFromTheLobby(app));

  // Two seats against the computer: a logged-in player picks a stake in the carousel.
  ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic"));
  ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/2Players"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Find(kPicker)) << "the stake carousel is up";
  app.Shot("stake_picker");
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  const auto stake = CoinDatabase::Instance().GetGameMode("Stage1");
  ASSERT_EQ(CoinSystemHandler::CurrrentBet, stake);
  EXPECT_EQ(MatchMakingSystem::PlayerCount, 2);
  app.h().RunFor(1.5f);
  app.Shot("matchmaking");
  ASSERT_TRUE(PassMatchmaking(app));
  // Read from the preferences once matchmaking is over, so the test holds no stake amounts of its
  // own. A fee of zero would let the balance check pass without anything being taken, hence the
  // check that it is positive.
  const int fee = engine::Preferences::GetInt("EntryFee");
  const int prize = engine::Preferences::GetInt("WinAmount");
  EXPECT_GT(fee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee) << "the fee is taken once";
  EXPECT_EQ(app.gm().players(), (std::vector<int>{0, 2}));

  // The match, played to its end.
  engine::Time::timeScale = 20;
  ASSERT_TRUE(PlayByTaps(app, 1500));
  ASSERT_TRUE(app.h().RunUntil([&] { return !app.panels.empty(); }, 20, "the match's end hand-over"));
  engine::Time::timeScale = 1;
  ASSERT_EQ(app.panels.size(), 1u);
  const std::vector<int> ranks = app.panels[0];
  EXPECT_EQ(ranks, app.gm().match->RankList());
  ASSERT_EQ(ranks.size(), 2u);
  const bool won = app.gm().isClientWiner();
  // The rank list starts with the winner, so a 0 in first place means the person won and any other
  // value means the computer did.
  EXPECT_EQ(ranks[0] == 0, won) << "line-up seat 0 is the person";
  const int afterMatch = 2000 - fee + (won ? prize : 0);
  // The prize must already be in the balance at the hand-over, before the panel is shown; the same
  // amount is checked again once the panel has settled.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), afterMatch);
  auto& panel = *GameEndPanel::Instance;
  ASSERT_TRUE(app.h().RunUntil([&] { return panel.IsShown() && app.h().Find(std::string(kPanel) + "/Buttons/PlayAgain"); },
                               15, "the game-end panel"));
  app.h().RunFor(0.5f);
  WaitForAdvertToClose(app);
  app.h().RunFor(2.5f);
  EXPECT_EQ(panel.m_CrownImageTransform->parent(), &panel.m_PlayersProfile[ranks[0]]->transform())
      << "the crown sits on the winner's badge";
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), afterMatch) << "the prize is paid once";
  app.Shot(won ? "game_end_won" : "game_end_lost");

  // Play again reloads ludo with the same two seats set up and the carousel over the board.
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the carousel again"));
  ASSERT_NE(LudoGameManager::instance, nullptr);
  // Play again and a confirmed back both end in GAME_SCENE_RELOADED, so the state alone can't tell
  // them apart. IsSetUp does: true here with the seats kept, false further down where the scene
  // waits at its menu.
  EXPECT_TRUE(app.gm().IsSetUp());
  EXPECT_EQ(app.gm().players(), (std::vector<int>{0, 2}));
  app.Shot("play_again_picker");
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(PassMatchmaking(app));
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), afterMatch - fee);
  EXPECT_EQ(app.panels.size(), 1u) << "no second panel from one match";

  app.h().RunFor(1);
  app.Shot("second_match");
  // Back asks before leaving; yes reloads ludo at its mode menu, whose back leaves for the lobby.
  ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/TopBar/Back"));
  // The status changes with the tap itself; the half second that follows is for the dialog, whose
  // yes is tapped next.
  EXPECT_EQ(app.ui().currentMenuStatus, LudoUiManager::MenuStatus::EXIT_GAMEPLAY);
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  EXPECT_FALSE(app.gm().IsSetUp()) << "the reloaded scene waits at its menu";
  ASSERT_TRUE(app.h().Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/MenuBack"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  app.h().RunFor(1);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), afterMatch - fee) << "leaving a started match gives no fee back";
  EXPECT_FALSE(app.h().Find("DialogCanvas/ConfirmationPanel/Content/Window")) << "no question is left open";
  app.Shot("back_in_lobby");
}

// Looks through all of the shared player's sources, since a clip may be playing on any of them.
// Null entries are skipped, and an empty list counts as silence.
bool AnySoundPlaying() {
  for (const auto& source : AudioManager::instance->audioSources)
    if (source && source->isPlaying()) return true;
  return false;
}

// Plays each clip with both switches on, then the kill clip with sound off, then with both off.
// Results are read straight after AudioPlay with no frame in between, so each case must start from
// silence and an idle vibration.
TEST(LudoSounds, EachClipPlaysThroughTheSharedPlayerWithItsVibrationAndStaysSilentWithSoundOff) {
  LudoApp app;
  app.hub().OpenGame(app.Ludo());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded"));
  auto* sounds = LudoAudioManager::instance;
  ASSERT_NE(sounds, nullptr);
  ASSERT_EQ(sounds->audioClipList.size(), 7u);
  for (const auto& clip : sounds->audioClipList) {
    ASSERT_TRUE(clip);
    // Rules out a clip that loaded but holds next to no sound.
    EXPECT_GT(clip->length(), 0.02f);
  }
  // A reference to the shared settings, so each switch changed below is seen by the next
  // AudioPlay.
  auto& settings = GlobalSettings::instance().globalSettingsData;
  settings.MusicOn = true;
  settings.VibrationOn = true;
  auto* vibration = VibrationSystem::instance;
  ASSERT_NE(vibration, nullptr);
  using C = LudoAudioManager::Clips;
  // Each clip is paired with its expected pulse in milliseconds; 0 means that it must not vibrate.
  const struct {
    C clip;
    int vibrationMs;
  } cases[] = {{C::pawn_move, 0}, {C::pawn_kill, 200}, {C::dice_roll, 0}, {C::pawn_return, 0},
               {C::pawn_safe, 100}, {C::your_turn, 100}, {C::game_end, 0}};
  for (const auto& c : cases) {
    app.h().RunFor(1.5f);  // the last clip and pulse are over
    ASSERT_FALSE(AnySoundPlaying());
    ASSERT_FALSE(vibration->isBusy);
    sounds->AudioPlay(c.clip);
    EXPECT_TRUE(AnySoundPlaying()) << "clip " << static_cast<int>(c.clip);
    EXPECT_EQ(vibration->isBusy, c.vibrationMs > 0) << "clip " << static_cast<int>(c.clip);
    if (c.vibrationMs > 0) {
      // The monitor counts in seconds: the kill's 200 ms must appear as 0.2. Clips without a pulse
      // are left out, as they have no interval to compare.
      EXPECT_FLOAT_EQ(vibration->vibrationMonitor.timeInterval, c.vibrationMs / 1000.0f);
    }
  }
  // Sound off: silent, but the kill still vibrates while vibration is on.
  app.h().RunFor(1.5f);
  settings.MusicOn = false;
  sounds->AudioPlay(C::pawn_kill);
  EXPECT_FALSE(AnySoundPlaying());
  EXPECT_TRUE(vibration->isBusy);
  // Lets the kill's pulse run out. Otherwise isBusy would still be true from the call above, and
  // the check with vibration off would fail for the wrong reason.
  app.h().RunFor(1.5f);
  settings.VibrationOn = false;
  sounds->AudioPlay(C::pawn_kill);
  EXPECT_FALSE(vibration->isBusy) << "the vibration switch is off";
  // The settings outlive this test's local variables, so both switches are turned back on for
  // whatever runs next in the process.
  settings.MusicOn = true;
  settings.VibrationOn = true;
}

}  // namespace
