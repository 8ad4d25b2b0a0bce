#pragma once
// Everything the tic-tac-toe player sees and touches: the mode menu, the board drawn as growing
// lines, the cell buttons, the pieces, the strike over a winning line, the turn highlights, the
// round and series texts and the hand-over to the hub's game-end panel. It talks to the engine
// only through the engine's events and its own six notifications.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SubGames/line_games/tic_tac_toe/core/ttt_types.h"
#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"
#include "SubGames/line_games/tic_tac_toe/ttt_pieces.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace TicTacToe {

class TTTInputManager;

class TTTUIManager : public engine::Component {
 public:
  static inline TTTUIManager* instance = nullptr;

  // Notifications to the engine.
  engine::Event<int, int> onClientMoveObservers;
  engine::Event<GAMEPLAY_MODE> onGameplayMoveSelectObservers;
  engine::Event<GAMEPLAY_BUTTONS> onGameplayButtonsSelectedObservers;
  engine::Event<> onOnDebugClickedObserver;
  engine::Event<BOARD_MODE> onSelectBoardModeObservers;
  engine::Event<SYMBOLS> onSelectPlayerSymbleObservers;

  // State.
  GameConfig currGameConfig;
  int rows = 3, columns = 3, maxRound = 3;
  bool gameInitialize = false;
  bool _gamePvP = false;
  std::vector<engine::Ref<TTTBoardLine>> boardBgVisuals, boardBgVisualsPool;
  std::vector<engine::Ref<TTTGamePiece>> gamePieceVisuals, gamePieceVisualsPool;
  std::vector<engine::Ref<TTTSkrikePiece>> winMarkVisuals, winMarkVisualsPool;
  std::vector<engine::Ref<TTTGamePiece>> markAnimPieces;

  // Colours.
  std::string circlePSColor = "#f58120";
  std::string crossPSColor = "#5a8aee";
  std::string strkColForCircle = "#FF4A88";
  std::string strkColForCross = "#FF4A88";
  engine::Color circlePSCol, crossPSCol, circleStrkColor, crossStrkColor;

  // Texts.
  std::string _matchSeries = " Match Series.";
  std::string _match1_ = "Match 1/";
  std::string just_slash = "/";
  std::string sound_playMatch = "PlayMatch";
  std::string pvp_player01_text = "Player 1";
  std::string pvp_player02_text = "Player 2";
  std::string pvcom_player01_text = "You";
  std::string pvcom_player02_text = "Computer";
  std::vector<std::string> symbleConfigTGNames = {"X_Toggle", "O_Toggle"};

  // Screens and widgets.
  engine::Ref<engine::GameObject> gameArts, mainMenu, chooseMenu, chooseModeMenu, newToggleChooseParent, gameNotifier;
  engine::Ref<engine::GameObject> gamePlayUi;
  engine::Ref<engine::RectTransform> gamePlayUiBtnNext, gamePlayUiBtnAgain;
  engine::Ref<engine::CanvasGroup> status01, status02;
  engine::Ref<engine::Text> seriesText, roundStatusText, noteText, messengerText;
  engine::Ref<engine::GameObject> messengerStrip;  // the result strip that holds messengerText
  engine::Ref<engine::Text> p01ScoreText, p02ScoreText, p01IDText, p02IDText;
  engine::Ref<engine::UIImage> p01Symble, p02Symble;
  std::shared_ptr<engine::Sprite> crossSprite, circleSprite;
  engine::Ref<engine::GameObject> roundEndBG, m_YourTurn, aiThinkingParent, turnIndicator;
  engine::Ref<engine::GameObject> playerProfileCross, playerProfileCircle, opponentProfileCross, opponentProfileCircle;
  engine::Ref<engine::RectTransform> boardVisualParent, gamePiecesParent, winMarkParent, boardBgParent;
  std::vector<engine::Ref<engine::Toggle>> symbolToggles;
  std::vector<engine::Ref<engine::Text>> symbolToggleLabels;
  // Templates of a grid line, a piece and a strike, made under the given parent.
  std::function<TTTBoardLine&(engine::RectTransform&)> boardLineTemplate;
  std::function<TTTGamePiece&(engine::RectTransform&)> gamePieceTemplate;
  std::function<TTTSkrikePiece&(engine::RectTransform&)> strikeTemplate;
  engine::Ref<TTTInputManager> inputManager;

  // Canvas units per world unit of the round-end and series-end animations' positions.
  static constexpr float kWorldUnit = 160;

  void Awake() override;
  void OnDestroy() override;

  void Init(TTTGameManager& manager, int rows, int columns, int maxRound);
  void OnGamePlayModeClick(bool pvp);
  void OnPlayClick();
  void onChangeBoardNSymbolToggles(bool);
  void OnClickGamePlayButtons(bool isNext);
  void OnRestartGame() { OnClickGamePlayButtons(false); }
  void GoToLoby();
  void OnClickBack();
  void ShowSettingMenu();
  void ReloadGame();
  void CheckPrevGameConfigData();

  void OnGameStart(int rows, int columns, GAMEPLAY_MODE mode);
  void OnGameEnd() {}
  void OnRoundStart(int round, int maxRound, Scores scores, int goalLength, GAMEPLAY_MODE mode, BOARD_MODE boardMode);
  void OnRoundEnd(int round, int maxRound, int winner, Scores scores, GAMEPLAY_MODE mode, SYMBOLS seat0, SYMBOLS seat1,
                  BOARD_MODE boardMode);
  void OnGamePiecePlaced(int row, int column, SYMBOLS symbol, GAMEPLAY_MODE mode);
  void OnChangeTurn(int seat, GAMEPLAY_MODE mode) { UpdateTurnVisual(seat, mode); }
  void OnMarkWin(const Marks& marks, int goalLength, int seat);
  void OnClientMove(int row, int column) { onClientMoveObservers.Raise(row, column); }

  void UpdateTurnVisual(int seat, GAMEPLAY_MODE mode);
  void CreateBoardElements();
  void ClearBoardBG(bool reverse);
  TTTGamePiece& CreateNewGamePieceVisual(int row, int column, SYMBOLS symbol);
  void ClearGamePieces();
  void CreateWinMarkElements(const Marks& marks, int goalLength, bool circle);
  void ClearWinMarks();
  // The board area's size and one cell's, in its own units.
  engine::Vector2 CalculateDimension() const;
  engine::Vector2 CellCentre(float row, float column) const;
  void ResetTurnIndicator();

  // The series-end texts, and what the strip shows.
  const std::string& ResultText() const;
  bool IsSeriesEndRunning() const { return seriesEnd_.IsActive(); }

 private:
  void SetScores(const Scores& scores);
  void ShowSymbols(SYMBOLS seat0);
  void MovePieceTo(TTTGamePiece& piece, engine::Vector2 world, float duration, bool grow);
  void SeriesEnd(const Scores& scores, SYMBOLS seat0, SYMBOLS seat1);
  void ShowSeriesResult(const Scores& scores, SYMBOLS seat0, SYMBOLS seat1);
  void ShowMessage(const std::string& text);
  void PlaySound(const std::string& name);

  engine::Ref<TTTGameManager> manager_;
  QuorUI::BoardGameHubLinks hub_;
  engine::Sequence seriesEnd_, strikeHold_;
  SYMBOLS seat0Symbol_ = SYMBOLS::NOT_ANYTHING;  // seat 0's symbol in the running round
  std::string resultText_;
};

}  // namespace TicTacToe
