#pragma once
// Snakes and ladders on screen: the match manager with its menus, hub hooks and end, the seats
// with their dice, bars and pawns, and the cells that lay pawns out. The rules live in
// core/snake_match.h; these components time, animate and draw what it decides.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/snakes_and_ladders/core/snake_match.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace SnakesAndLadders {

class SnakeLudoGameManager;

// The board object; it keeps only its own transform.
class SnakeLudoBoard : public engine::Component {
 public:
  engine::Ref<engine::Transform> _transform;
  void Awake() override { _transform = &transform(); }
};

class SnakeLudoPoint : public engine::Component {
 public:
  PointType pointType = PointType::none;
  int nextPoint = 0;
  float time = 0.1f;
  std::vector<engine::Ref<engine::GameObject>> PlayerList;  // in arrival order

  void AddPlayer(engine::GameObject& pawn);
  void RemovePlayer(engine::GameObject& pawn);
  void PlayerResize();
};

class SnakeLudoPlayer : public engine::Component {
 public:
  engine::Ref<SnakeLudoGameManager> GameManager;
  engine::Ref<engine::Transform> gameBoard;  // the cells: child k is cell k + 1
  int PlayerNo = 0;
  std::string PlayerName;
  engine::Ref<engine::RectTransform> pawn;  // the pawn on the board
  engine::Ref<engine::UIImage> pawnImage;
  engine::Ref<engine::GameObject> PlayerProfile;
  engine::Ref<engine::Animator> DiceAnimator;
  engine::Ref<engine::UIImage> WaitingImage;
  float timeLimit = 0;
  engine::Ref<engine::UIImage> DiceImage;
  engine::Ref<engine::Button> PlayerProfileButton;
  engine::Ref<engine::UIImage> badgeColour;  // the badge's colour mark, set with the pawn's picture
  // The move under way: its steps, and those taken.
  int moveLimit = 0, moveCount = 0;
  // The ride up a ladder or down a snake: its cell, its waypoints (canvas units) and the next
  // one; the snake's ride runs in the fixed steps while InPointMoveActve is set.
  engine::Ref<SnakeLudoPoint> ladderPoint;
  std::vector<engine::Vector2> InPointTran;
  size_t InPointIndex = 0;
  bool InPointMoveActve = false;
  float InPointMoveSpeed = 5;
  float timeSpeed = 0.08f;

  SnakeSeat& seat() const;
  bool AI() const { return seat().AI; }

  void BeadSelection(std::shared_ptr<engine::Sprite> beadSprite, const std::string& _playerName);
  void SeatTurn();
  void ButtonInput();
  void GetDiceNumber();
  void PlayerMove();
  void NextPlayerTurn();
  bool BarShown() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void StartRoll();
  void SetDiceAlpha(float alpha);
  SnakeLudoPoint* Cell(int cell) const;
  void Walk();
  void EndWalk();
  void RideSnake();
  void ClimbLadder();
  void Arrive(int cell);
  SnakeMove walk_;  // the move being walked
};

class SnakeLudoGameManager : public engine::Component {
 public:
  enum class Clips { move = 0, snake = 1, dice = 2, returnMove = 3, ladder = 4, turn = 5, gameOver = 6 };
  static inline SnakeLudoGameManager* instance = nullptr;
  static inline bool isGameRestart = false;
  static inline int snakeGameType = 2;
  static inline int playerCount = 2;

  std::vector<engine::Ref<SnakeLudoPlayer>> PlayerList;  // seats 0 to 3
  std::vector<std::shared_ptr<engine::Sprite>> DiceSpriteList;
  std::vector<engine::Ref<engine::Text>> RankTexts;  // by seat number
  GameType gameType = GameType::Computer;
  std::vector<engine::Ref<engine::UIImage>> m_ProfilePic;
  std::vector<engine::Ref<engine::Text>> m_PlayerNames;
  engine::Ref<engine::InputField> customInput;  // development builds only
  engine::Ref<engine::GameObject> GamePlay, GameMenu, GameOverMenu;
  engine::Ref<engine::GameObject> particleSystem;
  engine::Ref<engine::CanvasGroup> LudoBeadSelection;
  std::vector<engine::Ref<engine::Text>> m_ScoreBoardTexts;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClipList;
  std::vector<engine::Ref<SnakeLudoPoint>> cells;  // index 1 to 100
  float cellSize = 68;                              // canvas units per board unit
  SnakeBoard board;                                 // set by the scene before Awake

  std::unique_ptr<SnakeMatch> match;

  const std::vector<int>& ActivePlayerList() const { return match->ActivePlayerList; }
  const std::vector<int>& _rankList() const { return match->_rankList; }
  bool gameOver() const { return gameOver_; }
  bool started() const { return started_; }
  // Canvas position of a board point.
  engine::Vector2 BoardToCanvas(engine::Vector2 p) const;

  void SetGameType(int _gameType);
  void SetGamePlayerLimit(int _limit);
  void GamePlayActive();
  void PlayerTurn();
  void OnFinished(int seat);
  void GameOver();
  void LudoHomeButton();
  void BackToLobby();
  void ShowSettingMenu();
  void ShowSettingMenuForGameLobby();
  void RestartGame();
  void LobbyButton();
  void AudioPlay(Clips clip);
  int ForcedRoll() const;
  void SendPlayerProfileData() {}
  void AnalyticsFunction(const std::string& data);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartAction();
  void SetAvatar();
  void Ask(std::function<void()> yes);
  bool started_ = false;
  bool gameOver_ = false;
  QuorUI::BoardGameHubLinks hub_;
};

std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizedSnakeClips();

}  // namespace SnakesAndLadders
