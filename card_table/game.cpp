/*
 * Drives a deal from its setup to its score through chained callbacks. Game::Init restores a saved
 * deal or deals anew and prepares the Round; StartGame then runs the calling phase if one is due
 * and starts the first trick. Round asks one seat after another for cards, records them, finds the
 * winner, has the cards gathered and hands the trick back to Game, which saves it and either
 * prepares the next trick or finishes the deal. Callbacks test their references before use, and
 * Round also compares a generation number to drop those from an earlier start or reset.
 */
#include "card_table/game.h"

#include "card_table/kit_hub.h"
#include "card_table/match_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace MORVIK_KIT {

using engine::Log;
using engine::Ref;

// ---- Player

void Player::SetCards(CardList cards) {
  // A new list is made instead of changing the old one, so whoever still shares the previous hand
  // keeps it unchanged.
  distributedCards = std::make_shared<CardList>(std::move(cards));
  OnCardsSet();
}

// Three steps in a chain: the seat chooses, shows its play through OnCardsPlayed, and only then
// are the cards passed to done. An override of OnCardsPlayed must run finish, or the trick stops
// at this seat.
void Player::PlayCards(const RoundDataList& previousRounds, const RoundDataRef& currentRound, CardsChosen done) {
  Ref<Player> self(this);
  GetPlayingCards(previousRounds, currentRound, [self, done](CardList chosen) {
    if (!self) return;
    self->OnCardsPlayed(chosen, [done, chosen] {
      if (done) done(chosen);
    });
  });
}

void Player::OnCardsPlayed(const CardList&, std::function<void()> finish) {
  if (finish) finish();
}

// ---- PlayerPool

engine::GameObject& PlayerPool::AddSeatObject() {
  return engine::GameObject::Create("Player " + std::to_string(players.size()), &transform());
}

void PlayerPool::Place(Player& seat, PlayerType type, CardPool* pool) {
  seat.cardPool = pool;
  // Read before the push, so the index equals the seat's position in the list: the first seat gets
  // 0.
  seat.indexInPlayerPool = static_cast<int>(players.size());
  seat.playerType = type;
  players.push_back(&seat);
}

// ---- Round

void Round::Init(const RoundDataList* completed, RoundDataRef current, std::vector<Ref<Player>> seats, int starter, int hands,
                 HandFinished handFinished, RoundComplete roundComplete) {
  // Makes callbacks still pending from an earlier trick stale before any state is replaced.
  ++generation_;
  // Only the pointer is kept, so the list must outlive its use here. Tricks the owner appends
  // later are visible through it.
  previousRoundsData = completed;
  currentRoundData = current ? std::move(current) : std::make_shared<RoundData>();
  players = std::move(seats);
  // This is the seat to play next, which in a resumed trick is not the one that led it; hands
  // counts the plays already made.
  currentPlayerIndex = starter;
  handCount = hands;
  handFinishCallback = std::move(handFinished);
  roundCompleteCallback = std::move(roundComplete);
  OnRoundInitialized();
}

void Round::StartRound() {
  Ref<Round> self(this);
  NextHand(currentPlayerIndex, [self] {
    if (self) self->OnHandComplete();
  });
}

// A seat that does not exist is logged and done is not run, so the trick goes no further.
void Round::NextHand(int seat, std::function<void()> done) {
  if (seat < 0 || seat >= static_cast<int>(players.size()) || !players[static_cast<size_t>(seat)]) {
    Log::Error("No seat " + std::to_string(seat) + " to play");
    return;
  }
  static const RoundDataList kNone;
  Ref<Round> self(this);
  players[static_cast<size_t>(seat)]->PlayCards(previousRoundsData ? *previousRoundsData : kNone, currentRoundData,
                                                [self, done, generation = generation_](CardList played) {
                                                  // Without this test, a card chosen before a reset
                                                  // would be recorded in the trick that follows.
                                                  if (!self || self->generation_ != generation) return;
                                                  self->SavePlayedCards(played);
                                                  if (done) done();
                                                });
}

void Round::SavePlayedCards(const CardList& cards) {
  if (!currentRoundData->playedCards.Add(currentPlayerIndex, std::make_shared<CardList>(cards)))
    Log::Error("Seat " + std::to_string(currentPlayerIndex) + " has played into this trick already");
}

