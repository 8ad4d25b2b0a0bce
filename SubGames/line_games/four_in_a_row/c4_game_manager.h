#pragma once
// The four-in-a-row scene component: wires the game to the hub, owns the game, its view, input,
// frame and menu, runs the coin stake of a logged-in player's computer game, and handles the
// end menus, play again and exit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SubGames/line_games/four_in_a_row/c4_board_visual.h"
#include "SubGames/line_games/four_in_a_row/c4_game.h"
#include "SubGames/line_games/four_in_a_row/c4_input_manager.h"
#include "SubGames/line_games/four_in_a_row/c4_menu.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Connect4 {

class C4GameManager : public engine::Component {
 public:
  static inline C4GameManager* instance = nullptr;

  std::string playerColor = "#B1002D";
  std::string opponentColor = "#CC7000";
  Picture playerSymSprt, opponentSymSprt, winMarkSprt, winMarkGlowSprt, foregroundSprt, boardBgShadowSprt,
      boardBorderSprt, highlightSprt;
  engine::Ref<engine::GameObject> m_yourTurn;
  engine::Ref<engine::RectTransform> boardVisualParent, winMarkParent, buttonsParent, gamePieceActorRT,
      backgroundParent, foregroundParent, borderParent, menuTransform, menuArtTransform, choosePanelTrans;
  std::array<engine::Ref<engine::RectTransform>, 2> playerSymbolsParents;
  std::vector<engine::Ref<engine::Button>> menuButtons;  // two players, computer, red, yellow
  engine::Ref<engine::Text> chooseColor;
  int rows = 6, columns = 7, depth = 4;
  engine::Ref<engine::GameObject> thinkingGo;

  std::unique_ptr<C4Game> game = std::make_unique<C4Game>();
  std::unique_ptr<C4BoardVisual> boardVisual = std::make_unique<C4BoardVisual>();
  std::unique_ptr<C4InputManager> inputManager = std::make_unique<C4InputManager>();
  std::unique_ptr<C4Foreground> foreground = std::make_unique<C4Foreground>();
  std::unique_ptr<C4Menu> menu = std::make_unique<C4Menu>();
  bool gameInitialize = false;
  bool pvcom = false;

  std::function<void()> OnPvPClick = [] {}, OnPvComClick = [] {}, OnRedClick = [] {}, OnYellowClick = [] {};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PreInitialize();
  void InitializeMenu();
  // Sets the chosen game up and starts it; once per scene.
  void InitializeGame();
  void PlayClient(int column);
  void OnGameWin(int seat);
  void OnGameLost(int seat);
  void OnGameTie(int seat);
  void GameFinish();
  void PvPPlay();
  void PvComPlay();
  void RedChoose();
  void YellowChoose();
  void PlayAgain();
  void Reload();
  void GoBackToMainMenu();
  void ShowExitWindow();
  void ShowSettingMenu();
  void WinPanel();
  void LosePanel();
  void DrawPanel();
  void ShowChoosePanel();
  void HideChoosePanel();
  void ShowMenuButtons();
  void HideMenuButtons();

  // The red (false) or yellow (true) piece button.
  void OnPieceButton(bool yellow);
  // Starts a game of the chosen mode with `start`: a logged-in player's computer game after the
  // stake picker and the matchmaking have taken the fee; without a stake the menu comes back.
  void StartMatch(std::function<void()> start);

 private:
  void ShowLobbyMenu();
  QuorUI::BoardGameHubLinks hub_;
};

}  // namespace Connect4
