#pragma once
// The match over scene reloads: first to three won rounds, each round in a fresh load of the
// scene, with what must survive a reload in static fields. The home screen and its play buttons,
// the stake, the round banner, the seats' cards, the round's end, the match's end with the hub's
// end panel and the game-over stage, and the menu, settings, restart and lobby handlers.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "SubGames/pen_fight/pen_fight_types.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace PenFight {

class Pen;
class PlayerProfile;

class UIManager : public engine::Component {
 public:
  static inline UIManager* instance = nullptr;
  static constexpr int kRoundsToWin = 3;

  // Kept across the scene reloads of a match.
  static inline int Round = 0;
  static inline std::vector<int> PlayerScores;  // made on first use, two entries
  static inline int highScore = 0;
  static inline bool isPlayer1Winner = false;
  static inline GameType gameType = GameType::PvC;
  static inline bool isMatchRestart = false;
  static inline bool wasRoundDraw = false;
  static inline bool isPlayingAgain = false;
  static inline int FloorColorIndex = -1;

  bool isMatchEnded = false;
  bool player1win = false;
  bool isInHomeScreen = false;
  std::vector<std::function<void()>> BackButtonEventChain;
  std::vector<engine::Ref<engine::RectTransform>> ButtonTopPens, ButtonBottomPens;
  std::vector<engine::Sequence> ButtonTopPenSequences, ButtonBottomPenSequences;

  // Scene data.
  engine::Ref<engine::GameObject> Home, FrontUI;
  engine::Ref<engine::Text> RoundText;
  engine::Ref<engine::CanvasGroup> RoundNotifierBG;
  engine::Ref<engine::Text> RoundNoifierText;
  std::array<engine::Ref<PlayerProfile>, 2> PlayerProfiles;
  std::array<engine::Ref<engine::RectTransform>, 2> PlayerProfilePositions;
  engine::Ref<engine::GameObject> GameOver;
  engine::Ref<engine::GameObject> YouWinTextObject, OpponentWinsTextObject;
  engine::Ref<engine::ParticleSystem> winParticle;
  engine::Ref<engine::UIImage> winnerImage;
  engine::Ref<engine::ParticleSystem> Confetti1, confetti2;
  engine::Ref<engine::GameObject> PlayAgainButton, HomeButton;
  engine::Ref<engine::Camera> MainCamera, GameOverScreenCamera;
  engine::Ref<engine::Canvas> GameOverCanvas, MainCanvas, ArrowCanvas;
  // The canvas whose reference resolution the screens are scaled from.
  engine::Ref<engine::Canvas> canvasScaler;
  std::vector<engine::Ref<engine::Transform>> ResizeableUIs;
  engine::Ref<engine::Transform> settingswindow;
  engine::Ref<engine::UIImage> PenUnlockingProgressBar;
  engine::Ref<engine::RectTransform> LevelUpImage;
  engine::Ref<engine::GameObject> LevelUpBG;
  engine::Ref<engine::GameObject> m_GameOverMenue;

  // Buttons.
  void OnPressPlayButton(bool isAI);
  void MainManue();
  void ShowSettingsPanel();
  void GoToHome();
  void ReloadGame();
  void GoBackToLobby();
  void OnPenProgressBarFilledUp();
  // From the table.
  void OnGameOver(Pen* winnerPen, const std::vector<engine::Ref<Pen>>& allPens);
  void SetUpProfile();
  void UpdateTurnInProfile();
  // The back key's stack.
  void RegisterBackButtonEvent(std::function<void()> action);
  void RemoveLastEvent();
  void ExecuteBackButtonEvent();

  void HomeScreenAcivity(bool active);
  void ShowRound(bool player1WonLast);
  void PlayAgain();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RoundStart();
  // A match against the bot begins again behind the stake, the board games' way: a logged-in
  // player picks one and meets the matchmaking screen, a guest plays for nothing at once.
  // `cancelled` runs when no match comes of it.
  void StartAgainstBot(std::function<void()> start, std::function<void()> cancelled);
  void MatchStart(bool isAI);
  void MatchEnd(Pen& winner);
  engine::Routine GameOverAnimation(engine::GameObject* text);
  void ScaleScreen();
  // The match's statics back to a new match's, its pens forgotten.
  static void ResetMatch();
  void ReloadScene();
  void Subscribe();
  void Unsubscribe();

  QuorUI::BoardGameHubLinks hubLinks_;
  engine::HandlerId stateHandler_ = 0;
  engine::Sequence roundBanner_;
  engine::Sequence levelUp_;
};

}  // namespace PenFight