// Ends the trick when every seat has played, otherwise passes the turn. With four seats and seat 2
// starting, the order is 2, 3, 0, 1, and the fourth play raises handCount to 4. A trick resumed
// with handCount 2 needs two more plays.
void Round::OnHandComplete() {
  ++handCount;
  if (handCount >= static_cast<int>(players.size())) {
    onAllHandCompleted();
    return;
  }
  currentPlayerIndex = (currentPlayerIndex + 1) % static_cast<int>(players.size());
  // Runs between plays but not after the last one, when Game saves the completed trick instead.
  // The turn has already moved on at this point.
  if (handFinishCallback) handFinishCallback(previousRoundsData, currentRoundData);
  Ref<Round> self(this);
  NextHand(currentPlayerIndex, [self] {
    if (self) self->OnHandComplete();
  });
}

void Round::onAllHandCompleted() {
  // Must be stored before the cards are gathered: TakeAwayPlayedCards reads the winner from the
  // record, and Game later takes the next starter from it.
  currentRoundData->winnerPlayerIndex = GetWinnerPlayerIndex();
  TakeAwayPlayedCards();
}

void Round::TakeAwayPlayedCards() {
  const int winner = currentRoundData->winnerPlayerIndex;
  if (winner < 0 || winner >= static_cast<int>(players.size()) || !players[static_cast<size_t>(winner)]->cardPool) {
    Log::Error("No seat " + std::to_string(winner) + " won the trick");
    return;
  }
  Ref<Round> self(this);
  // Keeps the finished trick's record alive for the callbacks, since ResetRound puts a new one in
  // currentRoundData.
  RoundDataRef trick = currentRoundData;
  CardPool& winnerPool = *players[static_cast<size_t>(winner)]->cardPool;
  Ref<CardPool> winnerRef(winnerPool);
  winnerPool.PopPlayedCard(
      [self, trick, winnerRef, generation = generation_] {
        if (!self || !winnerRef || self->generation_ != generation) return;
        // All seats' cards move to the winner's pile, with the depth set to zero.
        engine::Vector3 pile = winnerRef->getTargetPosition();
        pile.z = 0;
        for (size_t i = 0; i < self->players.size(); ++i) {
          CardPool* pool = self->players[i] ? self->players[i]->cardPool.get() : nullptr;
          if (!pool) continue;
          // Only the last seat's animation carries the completion, so the trick is reported once
          // and not once per seat.
          std::function<void()> last;
          if (i + 1 == self->players.size())
            last = [self, trick, generation] {
              if (self && self->generation_ == generation && self->roundCompleteCallback) self->roundCompleteCallback(trick);
            };
          pool->StartRoutine(pool->TakeAwayPlayedCardAnimation(pile, std::move(last)));
        }
      },
      0.4f, 0.1f);
}

// Raising the generation turns pending choices and gatherings into no-ops. The completion callback
// is dropped too, so Init must run again before the next StartRound.
void Round::ResetRound() {
  ++generation_;
  currentRoundData = std::make_shared<RoundData>();
  previousRoundsData = nullptr;
  roundCompleteCallback = nullptr;
  handCount = 0;
}

// ---- Game

void Game::Awake() {
  // SkipGame calls this by name after a delay, so a derived class that overrides Awake must still
  // call this one.
  RegisterInvokable("OnAllRoundCompleted", [this] { OnAllRoundCompleted(); });
}

// On failure, out holds just the seats before the one that failed and should not be used.
bool Game::CallSeats(std::vector<IPlayerCall*>& out) const {
  out.clear();
  for (const auto& p : players) {
    auto* call = dynamic_cast<IPlayerCall*>(p.get());
    if (!call) {
      Log::Error("Seat " + std::to_string(p ? p->indexInPlayerPool : -1) + " makes no calls");
      return false;
    }
    out.push_back(call);
  }
  return true;
}

