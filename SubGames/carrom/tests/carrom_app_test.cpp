// Carrom through the whole app, played like a person: from the lobby tile to the entry screen,
// a match against the computer (a guest's at once, a logged-in player's behind the stake picker
// and the matchmaking reveal) and a match of two people played by drags on the striker to the
// end panel; the restart over a scene reload; back with its question; and the live-TV
// hand-over of a watched live and of one the player created.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <cmath>
#include <string>
#include <vector>

#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_front_ui_manager.h"
#include "SubGames/carrom/carrom_pawn.h"
#include "SubGames/carrom/carrom_player.h"
#include "SubGames/carrom/carrom_striker.h"
#include "SubGames/carrom/carrom_ui_manager.h"
#include "SubGames/carrom/core/carrom_bot.h"
#include "app/tests/game_app_fixture.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/toast/toast_notification.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace {

using namespace CARROM;
using engine::Vector2;
using engine::Vector3;
using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using LiveTV::LiveTVManager;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

// Object paths, each starting at its canvas. Tests append a slash and a child's name, so renaming
// an object in one of these hierarchies breaks the lookups here.
constexpr const char* kScreen = "CarromCanvas/Screen";
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
constexpr const char* kOffer = "MatchmakingCanvas/MatchMaking/WatchAdsPanel/Window";
constexpr const char* kDialog = "DialogCanvas/ConfirmationPanel/Content/Window";
constexpr const char* kLiveTVButton = "LobbyCanvas/Screen/LobbyMenu/Ribbon/LiveTV";
constexpr const char* kLiveList = "LiveTVCanvas/GameShowPanel/Panel/Window";
constexpr const char* kCreatePanel = "LiveTVCreateCanvas/GameCreatePanel/Panel/Window";

// The entry screen's buttons hang under FrontUi, while the corner buttons have a parent of their
// own and can also be tapped during a match.
std::string Entry(const std::string& child) { return std::string(kScreen) + "/FrontUi/" + child; }
std::string Corner(const std::string& child) { return std::string(kScreen) + "/Corners/" + child; }

// What survives a scene reload also survives from one test to the next in one process.
void FreshStatics() {
  // A restart is carried over the scene reload in these statics, so values left by an earlier test
  // could make the next one open as a restart instead of on the entry screen.
  FrontUIManager::didGameStart = FrontUIManager::isGameRestart = false;
  FrontUIManager::StaticGameMode = FrontUIManager::lastPlayingGameType = CarromGameType::NONE;
  FrontUIManager::lastPlayingGameMode = GameModes::NONE;
}

// Front() and Board() dereference without a check, so call them while the carrom scene is loaded.
// Both managers' instances are null once it is gone.
FrontUIManager& Front() { return *FrontUIManager::instance; }
BoardManager& Board() { return *BoardManager::instance; }
// Polled while scenes come and go, so a missing board counts as a match that is not over.
bool MatchOver() { return BoardManager::instance && Board().IsGameOver(); }

bool PersonToShoot() {
  // A drag is taken as a shot just when a person's seat is to move, nothing has been struck yet
  // and the striker stands on a place it may take. The pointers are tested first because this is
  // polled while the scene may still be changing.
  auto* board = BoardManager::instance;
  auto* seat = BoardManager::currentPlayer;
  return board && seat && !seat->IsAI() && !board->HasStriked() && board->m_Striker && !board->m_Striker->IsLocked();
}

std::string ToastText() {
  auto* toast = QuorKit::Utility::ToastNotification::Instance;
  // A missing toast gives an empty string, so a comparison fails with a readable message instead
  // of a crash.
  return toast && toast->m_Text ? toast->m_Text->text() : std::string();
}

engine::Camera& TableCamera() { return *Board().m_Striker->mMainCam; }

