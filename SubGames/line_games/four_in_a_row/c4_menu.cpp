/*
 * Turns the lobby's choices into a running game by way of the manager. PlayGame stores the mode
 * and brings up the piece panel; ChooseGamePiece assigns the designs, has the manager set the game
 * up and then clears the menu away. The mode must be stored first, because InitializeGame reads it
 * from the manager.
 */
#include "SubGames/line_games/four_in_a_row/c4_menu.h"

#include "SubGames/line_games/four_in_a_row/c4_game_manager.h"
#include "SubGames/line_games/four_in_a_row/core/c4_command_executer.h"
#include "engine/core/engine.h"
#include "hub/matchmaking/match_making_system.h"

namespace Connect4 {

using QuorKit::UI::MatchMakingSystem;

void C4Menu::TakeButtonRefs() {
  if (gameManager) buttons = gameManager->menuButtons;
}

void C4Menu::Init() {
  TakeButtonRefs();
  COMMAND cmd;
  if (C4CommandExecuter::IsCommandExist(cmd)) {
    // The last game is replayed at once with its mode and piece, through the stake again.
    gameManager->pvcom = cmd.pvcom;
    const bool yellow = cmd.isyellow;
    gameManager->HideMenuButtons();
    gameManager->StartMatch([this, yellow] { ChooseGamePiece(yellow); });
    return;
  }
  ShowMenu();
  if (gameManager) gameManager->HideChoosePanel();
}

void C4Menu::PlayGame(bool pvcom) {
  engine::Log::Info("PLAY GAME: ");
  gameManager->pvcom = pvcom;
  HideMenu();
  gameManager->ShowChoosePanel();
}

void C4Menu::ChooseGamePiece(bool yellowChoose) {
  // A late or repeated choice must not swap the designs under a running game.
  if (gameManager->gameInitialize) return;
  MatchMakingSystem::PlayerCount = 2;
  yellowChoosed = yellowChoose;
  engine::Log::Info(std::string("CHOOSE GAME PIECE GREEN: ") + (yellowChoose ? "True" : "False"));
  // With yellow the manager keeps the scene's assignment. With red both pairs are exchanged,
  // picture and colour together, and this has to precede InitializeGame, which copies them onward.
  if (!yellowChoose) {
    // Seat 0 takes the scene's other design.
    gameManager->playerSymSprt = opponentSymSprt;
    gameManager->playerColor = opponentColor;
    gameManager->opponentSymSprt = playerSymSprt;
    gameManager->opponentColor = playerColor;
  }
  gameManager->InitializeGame();
  gameManager->HideMenuButtons();
  gameManager->HideChoosePanel();
  if (menuArtTransform) menuArtTransform->gameObject().SetActive(false);
}

void C4Menu::ShowMenu() {
  if (!menuArtTransform || menuArtTransform->gameObject().activeSelf()) return;
  menuArtTransform->gameObject().SetActive(true);
  if (gameManager) gameManager->ShowMenuButtons();
}

// Hides the buttons but leaves the art active, so the art stays behind the piece panel. A later
// ShowMenu sees active art and returns without restoring the buttons.
void C4Menu::HideMenu() {
  if (!menuArtTransform || !menuArtTransform->gameObject().activeSelf()) return;
  if (gameManager) gameManager->HideMenuButtons();
}

void C4Menu::ShowChooseMenu() {
  if (gameManager) gameManager->ShowChoosePanel();
}

void C4Menu::HideChooseMenu() {
  if (gameManager) gameManager->HideChoosePanel();
}

}  // namespace Connect4
