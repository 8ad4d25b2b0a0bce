/*
 * Holds the on-screen side of a two-sided game on nine points: five managers that reach each other
 * through static instance pointers, and the points and beads they work on. A match begins in
 * TBUIManager, which sets TBAIManager's mode flag and then has TBGameManager check the turn.
 * TBGameManager owns the turn and the rules board, and the beads on screen must stay in step with
 * that board. The instance pointers are set in Awake, so use them from Start onwards and test them
 * for null.
 */
#pragma once
// The three-beads scene's components: the points and beads on screen, the turn loop, the swipe
// and tap input, the computer's turn and the screens. The rules live in core/.

#include <functional>
#include <memory>
#include <vector>

#include "SubGames/beads/three_beads/core/three_beads_board.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace ThreeBeads {

// Declared early because Point and TBBead hold references to each other.
class TBBead;

// Told when the game manager starts, in the order of its list.
class ILifeCycleCallBack {
 public:
  virtual ~ILifeCycleCallBack() = default;
  virtual void OnStart() = 0;
};

// One of the nine places where a bead can stand. It handles pointer presses itself, so its object
// needs a graphic that can be hit.
class Point : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // By the lines the scene draws, only the centre has a neighbour in all eight directions; corner
  // 0, for example, has just 1, 3 and 4.
  std::array<engine::Ref<Point>, 8> NearbyPoints;  // by SwipeDirection
  // The other half of TBBead::AssignedPoint. A move has to update the old point, the new point and
  // the bead together, or the two sides disagree.
  engine::Ref<TBBead> AssignedBead;
  TBPointAddress PointAddress;
  int index = 0;  // row * 3 + col
  engine::Ref<Point> tempPoint;
  std::vector<engine::Ref<Point>> tempEmptyPoints;

  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;

  void MoveBead(SwipeDirection d);
  Point* GetPointOnDir(SwipeDirection d) const;
  // The namespace qualifier matters: without it the name would find this member again and the call
  // would recurse without end.
  static SwipeDirection GetOppositeDirectionOf(SwipeDirection d) { return ThreeBeads::GetOppositeDirectionOf(d); }
  bool ShouldHighLight() const;
  std::vector<engine::Ref<Point>> FindNearbyEmptyPoints() const;
  // The cast relies on the point sitting on a RectTransform. The value is an offset from the
  // board's centre, so point 0 gives (-210, 210) with the scene's spacing.
  engine::Vector2 position() const { return static_cast<const engine::RectTransform&>(transform()).anchoredPosition(); }
};

// The bead's look: one of its two pictures.
class BeadFabScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Green, m_Blue;
  void SetBead(bool isGreen);
};

// A bead on screen, tied to the rules board by id and to its place by AssignedPoint. Enemy means
// the computer or the second person, depending on the mode.
class TBBead : public engine::Component {
 public:
  engine::Ref<Point> AssignedPoint;
  TBPlayerType PlayerType = TBPlayerType::Player;
  engine::Ref<engine::UIImage> Glow;
  engine::Ref<engine::Gradient> gradient;
  int id = 0;  // the bead's number on the rules board
  bool isPlayer() const { return PlayerType == TBPlayerType::Player; }
  bool isEnemy() const { return PlayerType == TBPlayerType::Enemy; }

  void MoveTo(Point& target);
  void Highlight(bool on);
};

class TBBoardManager : public engine::Component, public ILifeCycleCallBack {
 public:
  static inline TBBoardManager* instance = nullptr;
  std::vector<engine::Ref<Point>> PlayerSidePoints;  // row 2
  std::vector<engine::Ref<Point>> EnemySidePoints;   // row 0
  // Makes one bead under the given parent. It must be set, with beadParent and both side lists,
  // before OnStart runs SetUpBeads.
  std::function<engine::GameObject&(engine::RectTransform& parent)> beadTemplate;
  engine::Ref<engine::RectTransform> beadParent;
  std::vector<engine::Ref<TBBead>> PlayerSideBeads, EnemySideBeads;
  float BeadMovingDuration = 0.5f;
  // Ready-made markers, hidden until needed. The scene supplies eight, one for each direction, so
  // the neighbours of a single point cannot outnumber them.
  std::vector<engine::Ref<engine::GameObject>> EmptyPointers;

  void Awake() override { instance = this; }
  void OnDestroy() override;
  void OnStart() override { SetUpBeads(); }
  void SetUpBeads();
  void SpawnBeads(Point& point, int index, std::vector<engine::Ref<TBBead>>& beads, TBPlayerType type, bool isGreen,
                  engine::Color glow);
  void CheckBeadsToHighLight();
  void HighLightEmptyPoints(const std::vector<engine::Ref<Point>>& points);
  void ClearHighlightedPoints();
};

class TBGameManager : public engine::Component {
 public:
  static inline TBGameManager* instance = nullptr;
  std::vector<engine::Ref<engine::Component>> components;  // the scene's components to notify
  // Plain pointers that own nothing; the components behind them belong to their game objects.
  std::vector<ILifeCycleCallBack*> LifeCycleCallBacks;
  std::vector<engine::Ref<Point>> AllPoints;               // 9, row-major
  std::array<std::array<engine::Ref<Point>, 3>, 3> AllPoints2Darray;
  std::shared_ptr<const engine::AudioClip> TurnAudioClip, WinAudioClip, LoseAudioClip;
  TBPlayerType m_PlayerTurn = TBPlayerType::Player;
  // The rules' copy of the board, moved with the beads on screen.
  Board board;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override;