// Drops the depth of the projected point, since drags need just the two screen coordinates.
Vector2 OnScreen(Vector3 world) {
  const Vector3 s = TableCamera().WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The slider of the seat to move, dragged until the striker stands at `x` on the baseline; a
// place the striker may not take is left again for where the turn put it.
void PlaceStriker(GameApp& app, int seat, float x) {
  auto& striker = *Board().m_Striker;
  auto* slider = UIManager::instance->m_BarSliders[seat].get();
  // A failed assertion leaves this function alone, not the test; PersonShoots looks for the
  // recorded failure after the call.
  ASSERT_TRUE(slider && slider->handleRect);
  const Vector2 handle = slider->handleRect->screenCenter();
  const float start = striker.LocalPosition().x;
  const Vector3 world = striker.transform().position();
  // The wanted shift along the baseline is added to the striker's world x and projected to the
  // screen, and the handle is dragged to that x. This relies on the handle and the striker moving
  // together across the screen, and on a table that is neither scaled nor turned against the
  // world.
  const float toX = OnScreen({world.x + (x - start), world.y, world.z}).x;
  app.h().Drag(handle, {toX, handle.y}, 0.3f);
  app.h().RunFor(0.2f);
  if (!striker.IsLocked()) return;
  // The first drag moved the handle, so its centre is read again before it is pulled back to the x
  // it started from.
  const Vector2 now = slider->handleRect->screenCenter();
  app.h().Drag(now, {handle.x, now.y}, 0.3f);
  app.h().RunFor(0.2f);
}

// The person's turn as a player takes it: the striker placed by the seat's slider, then pulled
// back from its centre and let go. The aim is the computer seat's choice for that seat, so the
// matches end in a fair number of shots. Waits through the computer's turns first.
bool PersonShoots(GameApp& app) {
  auto& h = app.h();
  // The limit has to cover the computer's turns as well, because a computer that pots its own pawn
  // shoots again.
  if (!h.RunUntil([] { return MatchOver() || PersonToShoot(); }, 90, "the person's turn")) return false;
  // True means that nothing went wrong, not that a shot was made: the match may have ended during
  // the computer's turns.
  if (MatchOver()) return true;
  h.RunFor(0.3f);
  auto* seat = BoardManager::currentPlayer;
  const int id = seat->GetPlayerId();
  // The bot is built for the person's own seat and baseline and just advises; the shot itself goes
  // through the slider and the drag like a player's.
  CarromBot bot(id, seat->mStrikerStartPositionY, Board().geometry.ForBot());
  const BotShot shot = bot.GetShot(Board().Rules());
  PlaceStriker(app, id, shot.strikerPosition.x);
  // PlaceStriker returns nothing, so its failed assertions are picked up here before a shot is
  // made from the wrong place.
  if (::testing::Test::HasFatalFailure()) return false;

  auto& striker = *Board().m_Striker;
  const StrikerTuning tuning = striker.Tuning();
  // Turns the force rule around: force grows linearly with the squared pull. With forces from 50
  // to 700 and full force at a squared pull of 4, a strength of 350 gives a fraction of 300 / 650,
  // about 0.46, and a pull of about 1.36. The lower limit of 0.1 keeps the squared pull at 0.4,
  // above the weakest pull that still shoots.
  const float fraction = std::clamp((shot.strength - kMinShotForce) / (tuning.m_MaxForceAllowed - kMinShotForce), 0.1f, 1.0f);
  const float pull = std::sqrt(fraction * tuning.m_MaxTouchMagnitudeAllowed);
  const Vector3 centre = striker.transform().position();
  // The striker leaves away from the finger, so the finger goes to the opposite side of the wanted
  // direction.
  const Vector3 finger{centre.x - shot.direction.x * pull, centre.y - shot.direction.y * pull, centre.z};
  h.Drag(OnScreen(centre), OnScreen(finger), 0.25f);
  h.RunFor(0.1f);
  return true;
}

// Plays every person's turn until the match is over.
bool PlayToTheEnd(GameApp& app, int maxShots, const std::string& midShot = "") {
  for (int shot = 0; shot < maxShots && !MatchOver(); ++shot) {
    if (!PersonShoots(app)) return false;
    // The picture is taken after the person's fourth shot, and not at all when the match ends
    // sooner.
    if (shot == 3 && !midShot.empty()) app.Shot(midShot);
  }
  EXPECT_TRUE(MatchOver()) << "the match ends within " << maxShots << " of the person's shots";
  // The expectation above records the failure, and the result lets the caller's ASSERT_TRUE stop
  // the test.
  return MatchOver();
}

bool AwaitEndPanel(GameApp& app) {
  if (!app.h().RunUntil([] { return GameEndPanel::Instance && GameEndPanel::Instance->IsShown(); }, 10, "the end panel"))
    return false;
  // Gives an advert time to come up with the panel. It is dismissed when present, so that the
  // caller can go on to the panel's buttons.
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  return true;
}

// ---- The entry screen

TEST(CarromApp, OpensOnItsEntryScreenFromTheLobbyTileEvenWithAnotherGamesLivePendingAndBackClosesIt) {
  FreshStatics();
  // The argument says whether a player is logged in; the guest's test passes false.
  GameApp app(true);
  auto* tv = LiveTVManager::Instance;
  ASSERT_NE(tv, nullptr);
  // The list of lives is filled after the app starts, so the ludo live cannot be looked up at
  // once.
  ASSERT_TRUE(app.h().RunUntil([&] { return !tv->Lives.empty(); }, 5, "the lives"));
  LiveTV::LivePtr ludo;
  for (const auto& l : tv->Lives)
    if (l->GameName == "ludo") ludo = l;
  ASSERT_TRUE(ludo);
  // The live is queued before carrom opens. Carrom must neither play another game's live nor leave
  // it in the queue, and both are checked below.
  tv->PushLive(ludo);
  ASSERT_TRUE(app.OpenFromLobby("carrom", "carrom_lobby_tile"));
  ASSERT_NE(FrontUIManager::instance, nullptr);
  EXPECT_TRUE(Front().EntryScreenShown());
  EXPECT_FALSE(Front().PlayingScreenShown());
  EXPECT_FALSE(Front().OpenbyLiveTV) << "a ludo live is no carrom live";
  EXPECT_TRUE(Front().standbyUpdate);
  EXPECT_FALSE(tv->IsInGame());
  EXPECT_TRUE(tv->QueueLives.empty()) << "the other game's live was dropped";
  EXPECT_TRUE(app.h().Find(Corner("BackButton")) && app.h().Find(Corner("SettingsButton")));
  app.Shot("carrom_menu");

  ASSERT_TRUE(app.h().Tap(Corner("SettingsButton")));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(app.h().Find("PopupCanvas/SettingsPopup/Window/Items/MainMenu")) << "the menu shows the game-lobby group";
  // Restart belongs to the pop-up of a running match; on the entry screen there is nothing to
  // restart.
  EXPECT_FALSE(app.h().Find("PopupCanvas/SettingsPopup/Window/Items/Restart"));
  app.Shot("carrom_menu_settings");
  ASSERT_TRUE(app.h().Tap("PopupCanvas/SettingsPopup/Window/Close"));
  app.h().RunFor(0.5f);

  ASSERT_TRUE(app.h().Tap(Corner("BackButton")));
  // The question is for leaving a match, so here back goes straight to the lobby and the carrom
  // scene's instance is gone afterwards.
  EXPECT_FALSE(app.h().Find(kDialog)) << "no question on the entry screen";
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
  EXPECT_EQ(FrontUIManager::instance, nullptr);
}

// ---- Against the computer

TEST(CarromApp, AGuestPlaysTheComputerAtOnceByDragsToTheEndPanelAndGoesBackToTheLobby) {
  FreshStatics();
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("carrom"));
  // A stake of 100 for 200 is left in place on purpose: the zeros expected below then prove that a
  // guest's start overwrites it instead of finding it empty.
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{100, 200});
  ASSERT_TRUE(app.h().Tap(Entry("VsComputer")));
  EXPECT_FALSE(app.h().Find(kPicker)) << "a guest plays for nothing";
  EXPECT_FALSE(MatchMakingSystem::Instance->IsShown());
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->EntryFee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrrentBet->WinAmount, 0);
  EXPECT_EQ(MatchMakingSystem::PlayerCount, 2);
  EXPECT_FALSE(Front().EntryScreenShown());
  EXPECT_TRUE(Front().PlayingScreenShown());
  EXPECT_EQ(FrontUIManager::StaticGameMode, CarromGameType::VS_AI);
  EXPECT_EQ(FrontUIManager::lastPlayingGameType, CarromGameType::VS_AI);
  EXPECT_EQ(FrontUIManager::lastPlayingGameMode, GameModes::GMODE_2P) << "both modes report two players";
  EXPECT_EQ(Board().GameType(), CarromGameType::VS_AI);

  int overs = 0;
  // Counts how often the end of the match is announced, since a second announcement could bring up
  // the end panel twice.
  const auto id = BoardManager::OnGameOver.Subscribe([&](CarromGameType, int) { ++overs; });
  // One shot is played before the loop so that the first picture shows a match already under way.
  ASSERT_TRUE(PersonShoots(app));
  app.Shot("carrom_board");
  ASSERT_TRUE(PlayToTheEnd(app, 150, "carrom_mid_game"));
  ASSERT_TRUE(AwaitEndPanel(app));
  // The callback holds a reference to the local counter, so it must be removed before the test
  // returns.
  BoardManager::OnGameOver.Unsubscribe(id);
  EXPECT_EQ(overs, 1) << "one end, one panel";
  app.Shot("carrom_end_panel");
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
  EXPECT_EQ(FrontUIManager::instance, nullptr);
}

