/*
 * Plays a match on screen as a chain of timed steps around a SnakeMatch that holds the rules. The
 * manager makes the match, sets up its seats and gives a turn to the current one; that seat rolls,
 * asks the match for the move, animates it and then hands control back to the manager. The next
 * step is started by a delayed Invoke, a tween's completion or the fixed update, so a path that
 * schedules nothing ends the chain. Static fields of the manager carry the chosen game type and
 * player count across a level restart.
 */
#include "SubGames/snakes_and_ladders/snake_ludo.h"

#include <algorithm>

#include "SubGames/ludo/ludo_game_widgets.h"
#include "SubGames/snakes_and_ladders/snake_board_data.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/vibration/vibration_system.h"

namespace SnakesAndLadders {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;
using QuorKit::UI::UserProfileHandler;
using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;
namespace tw = engine::tween;

namespace {

engine::RectTransform& Rt(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()); }

void SetActive(const Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The count itself becomes the enum value, so 4 seats give the mode with value 4; counts outside 1
// to 6 give NONE.
GameModes ModeOf(int seats) { return seats >= 1 && seats <= 6 ? static_cast<GameModes>(seats) : GameModes::NONE; }

// Where a pawn waits, at a small size, before it enters: along the foot of the first cells.
Vector2 StartSpot(int seat) { return {0.25f + 0.34f * seat, 0.28f}; }
constexpr float kWaitingScale = 0.55f;

}  // namespace

// ---- SnakeLudoPoint

void SnakeLudoPoint::AddPlayer(engine::GameObject& p) {
  const Ref<engine::GameObject> ref(&p);
  // Adding a pawn that is already here keeps its place in the order but still runs the layout
  // again.
  if (std::find(PlayerList.begin(), PlayerList.end(), ref) == PlayerList.end()) PlayerList.push_back(ref);
  PlayerResize();
}

void SnakeLudoPoint::RemovePlayer(engine::GameObject& p) {
  // References to destroyed pawns go out together with the one that leaves.
  std::erase_if(PlayerList, [&](const Ref<engine::GameObject>& b) { return !b || b.get() == &p; });
  PlayerResize();
}

// Lays out the pawns by arrival order. One pawn sits in the centre at full size; two to four are
// halved and pushed towards the corners, so the second of two goes 12 units left and 12 down. With
// none, or more than there are offsets, nothing is moved.
void SnakeLudoPoint::PlayerResize() {
  std::erase_if(PlayerList, [](const Ref<engine::GameObject>& b) { return !b; });
  time = pointType == PointType::none ? 0.2f : 0.5f;
  static const std::vector<Vector2> kOffsets = {{12, 12}, {-12, -12}, {12, -12}, {-12, 12}};
  const size_t n = PlayerList.size();
  if (n == 0 || n > kOffsets.size()) return;
  const float scale = n == 1 ? 1 : 0.5f;
  const Vector2 at = Rt(*this).anchoredPosition();
  for (size_t i = 0; i < n; ++i) {
    auto& rt = static_cast<engine::RectTransform&>(PlayerList[i]->transform());
    // Ends a layout or scale tween still running, which would otherwise pull the pawn against the
    // new one. It would also end a walk, so a pawn must be out of the list before it sets off.
    engine::Tween::KillTarget(rt);
    tw::AnchorMove(rt, n == 1 ? at : at + kOffsets[i], time);
    tw::Scale(rt, Vector3{scale, scale, 1}, time);
  }
}

// ---- SnakeLudoPlayer

SnakeSeat& SnakeLudoPlayer::seat() const { return GameManager->match->PlayerList[PlayerNo]; }

void SnakeLudoPlayer::Awake() {
  // Invoke finds these methods by name, so the strings must match those used in the calls below.
  RegisterInvokable("GetDiceNumber", [this] { GetDiceNumber(); });
  RegisterInvokable("PlayerMove", [this] { PlayerMove(); });
  RegisterInvokable("NextPlayerTurn", [this] { NextPlayerTurn(); });
}

void SnakeLudoPlayer::Start() {
  if (PlayerProfileButton) {
    PlayerProfileButton->onClick.AddListener([this] { ButtonInput(); });
    // Seat 0's button is the one that starts out usable; SeatTurn sets the state again at each
    // turn.
    PlayerProfileButton->SetInteractable(PlayerNo == 0);
  }
  if (DiceAnimator) DiceAnimator->gameObject().SetActive(false);
  if (WaitingImage) WaitingImage->gameObject().SetActive(false);
  if (DiceImage && GameManager && !GameManager->DiceSpriteList.empty()) DiceImage->SetSprite(GameManager->DiceSpriteList[0]);
  SetDiceAlpha(PlayerNo == 0 ? 1.0f : 0.0f);
}

void SnakeLudoPlayer::BeadSelection(std::shared_ptr<engine::Sprite> beadSprite, const std::string& _playerName) {
  if (pawnImage) pawnImage->SetSprite(beadSprite);
  if (badgeColour) badgeColour->SetSprite(std::move(beadSprite));
  PlayerName = _playerName;
  // Before the match exists the name is kept here only, and the manager's Start copies it to the
  // seat later.
  if (GameManager && GameManager->match) seat().PlayerName = _playerName;
}

void SnakeLudoPlayer::SetDiceAlpha(float alpha) {
  if (DiceImage) DiceImage->SetAlpha(alpha);
}

bool SnakeLudoPlayer::BarShown() const { return WaitingImage && WaitingImage->gameObject().activeSelf(); }

// Opens this seat's turn. A bot gets a bar that FixedUpdate drains until it rolls; a person gets
// an enabled button and no countdown, so the match waits for the press.
void SnakeLudoPlayer::SeatTurn() {
  auto* gm = GameManager.get();
  if (DiceImage && !gm->DiceSpriteList.empty()) DiceImage->SetSprite(gm->DiceSpriteList[0]);
  SetDiceAlpha(1);
  if (AI()) {
    if (WaitingImage) {
      WaitingImage->gameObject().SetActive(true);
      WaitingImage->SetFillAmount(1);
    }
    // The fill at which the bot rolls, so a higher value means a shorter wait. At a timeSpeed of
    // 0.08 a second, draining from 1 to 0.85 takes about 1.9 seconds, and a limit near 1 rolls
    // almost at once.
    timeLimit = engine::Random::Range(0.85f, 1.0f);
    if (PlayerProfileButton) PlayerProfileButton->SetInteractable(false);
    return;
  }
  if (PlayerProfileButton) PlayerProfileButton->SetInteractable(true);
  gm->AudioPlay(SnakeLudoGameManager::Clips::turn);
}

// Shared by bots and people. The still face is hidden while the animated dice runs, and the number
// is drawn only when the 0.8 seconds are over.
void SnakeLudoPlayer::StartRoll() {
  if (WaitingImage) WaitingImage->gameObject().SetActive(false);
  if (DiceAnimator) {
    DiceAnimator->gameObject().SetActive(true);
    DiceAnimator->SetTrigger("startAnim");
  }
  SetDiceAlpha(0);
  Invoke("GetDiceNumber", 0.8f);
  GameManager->AudioPlay(SnakeLudoGameManager::Clips::dice);
}

void SnakeLudoPlayer::FixedUpdate() {
  if (InPointMoveActve) RideSnake();
  // A limit of zero means that no countdown is pending, even if the bar is visible.
  if (!BarShown() || timeLimit <= 0) return;
  if (WaitingImage->fillAmount() > timeLimit) {
    WaitingImage->SetFillAmount(WaitingImage->fillAmount() - engine::Time::fixedDeltaTime * timeSpeed);
    return;
  }
  // Cleared so that the countdown fires once per turn.
  timeLimit = 0;
  StartRoll();
}

void SnakeLudoPlayer::ButtonInput() {
  // The disabled button and the pending roll both block a second press, so a turn cannot start two
  // rolls.
  if (!PlayerProfileButton || !PlayerProfileButton->interactable() || IsInvoking("GetDiceNumber")) return;
  PlayerProfileButton->SetInteractable(false);
  StartRoll();
}

void SnakeLudoPlayer::GetDiceNumber() {
  auto* gm = GameManager.get();
  if (DiceAnimator) DiceAnimator->gameObject().SetActive(false);
  // The match decides both the number and whether it allows a move; without one the turn is passed
  // after the same half second, which leaves the face readable.
  const SnakeRoll roll = gm->match->Roll(gm->ForcedRoll());
  // Sprite 0 is the face shown before a roll, so a roll of 5 uses sprite 5 with no shift.
  if (DiceImage && roll.value < static_cast<int>(gm->DiceSpriteList.size())) DiceImage->SetSprite(gm->DiceSpriteList[roll.value]);
  SetDiceAlpha(1);
  Invoke(roll.move ? "PlayerMove" : "NextPlayerTurn", 0.5f);
}

// Null for a number off the board or a board with too few children. Callers then skip the cell's
// layout and carry on with the turn.
SnakeLudoPoint* SnakeLudoPlayer::Cell(int cell) const {
  if (!gameBoard || cell < 1 || cell > kCells || cell > gameBoard->childCount()) return nullptr;
  return gameBoard->GetChild(cell - 1)->gameObject().GetComponent<SnakeLudoPoint>();
}

void SnakeLudoPlayer::PlayerMove() {
  const int from = seat().currentPoint;
  if (from >= kCells) return;
  // The pawn leaves its cell before it walks, so that a layout of the pawns left behind cannot
  // stop its tweens. Those left behind spread out again at once.
  if (auto* cell = Cell(from)) cell->RemovePlayer(pawn->gameObject());
  pawn->transform().SetAsLastSibling();
  // Clears any layout tween still running, then grows a waiting or sharing pawn back to full size
  // for the walk.
  engine::Tween::KillTarget(*pawn);
  tw::Scale(*pawn, 1.0f, 0.1f);
  // The match settles the whole move here; what follows replays the result and decides nothing
  // about the rules.
  walk_ = GameManager->match->Move();
  moveLimit = static_cast<int>(walk_.path.size());
  moveCount = 0;
  Walk();
}

// Moves one cell per call and calls itself when the tween completes, so a path of 5 cells takes
// about a second. An empty path goes straight to EndWalk.
void SnakeLudoPlayer::Walk() {
  if (moveCount >= moveLimit) {
    EndWalk();
    return;
  }
  Ref<SnakeLudoPlayer> self(this);
  const Vector2 to = GameManager->BoardToCanvas(CellCentre(walk_.path[static_cast<size_t>(moveCount)]));
  GameManager->AudioPlay(SnakeLudoGameManager::Clips::move);
  tw::AnchorMove(*pawn, to, 0.2f).OnComplete([self] {
    // The seat can be destroyed while the tween runs, for instance by a level restart; the
    // reference is tested before it is used.
    if (!self) return;
    ++self->moveCount;
    self->Walk();
  });
}

// Ends the walk in one of three ways: a finished pawn reports to the manager, a plain cell takes
// the pawn and passes the turn, and a ladder or snake starts a ride that passes the turn in
// Arrive.
void SnakeLudoPlayer::EndWalk() {
  auto* gm = GameManager.get();
  if (walk_.finished) {
    SetActive(gm->particleSystem, true);
    if (gm->particleSystem) {
      static_cast<engine::RectTransform&>(gm->particleSystem->transform()).SetAnchoredPosition(gm->BoardToCanvas(CellCentre(kCells)));
      gm->particleSystem->transform().SetAsLastSibling();
    }
    SetDiceAlpha(0);
    if (auto* cell = Cell(kCells)) cell->AddPlayer(pawn->gameObject());
    // No NextPlayerTurn is queued on this branch: OnFinished picks who follows or ends the match,
    // and queuing both would pass the turn twice.
    gm->OnFinished(PlayerNo);
    return;
  }
  // The ride starts at the last cell walked, not at the destination; an empty path leaves only the
  // destination to use.
  const int last = walk_.path.empty() ? walk_.destination : walk_.path.back();
  if (walk_.via == PointType::none) {
    if (auto* cell = Cell(last)) cell->AddPlayer(pawn->gameObject());
    SetDiceAlpha(0);
    Invoke("NextPlayerTurn", 0.3f);
    return;
  }
  // Along the ladder or snake of the cell landed on, to the cell it leads to.
  ladderPoint = Cell(last);
  InPointTran.clear();
  // Converted to canvas units once, so both kinds of ride compare and tween in the pawn's own
  // units.
  for (const auto& w : gm->board.cells[last].waypoints) InPointTran.push_back(gm->BoardToCanvas({w[0], w[1]}));
  InPointIndex = 0;
  // A ladder is climbed by chained tweens, a snake is ridden in FixedUpdate. The snake needs at
  // least one waypoint, since RideSnake reads the first at once; a ladder with none goes straight
  // to Arrive.
  if (walk_.via == PointType::Ladder)
    ClimbLadder();
  else
    InPointMoveActve = true;
}

void SnakeLudoPlayer::RideSnake() {
  // Steady speed, shrinking from about 1.5 to 0.5 on the way.
  auto& rt = *pawn;
  const Vector2 target = InPointTran[InPointIndex];
  const Vector2 at = rt.anchoredPosition();
  const Vector2 d = target - at;
  // 1.8 cells a second: with a cellSize of 68 that is 122.4 canvas units a second, whatever the
  // spacing of the waypoints.
  const float step = 1.8f * GameManager->cellSize * engine::Time::fixedDeltaTime;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // The last stretch lands on the target instead of passing it, and a pawn already there takes
  // this branch too, which avoids dividing by zero.
  rt.SetAnchoredPosition(length <= step ? target : at + d * (step / length));
  // Uses the distance from before this step. Within a tenth of a cell, 6.8 units at a cellSize of
  // 68, the waypoint counts as reached and the ride turns to the next.
  if (length >= 0.1f * GameManager->cellSize) return;
  ++InPointIndex;
  // With 4 waypoints the scale goes 1.25, 1, 0.75, 0.5. The index is raised first, so the last one
  // gives exactly 0.5.
  const float s = 1.5f - static_cast<float>(InPointIndex) / static_cast<float>(InPointTran.size());
  rt.SetLocalScale({s, s, 1});
  if (InPointIndex < InPointTran.size()) return;
  // Cleared before arriving, or the next fixed step would read past the last waypoint.
  InPointMoveActve = false;
  Arrive(ladderPoint ? ladderPoint->nextPoint : walk_.destination);
}

// Climbs one waypoint per call: a quick lift of a fifth of a cell above it, then a drop onto it,
// 0.17 seconds in all. The pawn swells to 1.2 and back during the hop.
void SnakeLudoPlayer::ClimbLadder() {
  if (InPointIndex >= InPointTran.size()) {
    Arrive(ladderPoint ? ladderPoint->nextPoint : walk_.destination);
    return;
  }
  Ref<SnakeLudoPlayer> self(this);
  tw::Scale(*pawn, 1.2f, 0.02f);
  tw::Scale(*pawn, 1.0f, 0.02f).SetDelay(0.08f);
  const Vector2 to = InPointTran[InPointIndex];
  tw::AnchorMove(*pawn, to + Vector2{0, 0.2f * GameManager->cellSize}, 0.02f);
  // Only this tween carries the chain on. Its delay equals the lift's duration, so the two moves
  // follow each other rather than compete.
  tw::AnchorMove(*pawn, to, 0.15f).SetDelay(0.02f).OnComplete([self] {
    if (!self) return;
    ++self->InPointIndex;
    self->ClimbLadder();
  });
}

// Common end of both rides. AddPlayer also restores the pawn's size, which a snake leaves at 0.5,
// and the half second gives that layout time to finish.
void SnakeLudoPlayer::Arrive(int cell) {
  if (auto* point = Cell(cell)) point->AddPlayer(pawn->gameObject());
  SetDiceAlpha(0);
  Invoke("NextPlayerTurn", 0.5f);
}

// Every turn that does not finish a pawn ends here, whether no move was possible, a walk stopped
// on a plain cell or a ride arrived.
void SnakeLudoPlayer::NextPlayerTurn() {
  SetDiceAlpha(0);
  if (auto* gm = GameManager.get()) gm->PlayerTurn();
}

// ---- SnakeLudoGameManager

void SnakeLudoGameManager::Awake() {
  instance = this;
  auto random = [](int min, int max) { return engine::Random::Range(min, max); };
  match = std::make_unique<SnakeMatch>(board, random);
  // Bot flags as authored for the simulated online mode: the person in seat 0, bots elsewhere.
  for (int seat = 1; seat < kSeats; ++seat) match->PlayerList[seat].AI = true;
  // Repeats the last setup after a restart. The flag, type and count are static, so they outlive
  // the manager that set them; on an ordinary load the flag is false and the menu stays.
  RegisterInvokable("RestartDelay", [this] {
    if (!isGameRestart) return;
    isGameRestart = false;
    SetGameType(snakeGameType);
    SetGamePlayerLimit(playerCount);
  });
  // Hands on the turn after a pawn has finished. It asks the match for the follower instead of
  // calling PassTurn, and a refusal ends the match.
  RegisterInvokable("PassToFollower", [this] {
    if (gameOver_) return;
    if (!match->PassTurnToFollower()) {
      GameOver();
      return;
    }
    if (auto& p = PlayerList[match->CurrentSeat()]) p->SeatTurn();
  });
}

void SnakeLudoGameManager::Start() {
  QuorUI::ShowPortraitBoardGame();
  for (size_t i = 0; i < PlayerList.size(); ++i) {
    if (!PlayerList[i]) continue;
    PlayerList[i]->PlayerNo = static_cast<int>(i);
    // Only seat 0 is shown behind the menu; the others wait for SetGamePlayerLimit to say who
    // plays.
    PlayerList[i]->gameObject().SetActive(i == 0);
    if (PlayerList[i]->pawn) {
      PlayerList[i]->pawn->gameObject().SetActive(i == 0);
      PlayerList[i]->pawn->SetAnchoredPosition(BoardToCanvas(StartSpot(static_cast<int>(i))));
      PlayerList[i]->pawn->SetLocalScale({kWaitingScale, kWaitingScale, 1});
    }
    match->PlayerList[i].PlayerName = PlayerList[i]->PlayerName;
  }
  SetActive(GameOverMenu, false);
  SetActive(GamePlay, false);
  SetActive(GameMenu, true);
  Ref<SnakeLudoGameManager> self(this);
  // Play again and restart share one action, which sets the static flag and reloads the level.
  auto restart = [self] {
    if (self) self->RestartGame();
  };
  hub_.Connect({.playAgain = restart,
                .mainMenu = [self] {
                  if (self) self->LobbyButton();
                },
                .restart = restart});
  Invoke("RestartDelay", 0.1f);
}

void SnakeLudoGameManager::OnDestroy() {
  hub_.Disconnect();
  engine::ReleaseInstance(instance, *this);
}

// The board is 10 units wide and centred on the canvas origin, hence the 5. The centre of cell 1,
// (0.5, 0.5), lands at (-306, -306) with a cellSize of 68.
Vector2 SnakeLudoGameManager::BoardToCanvas(Vector2 p) const { return {(p.x - 5) * cellSize, (p.y - 5) * cellSize}; }

int SnakeLudoGameManager::ForcedRoll() const { return Ludo::Widgets::ForcedRoll(customInput.get()); }

void SnakeLudoGameManager::SetGameType(int _gameType) {
  // Out-of-range choices are pulled to the nearest type, so 7 becomes 2. The static copy is what a
  // restart reads.
  gameType = static_cast<GameType>(std::clamp(_gameType, 0, 2));
  snakeGameType = static_cast<int>(gameType);
}

void SnakeLudoGameManager::SetGamePlayerLimit(int _limit) {
  // Asking for 1 gives a match of 2, and no request goes above kSeats.
  playerCount = std::clamp(_limit, 2, kSeats);
  MatchMakingSystem::PlayerCount = playerCount;
  // Needs the game type, so SetGameType comes first; the loop below then reads the active seats
  // this call has set.
  match->SetUp(gameType, playerCount);
  for (auto& t : RankTexts)
    if (t) t->gameObject().SetActive(false);
  for (size_t i = 1; i < PlayerList.size(); ++i) {
    if (!PlayerList[i]) continue;
    // Goes by the active list and not by the count, because a match of two can use seat 3 while
    // seats 1 and 2 stay empty.
    const bool plays = std::count(match->ActivePlayerList.begin(), match->ActivePlayerList.end(), static_cast<int>(i)) > 0;
    PlayerList[i]->gameObject().SetActive(plays);
    if (PlayerList[i]->pawn) PlayerList[i]->pawn->gameObject().SetActive(plays);
  }
  // With two seats, seat 3's pawn waits beside seat 0's.
  if (playerCount == 2 && PlayerList[3] && PlayerList[3]->pawn)
    PlayerList[3]->pawn->SetAnchoredPosition(BoardToCanvas(StartSpot(0)) + Vector2{50 * kWaitingScale, 0});
  // A match against the computer stops here to let the player choose a bead, and starts with a
  // later call to GamePlayActive.
  if (gameType == GameType::Computer) {
    if (LudoBeadSelection) {
      LudoBeadSelection->SetAlpha(1);
      LudoBeadSelection->SetInteractable(true);
      LudoBeadSelection->SetBlocksRaycasts(true);
    }
    return;
  }
  // Online and PvP start at once, once.
  GamePlayActive();
}

void SnakeLudoGameManager::GamePlayActive() {
  if (started_) return;
  // Set before the hub is asked, so a second call while its answer is pending starts nothing.
  // Cancelling clears it again.
  started_ = true;
  Ref<SnakeLudoGameManager> self(this);
  // Turned back without a match: the player stays on the menu and may choose again.
  QuorUI::StartBoardGameMatch({.coinMatch = gameType == GameType::Computer,
                               .playerCount = playerCount,
                               .start = [self] {
                                 if (self) self->StartAction();
                               },
                               .onCancel = [self] {
                                 if (self) self->started_ = false;
                               }});
}

void SnakeLudoGameManager::StartAction() {
  SetActive(GameOverMenu, false);
  SetActive(GameMenu, false);
  SetActive(GamePlay, true);
  SetAvatar();
  SystemAnalyticsHandler::OnGameStarted(ModeOf(playerCount), -1);
  // Last, so the first turn opens with the play area shown and the names in place; from here on
  // the seats keep the turns going.
  if (auto& first = PlayerList[match->CurrentSeat()]) first->SeatTurn();
}

void SnakeLudoGameManager::SetAvatar() {
  auto* profiles = UserProfileHandler::Instance;
  if (!profiles) return;
  const auto& seats = match->ActivePlayerList;
  for (size_t i = 0; i < seats.size(); ++i) {
    // Profiles are listed in playing order but labels and pictures by seat: with active seats 0
    // and 3, profile 1 goes to label 3.
    const int seat = seats[i];
    if (seat >= static_cast<int>(m_PlayerNames.size())) continue;
    if (m_PlayerNames[seat] && i < profiles->PlayersName.size()) m_PlayerNames[seat]->SetText(profiles->PlayersName[i]);
    std::shared_ptr<engine::Sprite> picture;
    if (i == 0) {
      const int index = profiles->PlayerAvaterIndex();
      const bool loggedIn = IdentityAndSocial::AuthenticationManager::IsLoggedIn();
      // An index of -1 means no avatar was chosen: a logged-in player gets the profile picture,
      // anyone else the avatar at index 1. If no picture results, the one already on the seat
      // stays.
      if (loggedIn && index == -1 && IdentityAndSocial::PlayerProfile::instance)
        picture = IdentityAndSocial::PlayerProfile::instance->ProfilePicture;
      else if (index == -1 && profiles->AvaterList.size() > 1)
        picture = profiles->AvaterList[1];
      else if (index >= 0 && index < static_cast<int>(profiles->AvaterList.size()))
        picture = profiles->AvaterList[index];
    } else if (i < profiles->PlayersSprite.size()) {
      picture = profiles->PlayersSprite[i];
    }
    if (picture && m_ProfilePic[seat]) m_ProfilePic[seat]->SetSprite(picture);
  }
}

void SnakeLudoGameManager::PlayerTurn() {
  // A queued turn can still arrive after the end, and must not wake a seat.
  if (gameOver_) return;
  if (!match->PassTurn()) {
    GameOver();
    return;
  }
  if (auto& p = PlayerList[match->CurrentSeat()]) p->SeatTurn();
}

void SnakeLudoGameManager::OnFinished(int seat) {
  const SnakeFinish f = match->FinishPlayer(seat);
  // An ignored finish shows no rank, pays nothing and queues no turn.
  if (f.ignored) return;
  if (seat < static_cast<int>(RankTexts.size()) && RankTexts[seat]) {
    RankTexts[seat]->SetText(f.placeText);
    RankTexts[seat]->gameObject().SetActive(true);
  }
  if (f.payPrize)
    if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
  if (f.gameOver) {
    GameOver();
    return;
  }
  // The follower's turn starts after a short pause, and PassToFollower checks again that the match
  // is still running.
  Invoke("PassToFollower", 0.1f);
}

void SnakeLudoGameManager::GameOver() {
  // The end can be reached from a turn, a finish or a queued pass; the result is shown and
  // reported once.
  if (gameOver_) return;
  gameOver_ = true;
  const SnakeResult result = match->GameOver();
  // All rows are hidden first, then one is shown per name, so a result of two names leaves the
  // other rows hidden.
  for (auto& t : m_ScoreBoardTexts)
    if (t && t->transform().parent()) t->transform().parent()->gameObject().SetActive(false);
  for (size_t i = 0; i < result.names.size() && i < m_ScoreBoardTexts.size(); ++i) {
    if (!m_ScoreBoardTexts[i]) continue;
    m_ScoreBoardTexts[i]->SetText(result.names[i]);
    if (auto* row = m_ScoreBoardTexts[i]->transform().parent()) row->gameObject().SetActive(true);
  }
  AudioPlay(Clips::gameOver);
  SetActive(GameOverMenu, true);
  if (auto* panel = GameEndPanel::Instance) panel->ShowGameEndPanel(result.rankList, gameType == GameType::Computer, false);
  // A place below 1 is reported as 1.
  SystemAnalyticsHandler::OnGameComplete(std::max(1, result.playerPlace), ModeOf(playerCount), -1);
}

// The action runs only on a yes. Without a dialog in the scene nothing happens, so the player
// stays in the match.
void SnakeLudoGameManager::Ask(std::function<void()> yes) {
  if (auto* dialog = ConfirmationPanel::instance)
    dialog->ShowConfirmationPanel(
        "Are you sure you want to exit?", std::move(yes),
        [] {
          // Looked up again at the press rather than captured, as the dialog may have gone since
          // it was opened.
          if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
        },
        "YES", "NO", "CONFIRM");
}

// Reloads the level without setting isGameRestart, so the player comes back to the menu;
// RestartGame sets it and skips the menu.
void SnakeLudoGameManager::LudoHomeButton() {
  Ask([] {
    if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
  });
}

void SnakeLudoGameManager::BackToLobby() {
  Ask([] {
    if (auto* gm = GameManager::Instance) gm->CloseGame();
  });
}

void SnakeLudoGameManager::ShowSettingMenu() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
}