// The record is dereferenced without a test and must not be null. All state is set before
// OnGameInitialized, which relies on it to deal or restore the hands.
void Game::Init(std::vector<Ref<Player>> seats, CardList shuffled, int starter, IGameDataRef record, SaveTricks saveTricks,
                SaveDeal saveDeal, std::function<void()> finished, std::function<void()> dismissed, SeatCallback forceStarter) {
  players = std::move(seats);
  cards = std::move(shuffled);
  gameStarterIndex = starter;
  dataSaveCallback = std::move(saveTricks);
  saveGameCallback = std::move(saveDeal);
  gameFinishedCallback = std::move(finished);
  gameDismissCallback = std::move(dismissed);
  forceSetGameStarter = std::move(forceStarter);
  gameData = std::move(record);
  if (!gameData->AllGameData()) gameData->AllGameData() = std::make_shared<GameDataList>();
  // The number of finished deals serves as this deal's index: with three on record, this one is 3.
  currentGameIndex = static_cast<int>(gameData->AllGameData()->size());
  previousGameData = gameData->AllGameData();
  previousRoundData = gameData->PreviousRoundData();

  // True means the calling phase still has to run. It turns false only when saved calls have been
  // given back to the seats.
  resumeCall = true;
  if (m_CallSystemObject && !gameData->AllPlayerCallsInLastGame().empty()) {
    std::vector<IPlayerCall*> callers;
    if (CallSeats(callers)) {
      for (size_t i = 0; i < callers.size(); ++i)
        if (const int* c = gameData->AllPlayerCallsInLastGame().Find(players[i]->indexInPlayerPool)) callers[i]->SetCall(*c);
      resumeCall = false;
    }
  }

  // Saved hands are what marks a deal as unfinished. The winner of its last completed trick then
  // replaces the given starter.
  if (!gameData->NonPlayedCards().empty()) {
    Log::Info("Resuming ....................." + std::to_string(gameData->NonPlayedCards().size()));
    resumeGameState = true;
    NonPlayedCardsOfPlayers = gameData->NonPlayedCards();
    if (!gameData->PreviousRoundData().empty()) gameStarterIndex = gameData->PreviousRoundData().back()->winnerPlayerIndex;
    Log::Info("Starter INIT >>>>> " + std::to_string(gameStarterIndex));
  } else {
    resumeGameState = false;
  }
  currentGameData = std::make_shared<GameData>();
  dataSavedAlready = false;
  OnGameInitialized();
}

void Game::OnGameInitialized() {
  int hands = 0;
  if (resumeGameState) {
    DistributeExistingCards();
    const RoundDataRef& current = gameData->CurrentRoundData();
    if (current && !current->playedCards.empty()) {
      hands = static_cast<int>(current->playedCards.size());
      Log::Info("HandCount >>>>> " + std::to_string(hands));
      // Skips the seats that have already played into the open trick. With four seats, starter 3
      // and two hands played, (3 + 2) % 4 gives seat 1.
      gameStarterIndex = (gameStarterIndex + hands) % static_cast<int>(players.size());
      Log::Info("Starter >>>>> " + std::to_string(gameStarterIndex));
      for (const auto& p : players)
        if (const CardListRef* played = current->playedCards.Find(p->indexInPlayerPool); played && *played && p->cardPool)
          p->cardPool->SimulatePlayedCards(**played);
    }
  } else {
    DistributeCards();
  }
  // The entries are the seats' own shared lists, not copies. Seats with an empty hand are left
  // out.
  SeatMap<CardListRef> hands0;
  for (const auto& p : players)
    if (p->GetCards() && !p->GetCards()->empty()) hands0.Set(p->indexInPlayerPool, p->GetCards());
  gameData->NonPlayedCards() = std::move(hands0);
  // Called after the hands are in the record, so that a save made here includes them; the null
  // arguments mean there is no trick to report.
  if (dataSaveCallback) dataSaveCallback(nullptr, nullptr);
  InitRoundFromHand(hands);
}

void Game::DistributeExistingCards() {
  for (const auto& p : players)
    if (const CardListRef* hand = NonPlayedCardsOfPlayers.Find(p->indexInPlayerPool); hand && *hand && !(*hand)->empty()) {
      // Assigned directly, because SetCards would make a new list and break the sharing with the
      // saved hands. Seats without a saved hand are left as they are and not notified.
      p->distributedCards = *hand;
      p->OnCardsSet();
    }
}