TEST(CarromApp, ALoggedInPlayerStakesThroughThePickerAndMatchmakingAndARestartOpensThePickerAgain) {
  FreshStatics();
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  ASSERT_TRUE(app.OpenFromLobby("carrom"));
  engine::LogCapture log;

  // Closing the picker without a stake only logs: the entry screen stays.
  ASSERT_TRUE(app.h().Tap(Entry("VsComputer")));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker"));
  app.h().RunFor(0.5f);
  app.Shot("carrom_stake_picker");
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(log.Contains("Cancel didn't Called!"));
  // Neither message contains the other, so the pair tells which branch ran: a scene without a live
  // of the player's own logs the first and keeps its entry screen.
  EXPECT_FALSE(log.Contains("Cancel Called!"));
  EXPECT_TRUE(Front().EntryScreenShown());
  EXPECT_EQ(Board().GameType(), CarromGameType::NONE);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000);

  ASSERT_TRUE(app.h().Tap(Entry("VsComputer")));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  // The fee is read from the chosen stake, so the coin check below holds whatever the first panel
  // costs.
  const int fee = CoinSystemHandler::CurrrentBet->EntryFee;
  EXPECT_GT(fee, 0);
  // Choosing a stake opens matchmaking but does not start the match; the board gets its game type
  // by the time the reveal closes.
  ASSERT_TRUE(MatchMakingSystem::Instance->IsShown());
  EXPECT_TRUE(Front().EntryScreenShown()) << "the match waits for the reveal";
  app.h().RunFor(1);
  app.Shot("carrom_matchmaking");
  ASSERT_TRUE(app.h().RunUntil([] { return !MatchMakingSystem::Instance->IsShown(); }, 20, "the reveal"));
  EXPECT_TRUE(Front().PlayingScreenShown());
  EXPECT_EQ(Board().GameType(), CarromGameType::VS_AI);
  // The fee has left the balance by the time the match starts, and it is taken once.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee);
  ASSERT_TRUE(PersonShoots(app));

  // Restart from the settings pop-up: the scene reloads, skips the entry screen's choice and
  // 0.1 s after it starts asks for a stake again.
  ASSERT_TRUE(app.h().RunUntil([] { return PersonToShoot(); }, 90, "the person's turn"));
  ASSERT_TRUE(app.h().Tap(Corner("SettingsButton")));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Find("PopupCanvas/SettingsPopup/Window/Items/Restart")) << "the match shows restart and main menu";
  ASSERT_TRUE(app.h().Tap("PopupCanvas/SettingsPopup/Window/Items/Restart"));
  // The flags are read straight after the tap, before the reload: the new scene clears
  // isGameRestart, as checked further down.
  EXPECT_TRUE(FrontUIManager::isGameRestart);
  EXPECT_TRUE(FrontUIManager::didGameStart);
  EXPECT_TRUE(log.Contains("RESTART WORKING.. 1"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker again"));
  EXPECT_FALSE(FrontUIManager::isGameRestart);
  // A restart against the computer goes through the stake picker once more, while a match of two
  // people starts again directly.
  EXPECT_EQ(Board().GameType(), CarromGameType::NONE) << "no match before a stake";
}

// ---- Two people

TEST(CarromApp, TwoPeoplePlayByDragsToTheEndPanelPlayAgainWithoutTheEntryScreenAndLeaveWithTheQuestion) {
  FreshStatics();
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(1000);
  ASSERT_TRUE(app.OpenFromLobby("carrom"));
  ASSERT_TRUE(app.h().Tap(Entry("TwoPlayers")));
  EXPECT_FALSE(app.h().Find(kPicker)) << "two people play for nothing";
  EXPECT_EQ(Board().GameType(), CarromGameType::PVP);
  EXPECT_EQ(FrontUIManager::StaticGameMode, CarromGameType::PVP);
  EXPECT_EQ(FrontUIManager::lastPlayingGameMode, GameModes::GMODE_2P);
  ASSERT_TRUE(PlayToTheEnd(app, 200, "carrom_two_players"));
  ASSERT_TRUE(AwaitEndPanel(app));
  // The balance is the one set at the start: a match of two people takes no fee and pays no win.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000);
  app.Shot("carrom_two_players_end");

  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  // Nothing is tapped between the reload and this wait, so the game type can come just from what
  // the front UI kept across the reload.
  ASSERT_TRUE(app.h().RunUntil([] { return BoardManager::instance && Board().GameType() == CarromGameType::PVP; }, 2,
                               "the same mode again"));
  EXPECT_FALSE(Front().EntryScreenShown());
  EXPECT_FALSE(Board().IsGameOver()) << "a new match";

  // Back asks first; no keeps the match, yes reloads the scene onto the entry screen.
  ASSERT_TRUE(app.h().Tap(Corner("BackButton")));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Find(kDialog));
  auto* dialog = ConfirmationPanel::instance;
  EXPECT_EQ(dialog->MessageText->text(), "Are you sure you want to exit?");
  EXPECT_EQ(dialog->HeadingText->text(), "CONFIRM");
  EXPECT_EQ(dialog->m_PositiveBtnText->text(), "YES");
  EXPECT_EQ(dialog->m_NegativeBtnText->text(), "NO");
  app.Shot("carrom_exit_question");
  ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/No"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(Front().PlayingScreenShown());
  // The state is still the one that Play Again left, so answering no caused no further reload.
  EXPECT_EQ(app.hub().CurrentState, StateChangeCommand::GAME_SCENE_RELOADED);
  ASSERT_TRUE(app.h().Tap(Corner("BackButton")));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(std::string(kDialog) + "/Yes"));
  // The state is already GAME_SCENE_RELOADED from Play Again, so waiting for that alone would
  // succeed at once. Seeing the intermediate state first proves that a new reload began.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE); }, 3,
                               "the reload"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(Front().EntryScreenShown());
  // Leaving through the question forgets the mode, unlike Play Again, which brought the two-player
  // match back.
  EXPECT_EQ(Board().GameType(), CarromGameType::NONE);
}

