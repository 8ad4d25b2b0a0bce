#include "card_table/tests/trick_game.h"

#include <algorithm>

#include "card_table/card_table_scene.h"
#include "card_table/card_sounds.h"
#include "card_table/table_widgets_scene.h"
#include "engine/render/picture.h"
#include "engine/core/engine.h"
#include "ui_kit/widgets/ui_builder.h"

namespace TrickTest {

using engine::Ref;

namespace {
// The trick lists its plays in the order they were made.
CardType Led(const RoundData& trick) {
  if (trick.playedCards.empty()) return CardType::NONE;
  const CardListRef& first = trick.playedCards.begin()->second;
  return first && !first->empty() ? first->front()->GetCardType() : CardType::NONE;
}
// Higher is better: trumps above the led suit, other suits never win.
int Strength(const CardListRef& cards, CardType led) {
  if (!cards || cards->empty()) return -1;
  const CardRef& c = cards->front();
  if (c->GetCardType() == CardType::SPADE) return 100 + c->GetValue();
  return c->GetCardType() == led ? c->GetValue() : 0;
}
}  // namespace

bool MayPlay(const CardList& hand, const CardRef& card, const RoundData& trick) {
  const CardType led = Led(trick);
  if (led == CardType::NONE) return true;
  if (card->GetCardType() == led) return true;
  return std::none_of(hand.begin(), hand.end(), [led](const CardRef& c) { return c->GetCardType() == led; });
}

int TrickWinner(const RoundData& trick) {
  const CardType led = Led(trick);
  int best = -1, winner = 0;
  for (const auto& [seat, cards] : trick.playedCards)
    if (int s = Strength(cards, led); s > best) {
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
  const CardType led = Led(trick);
  if (led == CardType::NONE) return legal.back();
  int best = 0;
  for (const auto& [seat, cards] : trick.playedCards) best = std::max(best, Strength(cards, led));
  for (const auto& c : legal)
    if (Strength(std::make_shared<CardList>(CardList{c}), led) > best) return c;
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

void TrickSeat::ShowChatMessageInUI(const std::string& messageToShow, std::function<void()> callback) {
  if (bubbles) bubbles->PlayMessageAnimation(messageToShow, std::move(callback));
  else if (callback) callback();
}

void TrickPlayers::InitAllPlayers() {
  for (size_t i = 0; i < pools.size(); ++i) {
    auto& seat = AddPlayer<TrickSeat>(i == 0 ? PlayerType::CLIENT : PlayerType::AI, pools[i].get());
    if (i < bubbles.size()) seat.bubbles = bubbles[i];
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

// The table is cleared of a shortened deal's cards before the board shows.
void TrickGame::ShowScoreboard(std::function<void()> continuation) {
  auto show = [this, continuation] {
    if (onScoreboard) onScoreboard(continuation);
    else continuation();
  };
  if (players.empty() || !players.back()->cardPool) return show();
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i]->cardPool) players[i]->cardPool->ResetPool(i + 1 == players.size() ? std::function<void()>(show) : nullptr);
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

namespace {
// Badges at the four seats, the chat bubbles beside them, the emoji button, the panels and the
// clip table; the names and pictures come from the lists the loader draws from.
void AddWidgets(engine::RectTransform& screen, engine::GameObject& match, TrickPlayers& players) {
  using namespace CardTable;
  auto& clips = match.AddComponent<CommonCardGameAudioClipDB>();
  clips.CARD_DEAL.Clip = engine::AudioClip::Click(0.5f);
  clips.CARD_SORT.Clip = engine::AudioClip::NoiseBurst(0.08f, 0.3f);
  auto& badges = Ui::Fill("Badges", screen);
  auto& loader = badges.gameObject().AddComponent<ProfileLoader>();
  const engine::Vector2 spots[4] = {{-300, -250}, {530, 200}, {-200, 270}, {-545, 200}};
  for (const auto& at : spots) loader.ProfileSlots.push_back({&Ui::Rect("Slot", badges, {0.5f, 0.5f}, at, {10, 10}), ProfileViewOptions::SIDE_BY_SIDE});
  for (int i = 1; i <= 8; ++i) loader.AllAvatars.push_back({engine::LoadPicture("avatars/" + std::to_string(i) + ".svg"), i % 2 == 1});
  for (const char* n : {"Arlo", "Bram", "Cato", "Dario"}) loader.AllNames.push_back({n, true});
  for (const char* n : {"Aria", "Bea", "Cleo", "Dana"}) loader.AllNames.push_back({n, false});
  loader.badgeTemplate = BadgeTemplate();
  for (const auto& at : spots) players.bubbles.push_back(&BuildChatBubbles(badges, at + engine::Vector2{0, 110}));
  match.AddComponent<ChatManager>();
  BuildEmojiPanel(screen, {580, -300});
  auto& gear = Ui::SoundPictureButton(screen, "SettingsButton", Ui::Icons::SettingsButton, {580, 300}, {72, 72});
  gear.onClick.AddListener([] {
    if (auto* panel = engine::SceneManager::FindObjectOfType<BasicSettingsPanel>(true)) panel->LoadSettingsPanel();
  });
  BuildBidPanel(screen);
  BuildScoreBoard(screen);
  BuildFinalBoard(screen);
  BuildSettingsPanel(screen);
}
}  // namespace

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
  if (tableOptions.widgets) AddWidgets(screen, manager, players);
  auto& kitManager = manager.AddComponent<MORVIK_KIT::GameManager>();
  kitManager.m_Deck = &deck;
  kitManager.m_PlayerPool = &players;
  kitManager.m_GameController = &controller;
}

}  // namespace TrickTest
