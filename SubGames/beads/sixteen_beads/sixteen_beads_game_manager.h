/*
 * Gives the board screen one place to reach everything around the board. The board code finds this
 * component through the static Instance, asks GameEnded before accepting a tap on a bead and
 * reports a result through GameOver. The effect methods take board coordinates, and an index picks
 * one of the prebuilt glows or lines, so several targets can be marked at once.
 */
#pragma once
// The sixteen-beads scene's modes and game end, and the board's glows, lines and kill texts.

#include <random>
#include <vector>

#include "ui_kit/board_game/scene/board_game_scene.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"

namespace SixteenBeads {

class GameManager : public engine::Component {
 public:
  // Starts null; the board code tests it before each use.
  static inline GameManager* Instance = nullptr;
  // Carried over the scene reload of a restart.
  static inline bool isRestarGame = false;
  static inline bool isPlayP2P = false;

  float BoardConst = 22;
  float GlowConst = 0;
  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::GameObject> m_GameBoard;
  engine::Ref<engine::GameObject> m_Home;
  engine::Ref<engine::RectTransform> m_DoubleKillText, m_TripleKillText, m_MultiKillText;
  engine::Ref<engine::UIImage> m_BeadGlow;
  engine::Ref<engine::RectTransform> m_GameBoardPos;
  // Entry i goes with target marker i and line image i.
  std::vector<engine::Ref<engine::UIImage>> m_SubGlows;  // 8
  engine::Ref<engine::Button> m_P2P_Btn, m_P2C_Btn;
  engine::Ref<engine::GameObject> m_Levels;
  std::vector<engine::Ref<engine::UIImage>> m_LineImgs;  // 8
  engine::Color m_PlayerLineColor, m_EnemyLineColor;

  bool isBeadsGlowEffectRun = false;
  bool isSubGlowRun = false;
  bool topPlayerWin = false;
  std::mt19937 random{engine::Random::NextUInt()};
  std::vector<engine::Ref<engine::RectTransform>> lineRectTransform;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Buttons.
  void PlayP2P();
  void PlayP2C_ForCoinSystem();
  void ShowSetting();
  void GoToLobby();
  // Handlers of the hub's end panel and settings pop-up.
  void RestartGame();
  void GoBackGameMenu();

  // The flag names the winner, so a top side that cannot move is reported as GameOver(false).
  void GameOver(bool isTopPlayerWin);
  void ShowGameOverObject();
  bool GameEnded() const { return gameEnded_; }

  // Effects.
  void StartEffect(float x, float y);
  void StopEffect();
  void ResetEffect();
  void StartSubGlow(float x, float y, int index);
  void StopSubGlow();
  void ResetSubGlow();
  void DrawLineIndicate(float fromX, float fromY, float toX, float toY, int index);
  void ClearLindeIndicate();
  // The board passes false right after a person's capture and true when a turn against the
  // computer ends.
  void ShowKillText(bool restart);

 private:
  void PlayP2C();
  void BeginP2P();
  void StartAIWithLevel();
  void Began();
  void LeaveGame();
  void MoveAdaptiveLevel(bool topWon);

  bool gameEnded_ = false;
  QuorUI::BoardGameHubLinks hub_;
};

}  // namespace SixteenBeads