// ---- Live TV

// The lobby's live-TV button, and the list of lives it opens.
bool OpenTheLiveTVCorner(GameApp& app) {
  // The controller does not exist until the lobby scene is up, so its instance is tested before it
  // is asked whether the lobby is built.
  if (!app.AwaitReal([] { return QuorLobbyV2::LobbyController::Instance && QuorLobbyV2::LobbyController::Instance->lobbyBuilt(); }, 30, "the lobby"))
    return false;
  app.h().RunFor(1);
  if (!app.h().Tap(kLiveTVButton)) return false;
  app.h().RunFor(1.5f);
  return app.h().Find(kLiveList) != nullptr;
}

// From the lobby's live-TV corner, the watch button of a carrom live in the list.
bool WatchACarromLiveFromTheCorner(GameApp& app) {
  auto& h = app.h();
  if (!OpenTheLiveTVCorner(app)) return false;
  for (int scroll = 0; scroll < 12; ++scroll) {
    // The tiles are collected again after each scroll, because their positions change and the list
    // may have changed with them.
    std::vector<LiveTV::UI::GameShowVisual*> tiles;
    if (auto* content = h.Find(std::string(kLiveList) + "/Scroll/Content"))
      for (auto* t : content->GetComponentsInChildren<LiveTV::UI::GameShowVisual>())
        if (t->Lives && t->Lives->GameName == "carrom" && t->m_WatchLiveButton) tiles.push_back(t);
    for (auto* tile : tiles) {
      const Vector2 at = engine::AsRect(&tile->m_WatchLiveButton->transform())->screenCenter();
      // The tap is made just when the button's centre lies between 30 and 85 percent of the screen
      // height, clear of the edges where it could be cut off or covered. On a screen 2000 high
      // that is from 600 to 1700.
      if (at.y > engine::Screen::height() * 0.3f && at.y < engine::Screen::height() * 0.85f) {
        app.Shot("carrom_live_list");
        h.Tap(at);
        return h.RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "carrom loaded");
      }
    }
    const Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.7f};
    // The drag covers a quarter of the height, from 70 to 45 percent. That is less than the
    // accepted band of 55 percent, so a list that follows the finger cannot carry a button past
    // the band in one step.
    h.Drag(from, from + Vector2{0, -engine::Screen::height() / 4.0f}, 0.3f);
    h.RunFor(0.8f);
  }
  // Twelve scrolls without a usable button are recorded as a failure here, so the log names the
  // cause and not just the caller's assertion.
  ADD_FAILURE() << "no carrom live came on screen";
  return false;
}

