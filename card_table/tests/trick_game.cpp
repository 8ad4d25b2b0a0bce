#include "card_table/tests/trick_game.h"

#include <algorithm>

#include "card_table/card_table_scene.h"
#include "engine/core/engine.h"
#include "ui_kit/widgets/ui_builder.h"

namespace TrickTest {

using engine::Ref;

namespace {
// The trick lists its plays in the order they were made.
CardType Led(const RoundData& trick) {
  return trick.playedCards.empty() ? CardType::NONE : trick.playedCards.begin()->second->front()->GetCardType();
}
// Higher is better: trumps above the led suit, other suits never win.
int Strength(const CardRef& c, CardType led) {
  if (c->GetCardType() == CardType::SPADE) return 100 + c->GetValue();
  return c->GetCardType() == led ? c->GetValue() : 0;
}
}  // namespace

bool MayPlay(const CardList& hand, const CardRef& card, const RoundData& trick) {
  if (trick.playedCards.empty()) return true;
  const CardType led = trick.playedCards.begin()->second->front()->GetCardType();
  if (card->GetCardType() == led) return true;
  return std::none_of(hand.begin(), hand.end(), [led](const CardRef& c) { return c->GetCardType() == led; });
}

int TrickWinner(const RoundData& trick) {
  const CardType led = Led(trick);
  int best = -1, winner = 0;
  for (const auto& [seat, cards] : trick.playedCards)
    if (int s = Strength(cards->front(), led); s > best) {
      best = s;
      winner = seat;
    }
  return winner;
}

CardRef ChooseCard(const CardList& hand, const RoundData& trick, int) {
  CardList legal;
  for (const auto& c : hand)
    if (MayPlay(hand, c, trick)) legal.push_back(c);
  std::sort(legal.begin(), legal.end(), [](const CardRef& a, const CardRef& b) {
    return a->GetValue() != b->GetValue() ? a->GetValue() < b->GetValue() : a->GetCardType() < b->GetCardType();
  });
  if (legal.empty()) return nullptr;
  if (trick.playedCards.empty()) return legal.back();
  const CardType led = trick.playedCards.begin()->second->front()->GetCardType();
  int best = 0;
  for (const auto& [seat, cards] : trick.playedCards) best = std::max(best, Strength(cards->front(), led));
  for (const auto& c : legal)
    if (Strength(c, led) > best) return c;
  return legal.front();
}

int ChooseCall(const CardList& hand) {
  int call = 0;
  for (const auto& c : hand)
    if (c->GetValue() >= 13 || (c->GetCardType() == CardType::SPADE && c->GetValue() >= 11)) ++call;
  return std::clamp(call, 1, 8);
}

CardList TrickDeck::Build() {
  CardList out;
  for (int s = 0; s < 4; ++s)
    for (int v = 2; v <= 14; ++v) out.push_back(Card(static_cast<CardType>(s), v));
  return out;
}

// ---- seats

void TrickSeat::BidCall(std::function<void()> OnCallComplete) {
  call = ChooseCall(*distributedCards);
  OnCallComplete();
}

void TrickSeat::OnCardsSet() {
  if (!cardPool) return;
  cardPool->AddCardsInPool(*distributedCards);
  cardPool->RevealAllCardsFromQueue();
  if (playerType == PlayerType::CLIENT) {
    cardPool->UpdateRevealedCardPosition(true);
    cardPool->FlipAllCards();
  } else {
    cardPool->UpdateRevealedCardPosition(false);
  }
}

void TrickSeat::GetPlayingCards(const RoundDataList&, const RoundDataRef& currentRound, CardsChosen chosen) {
  if (playerType == PlayerType::CLIENT && !autoPlay && cardPool) {
    for (const auto& [card, view] : cardPool->InstantiatedCards())
      if (view) view->SetDisabled(!MayPlay(*distributedCards, card, *currentRound));
    cardPool->GetPlayedCardsFromPlayerInput(chosen, true);
    return;
  }
  CardRef c = ChooseCard(*distributedCards, *currentRound, static_cast<int>(currentRound->playedCards.size()));
  chosen(c ? CardList{c} : CardList{});
}

void TrickSeat::OnCardsPlayed(const CardList& cards, std::function<void()> finish) {
  playLog.push_back(indexInPlayerPool);
  for (const auto& c : cards) std::erase(*distributedCards, c);
  if (cardPool) {
    for (const auto& [card, view] : cardPool->InstantiatedCards())
      if (view) view->SetDisabled(false);
    cardPool->PlayCards(cards, std::move(finish));
  } else if (finish) {
    finish();
  }
}

void TrickPlayers::InitAllPlayers() {
  for (size_t i = 0; i < pools.size(); ++i) {
    auto& seat = AddPlayer<TrickSeat>(i == 0 ? PlayerType::CLIENT : PlayerType::AI, pools[i].get());
    (void)seat;
  }
}

void TrickCall::StartCallIteration(const std::vector<IPlayerCall*>& players, int, std::function<void()> done) {
  ++iterations;
  // One seat after another; the calls of a deal are all made before its first trick.
  auto next = std::make_shared<std::function<void(size_t)>>();
  *next = [players, done, next](size_t i) {
    if (i >= players.size()) {
      done();
      return;
    }
    players[i]->BidCall([next, i] { (*next)(i + 1); });
  };
  (*next)(0);
  *next = nullptr;
}

int TrickRound::GetWinnerPlayerIndex() { return TrickWinner(*currentRoundData); }

// ---- deal

void TrickGame::OnGameInitialized() {
  Game::OnGameInitialized();
  if (onDealt) onDealt();
  if (tableOptions.autoStart) StartGame();
}

void TrickGame::DistributeCards() {
  for (size_t i = 0; i < players.size(); ++i) {
    CardList hand(cards.begin() + static_cast<long>(i * 13), cards.begin() + static_cast<long>(i * 13 + 13));
    players[i]->SetCards(std::move(hand));
  }
}

void TrickGame::DistributeExistingCards() { Game::DistributeExistingCards(); }

SeatMap<int> TrickGame::CalculateScore(const RoundDataList& rounds) {
  SeatMap<int> out;
  for (const auto& p : players) {
    const int seat = p->indexInPlayerPool;
    const int won = static_cast<int>(std::count_if(rounds.begin(), rounds.end(), [seat](const RoundDataRef& r) { return r->winnerPlayerIndex == seat; }));
    const int called = dynamic_cast<TrickSeat*>(p.get())->call;
    out.Add(seat, won >= called ? called * 10 + (won - called) : -called * 10);
  }
  return out;
}

void TrickGame::ShowScoreboard(std::function<void()> continuation) {
  if (onScoreboard) onScoreboard(std::move(continuation));
  else continuation();
}

void TrickController::PromptPreviousGameDataLoaded(std::function<void(bool)> decision) { decision(!tableOptions.declineResume); }

void TrickController::FinalScoreCalculation() {
  totals.Clear();
  for (const auto& deal : *mGameData->AllGameData())
    for (const auto& [seat, score] : deal->scoreOfAllPlayers) {
      int* t = totals.Find(seat);
      if (t) *t += score;
      else totals.Add(seat, score);
    }
  finished = true;
}

// ---- scene

void BuildTrickScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("CardTableCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Picture(Ui::Fill("Felt", screen), "CardTable/felt.svg");
  auto& table = Ui::Fill("Table", screen);
  auto& kit = engine::GameObject::Create("Kit", &table);
  AddCardBuilder(kit);

  auto& poolsRoot = Ui::Fill("Pools", table);
  // Bottom (the person), right, top, left; each pool is turned to face the middle.
  struct Seat { const char* name; engine::Vector2 at; float turn; };
  const Seat seats[4] = {{"Pool0", {0, -250}, 0}, {"Pool1", {520, 0}, 90}, {"Pool2", {0, 250}, 180}, {"Pool3", {-520, 0}, -90}};
  auto& manager = engine::GameObject::Create("Match", &table);
  auto& players = manager.AddComponent<TrickPlayers>();
  for (const auto& s : seats) {
    auto& pool = AddCardPool(poolsRoot, s.name, s.at, s.turn, {0, 0}, {0, 150});
    if (s.turn != 0) {
      pool.CardScaling = engine::Vector3(0.6f, 0.6f, 1);
      pool.CardSpacing = 34;
      pool.CardPlayedScaling = engine::Vector3(0.8f, 0.8f, 1);
    } else {
      pool.poolStyle = PoolStyle::ROUNDED;
      pool.CardSpacing = 48;
    }
    players.pools.push_back(&pool);
  }
  auto& deck = manager.AddComponent<TrickDeck>();
  auto& game = manager.AddComponent<TrickGame>();
  game.tricksPerDeal = tableOptions.tricksPerDeal;
  game.m_Round = &manager.AddComponent<TrickRound>();
  game.m_CallSystemObject = &manager.AddComponent<TrickCall>();
  auto& data = manager.AddComponent<TrickGameDataController>();
  auto& controller = manager.AddComponent<TrickController>();
  controller.m_Game = &game;
  controller.gameDataController = &data;
  controller.m_saveFilename = tableOptions.saveName;
  controller.resumeGame = tableOptions.resumeGame;
  controller.dealsPerMatch = tableOptions.dealsPerMatch;
  auto& kitManager = manager.AddComponent<MORVIK_KIT::GameManager>();
  kitManager.m_Deck = &deck;
  kitManager.m_PlayerPool = &players;
  kitManager.m_GameController = &controller;
}

}  // namespace TrickTest