void SnakeLudoGameManager::ShowSettingMenuForGameLobby() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAMELOBBY);
}

void SnakeLudoGameManager::RestartGame() {
  // Must be set before the reload, because the new manager reads it shortly after its Start.
  isGameRestart = true;
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

// Closes at once, where BackToLobby asks first.
void SnakeLudoGameManager::LobbyButton() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

void SnakeLudoGameManager::AnalyticsFunction(const std::string& data) { engine::Log::Info(data); }

void SnakeLudoGameManager::AudioPlay(Clips clip) {
  // Vibrates only while currentPlayerIndex is 0, so the other players' turns stay still; the sound
  // plays for everyone.
  if (auto* vibration = VibrationSystem::instance; vibration && match && match->currentPlayerIndex == 0) {
    if (clip == Clips::snake || clip == Clips::ladder)
      vibration->Vibrate(VibrationSystem::DurationType::MEDIUM);
    else if (clip == Clips::turn)
      vibration->Vibrate(VibrationSystem::DurationType::MEDIUM_HIGH);
  }
  const auto index = static_cast<size_t>(clip);
  // The enum value is the index into the list. A short list or an empty slot just means silence.
  if (auto* player = AudioManager::instance; player && index < audioClipList.size() && audioClipList[index])
    player->PlayAudioClip(audioClipList[index], 0.5f);
}

// Builds the seven sounds in the order of the Clips enum, which AudioPlay uses as the index;
// moving an entry means moving its enum value too.
std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizedSnakeClips() {
  using engine::AudioClip;
  using W = AudioClip::Wave;
  auto note = [](W wave, float from, float to, float seconds, float volume = 0.6f) { return Ludo::Widgets::Note(wave, from, to, seconds, volume); };
  auto seq = [](std::vector<std::shared_ptr<const AudioClip>> notes, const char* name) { return Ludo::Widgets::Jingle(notes, name); };
  std::vector<std::shared_ptr<const AudioClip>> clips(7);
  // At 0.05 seconds it is over well before the next step of a walk, which comes after 0.2.
  clips[0] = note(W::Triangle, 880, 700, 0.05f, 0.45f);
  // The snake slides down from 700 to 150, while the ladder in slot 4 climbs from 300 to 900.
  clips[1] = note(W::Saw, 700, 150, 0.4f);
  clips[2] = seq({AudioClip::NoiseBurst(0.05f, 0.4f), AudioClip::NoiseBurst(0.06f, 0.35f), AudioClip::NoiseBurst(0.07f, 0.4f)}, "snake_dice");
  clips[3] = note(W::Sine, 500, 250, 0.25f);
  clips[4] = note(W::Square, 300, 900, 0.35f, 0.4f);
  clips[5] = seq({note(W::Square, 523, 0, 0.07f, 0.35f), note(W::Square, 784, 0, 0.1f, 0.35f)}, "snake_turn");
  clips[6] = seq({note(W::Triangle, 523, 0, 0.14f), note(W::Triangle, 659, 0, 0.14f), note(W::Triangle, 784, 0, 0.14f),
                  note(W::Triangle, 1047, 0, 0.35f)}, "snake_end");
  return clips;
}

}  // namespace SnakesAndLadders
