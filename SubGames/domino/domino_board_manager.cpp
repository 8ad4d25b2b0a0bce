/*
 * Runs one domino round around the chain: it marks which tiles the player may lay, moves boneyard
 * tiles into a hand, and closes the round with its scores. Control goes from
 * UpdateAvailabilityOfDices to DontHaveMatchedDice when nothing fits, then either to RoundEnd or,
 * by way of a draw, to PickDiceFromClipBoard and AfterDraw. Both sides share these paths, told
 * apart by the player controller's ClientPlayerTurn and drawing on the game manager's
 * m_InitialisedDiceList. RoundEnd takes effect once per board and calls GameOver when the match is
 * decided. NextRound and BackToLobbyAfterClosingAnimation then leave the scene, and the first of
 * them to be pressed wins.
 */
#include "SubGames/domino/domino_board_manager.h"

#include <algorithm>

#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_dice_slot.h"
#include "SubGames/domino/domino_game_manager.h"
#include "SubGames/domino/domino_hub.h"
#include "SubGames/domino/domino_player.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_management/game_manager.h"

namespace Domino {

using engine::Log;
using engine::Vector3;

void ScoreItem::SetScoreItem(int score, int round) {
  if (m_ScoreText) m_ScoreText->SetText(ScoreRowText(score));
  if (m_RoundText) m_RoundText->SetText(RoundRowText(round));
}

void BoardManager::Awake() { engine::KeepFirstInstance(Instance, *this); }

void BoardManager::Start() {
  if (NotificationHolderPanelTransform) {
    NotificationHolderPanelTransform->SetLocalPosition(Vector3::zero());
    NotificationHolderPanelTransform->gameObject().SetActive(false);
  }
  if (m_ScorePanelObj) m_ScorePanelObj->SetActive(false);
}

void BoardManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

// Shows the scores carried into this round and takes the panel height that AnimateNotification
// needs for its rise. Until this has run the height is 0, and a notification would rise by just 20
// units.
void BoardManager::InitializeBoard() {
  if (PlayerScoreText) PlayerScoreText->SetText(std::to_string(DominoPlayerController::LocalPlayerSocre));
  if (OpponentScoreText) OpponentScoreText->SetText(std::to_string(DominoPlayerController::OppoentScore));
  if (NotificationHolderPanelTransform) NotificationPanelHeight = NotificationHolderPanelTransform->rect().height;
  if (m_ScorePanelObj) m_ScorePanelObj->SetActive(true);
}

// Slides the notification up, holds it, and slides it back to y 0 before hiding it. With a panel
// height of 100 it rises to 120; the whole run lasts 0.1 + 1.5 + 0.8 = 2.4 seconds.
void BoardManager::AnimateNotification(const std::string& text) {
  if (!NotificationHolderPanelTransform) return;
  auto& holder = *NotificationHolderPanelTransform;
  // A notification may still be running from an earlier call. Its way back and its final hide
  // would otherwise act on the new text.
  engine::Tween::KillTarget(holder);
  holder.gameObject().SetActive(true);
  if (InGameNotificationText) InGameNotificationText->SetText(text);
  engine::Ref<engine::RectTransform> ref(holder);
  engine::Ref<BoardManager> self(this);
  auto seq = engine::Sequence::Create();
  seq.AppendInterval(0.1f);
  // The height is read when the rise starts: the board takes it after the first turn is given.
  seq.AppendCallback([ref, self] {
    if (ref && self) engine::tween::LocalMoveY(*ref, self->NotificationPanelHeight + 20, 0.5f).SetTarget(*ref);
  });
  // The rise is started from a callback and is not a step of the sequence, so this wait has to
  // cover its 0.5 seconds as well as the 1 second of holding.
  seq.AppendInterval(0.5f + 1.0f);
  seq.Append(engine::tween::LocalMoveY(holder, 0, 0.8f));
  seq.AppendCallback([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
  seq.SetTarget(holder);
}

std::vector<DominoDice*> BoardManager::GetChieldDiceScripts(const engine::Transform& parent) const {
  std::vector<DominoDice*> out;
  for (engine::Transform* child : parent.children())
    if (auto* d = child->gameObject().GetComponent<DominoDice>()) out.push_back(d);
  return out;
}

// An empty result also stands for a missing board parent, and UpdateAvailabilityOfDices reads an
// empty board as one where any tile may be laid.
Tiles BoardManager::BoardTiles() const {
  Tiles out;
  if (!OnBoardDicesParent) return out;
  for (DominoDice* d : GetChieldDiceScripts(*OnBoardDicesParent)) out.push_back(d);
  return out;
}

// Counts the tiles parented under the given transform, not the player's hand list. A drawn tile
// therefore counts from the moment it lands, when PickDiceFromClipBoard reparents it.
int BoardManager::ScoreOfAPlayer(const engine::Transform& parent) const {
  Tiles hand;
  for (DominoDice* d : GetChieldDiceScripts(parent)) hand.push_back(d);
  return ScoreOfHand(hand);
}

// Greys the player's whole hand on the bot's turn. On the player's turn it enables the tiles that
// fit an open end, and turns to the boneyard when none does.
void BoardManager::UpdateAvailabilityOfDices() {
  auto* players = DominoPlayerController::Instance;
  if (!players || !players->LocalPlayer) return;
  auto& hand = players->LocalPlayer->m_PlayerDiceList;
  if (!players->ClientPlayerTurn) {
    for (const auto& d : hand)
      if (d) d->DiceActivation(false);
    return;
  }
  const Tiles board = BoardTiles();
  // Empty entries are dropped first, so the indexes in playable refer to this list and not to the
  // hand. If hand entry 2 is empty, hand entry 3 becomes index 2 here.
  std::vector<DominoDice*> tiles;
  for (const auto& d : hand)
    if (d) tiles.push_back(d.get());
  const std::vector<int> playable =
      AI::DraggableDiceIndexesFromPlayer(Tiles(tiles.begin(), tiles.end()), AI::AvailableDicePointsToConnect(board));
  for (int i = 0; i < static_cast<int>(tiles.size()); ++i)
    tiles[i]->DiceActivation(board.empty() || std::find(playable.begin(), playable.end(), i) != playable.end());
  if (playable.empty()) DontHaveMatchedDice();
}

// Resolves a blocked turn for whichever side has it: the player gets the panel for choosing a
// tile, the bot draws one at random, and with no tiles left the round ends.
void BoardManager::DontHaveMatchedDice() {
  auto* game = DominoGameManager::Instance;
  auto* players = DominoPlayerController::Instance;
  if (!game || !players) return;
  auto& yard = game->m_InitialisedDiceList;
  // Entries whose tile is gone are removed before the list is tested. Otherwise they would keep an
  // exhausted boneyard from ending the round, or be picked by the random draw below.
  yard.erase(std::remove_if(yard.begin(), yard.end(), [](const engine::Ref<DominoDice>& d) { return !d; }), yard.end());
  if (yard.empty()) {
    // The blocked side loses the round.
    RoundEnd(!players->ClientPlayerTurn);
    return;
  }
  if (players->ClientPlayerTurn) {
    game->ExtraDicePanel(true);
    return;
  }
  DominoDice* tile = yard[engine::Random::Range(0, static_cast<int>(yard.size()))].get();
  if (tile && AIDicesParentTransform) PickDiceFromClipBoard(*AIDicesParentTransform, *tile);
}

void BoardManager::PickDiceFromClipBoard(engine::RectTransform& parent, DominoDice& tile) {
  auto* players = DominoPlayerController::Instance;
  if (!players || roundOver_) return;
  // The drawing side is fixed now and carried to the landing, so the tile goes to the side that
  // asked for it. On the bot's turn the parent test below also turns away the player's own taps,
  // which pass the player's parent.
  const bool botDraws = !players->ClientPlayerTurn;
  // One tile travels at a time: taps on the boneyard during a flight are not draws.
  if (drawing_ || (botDraws && &parent != AIDicesParentTransform.get())) return;
  drawing_ = true;
  engine::Ref<BoardManager> self(this);
  engine::Ref<DominoDice> ref(tile);
  engine::Ref<engine::RectTransform> into(parent);
  engine::tween::Move(tile.transform(), parent.position(), 0.3f).OnComplete([self, ref, into, botDraws] {
    if (!self || !ref || !into) return;
    self->drawing_ = false;
    ref->transform().SetParent(into.get(), true);
    // From here a tap or drag plays the tile; while this is false, a tap asks for a draw instead.
    ref->distributed = true;
    if (auto* game = DominoGameManager::Instance) {
      // The tile must leave the boneyard before AfterDraw runs, because AfterDraw decides from
      // this list whether the player has anything left to draw.
      auto& yard = game->m_InitialisedDiceList;
      yard.erase(std::remove_if(yard.begin(), yard.end(), [&](const engine::Ref<DominoDice>& d) { return d.get() == ref.get(); }),
                 yard.end());
    }
    self->AfterDraw(*ref, botDraws);
  });
}

// Puts the landed tile in its owner's hand and continues the turn. The bot goes on to play, while
// the player either gets the panel closed or has to draw again.
void BoardManager::AfterDraw(DominoDice& tile, bool botDraws) {
  auto* players = DominoPlayerController::Instance;
  auto* game = DominoGameManager::Instance;
  if (!players || !game) return;
  if (botDraws) {
    DominoPlayer* bot = players->OpponentPlayer.get();
    tile.Tapable = false;
    engine::tween::Scale(tile.transform(), Vector3(1, 0.5f, 1), 0.25f);
    if (!bot) return;
    bot->m_PlayerDiceList.push_back(&tile);
    engine::Ref<DominoPlayer> ref(bot);
    // The wait is slightly longer than the 0.25 second squash above, so the hand is resized and
    // the bot moves after that scaling has finished.
    engine::Tween::DelayedCall(0.3f, [ref] {
      if (!ref) return;
      ref->ResizeAllDices();
      ref->ThroughDice();
    }).SetTarget(*bot);
    return;
  }
  DominoPlayer* me = players->LocalPlayer.get();
  tile.ShowDicePoints(false);
  if (me) me->m_PlayerDiceList.push_back(&tile);
  engine::tween::Scale(tile.transform(), 1.0f, 0.25f);
  if (me) me->ResizeAllDices();
  const auto open = AI::AvailableDicePointsToConnect(BoardTiles());
  // With open ends 3 and 5, a drawn [5|2] fits and closes the panel. A drawn [1|2] is greyed and
  // the panel stays up for another draw, unless the boneyard is now empty, in which case the
  // player loses the round.
  const bool fits = open.empty() || std::find(open.begin(), open.end(), tile.uPoints) != open.end() ||
                    std::find(open.begin(), open.end(), tile.lPoints) != open.end();
  if (fits) {
    game->ExtraDicePanel(false);
    return;
  }
  tile.DiceActivation(false);
  if (game->m_InitialisedDiceList.empty()) RoundEnd(false);
}

// Closes the round, books the loser's remaining tiles for the winner and fills the end panel. The
// flag is not cleared again on this board, so a second call cannot score the round twice.
void BoardManager::RoundEnd(bool localPlayerWon) {
  if (roundOver_) return;
  roundOver_ = true;
  auto* players = DominoPlayerController::Instance;
  if (auto* game = DominoGameManager::Instance) game->ExtraDicePanel(false);
  if (NotificationHolderPanelTransform) {
    engine::Tween::KillTarget(*NotificationHolderPanelTransform);
    NotificationHolderPanelTransform->gameObject().SetActive(false);
  }
  if (MainRoundEndPanelTransform) {
    MainRoundEndPanelTransform->gameObject().SetActive(true);
    if (auto* group = MainRoundEndPanelTransform->gameObject().GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(0);
      engine::tween::Fade(*group, 1, 0.5f);
    }
  }
  // This is the layout for an ordinary round end. GameOver, called further down, replaces both
  // values when the match is decided, so these lines have to come before it.
  if (m_GameEndPanelBGRT) m_GameEndPanelBGRT->SetOffsetMax({m_GameEndPanelBGRT->offsetMax().x, 0});
  if (RoundEndPanelTransform) RoundEndPanelTransform->SetSizeWithCurrentAnchors(1, 820);
  if (players) players->ShowOpponentDices();

  // Points come from the tiles still in the losing hand, so the hand that is read is the opposite
  // of the winner's.
  const engine::RectTransform* loser = localPlayerWon ? AIDicesParentTransform.get() : LocalPlayerDiceParentTransform.get();
  const int points = loser ? ScoreOfAPlayer(*loser) : 0;
  if (NextRoundButtonText) NextRoundButtonText->SetText("Next Round");
  Log::Info("Round end");
  leadCount += 1;

  auto& match = DominoGameManager::match;
  const int terminal = players ? players->TerminalScore : MatchScore::kTerminalScore;
  const bool gameOver = match.AddRoundWin(localPlayerWon, points, terminal);
  CreateScoreItem(match.PlayerScoreList);
  CreateScoreItem(match.OpponentScoreList);
  // The totals are copied before GameOver, which calls ResetGame, so the texts below show the
  // scores this round ended with whatever that call does to the match.
  const int playerTotal = match.LocalPlayerSocre, botTotal = match.OppoentScore;
  if (gameOver) GameOver(localPlayerWon);

  if (DominoHub::OnGameComplete) DominoHub::OnGameComplete(localPlayerWon ? 1 : -1, leadCount);
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(localPlayerWon);

  if (PlayerScoreText) PlayerScoreText->SetText(std::to_string(playerTotal));
  if (TotalScoreRoundEndLocalPlayerText) TotalScoreRoundEndLocalPlayerText->SetText(std::to_string(playerTotal));
  if (OpponentScoreText) OpponentScoreText->SetText(std::to_string(botTotal));
  if (TotalScoreRoundEndAIText) TotalScoreRoundEndAIText->SetText(std::to_string(botTotal));
  // Runs after every second round counted since the app started: at counts 2 and 4, but not at 3.
  if (leadCount % 2 == 0 && DominoHub::ShowInterstitialAdForced) DominoHub::ShowInterstitialAdForced();
}

// Adds a row for each entry in the list and removes no earlier rows, so calling it again with the
// same list would show every round twice.
void BoardManager::CreateScoreItem(const std::vector<Score>& list) {
  if (!scoreItemTemplate) return;
  for (const Score& s : list) {
    engine::RectTransform* holder = s.IsScoreForLocalPlayer ? ScoreHolderLocalPlayerTransform.get() : ScoreHolderAITransform.get();
    if (!holder) continue;
    auto& row = scoreItemTemplate.Instantiate(holder);
    if (auto* item = row.GetComponent<ScoreItem>()) item->SetScoreItem(s.score, s.Round);
  }
}

// Turns the round-end panel into the match-end panel. Activating the animator's object is also
// what makes matchOver() true, and with it the route NextRound takes, so that object must be
// inactive until now.
void BoardManager::GameOver(bool playerWin) {
  if (m_GameEndPanelBGRT) m_GameEndPanelBGRT->SetOffsetMax({m_GameEndPanelBGRT->offsetMax().x, -45});
  if (RoundEndPanelTransform) RoundEndPanelTransform->SetSizeWithCurrentAnchors(1, 650);
  if (auto* game = DominoGameManager::Instance) game->ResetGame();
  if (NextRoundButtonText) NextRoundButtonText->SetText("Play Again");
  if (WinLoseAnimator) {
    WinLoseAnimator->gameObject().SetActive(true);
    // The result is set before the start trigger, so it is in place when the animation begins.
    WinLoseAnimator->SetBool(WinLoseAnimatorVar_WonLocalPlayer, playerWin);
    WinLoseAnimator->SetTrigger(WinLoseAnimatorVar_Start);
  }
  if (DominoHub::ShowInterstitialAdForced) DominoHub::ShowInterstitialAdForced();
}

// Runs the action at once between rounds, or 0.42 seconds after the closing trigger at a match's
// end. matchOver() is true only with an animator present, so the pointer needs no test of its own.
void BoardManager::AfterClosingAnimation(std::function<void()> action) {
  if (!matchOver()) {
    action();
    return;
  }
  WinLoseAnimator->SetTrigger(WinLoseAnimatorVar_End);
  engine::Tween::DelayedCall(0.42f, std::move(action)).SetTarget(*this);
}

// Starts the next round, or a new match if this one is decided. leaving_ is shared with the lobby
// button and stays set, so a second press of either does nothing during the closing animation.
void BoardManager::NextRound() {
  if (leaving_) return;
  leaving_ = true;
  if (matchOver()) {
    // The reloaded scene's first round reports the new match's start.
    AfterClosingAnimation([] {
      if (auto* game = DominoGameManager::Instance) game->RestartGame();
    });
    return;
  }
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->RestartCurrentGameLevel();
  if (DominoHub::OnGameStarted) DominoHub::OnGameStarted(-1);
}

void BoardManager::BackToLobbyAfterClosingAnimation() {
  if (leaving_) return;
  leaving_ = true;
  AfterClosingAnimation([] {
    if (auto* game = DominoGameManager::Instance) game->BackToLobby();
  });
}

}  // namespace Domino