  void CheckTurn();
  void ChangeTurn();
  void OnFinishingMoveAnyBead();
  // The question is asked for m_PlayerTurn, so the result depends on whether the call comes before
  // or after the turn changes hands.
  bool CheckForGameOver() const { return board.CheckForGameOver(m_PlayerTurn); }
  void OnGameOver();
  void OnGameOver(TBPlayerType winner);
  void InitializePoints();
  void SetUpCallBacks();
  void OnStart();
  void PlayTurnAudio();
  void PlayWinAudio();
  void PlayLoseAudio();
  void Vibrate();
  bool GameEnded() const { return ended_; }

 private:
  // The side now to move that has no step loses: there is no draw and no pass.
  bool EndIfBlocked();
  // Starts false with each new manager. A rematch reloads the scene rather than resetting this
  // object.
  bool ended_ = false;
};

class TBInputManager : public engine::Component {
 public:
  static inline TBInputManager* instance = nullptr;
  // Inside this class the name Board means this rectangle, not the rules type that TBGameManager
  // uses.
  engine::Ref<engine::RectTransform> Board;  // the points' parent, for pointer positions
  engine::Ref<Point> SelectedPoint;
  engine::Vector2 tempScreenPoint;
  bool isInteractive = true;
  bool isPointerDown = false;
  // A drag this far from the selected point (board units) is a swipe.
  float swipeDistance = 40;

  void Awake() override { instance = this; }
  void OnDestroy() override;
  void Update() override;
  void OnPointerDown(Point& point);
  void OnSwipe(Point& from, engine::Vector2 to);
  // The eight named swipes differ only in the direction they hand to Swipe, so shared behaviour
  // belongs there.
  void UpSwipe() { Swipe(SwipeDirection::UpSwipe); }
  void UpRightSwipe() { Swipe(SwipeDirection::UpRightSwipe); }
  void RightSwipe() { Swipe(SwipeDirection::RightSwipe); }
  void DownRightSwipe() { Swipe(SwipeDirection::DownRightSwipe); }
  void DownSwipe() { Swipe(SwipeDirection::DownSwipe); }
  void DownLeftSwipe() { Swipe(SwipeDirection::DownLeftSwipe); }
  void LeftSwipe() { Swipe(SwipeDirection::LeftSwipe); }
  void UpLeftSwipe() { Swipe(SwipeDirection::UpLeftSwipe); }

 private:
  void Swipe(SwipeDirection d);
  engine::Ref<Point> swiping_;
};

class TBAIManager : public engine::Component {
 public:
  static inline TBAIManager* instance = nullptr;
  float TurnDelay = 1;
  std::vector<engine::Ref<TBBead>> AIBeads, PlayerBeads;
  // Written by TBUIManager::BeginMatch before the first turn is checked; false means two people
  // are playing.
  bool isAIactive = false;
  TBTempMatchData MatchData;
  std::vector<engine::Ref<TBBead>> BeadsWithRisk;

  void Awake() override;
  void OnDestroy() override;
  void MakeTurn();
  void Turn();

 private:
  // The rules take their random numbers through this function, so the choice of generator stays on
  // the scene's side.
  ComputerTurn ai_{[](int min, int max) { return engine::Random::Range(min, max); }};
};

class TBUIManager : public engine::Component, public ILifeCycleCallBack {
 public:
  static inline TBUIManager* instance = nullptr;
  // Kept across the scene reload of a restart.
  static inline bool isGameRestart = false;
  // Read back by Dealy after a restart, so the rematch uses the same mode as the match before it.
  static inline bool isAIMode = false;

  engine::Ref<engine::Canvas> MainCanvas;
  engine::Ref<engine::GameObject> Coart, CoartBG, HomeScreen, YourTurnText, OpponentTurnText;
  engine::Ref<engine::UIImage> BlinkImage;
  float BlinkDuration = 0.6f;
  // Shared by the blinking ring and the header border of the side to move.
  engine::Color SelectedColor = engine::Color::FromBytes(255, 162, 0, 255);
  engine::Ref<engine::Button> VsComputerButton, TwoPlayersButton;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Empty because this class does its set-up in Start; the interface still requires the method.
  void OnStart() override {}

  void StartGame(bool isAI);
  void OnChangeTurn();
  void OnGameOver(TBPlayerType winner);
  void BlinkPoint(Point& p);
  void KeepBlinking();
  void StopBlinking();
  void ShowSettings();
  void ShowConfirmationPanel();
  void GoToLobby();
  void GoToHomeScreen();
  void Restart();
  void Dealy();
  void OnMatchStartEvent();
  void OnMatchEndEvent(bool isAIwin);
  bool OnHomeScreen() const { return HomeScreen && HomeScreen->activeSelf(); }

 private:
  // The two halves of the blink. Both loop without end, so they run until StopBlinking or
  // OnDestroy kills them.
  engine::Tween fade_, grow_;
  void BeginMatch(bool isAI);
  // Carries the hub's play again, main menu and restart requests to this object, and is
  // disconnected in OnDestroy.
  QuorUI::BoardGameHubLinks hub_;
};

}  // namespace ThreeBeads