TEST(CarromLiveTV, AWatchedLiveIsPlayedComputerAgainstComputerFastForwardedToItsEndAndHandedBackToTheCorner) {
  FreshStatics();
  GameApp app(true);
  ASSERT_TRUE(WatchACarromLiveFromTheCorner(app));
  auto* tv = LiveTVManager::Instance;
  ASSERT_TRUE(tv->IsInGame());
  const auto live = tv->CurrentLive();
  ASSERT_TRUE(live && !live->IsCreatedByPlayer && live->GameName == "carrom");
  app.h().RunFrames(2);
  EXPECT_TRUE(Front().OpenbyLiveTV);
  EXPECT_FALSE(Front().standbyUpdate);
  EXPECT_FALSE(Front().EntryScreenShown());
  EXPECT_TRUE(Front().PlayingScreenShown());
  // Both seats are computers here, while a live that the player created is played as VS_AI.
  EXPECT_EQ(Board().GameType(), CarromGameType::AI_VS_AI);
  EXPECT_FALSE(app.h().Find(Corner("BackButton")) || app.h().Find(Corner("SettingsButton")))
      << "the banner carries back and settings during a live";
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->IsShown());
  // Exactly one listener: with two, a single tap on back would be handled twice.
  EXPECT_EQ(banner->OnBackClickObservers.size(), 1u) << "carrom listens to the banner's back";
  ASSERT_EQ(live->Profiles.size(), 2u);
  // Profile i belongs to seat i, so a swapped pair would show the wrong name and picture beside
  // each side's pawns.
  for (int seat = 0; seat < 2; ++seat) {
    EXPECT_EQ(UIManager::instance->m_NameTexts[seat]->text(), live->Profiles[seat].ProfileName) << "seat " << seat;
    EXPECT_EQ(UIManager::instance->m_AvatarPics[seat]->sprite, live->Profiles[seat].ProfilePic) << "seat " << seat;
  }
  EXPECT_TRUE(tv->IsFastForwarding());
  EXPECT_EQ(engine::Time::timeScale, LiveTVManager::kFastForwardScale);

  int strikes = 0;
  const auto id = Striker::OnStrike.Subscribe([&] { ++strikes; });
  // Both clocks are noted so that the physics can be compared with the game time. A frame runs a
  // limited number of fixed steps, and if the limit were too low for the fast pace, fixedTime
  // would fall behind and the table would play less than the time that passed.
  const float physicsAtStart = engine::Time::fixedTime, gameAtStart = engine::Time::time;
  ASSERT_TRUE(app.h().RunUntil([&] { return !tv->IsFastForwarding(); }, 10, "the fast-forward's end"));
  // The callback refers to the local strike counter, so it is removed as soon as the count is
  // complete.
  Striker::OnStrike.Unsubscribe(id);
  EXPECT_NEAR(engine::Time::fixedTime - physicsAtStart, engine::Time::time - gameAtStart, 0.1f)
      << "the table kept up with the game time of the whole fast-forward";
  EXPECT_GT(strikes, 10) << "the computer seats played on through the whole fast-forward";
  // The limit of steps per frame has to return to its normal value together with the pace.
  EXPECT_EQ(engine::Time::maximumFixedSteps, 8) << "the normal pace afterwards";
  // A man counts as moved when it is potted or lies more than 0.05 from its own start spot.
  // Strikes alone would not show that the shots hit something.
  int moved = 0;
  for (const auto& pawn : Board().GetAllPawns())
    if (pawn->IsPot() || (pawn->LocalPosition() - Board().Rules().StartSpots()[pawn->GetId()].position).magnitude() > 0.05f)
      ++moved;
  EXPECT_GT(moved, 0) << "the match is under way once the fast-forward ends";
  app.h().RunFor(0.5f);
  app.Shot("carrom_live_watched");

  // The rest of the match at the pace of the physics steps a frame may take.
  engine::Time::timeScale = 9;
  // The board may already be gone when the condition is polled, because a watched live leaves the
  // scene by itself after its end. A missing board therefore counts as the end too.
  ASSERT_TRUE(app.h().RunUntil([] { return !BoardManager::instance || Board().IsGameOver(); }, 900, "the match's end"));
  // The time scale is global, so it is set back before the waits below, and for the tests that
  // follow.
  engine::Time::timeScale = 1;
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the main lobby"));
  EXPECT_FALSE(tv->IsInGame());
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_TRUE(tv->m_GameShowPanel && tv->m_GameShowPanel->IsShown()) << "back at the live-TV list";
  EXPECT_FALSE(GameEndPanel::Instance->IsShown()) << "a watched live shows no end panel";
  app.h().RunFor(1);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.Shot("carrom_live_back_in_corner");
}

