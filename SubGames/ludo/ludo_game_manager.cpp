/*
 * Runs a ludo match from set-up to ranking, joining the rules object to the seats, the board and
 * the hub. GameInit() configures the rules, readies the seats and starts the first turn. From then
 * on NextPlayer() carries the chain: it advances the rules and then either starts another turn or
 * ends the match. Seats are looked up by board position, which is not the same as their index in
 * the turn order.
 */
#include "SubGames/ludo/ludo_game_manager.h"

#include <charconv>

#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_emoji.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_player.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "engine/core/engine.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/system_analytics_handler.h"

namespace Ludo {

using QuorKit::Analytics::SystemAnalyticsHandler;

void LudoGameManager::Awake() {
  instance = this;
  auto* board = LudoBoardManager::instance;
  match = std::make_unique<Match>(board ? board->board.layout : BoardLayout::Classic());
}

void LudoGameManager::Start() {
  if (auto* ads = QuorKit::AdsSystem::AdManager::Instance)
    ads->LoadAndShowBannerAd(false, QuorKit::GameManagementSystem::ScreenOrientation::Portrait);
}

void LudoGameManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

LudoPlayer& LudoGameManager::CurrentPlayer() const { return *allPlayer[match->CurrentSeat().boardPosition]; }

void LudoGameManager::SetPlayerLimit(int count) {
  playerLimit = count;
  if (LudoHub::SetPlayerCount) LudoHub::SetPlayerCount(count);
}

void LudoGameManager::SetPlayerColor(int colourIndex) {
  // Once the match is set up the colours stay fixed, as the pawns are already on the board.
  if (IsSetUp()) return;
  match->playerColorTypes = GetBoardColorType(colourIndex);
  GameInit();
}

void LudoGameManager::GameInit() {
  // One turn chain at a time: a match already set up in this scene is never set up again.
  if (IsSetUp()) return;
  // Game type and seat limit go in before match->GameInit(), which sets the match up.
  match->SetGameType(mGameType);
  match->SetPlayerLimit(playerLimit);
  match->GameInit();
  auto* board = LudoBoardManager::instance;
  for (int position : match->players) {
    LudoPlayer& seat = *allPlayer[position];
    if (seat.DiceRoll) seat.DiceRoll->gameObject().SetActive(true);
    if (seat.profilePic) seat.profilePic->SetActive(true);
    board->PawnInit(position, seat);
    if (auto* chat = LudoChatingSystem::instance) chat->AddPlayerEmojiPosition(position);
  }
  if (auto* chat = LudoChatingSystem::instance) chat->SetActive(mGameType != GameType::PVP);
  const int seats = match->SetUpSeatCount();
  // A seat count outside 1 to 6 is reported as mode 0.
  SystemAnalyticsHandler::OnGameStarted(SystemAnalyticsHandler::GetModes(seats >= 1 && seats <= 6 ? seats : 0), -1);
  // Comes last, so that the first turn finds dice, pawns and chat ready.
  PlayerTurn();
}

void LudoGameManager::PlayerTurn() {
  if (match->isGameOver || match->players.empty()) return;
  // The number is drawn from the rules before the seat's turn begins; the seat receives it as a
  // given result.
  CurrentPlayer().PlayerTurn(GetDiceNumber());
}

void LudoGameManager::NextPlayer() {
  // The seat that just played puts its dice away first, also when it plays again: its next
  // turn shows the dice anew.
  const int previous = match->players.empty() ? -1 : match->CurrentSeat().boardPosition;
  if (previous >= 0 && allPlayer[previous]->DiceRoll) allPlayer[previous]->DiceRoll->DiceRollHide();
  // The dice are hidden before this call because it can change which seat is current.
  match->NextPlayer();
  if (!match->isGameOver) {
    PlayerTurn();
    return;
  }
  EndOfMatch();
}

void LudoGameManager::ClientTurn(bool active) {
  // The dice buttons need both the development switch and an active turn; the arrow shows in
  // COMPUTER games only.
  if (allDiceButton) allDiceButton->SetActive(isAllDiceActive && active);
  if (playerTurnArrow) playerTurnArrow->SetActive(mGameType == GameType::COMPUTER && active);
}

int LudoGameManager::ForcedDiceNumber() const {
  if (!engine::Build::IsDevelopment() || !diceNumberText) return 0;
  const std::string& text = diceNumberText->text();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "4" gives 4, while "4x" stops early and gives 0, as do an
  // empty field and a leading space. A number such as 7 parses but fails the range test below.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value >= 1 && value <= 6 ? value : 0;
}

void LudoGameManager::GetDiceNumberButton(int number) {
  if (!engine::Build::IsDevelopment() || match->players.empty() || match->isGameOver) return;
  LudoPlayer& seat = CurrentPlayer();
  // Starts the current seat's turn again with the chosen number, then passes the roll on at once
  // without waiting for a tap on the dice.
  seat.PlayerTurn(number);
  seat.DiceRollPass();
}

void LudoGameManager::OnSeatFinished(int position, bool gameOver) {
  const SeatData& seat = match->allPlayer[position];
  allPlayer[position]->PlayerWin(seat.place);
  if (UiManager) UiManager->UpdateOnBoardRankText(true, match->winerList);
  // The place and labels are updated for each finishing seat, but completion is reported only when
  // the game is over in COMPUTER mode. The end panels are not opened here; they wait until
  // NextPlayer() sees the game over.
  if (!gameOver || mGameType != GameType::COMPUTER) return;
  const int seats = match->SetUpSeatCount();
  SystemAnalyticsHandler::OnGameComplete(match->ClientPlace(),
                                         SystemAnalyticsHandler::GetModes(seats >= 1 && seats <= 6 ? seats : 0), -1);
}

void LudoGameManager::EndOfMatch() {
  // Keeps the hub hand-over and the final score to one run, even if NextPlayer() is called again
  // after the end.
  if (ended_) return;
  ended_ = true;
  // The ranking is copied before the live hand-over below, so the panel shows the result as it
  // stood at the end.
  const std::vector<int> ranks = match->RankList();
  const bool live = LudoHub::LiveIsInGame && LudoHub::LiveIsInGame();
  if (live) {
    const bool watched = mGameType == GameType::AI_VS_AI;
    if (LudoHub::ProcessLiveFinished) LudoHub::ProcessLiveFinished();
    // A watched live has already gone back to the main lobby.
    if (watched) return;
  }
  if (LudoHub::ShowGameEndPanel) LudoHub::ShowGameEndPanel(ranks, mGameType == GameType::COMPUTER, false);
  if (UiManager) UiManager->ShowFinalScore(match->isClientWiner, match->winerList);
}

}  // namespace Ludo
