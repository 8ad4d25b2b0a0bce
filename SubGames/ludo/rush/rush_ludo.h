#pragma once
// Rush ludo on screen: the match manager, the seats with their dice and turn timers, the beads
// and ring points with their stacking, and the sounds. The rules live in core/rush_match.h; these
// components time, animate and draw what it decides.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/ludo/rush/core/rush_match.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Ludo {

class RushLudoGameManager;
class RushLudoPlayer;

// One drawn point of the ring.
class RushLudoPoint : public engine::Component {
 public:
  bool isSave = false;
  int layerNo = 0;
  float time = 0.2f;
  std::vector<engine::Ref<engine::GameObject>> BeadsList;  // in arrival order
  engine::Ref<engine::RectTransform> pointTransform;

  void AddPlayer(engine::GameObject& bead);
  void RemovePlayer(engine::GameObject& bead);
  // Lays the beads standing here out by their count and place.
  void PlayerResize();
  void Awake() override;
};

// The stacking layout: offsets (canvas units) of each place and the scale for `count` beads.
struct RushStacking {
  std::vector<engine::Vector2> offsets;
  float scale = 1;
};
RushStacking RushStackingFor(int count);

// Marks the dice object of a seat; it has no behaviour of its own.
class RushLudoDice : public engine::Component {};

class RushLudoBead : public engine::Component {
 public:
  engine::Ref<RushLudoPlayer> Player;
  engine::Ref<RushLudoGameManager> GameManager;
  int beadIndex = 0;
  int currentPoint = 0;
  int moveLimit = 0, moveCount = 0;
  engine::Ref<engine::Button> InputButton;
  engine::Ref<engine::UIImage> cnavasBead;
  bool isSave = false;
  engine::Ref<engine::RectTransform> _transform;  // what the bead's moves tween
  int backMovePoint = 0;

  void ButtonInput();
  // Enabled, the bead grows to full size to invite a tap; disabled, it takes its resting size.
  void SetActiveButton(bool on);
  void Awake() override;
};

class RushLudoPlayer : public engine::Component {
 public:
  int playerNo = 0;
  std::string PlayerNames;
  engine::Ref<engine::GameObject> PlayerProfile;
  engine::Ref<RushLudoGameManager> GameManager;
  int startPoint = 0;
  std::vector<engine::Ref<RushLudoBead>> beadList;
  engine::Ref<engine::Animator> DiceAnimator;
  engine::Ref<engine::UIImage> WaitingImage;
  float timeLimit = 0;
  engine::Ref<engine::UIImage> DiceImage;
  engine::Ref<engine::Button> PlayerProfileButton;
  engine::Ref<engine::Transform> ScoreTran;
  float timeSpeed = 0.08f;
  engine::Color beadColor = engine::Color::white();

  // The seat's rules record (kills, bot flag, last roll).
  RushSeat& seat() const;
  bool AI() const { return seat().AI; }

  void BeadSelection(std::shared_ptr<engine::Sprite> beadSprite, const std::string& _playerName);
  void PlayerTurn();
  void ButtonInput();
  void DicePlay();
  void GetDiceNumber();
  void WaitingActive();
  void NextPlayerTurn();
  // The seat's beads onto the points the rules opened them on.
  void PlaceBeads();
  bool GetFillAmount() const;
  bool BarShown() const;

  // The seat's four beads are made from the match's bead template when it is first shown.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void StartRollAnimation();
  void SetDiceAlpha(float alpha);
  bool started_ = false;
};

class RushLudoAudioManager : public engine::Component {
 public:
  enum class Clips { pawn_move = 0, pawn_kill = 1, dice_roll = 2, pawn_return = 3, pawn_safe = 4, your_turn = 5, game_end = 6 };
  static inline RushLudoAudioManager* instance = nullptr;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClipList;

  void AudioPlay(Clips clip);
  static void Play(Clips clip) {
    if (instance) instance->AudioPlay(clip);
  }
  void Awake() override;
  void OnDestroy() override;
};

class RushLudoGameManager : public engine::Component {
 public:
  using GameType = RushGameType;
  static inline RushLudoGameManager* instance = nullptr;

  std::vector<std::shared_ptr<engine::Sprite>> DiceSpriteList;  // 0 waiting, 1 to 6 the faces
  std::vector<std::shared_ptr<engine::Sprite>> BeadSpriteList;  // by seat number
  engine::Ref<engine::Button> BotActiveButton;
  engine::Ref<engine::Transform> gameBoard;
  std::vector<engine::Ref<RushLudoPlayer>> players;  // seats 0 to 3
  // A bead of the seat given, made on `beadLayer`: the layer over the ring the beads move on.
  engine::Template<int> BeadPrefab;
  engine::Ref<engine::RectTransform> beadLayer;
  engine::Ref<engine::InputField> customInput;      // development builds only
  engine::Ref<engine::GameObject> TurnAnim;
  engine::Ref<engine::GameObject> SoulAnim;
  engine::Ref<engine::GameObject> ChatSystem;
  engine::Ref<engine::Transform> ScoreBoard;
  engine::Ref<engine::GameObject> GameOverMenu;
  std::vector<engine::Ref<engine::GameObject>> starWeel;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::GameObject> MainMenuUI, GamePlayUI, WaitingMenu;
  std::vector<int> activePlayerListUi;
  std::vector<engine::Ref<RushLudoPoint>> points;  // the ring, by index

  std::unique_ptr<RushMatch> match;
  GameType gameType = GameType::Computer;
  int playerLimit = 2;

  // Set-up (before Awake runs): the authored ring.
  RushRing ring;

  const std::vector<int>& ActivePlayerList() const { return match->ActivePlayerList; }
  const std::vector<int>& PlayerScoreList() const { return match->PlayerScoreList; }
  int currentPlayerIndex() const { return match->currentPlayerIndex; }
  bool isGamePlay() const { return match->isGamePlay; }
  bool gameOver() const { return gameOver_; }

  void SetGameType(int _gameType);
  void SetPlayerLimit(int _playerLimit);
  void HomeButton();
  void ShowSettingMenu();
  void LudoMainMenu();
  void GoToLobby();
  void BotDeactive();
  void GamePlay();
  void WaitingFunction();
  void PlayerWaiting() {}
  void AnalyticsFunction(const std::string&) {}

  // The turn loop.
  void PlayerTurn();
  void BeadMove(int seat, int bead, int d);
  // A kill: the killer's seat is credited (the rules have ranked the seats), then the bead it
  // hit walks home.
  void KillBead(const RushMove& move);
  void DeathBead(RushLudoBead& victim, std::vector<int> path);
  void ScoreSort();
  void GameOver();
  // The forced roll of the development field, or 0.
  int ForcedRoll() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void WalkBead(RushLudoBead& bead, std::vector<int> path, size_t step, RushMove move);
  void LandBead(RushLudoBead& bead, RushMove move);
  void BackMove(RushLudoBead& victim, std::vector<int> path, size_t step);
  void SetSeatOpacity(int seat, float alpha);
  void ShowScores();
  bool playStarted_ = false;
  RushLudoBead* BeadOf(RushBeadRef ref) const;
  bool gameOver_ = false;
};

// The seven clips, synthesised, in Clips order.
std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizedRushClips();

}  // namespace Ludo