void Game::InitRoundFromHand(int hands) {
  if (!m_Round) {
    Log::Error("The deal has no round");
    return;
  }
  Ref<Game> self(this);
  // The round receives the address of this game's trick list, so tricks added later need no
  // further handing over.
  m_Round->Init(&previousRoundData, gameData->CurrentRoundData(), players, gameStarterIndex, hands, dataSaveCallback,
                [self](RoundDataRef trick) {
                  if (self) self->OnRoundCompleted(std::move(trick));
                });
}

// Goes straight to the tricks when there is no calling phase or its calls were restored. If a seat
// cannot make calls, the deal does not start.
void Game::StartGame() {
  Log::Info("Starting Game ##########################");
  if (!m_CallSystemObject || !resumeCall) {
    StartRound();
    return;
  }
  std::vector<IPlayerCall*> callers;
  if (!CallSeats(callers)) return;
  Ref<Game> self(this);
  m_CallSystemObject->StartCallIteration(callers, currentGameIndex, [self] {
    if (self) self->StartRound();
  });
}

void Game::StartRound() {
  if (m_Round) m_Round->StartRound();
}

void Game::OnRoundCompleted(RoundDataRef trick) {
  // Added before saving and before ProceedToNextRound, so both see the trick just completed.
  previousRoundData.push_back(std::move(trick));
  SaveRoundData();
  if (ProceedToNextRound())
    ReinitializeRound();
  else
    OnAllRoundCompleted();
}

void Game::SaveRoundData() {
  // A fresh record replaces the finished trick, so the saved state does not show it as still being
  // played. ReinitializeRound gives this same record to the round.
  gameData->CurrentRoundData() = std::make_shared<RoundData>();
  if (dataSaveCallback) dataSaveCallback(&previousRoundData, gameData->CurrentRoundData());
}

// The reset comes first because it clears the callbacks and the trick list that InitRoundFromHand
// then sets again. The last winner leads the new trick.
void Game::ReinitializeRound() {
  m_Round->ResetRound();
  if (!previousRoundData.empty()) gameStarterIndex = previousRoundData.back()->winnerPlayerIndex;
  InitRoundFromHand(0);
  m_Round->StartRound();
}

void Game::OnAllRoundCompleted() {
  if (KitHub::OnLeadComplete) KitHub::OnLeadComplete();
  // A deal that fails this check is neither saved nor shown on the scoreboard.
  if (!CheckGameValidity()) return;
  // The flag keeps the deal from being saved twice if this method runs again.
  if (!dataSavedAlready) SaveGame();
  Ref<Game> self(this);
  ShowScoreboard([self] {
    if (self && self->gameFinishedCallback) self->gameFinishedCallback();
  });
  auto [prefix, id] = KitHub::CurrentGame ? KitHub::CurrentGame() : std::pair<std::string, std::string>{};
  if (KitHub::LogEvents) KitHub::LogEvents("cards", 1, prefix, GameManager::instance ? GameManager::instance->RandomID : "", id);
}

// A game may build the whole result in CalculateScoreData. When that returns null, as it does by
// default, the result is put together from CalculateScore and GetExtraScore.
void Game::SaveGame() {
  dataSavedAlready = true;
  // Null for the first deal, when there is no earlier result to build on.
  GameDataRef last = previousGameData && !previousGameData->empty() ? previousGameData->back() : nullptr;
  GameDataRef result = CalculateScoreData(last, previousRoundData);
  if (!result) {
    result = currentGameData;
    result->scoreOfAllPlayers = CalculateScore(previousRoundData);
    result->extraDataOfAllPlayers = GetExtraScore();
  }
  if (saveGameCallback) saveGameCallback(result);
}

void Game::SkipGame() {
  // Done first so that a pending choice or gathering cannot continue the trick. Game's own list of
  // completed tricks is untouched, and the score is worked out from it.
  if (m_Round) m_Round->ResetRound();
  Ref<Game> self(this);
  for (size_t i = 0; i < players.size(); ++i) {
    CardPool* pool = players[i] ? players[i]->cardPool.get() : nullptr;
    if (!pool) continue;
    std::function<void()> follow;
    // Only the last seat's reset leads on to the end of the deal, which follows 1.25 seconds after
    // it.
    if (i + 1 == players.size())
      follow = [self] {
        if (self) self->Invoke("OnAllRoundCompleted", 1.25f);
      };
    pool->StartRoutine(pool->ResetAnimations(std::move(follow)));
  }
}

}  // namespace MORVIK_KIT
