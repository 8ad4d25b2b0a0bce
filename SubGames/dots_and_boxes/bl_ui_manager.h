#pragma once
// The screens of dots and boxes: the home screen with the mode and grid choice, the coin stake of
// a computer game, the start of play, the turn display, the thinking label, the game end with
// its payout and the hub's end panel, restarts, the exit question and the settings pop-up.

#include "SubGames/dots_and_boxes/core/bl_types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"
#include "ui_kit/board_game/board_game_profile.h"
#include "ui_kit/board_game/scene/board_game_scene.h"


namespace BoxLine {

class BLUIManager : public engine::Component {
 public:
  static inline BLUIManager* instance = nullptr;
  // Kept across the scene reload of a restart.
  static inline bool isGameRestart = false;
  static inline int GridSize = 0;
  static inline bool isAIMode = false;

  engine::Ref<engine::GameObject> HomeScreen, GridSelector, m_GamePlay;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<engine::GameObject> Player1Turn, Player2Turn;
  engine::Ref<engine::Text> m_TurnText;
  engine::Ref<engine::Text> ThinkingText;  // its parent object is the label
  engine::Ref<QuorUI::BoardGameProfile> Player1Profile, Player2Profile;

  bool isGameOver = false;
  engine::Vector3 ResponsiveSize = engine::Vector3::one();
  BLGridType GridType = BLGridType::None;
  int dotcount = 0;
  BLPlayerType winner = BLPlayerType::None;

  // Bound to the scene's buttons.
  void SelectGameType(bool vsAI);
  void SelectGridSizeWithModeAI_ForCoinSystem(int gridCode);
  void SelectGridSizeWithModePvP(int gridCode);
  // A grid button: the mode chosen on the home screen decides which of the two above runs.
  void SelectGridSizeForChosenMode(int gridCode);
  void ShowSettings();
  void ShowConfirmationPanel();
  void CloseGridSelector();

  // Called by the board.
  void ToggleScoreScale();
  void UpdateScore(int score, bool isPlayerScore);
  void StartThinking(float delay);
  void StopThinking();
  void OnGameOver(BLPlayerType winner);

  // Handlers given to the hub.
  void Retry();
  void GoToHome();
  void GoToMainLobby();
  void OnPopUpShow(bool shown);

  bool isThinkingShown() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SelectGridSizeWithModeAI(int gridCode);
  void SelectGridSize(int gridCode);
  void StartGame();
  void SetupProfiles();
  void RestertAgain();
  void StartThinkingWithAfterDelay();
  void KeepThinking();
  void ActivateGameOverScreen();
  void GoToLobby();
  bool HomeShown() const;

  QuorUI::BoardGameHubLinks hub_;
};

}  // namespace BoxLine