// From the lobby's live-TV corner: create, the carrom card, create; ends with the carrom scene
// holding the created live and its stake picker up.
LiveTV::LivePtr CreateACarromLive(GameApp& app) {
  auto& h = app.h();
  // Enough coins for a stake, and a known balance that the callers compare with afterwards.
  CoinSystemHandler::SetCurrentCoin(2000);
  // A failed step returns null instead of asserting, since fatal assertions cannot be used in a
  // function that returns a value. Callers assert the result.
  if (!OpenTheLiveTVCorner(app) || !h.Tap(std::string(kLiveList) + "/Create")) return nullptr;
  h.RunFor(0.5f);
  if (!h.Tap(std::string(kCreatePanel) + "/Games/Game_CARROM")) return nullptr;
  h.RunFor(0.5f);
  if (!h.Tap(std::string(kCreatePanel) + "/Create")) return nullptr;
  if (!h.RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "carrom loaded")) return nullptr;
  if (!h.RunUntil([&] { return h.Find(kPicker) != nullptr; }, 3, "the stake picker")) return nullptr;
  auto live = LiveTVManager::Instance->CurrentLive();
  EXPECT_TRUE(live && live->IsCreatedByPlayer && live->Profiles.size() == 2);
  // The condition is tested again because the expectation above does not stop the function; the
  // caller gets a live it can use or null.
  return live && live->IsCreatedByPlayer && live->Profiles.size() == 2 ? live : nullptr;
}

