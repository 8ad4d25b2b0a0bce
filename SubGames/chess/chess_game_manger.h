#pragma once
// The chess scene's controller: the hub's shared panels, the two modes, the coin stake of a game
// against the computer, the person's colour, the computer's strength from a stored level that
// follows the results, the turn display, the game-over sequence with its payout, and the back,
// settings, level, undo, view-board and done buttons. A restart reloads the scene; what it needs
// afterwards lives in static fields.

#include <array>
#include <functional>
#include <string>

#include "SubGames/chess/chess_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "ui_kit/board_game/scene/board_game_scene.h"


namespace ChessGame {

class GameManger : public engine::Component {
 public:
  static inline GameManger* Instance = nullptr;

  engine::Ref<engine::GameObject> m_GameScene;
  engine::Ref<engine::Text> m_TurnText, m_YourTurn, m_OpponentTrun;
  engine::Ref<engine::GameObject> m_LevelPannel, m_LevelBtn;
  engine::Ref<engine::GameObject> m_UndoBtn, m_DoneBtn;
  engine::Ref<engine::Text> m_CheckText;
  // The scene's menu with the two mode buttons.
  engine::Ref<engine::GameObject> m_Menu;

  static inline bool isPvsC = false;
  static inline bool isRestartGame = false;
  static constexpr const char* levelKey = "chessLevelKey";
  static constexpr const char* levelUPKey = "chessLevelUPKey";
  static constexpr const char* countGame = "chessCountGameKey";
  static constexpr int defeultLevel = 1;
  static constexpr int defeultLevelUP = 10;
  static inline bool changeLevelRantime = false;
  static constexpr std::array<int, 4> ELOs = {200, 500, 1500, 2500};

  // The person's colour of the next game when set (0 white, 1 black); else drawn at random.
  static inline int nextColour = -1;
  bool shownGameOver = false;
  GameResult gameResult = GameResult::DRAW;

  // Buttons and hub hooks.
  void StartGame(bool _isPvsC);
  void RestartGame();
  void GoBackGameMenu();
  void RestartScene();
  void BackBtnClick();
  void SettingBtnClick();
  void UndoMove();
  void ChangeLevelRuntime(const std::string& level);
  void ViewBoardAfterGameEnd();
  void GameOverDoneBtn();

  // From the board screen and the engine bridge.
  void ShowThinking(bool isAi);
  void ShowGameOver(GameResult result);
  // The engine could not play: said on screen; the game stays open for leaving or two people.
  void ShowEngineFailure();

  // The stored level (0 to 3) and the strength it gives.
  static int StoredLevel();
  void UpdateGameLevelUP(bool isUP);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Begin(bool pvsC);
  void LevelChangeConfirmation(std::function<void()> confirmationDone);
  engine::Routine GameOverPopup(GameResult result);
  bool PlayerWon(GameResult result) const;

  QuorUI::BoardGameHubLinks hub_;
};

}  // namespace ChessGame
