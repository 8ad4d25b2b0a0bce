/*
 * Runs the match from the home screen to the result and links it to the hub, the header, analytics
 * and the player profile. A button, or Dealy after a restart, leads through StartGame to
 * BeginMatch, which shows the board and starts the turns. OnChangeTurn then refreshes the banners
 * and borders, and OnGameOver closes the match. Restart and return to the home screen both reload
 * the scene, and a static flag that outlives the reload tells them apart.
 */
#include <memory>

#include "SubGames/beads/common/bead_hub.h"
#include "SubGames/beads/three_beads/three_beads_game.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "identity/authentication_manager.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/board_game/social_profile.h"

namespace ThreeBeads {

using engine::Color;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;
using Hub = QuorKit::GameManagementSystem::GameManager;
using Modes = SystemAnalyticsHandler::GameModes;
namespace tw = engine::tween;

namespace {

// Lets callers switch parts of the scene without checking whether each one was set or still
// exists.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

Modes ModeOf(bool isAI) { return isAI ? Modes::GMODE_1P : Modes::GMODE_2P; }

}  // namespace

// The name must be registered before Start asks for it through Invoke.
void TBUIManager::Awake() {
  instance = this;
  RegisterInvokable("Dealy", [this] { Dealy(); });
}

// The hub callbacks capture this object directly, so they must be disconnected before it goes; the
// endless tweens must stop for the same reason.
void TBUIManager::OnDestroy() {
  hub_.Disconnect();
  fade_.Kill();
  grow_.Kill();
  engine::ReleaseInstance(instance, *this);
}

void TBUIManager::Start() {
  hub_.Connect({.playAgain = [this] { Restart(); }, .mainMenu = [this] { GoToLobby(); }, .restart = [this] { Restart(); }});
  if (VsComputerButton) VsComputerButton->onClick.AddListener([this] { StartGame(true); });
  if (TwoPlayersButton) TwoPlayersButton->onClick.AddListener([this] { StartGame(false); });
  // The short wait lets the other components finish starting before a restarted match uses them.
  Invoke("Dealy", 0.1f);
}

void TBUIManager::Dealy() {
  // A restart skips the home screen.
  if (!isGameRestart) return;
  // Cleared before the match starts, so one restart skips the home screen once and a later plain
  // load shows it again.
  isGameRestart = false;
  StartGame(isAIMode);
}

// The match begins inside the callback, so code placed after this call cannot assume that
// BeginMatch has run.
void TBUIManager::StartGame(bool isAI) {
  // Three beads plays for no coins, against the computer too.
  engine::Ref<TBUIManager> self(this);
  QuorUI::StartBoardGameMatch({.coinMatch = false, .start = [self, isAI] {
                                 if (self) self->BeginMatch(isAI);
                               }});
}

// Order matters: the mode is stored and passed to the computer player before CheckTurn, so the
// first turn already knows who is playing.
void TBUIManager::BeginMatch(bool isAI) {
  isAIMode = isAI;
  if (auto* ai = TBAIManager::instance) ai->isAIactive = isAI;
  SetActive(HomeScreen, false);
  SetActive(Coart, true);
  SetActive(CoartBG, true);
  if (auto* gm = TBGameManager::instance) gm->CheckTurn();
  // Reported before the header is looked up, so a match counts as started even when there is no
  // header.
  OnMatchStartEvent();
  auto* header = QuorUI::BoardGameHeader::Instance;
  if (!header) return;
  header->BackgroudSetActive(true);
  Beads::BadgesSetActive(true);
  // Three beads keeps no score.
  for (auto* badge : {header->PlayerProfile.get(), header->OpponentProfile.get()})
    if (badge) badge->ScoreSetActive(false);
  if (header->PlayerProfile)
    header->PlayerProfile->SetProfile(QuorUI::PlayerAvatarPicture(IdentityAndSocial::AuthenticationManager::IsLoggedIn()));
  // The opponent gets the same picture whether it is the computer or a second person.
  if (header->OpponentProfile)
    if (auto* profiles = QuorKit::UI::UserProfileHandler::Instance) header->OpponentProfile->SetProfile(profiles->PlayersSprite[1]);
  OnChangeTurn();
}

void TBUIManager::OnMatchStartEvent() { SystemAnalyticsHandler::OnGameStarted(ModeOf(isAIMode), -1); }

// Reads the turn from TBGameManager and changes nothing there, so it can be called again at any
// time to bring the screen up to date.
void TBUIManager::OnChangeTurn() {
  auto* gm = TBGameManager::instance;
  if (!gm) return;
  const bool player = gm->m_PlayerTurn == TBPlayerType::Player;
  SetActive(YourTurnText, player);
  SetActive(OpponentTurnText, !player);
  auto* header = QuorUI::BoardGameHeader::Instance;
  if (!header) return;
  if (header->PlayerProfile) header->PlayerProfile->SetBorderColor(player ? SelectedColor : Color::white());
  if (header->OpponentProfile) header->OpponentProfile->SetBorderColor(player ? Color::white() : SelectedColor);
}

// The result is seen from the Player side in both modes: when Enemy wins a game between two
// people, the losing clip plays and the profile records a loss.
void TBUIManager::OnGameOver(TBPlayerType winner) {
  SetActive(Coart, false);
  SetActive(CoartBG, false);
  SetActive(YourTurnText, false);
  SetActive(OpponentTurnText, false);
  StopBlinking();
  const bool playerWon = winner == TBPlayerType::Player;
  if (auto* panel = GameEndPanel::Instance)
    panel->ShowGameEndPanel(playerWon ? std::vector<int>{0, 1} : std::vector<int>{1, 0}, false, false);
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(playerWon);
  if (auto* gm = TBGameManager::instance) {
    if (playerWon) gm->PlayWinAudio();
    else gm->PlayLoseAudio();
  }
  OnMatchEndEvent(!playerWon);
  if (auto* gm = TBGameManager::instance) gm->Vibrate();
}

// The argument is true whenever Player did not win, even with no computer playing; that is why
// isAIMode is tested as well. Player beating the computer gives 1, and every other result gives
// -1.
void TBUIManager::OnMatchEndEvent(bool isAIwin) {
  // Only a person who beat the computer reports a win; games between two people report -1.
  const int userPos = isAIMode && !isAIwin ? 1 : -1;
  SystemAnalyticsHandler::OnGameComplete(userPos, ModeOf(isAIMode), -1);
}

// A ring that is already blinking is only moved, so its rhythm carries on unbroken when the
// selection changes.
void TBUIManager::BlinkPoint(Point& p) {
  if (!BlinkImage) return;
  static_cast<engine::RectTransform&>(BlinkImage->transform()).SetAnchoredPosition(p.position());
  if (BlinkImage->gameObject().activeSelf()) return;
  BlinkImage->gameObject().SetActive(true);
  KeepBlinking();
}

// Starts the ring opaque at half size, then fades it out while it grows to 1.2 times. With the
// scene's 180-unit ring that is from 90 to 216 units. Old tweens are killed first, or two pairs
// would fight over the same image.
void TBUIManager::KeepBlinking() {
  if (!BlinkImage) return;
  fade_.Kill();
  grow_.Kill();
  Color c = BlinkImage->color();
  c.a = 1;
  BlinkImage->SetColor(c);
  BlinkImage->transform().SetLocalScale({0.5f, 0.5f, 1});
  // Restart jumps back to the first value on each loop. Both tweens share one duration, so the
  // ring vanishes just as it reaches full size.
  fade_ = tw::Fade(*BlinkImage, 0, BlinkDuration).SetLoops(-1, engine::LoopType::Restart).SetTarget(*BlinkImage);
  grow_ = tw::Scale(BlinkImage->transform(), 1.2f, BlinkDuration).SetLoops(-1, engine::LoopType::Restart).SetTarget(*BlinkImage);
}

// Hiding the ring is also what lets BlinkPoint start the tweens again, since it skips that step
// while the ring is active.
void TBUIManager::StopBlinking() {
  fade_.Kill();
  grow_.Kill();
  if (BlinkImage) BlinkImage->gameObject().SetActive(false);
}

void TBUIManager::ShowSettings() {
  if (auto* popup = SettingsPopup::Instance)
    popup->Show(OnHomeScreen() ? SettingsGroupID::GAMELOBBY : SettingsGroupID::GAME_NO_RULE);
}

// On the home screen there is no match to lose, so back leaves at once; during a match the player
// is asked first.
void TBUIManager::ShowConfirmationPanel() {
  if (OnHomeScreen()) {
    GoToLobby();
    return;
  }
  engine::Ref<TBUIManager> self(this);
  Beads::AskToExit("ThreeBeads", [self] {
    if (self) self->GoToHomeScreen();
  });
}

void TBUIManager::GoToLobby() {
  engine::Log::Info("GoToLObby");
  // The flag is static and would survive leaving the game, so it is cleared to make the next visit
  // open on the home screen.
  isGameRestart = false;
  if (auto* hub = Hub::Instance) hub->CloseGame();
}

// Does the same reload as GoToHomeScreen; only the flag differs, and Dealy reads it in the new
// scene.
void TBUIManager::Restart() {
  engine::Log::Info("Restart");
  isGameRestart = true;
  if (auto* hub = Hub::Instance) hub->RestartCurrentGameLevel();
}

void TBUIManager::GoToHomeScreen() {
  engine::Log::Info("GoToHomeScreen");
  isGameRestart = false;
  if (auto* hub = Hub::Instance) hub->RestartCurrentGameLevel();
}

}  // namespace ThreeBeads