TEST(CarromLiveTV, ALiveThePlayerCreatedClosedAtThePickerEndsOnceAndGoesToTheMainLobby) {
  FreshStatics();
  GameApp app(true);
  const auto live = CreateACarromLive(app);
  ASSERT_TRUE(live);
  auto* tv = LiveTVManager::Instance;
  EXPECT_TRUE(Front().OpenbyLiveTV);
  EXPECT_FALSE(Front().EntryScreenShown());
  EXPECT_FALSE(tv->IsFastForwarding()) << "only a watched live is fast-forwarded";
  app.Shot("carrom_live_created_picker");

  engine::LogCapture log;
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Close"));
  EXPECT_TRUE(log.Contains("Cancel Called!"));
  // The live ends with the tap itself, before the way back to the lobby has finished.
  EXPECT_FALSE(tv->IsInGame());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the main lobby"));
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000) << "no fee without a stake";
}

// The not-enough-coins offer declined at the matchmaking screen: a live the player created ends
// there and goes to the main lobby; an ordinary scene only logs and keeps its entry screen.
TEST(CarromLiveTV, DecliningTheNotEnoughCoinsOfferEndsACreatedLiveButNotAnOrdinaryMatch) {
  for (const bool createdLive : {true, false}) {
    SCOPED_TRACE(createdLive ? "a created live" : "an ordinary scene");
    // Each pass builds its own app, but the statics outlive it and would carry the created live's
    // mode into the ordinary scene.
    FreshStatics();
    GameApp app(true);
    if (createdLive) {
      ASSERT_TRUE(CreateACarromLive(app));
    } else {
      CoinSystemHandler::SetCurrentCoin(2000);
      ASSERT_TRUE(app.OpenFromLobby("carrom"));
      ASSERT_TRUE(app.h().Tap(Entry("VsComputer")));
      ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 3, "the stake picker"));
    }
    app.h().RunFor(0.5f);
    // The coins run short between opening the picker and choosing a stake.
    CoinSystemHandler::SetCurrentCoin(10);
    ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
    app.h().RunFor(0.5f);
    ASSERT_TRUE(MatchMakingSystem::Instance->IsOfferOpen());
    if (createdLive) app.Shot("carrom_not_enough_coins");
    // The capture starts just before the answer, so the messages checked below come from declining
    // the offer and not from the steps that led to it.
    engine::LogCapture log;
    ASSERT_TRUE(app.h().Tap(std::string(kOffer) + "/No"));
    // The two checks are mirror images: a created live must log the first message alone, an
    // ordinary scene the second alone.
    EXPECT_EQ(log.Contains("Cancel Called!"), createdLive);
    EXPECT_EQ(log.Contains("Cancel didn't Called!"), !createdLive);
    EXPECT_FALSE(LiveTVManager::Instance->IsInGame());
    EXPECT_EQ(Board().GameType(), CarromGameType::NONE) << "no match without the fee";
    // The 10 coins are untouched, so declining costs nothing and no part of the fee was taken in
    // advance.
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 10);
    if (createdLive) {
      ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the main lobby"));
      EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
    } else {
      // A second passes before the check, so that a wrong return to the lobby would have time to
      // show.
      app.h().RunFor(1);
      EXPECT_FALSE(app.InLobby());
      EXPECT_TRUE(Front().EntryScreenShown());
    }
  }
}

TEST(CarromLiveTV, ALiveThePlayerCreatedIsPlayedWithItsSeatsToTheEndAndPlayAgainLeadsBackToTheCorner) {
  FreshStatics();
  GameApp app(true);
  const auto live = CreateACarromLive(app);
  ASSERT_TRUE(live);
  auto* tv = LiveTVManager::Instance;
  ASSERT_TRUE(app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  app.h().RunFor(1);
  app.Shot("carrom_live_created_matchmaking");
  ASSERT_TRUE(app.h().RunUntil([] { return !MatchMakingSystem::Instance->IsShown(); }, 20, "the reveal"));
  // A created live starts after the stake and the reveal like an ordinary match of a logged-in
  // player, and not at once like a watched one.
  EXPECT_EQ(Board().GameType(), CarromGameType::VS_AI) << "the player against the computer";
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  // The matchmaking must take over the live's two profiles in seat order instead of drawing an
  // opponent of its own.
  EXPECT_EQ(profiles->PlayersName[0], live->Profiles[0].ProfileName) << "the live's seats are the line-up";
  EXPECT_EQ(profiles->PlayersName[1], live->Profiles[1].ProfileName);
  // A few frames of the match run first, so that men pushed off their spots by the physics would
  // show in the distances.
  app.h().RunFrames(3);
  for (const auto& pawn : Board().GetAllPawns())
    EXPECT_LT((pawn->LocalPosition() - Board().Rules().StartSpots()[pawn->GetId()].position).magnitude(), 0.01f)
        << "man " << pawn->GetId() << " on its spot while the live's screen was up before the stake";
  ASSERT_TRUE(PersonShoots(app));
  app.Shot("carrom_live_created_match");

  ASSERT_TRUE(PlayToTheEnd(app, 150));
  app.h().RunFor(0.5f);
  EXPECT_FALSE(tv->IsInGame()) << "the match's end ends the live";
  // A watched live returns to the lobby by itself at the end; a created one stays in the scene
  // because the end panel still has to show the player's result.
  EXPECT_FALSE(app.InLobby()) << "the player stays with the result";
  ASSERT_TRUE(AwaitEndPanel(app));
  app.Shot("carrom_live_created_end_panel");

  // Play again in a live scene leads back to the corner instead of a reload.
  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  // The toast is read straight after the tap, before the scene is left for the lobby.
  EXPECT_EQ(ToastText(), "Please go to LiveTV Panel to create new live!");
  // The flag must stay clear, or the next opening of carrom could be taken for a restart.
  EXPECT_FALSE(FrontUIManager::isGameRestart);
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the main lobby"));
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
  EXPECT_TRUE(tv->m_GameShowPanel && tv->m_GameShowPanel->IsShown());
  app.h().RunFor(0.5f);
  app.Shot("carrom_live_created_back_in_corner");
}

TEST(CarromLiveTV, LoggingOutDuringAWatchedLiveEndsItOnTheNextFrame) {
  FreshStatics();
  GameApp app(true);
  ASSERT_TRUE(WatchACarromLiveFromTheCorner(app));
  auto* tv = LiveTVManager::Instance;
  app.h().RunFrames(3);
  ASSERT_TRUE(tv->IsInGame());
  // The logout is signalled through this stored key, so the test sets it directly instead of going
  // through the profile screens.
  engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
  // A single frame has to be enough, which means that the key is looked at on each frame of a live
  // and not just at its start or end.
  app.h().RunFrames(1);
  EXPECT_FALSE(tv->IsInGame());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the main lobby"));
  EXPECT_EQ(app.hub().CurrentLobby, app.hub().MainLobby());
}

}  // namespace
