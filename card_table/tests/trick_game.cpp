/*
 * Runs a four-seat trick game with spades as trumps on the card table kit, and builds the scene it
 * is played in. The free functions at the top hold the rules and the computer's choices; seats use
 * them to call and play, and the round and game use them to count tricks and score deals.
 * BuildTrickScene wires pools, players, game, data and controller together, and the kit then
 * drives them through their overrides. Widgets are optional: they are reached through shared Refs
 * and lookups that are tested for null, so a match also runs without them.
 */
#include "card_table/tests/trick_game.h"

#include <algorithm>
#include <cmath>

#include "card_table/card_sounds.h"
#include "card_table/card_table_scene.h"
#include "card_table/table_widgets_scene.h"
#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/render/picture.h"
#include "engine/tween/tween.h"
#include "ui_kit/widgets/ui_builder.h"

namespace TrickTest {

using engine::Ref;
using namespace CardTable;

namespace {
// The trick lists its plays in the order they were made.
CardType Led(const RoundData& trick) {
  // NONE means that nothing has been led yet, which MayPlay and ChooseCard take as a free choice.
  if (trick.playedCards.empty()) return CardType::NONE;
  const CardListRef& first = trick.playedCards.begin()->second;
  return first && !first->empty() ? first->front()->GetCardType() : CardType::NONE;
}
// Higher is better: trumps above the led suit, other suits never win.
int Strength(const CardRef& c, CardType led) {
  // The bands do not overlap: a trump scores 102 to 114, a card of the led suit 2 to 14, any other
  // card 0 and no card -1. The lowest trump therefore beats the highest plain card.
  if (!c) return -1;
  if (c->GetCardType() == CardType::SPADE) return 100 + c->GetValue();
  return c->GetCardType() == led ? c->GetValue() : 0;
}
// A seat's play is judged by its first card; a null or empty play counts as -1, below any real
// card.
int Strength(const CardListRef& cards, CardType led) { return cards && !cards->empty() ? Strength(cards->front(), led) : -1; }

// The widgets the game drives, set when its scene is built.
struct Widgets {
  Ref<BidPanel> bid;
  Ref<BasicScoreBoard> board;
  Ref<BasicFinalScoreBoard> final;
  Ref<BasicMessageBox> message;
};
// One set for the whole process, filled by AddWidgets. Users test each Ref before use, since a
// scene may be built without widgets.
Widgets& widgets() {
  static Widgets w;
  return w;
}

// Gives null when there is no profile loader or the seat is outside its badges, so callers must
// test the result. Seat numbers index the badges directly, which relies on the slots being added
// in seat order.
AvatarUI* BadgeOf(int seat) {
  auto* loader = ProfileLoader::instance;
  if (!loader || seat < 0 || seat >= static_cast<int>(loader->allAvatarUIs.size())) return nullptr;
  return loader->allAvatarUIs[static_cast<size_t>(seat)].get();
}
AvatarLoader* TurnRingOf(int seat) {
  AvatarUI* badge = BadgeOf(seat);
  return badge ? badge->GetComponent<AvatarLoader>() : nullptr;
}
void Say(const std::string& text) {
  if (auto* box = widgets().message.get()) {
    box->SetMessage(text);
    box->ShowMessage();
  }
}
void StopSaying() {
  // Hides the box only while it is showing, so this can be called after any play.
  if (auto* box = widgets().message.get(); box && box->gameObject().activeSelf()) box->HideMessage();
}
// The boards list the seats as the person sees them: the person, across, left, right.
constexpr int kClient = 0, kRight = 1, kTop = 2, kLeft = 3;
}  // namespace

// With clubs led, a hand of the ace of spades, the queen of hearts and the 7 of clubs may play
// only the 7. Without a club, all its cards would be allowed, trumps included.
bool MayPlay(const CardList& hand, const CardRef& card, const RoundData& trick) {
  const CardType led = Led(trick);
  if (led == CardType::NONE) return true;
  if (card->GetCardType() == led) return true;
  return std::none_of(hand.begin(), hand.end(), [led](const CardRef& c) { return c->GetCardType() == led; });
}

// With clubs led and 2, 9, 11 and 4 of clubs played by seats 0 to 3, the best strength rises 2, 9,
// 11 and seat 2 wins. An empty trick gives seat 0.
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

// Leads the highest card, otherwise plays the cheapest card that wins, or the lowest legal one if
// none can. The unnamed last argument has no effect, so the timed-out choice and the computer's
// choice follow the same rule.
CardRef ChooseCard(const CardList& hand, const RoundData& trick, int) {
  CardList legal;
  for (const auto& c : hand)
    if (MayPlay(hand, c, trick)) legal.push_back(c);
  // Equal values are ordered by suit, so the choice does not depend on how the hand is arranged.
  std::sort(legal.begin(), legal.end(), [](const CardRef& a, const CardRef& b) {
    return a->GetValue() != b->GetValue() ? a->GetValue() < b->GetValue() : a->GetCardType() < b->GetCardType();
  });
  if (legal.empty()) return nullptr;
  const CardType led = Led(trick);
  // The list is sorted upwards, so the last card is the highest.
  if (led == CardType::NONE) return legal.back();
  int best = 0;
  for (const auto& [seat, cards] : trick.playedCards) best = std::max(best, Strength(cards, led));
  // If clubs are led and the best so far is 9, legal clubs 7, 11 and 13 give the 11. A seat with
  // no clubs finds its lowest trump here, as discards have strength 0 and never exceed the best.
  for (const auto& c : legal)
    if (Strength(c, led) > best) return c;
  return legal.front();
}

// Counts one trick for each ace or king (14 or 13) and for the queen and jack of spades. The clamp
// makes a hand with none of these call 1, and no hand call more than 8.
int ChooseCall(const CardList& hand) {
  int call = 0;
  for (const auto& c : hand)
    if (c->GetValue() >= 13 || (c->GetCardType() == CardType::SPADE && c->GetValue() >= 11)) ++call;
  return std::clamp(call, 1, 8);
}

// Deals are added up seat by seat, and a seat missing from a deal simply gains nothing. Scores of
// 3 and 4 for seat 0 give 7; -2 and 0 for seat 1 give -2.
SeatMap<int> Totals(const GameDataList& deals) {
  SeatMap<int> totals;
  for (const auto& deal : deals)
    for (const auto& [seat, score] : deal->scoreOfAllPlayers) {
      if (int* t = totals.Find(seat)) *t += score;
      else totals.Add(seat, score);
    }
  return totals;
}

// Four suits of thirteen values make 52 cards, just what DistributeCards hands out to four seats.
CardList TrickDeck::Build() {
  CardList out;
  for (int s = 0; s < 4; ++s)
    for (int v = 2; v <= 14; ++v) out.push_back(Card(static_cast<CardType>(s), v));
  return out;
}

// ---- bot pictures

std::shared_ptr<engine::Sprite> RoundPicture(const engine::Image& image) {
  // The mask is cut into a copy, so the caller's image keeps its own corners.
  auto round = std::make_shared<engine::Image>();
  round->width = image.width;
  round->height = image.height;
  round->rgba = image.rgba;
  // The circle is centred and as wide as the shorter side, so a picture that is not square loses
  // its ends.
  const float cx = image.width / 2.0f, cy = image.height / 2.0f, r = std::min(cx, cy);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The distance is taken from the pixel's centre, hence the half. In a 128 by 128 picture,
      // pixel (64, 0) is about 63.5 from the middle with a radius of 64, so it keeps half its
      // alpha: 255 becomes 127.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // A pixel wide soft edge, so the rim is not jagged.
      const float keep = std::clamp(r - d, 0.0f, 1.0f);
      uint8_t& alpha = round->rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
      // Scaling the old alpha, rather than replacing it, keeps parts that were already
      // transparent.
      alpha = static_cast<uint8_t>(std::lround(alpha * keep));
    }
  return engine::Sprite::FromImage(std::move(round));
}

// Asks for the picture and returns; the badge changes when the answer comes. A failed request, or
// one without an image, puts the default picture in place.
void ShowBotPicture(AvatarUI& badge, const std::string& address) {
  engine::ImageRequest request;
  request.url = address;
  // Bodies are limited to 1 MiB and pictures to 512 pixels a side, far more than a badge needs.
  request.maxBodyBytes = 1024 * 1024;
  request.maxWidth = request.maxHeight = 512;
  Ref<AvatarUI> ref(badge);
  engine::Http::GetImage(request, [ref, address](const engine::ImageResponse& r) {
    // The badge may have been destroyed while the request was under way, so the Ref is tested
    // first.
    if (!ref || !ref->AvatarImage) return;
    if (r.ok() && r.image) {
      ref->AvatarImage->SetSprite(RoundPicture(*r.image));
      return;
    }
    engine::Log::Info("No bot picture at " + address + " (" + r.errorText + "); the default one shows");
    ref->AvatarImage->SetSprite(engine::LoadPicture(kDefaultPicture));
  });
}

// ---- seats

void TrickSeat::Awake() {
  // Registered under a name so that TakeTurn can schedule it with Invoke and OnCardsPlayed can
  // call it off with CancelInvoke.
  RegisterInvokable("TickTock", [] {
    if (BasicAudioManager::instance) BasicAudioManager::instance->Play("TickTock");
  });
}

AvatarUI* TrickSeat::Badge() const { return BadgeOf(indexInPlayerPool); }

void TrickSeat::BidCall(std::function<void()> OnCallComplete) {
  // The person calls by taps only if a bid panel exists; otherwise the call is chosen and reported
  // before this method returns. OnCallComplete starts the next seat's call, so it must run once
  // per call.
  if (playerType == PlayerType::CLIENT && !autoPlay && widgets().bid) {
    CallByTaps(std::move(OnCallComplete));
    return;
  }
  call = ChooseCall(*distributedCards);
  OnCallComplete();
}

// The call panel: minus and plus step the call, the slider sets it, the hint suggests one and
// the call button makes it.
void TrickSeat::CallByTaps(std::function<void()> OnCallComplete) {
  BidPanel& bid = *widgets().bid;
  bid.ShowPanel();
  // The panel is set up only while it has fewer than two Bidbits, so later deals reuse what is
  // there.
  if (bid.Bidbits.size() < 2) bid.Init(0, 13);
  bid.SetBidUI(1);
  Ref<BidPanel> b(bid);
  Ref<TrickSeat> self(this);
  const int hint = ChooseCall(*distributedCards);
  // The steps stop at 0 and 13, the fewest and the most tricks a full hand can take.
  bid.ApplyMinusBtn([b] {
    if (b) b->SetBidUI(std::max(0, b->GetBid() - 1));
  });
  bid.ApplyPlusBtn([b] {
    if (b) b->SetBidUI(std::min(13, b->GetBid() + 1));
  });
  bid.ApplyHintBtn([b, hint] {
    if (b) b->SetBidUI(hint);
  });
  // Shared by the copies of the handler, so a second tap on the button cannot report the call
  // again and start the next seat twice.
  auto made = std::make_shared<bool>(false);
  bid.ApplyConfirmBtn([b, self, made, OnCallComplete] {
    if (*made || !b || !self) return;
    *made = true;
    // The call is stored before OnCallComplete runs, because that moves on to the next seat or,
    // after the last one, ends the calling.
    self->call = b->GetBid();
    b->HidePanel();
    OnCallComplete();
  });
}

// The cards go into the pool before they are revealed and placed. Only the person's hand is
// flipped; a seat without a pool keeps just its list of cards.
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

// Starts the turn ring's countdown, then lets TakeTurn get the card. Both ways of ending the turn
// report through the same callback.
void TrickSeat::GetPlayingCards(const RoundDataList&, const RoundDataRef& currentRound, CardsChosen chosen) {
  if (AvatarLoader* ring = TurnRingOf(indexInPlayerPool)) {
    ring->SetIndicator(true);
    Ref<TrickSeat> self(this);
    RoundDataRef trick = currentRound;
    // Out of time, the seat plays its computer choice.
    ring->StartLoad([self, trick] {
      // pending_ is set only while the person is choosing and cleared once cards are played, so
      // the timeout does nothing on a computer seat's turn or after a card has gone.
      if (!self || !self->pending_ || !self->cardPool) return;
      if (CardRef c = ChooseCard(*self->distributedCards, *trick, 0)) self->cardPool->CardSelectedToPlay(c, self->pending_);
    });
  }
  TakeTurn(currentRound, std::move(chosen));
}

void TrickSeat::TakeTurn(const RoundDataRef& currentRound, CardsChosen chosen) {
  if (playerType == PlayerType::CLIENT && !autoPlay && cardPool) {
    // Cards that may not be played are disabled, with a message that says why. The others are
    // enabled explicitly, in case an earlier turn left them disabled.
    for (const auto& [card, view] : cardPool->InstantiatedCards())
      if (view) view->SetDisabled(!MayPlay(*distributedCards, card, *currentRound), [] { Say("Follow the suit led"); });
    // Kept so that the countdown can finish the turn with the same callback that a tap would use.
    pending_ = chosen;
    cardPool->GetPlayedCardsFromPlayerInput(chosen, true);
    Say("Your turn");
    CommonCardGameAudioClipDB::Play(&CommonCardGameAudioClipDB::CLIENT_TURN);
    if (AvatarLoader* ring = TurnRingOf(indexInPlayerPool)) ring->ShowGlow(true);
    // The ticking is due five seconds before the countdown runs out; a card played earlier cancels
    // it in OnCardsPlayed.
    Invoke("TickTock", AvatarLoader::kCountdownSeconds - 5);
    return;
  }
  Ref<TrickSeat> self(this);
  RoundDataRef trick = currentRound;
  // The computer plays after a pause. The lambda holds its own reference to the trick, and tests
  // the seat because it may be gone by then; with no card to play, the callback still gets an
  // empty list.
  engine::Tween::DelayedCall(thinkSeconds, [self, trick, chosen] {
    if (!self) return;
    CardRef c = ChooseCard(*self->distributedCards, *trick, static_cast<int>(trick->playedCards.size()));
    chosen(c ? CardList{c} : CardList{});
  }).SetTarget(*this);
}

// Ends a turn, whoever chose the card: it clears the pending choice, stops the clock and the ring,
// takes the cards from the hand and has the pool play them. finish goes to the pool, or runs at
// once if there is none.
void TrickSeat::OnCardsPlayed(const CardList& cards, std::function<void()> finish) {
  playLog.push_back(indexInPlayerPool);
  pending_ = nullptr;
  CancelInvoke("TickTock");
  for (const auto& c : cards) std::erase(*distributedCards, c);
  if (AvatarLoader* ring = TurnRingOf(indexInPlayerPool)) {
    ring->StopLoad();
    ring->SetIndicator(false);
    if (playerType == PlayerType::CLIENT) ring->ShowGlow(false);
  }
  if (playerType == PlayerType::CLIENT) StopSaying();
  if (cardPool) {
    // Undoes the disabling done in TakeTurn; otherwise cards of the wrong suit would stay disabled
    // after the trick.
    for (const auto& [card, view] : cardPool->InstantiatedCards())
      if (view) view->SetDisabled(false);
    cardPool->PlayCards(cards, std::move(finish));
  } else if (finish) {
    finish();
  }
}

void TrickSeat::ShowChatMessageInUI(const std::string& messageToShow, std::function<void()> callback) {
  // Without bubbles the callback runs directly, so the caller is not left waiting.
  if (bubbles) bubbles->PlayMessageAnimation(messageToShow, std::move(callback));
  else if (callback) callback();
}

// Seats are made in the order of the pools, the first for the person and the rest for the
// computer. Pools and bubbles must therefore be in place, in the same order, before this runs.
void TrickPlayers::InitAllPlayers() {
  for (size_t i = 0; i < pools.size(); ++i) {
    auto& seat = AddPlayer<TrickSeat>(i == 0 ? PlayerType::CLIENT : PlayerType::AI, pools[i].get());
    if (i < bubbles.size()) seat.bubbles = bubbles[i];
    seat.autoPlay = !tableOptions.byTaps;
  }
  ShowIdentities();
}

// The person's badge shows them; the computer seats are bots with pictures from the store.
void TrickPlayers::ShowIdentities() {
  if (!tableOptions.botIdentities || !BotProfileMP::instance) return;
  for (const auto& p : players) {
    AvatarUI* badge = BadgeOf(p->indexInPlayerPool);
    if (!badge || !badge->AvatarImage || !badge->AvatarName) continue;
    if (p->playerType == PlayerType::CLIENT) {
      badge->AvatarName->SetText("You");
      badge->AvatarImage->SetSprite(engine::LoadPicture("avatars/1.svg"));
      continue;
    }
    auto [name, address] = BotProfileMP::instance->GetRandomProfileMP();
    badge->AvatarName->SetText(name);
    // The default picture goes up first, so the badge is not empty or out of date while the
    // store's picture is fetched.
    badge->AvatarImage->SetSprite(engine::LoadPicture(kDefaultPicture));
    ShowBotPicture(*badge, address);
  }
}

void TrickCall::StartCallIteration(const std::vector<IPlayerCall*>& players, int, std::function<void()> done) {
  ++iterations;
  // One seat after another; the calls of a deal are all made before its first trick.
  auto next = std::make_shared<std::function<void(size_t)>>();
  // The function refers to itself through a weak pointer, as a strong one would form a cycle and
  // never be freed.
  std::weak_ptr<std::function<void(size_t)>> weak = next;
  *next = [players, done, weak](size_t i) {
    if (i >= players.size()) {
      done();
      return;
    }
    // The callback given to a seat holds the strong reference. This keeps the chain alive while
    // the person is still thinking, after StartCallIteration has returned.
    auto again = weak.lock();
    players[i]->BidCall([again, i] {
      if (again) (*again)(i + 1);
    });
  };
  (*next)(0);
}

int TrickRound::GetWinnerPlayerIndex() { return TrickWinner(*currentRoundData); }

void TrickRound::onAllHandCompleted() {
  Round::onAllHandCompleted();
  // Runs after the base step and reads currentRoundData, which must still hold the finished trick
  // at that point.
  if (auto* game = GetComponent<TrickGame>()) game->CountTrick(*currentRoundData);
}

// ---- deal

void TrickGame::OnGameInitialized() {
  Game::OnGameInitialized();
  trumped_ = false;
  const auto* controller = GetComponent<TrickController>();
  for (const auto& p : players) {
    const int seat = p->indexInPlayerPool;
    int won = 0;
    // Counts the tricks already in the record, so a deal resumed part-way shows the right numbers:
    // with one trick each for seats 2 and 3, their badges show 1 and the others 0.
    for (const auto& t : previousRoundData) won += t->winnerPlayerIndex == seat;
    if (ProfileLoader::instance && BadgeOf(seat)) ProfileLoader::instance->UpdateScore(seat, won);
    if (AvatarLoader* ring = TurnRingOf(seat)) ring->ShowDealer(controller && seat == controller->gameStarterIndex);
  }
  CommonCardGameAudioClipDB::Play(&CommonCardGameAudioClipDB::CARD_DEALONEBYONE);
  if (BasicAudioManager::instance) BasicAudioManager::instance->Play("Shuffle");
  // The hook runs before StartGame, so it sees the deal before any call or play.
  if (onDealt) onDealt();
  if (tableOptions.autoStart) StartGame();
}

void TrickGame::CountTrick(const RoundData& trick) {
  const int winner = TrickWinner(trick);
  if (ProfileLoader::instance && BadgeOf(winner)) ProfileLoader::instance->AddToScore(winner, 1);
  const CardType led = Led(trick);
  const CardListRef* taken = trick.playedCards.Find(winner);
  // True when a spade takes a trick led in another suit. Trumps are the only cards above 100, so
  // the winner's strength is enough to tell.
  const bool trumpedNow = led != CardType::SPADE && taken && Strength(*taken, led) > 100;
  // The sound is played for the first such trick only; trumped_ remembers it for later ones.
  if (trumpedNow && !trumped_) CommonCardGameAudioClipDB::Play(&CommonCardGameAudioClipDB::TRUMP_BREAK);
  trumped_ = trumped_ || trumpedNow;
  // A computer seat that takes a trick now and then says so.
  const bool computer = winner >= 0 && winner < static_cast<int>(players.size()) && players[static_cast<size_t>(winner)]->playerType == PlayerType::AI;
  // The chance is 15 in 100 for each trick a computer seat takes.
  if (computer && ChatManager::instance && engine::Random::Value() < 0.15f) ChatManager::instance->TrytoBroadcastMessage(winner, "Laugh");
}

void TrickGame::DistributeCards() {
  for (size_t i = 0; i < players.size(); ++i) {
    // Seat 0 gets cards 0 to 12, seat 1 gets 13 to 25, and so on up to 51. The deck must hold
    // thirteen cards per player, as the ranges are not checked.
    CardList hand(cards.begin() + static_cast<long>(i * 13), cards.begin() + static_cast<long>(i * 13 + 13));
    players[i]->SetCards(std::move(hand));
  }
}

SeatMap<int> TrickGame::CalculateScore(const RoundDataList& rounds) {
  SeatMap<int> out;
  for (const auto& p : players) {
    const int seat = p->indexInPlayerPool;
    const int won = static_cast<int>(std::count_if(rounds.begin(), rounds.end(), [seat](const RoundDataRef& r) { return r->winnerPlayerIndex == seat; }));
    // The cast expects every player to be a TrickSeat, the one kind InitAllPlayers adds; another
    // kind would give null here.
    const int called = dynamic_cast<TrickSeat*>(p.get())->call;
    // A call of 3 with 5 tricks won scores 3 * 10 + 2 = 32; with only 2 won it scores -30.
    out.Add(seat, won >= called ? called * 10 + (won - called) : -called * 10);
  }
  return out;
}

// Every finished deal a row and the totals below, under the seats' pictures; the leader's star.
void TrickGame::FillScoreBoard() {
  const SeatMap<int> totals = Totals(*previousGameData);
  auto total = [&totals](int seat) {
    const int* t = totals.Find(seat);
    return t ? *t : 0;
  };
  int leader = 0;
  // Only a strictly higher total takes the lead, so the person, seat 0, keeps the star in a tie.
  for (const auto& p : players)
    if (total(p->indexInPlayerPool) > total(leader)) leader = p->indexInPlayerPool;
  for (const auto& p : players)
    if (AvatarLoader* ring = TurnRingOf(p->indexInPlayerPool)) ring->ShowTopScorerIndication(p->indexInPlayerPool == leader, p->indexInPlayerPool == kRight);
  BasicScoreBoard* board = widgets().board.get();
  if (!board) return;
  if (AvatarUI* c = BadgeOf(kClient); c && BadgeOf(kRight) && BadgeOf(kTop) && BadgeOf(kLeft)) {
    board->SetPlayerAvatars(c->AvatarImage.get(), BadgeOf(kRight)->AvatarImage.get(), BadgeOf(kTop)->AvatarImage.get(), BadgeOf(kLeft)->AvatarImage.get());
    board->SetPlayerNames(nullptr, BadgeOf(kRight)->AvatarName.get(), BadgeOf(kTop)->AvatarName.get(), BadgeOf(kLeft)->AvatarName.get());
  }
  // All rows are rebuilt from the finished deals each time, so the old ones must go first or they
  // would appear twice.
  board->ClearScoreItems();
  for (const auto& deal : *previousGameData) {
    auto score = [&deal](int seat) {
      const int* s = deal->scoreOfAllPlayers.Find(seat);
      return std::to_string(s ? *s : 0);
    };
    board->SetScoreinUI(score(kClient), score(kTop), score(kLeft), score(kRight));
  }
  board->SetTotalScores(std::to_string(total(kClient)), std::to_string(total(kTop)), std::to_string(total(kLeft)), std::to_string(total(kRight)));
}

// The table is cleared of a shortened deal's cards before the board shows.
void TrickGame::ShowScoreboard(std::function<void()> continuation) {
  Ref<TrickGame> self(this);
  // Without taps or a board the match goes on at once; otherwise it waits for the board's button,
  // which hides the board and then continues.
  auto show = [self, continuation] {
    if (!self) return;
    self->FillScoreBoard();
    Ref<BasicScoreBoard> board = widgets().board;
    if (!tableOptions.byTaps || !board) return continuation();
    board->ScoreBtnCallback([board, continuation] {
      if (board) board->HidePanel();
      continuation();
    });
  };
  // The show step hangs on the last player's pool, so if that pool is missing it is run directly.
  if (players.empty() || !players.back()->cardPool) return show();
  // Every pool is reset, but only the last gets the callback; giving it to each would show the
  // board and continue the match several times.
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i]->cardPool) players[i]->cardPool->ResetPool(i + 1 == players.size() ? std::function<void()>(show) : nullptr);
}

// ---- match

// A fresh match costs the person the kit's entry; a resumed one was paid for.
void TrickController::OnGameControllerInitialized() {
  // Fresh means no finished deal and no cards left in hand. A match saved in its first deal has no
  // finished deals but still has cards, so it is not charged again.
  const bool fresh = mGameData->AllGameData()->empty() && mGameData->NonPlayedCards().empty();
  if (fresh && CoinSystem::instance) CoinSystem::instance->DeductCoins();
  GameController::OnGameControllerInitialized();
}

// Answers from the options at once instead of asking the person: true resumes the saved match.
void TrickController::PromptPreviousGameDataLoaded(std::function<void(bool)> decision) { decision(!tableOptions.declineResume); }

void TrickController::FinalScoreCalculation() {
  totals = Totals(*mGameData->AllGameData());
  finished = true;
  auto total = [this](int seat) {
    const int* t = totals.Find(seat);
    return t ? *t : 0;
  };
  bool won = true;
  // The person wins if no seat has a higher total, so a tie for first counts as a win and earns
  // the coins.
  for (const auto& p : players) won = won && total(p->indexInPlayerPool) <= total(kClient);
  if (won && CoinSystem::instance) CoinSystem::instance->AddCoins();
  BasicFinalScoreBoard* board = widgets().final.get();
  // The totals, the finished flag and the coins are settled before this, so they do not depend on
  // a board.
  if (!board) return;
  board->SetScores(static_cast<float>(total(kClient)), static_cast<float>(total(kTop)), static_cast<float>(total(kLeft)),
                   static_cast<float>(total(kRight)));
  if (board->winimg) board->winimg->gameObject().SetActive(won);
  if (board->looseimg) board->looseimg->gameObject().SetActive(!won);
  board->SetTitle(won ? 1 : 0);
}

// ---- scene

namespace {
// Where each seat sits, counter-clockwise from the person at the bottom: its pool (turned to
// face the middle), its badge, the badge's score box and its chat bubble, clear of the hands.
struct SeatPlace {
  const char* pool;
  engine::Vector2 poolAt;
  float turn;
  engine::Vector2 badgeAt;
  ProfileViewOptions scoreBox;
  engine::Vector2 bubbleAt;
};
// The index is the seat number and must agree with kRight, kTop and kLeft. A turn of 0 also marks
// the person's seat for BuildTrickScene.
constexpr SeatPlace kSeats[4] = {
    {"Pool0", {0, -250}, 0, {-380, -250}, ProfileViewOptions::SIDE_BY_SIDE, {-380, -140}},
    {"Pool1", {520, 0}, 90, {410, 150}, ProfileViewOptions::TOP_DOWN, {290, 130}},
    {"Pool2", {0, 250}, 180, {290, 280}, ProfileViewOptions::TOP_DOWN, {410, 280}},
    {"Pool3", {-520, 0}, -90, {-410, 150}, ProfileViewOptions::TOP_DOWN, {-290, 150}},
};

engine::RectTransform& CoinCounter(engine::RectTransform& screen, engine::Vector2 at) {
  auto& pill = Ui::Rect("Coins", screen, {0.5f, 0.5f}, at, {170, 50});
  // The panel takes no raycasts, so it does not catch taps meant for what lies under it.
  Ui::Panel(pill, engine::Color(0.04f, 0.08f, 0.2f, 0.85f), 25).raycastTarget = false;
  Ui::Picture(Ui::Rect("Icon", pill, {0.5f, 0.5f}, {-58, 0}, {40, 40}), Ui::Icons::Coin);
  Ui::Label(Ui::Rect("Total", pill, {0.5f, 0.5f}, {20, 0}, {110, 44}), "", 26, Ui::Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  return pill;
}

// The kit's persistent pieces, each on an object of its own: the coin purse and the named sounds.
// Made before the match, so the purse has read its total when the match's start takes the entry.
void AddPersistentPieces(engine::RectTransform& screen) {
  auto& coins = engine::GameObject::Create("KitCoins").AddComponent<CoinSystem>();
  // Finds the label by the name CoinCounter gave it, so the two must change together.
  coins.m_CoinText = CoinCounter(screen, {-540, 310}).Find("Total")->gameObject().GetComponent<engine::Text>();
  const CardClips& c = CardClips::Synthesized();
  auto& audio = engine::GameObject::Create("CardAudio");
  auto& sounds = audio.AddComponent<BasicAudioManager>();
  // The names are the keys used with Play: "Shuffle" when a deal starts and "TickTock" near the
  // end of a turn.
  sounds.allSounds = {{"Shuffle", c.cardDealOneByOne.Clip, c.cardDealOneByOne.Volume, false, AudioType::GAMEPLAY},
                      {"TickTock", c.tickTock.Clip, c.tickTock.Volume, false, AudioType::GAMEPLAY},
                      {"Button", c.buttonClick.Clip, c.buttonClick.Volume, false, AudioType::BUTTON}};
}

// Badges at the four seats, the chat bubbles beside them, the emoji button, the panels and the
// clip tables; the names and pictures come from the lists the loader draws from.
void AddWidgets(engine::RectTransform& screen, engine::GameObject& match, TrickPlayers& players) {
  AddClipTables(match);
  auto& badges = Ui::Fill("Badges", screen);
  auto& loader = badges.gameObject().AddComponent<ProfileLoader>();
  // Slots are added in seat order, which BadgeOf relies on when it uses a seat number as an index.
  for (const auto& s : kSeats) loader.ProfileSlots.push_back({&Ui::Rect("Slot", badges, {0.5f, 0.5f}, s.badgeAt, {10, 10}), s.scoreBox});
  // Odd avatars carry true and even ones false, the same flag the names below carry.
  for (int i = 1; i <= 8; ++i) loader.AllAvatars.push_back({engine::LoadPicture("avatars/" + std::to_string(i) + ".svg"), i % 2 == 1});
  for (const char* n : {"Arlo", "Bram", "Cato", "Dario"}) loader.AllNames.push_back({n, true});
  for (const char* n : {"Aria", "Bea", "Cleo", "Dana"}) loader.AllNames.push_back({n, false});
  loader.badgeTemplate = BadgeTemplate();
  auto& bots = match.AddComponent<BotProfileMP>();
  for (const char* n : {"Rafe", "Tomas", "Ilya", "Nico", "Oskar", "Jude"}) bots.AllNames.push_back({n, true});
  for (const char* n : {"Mira", "Lena", "Sofi"}) bots.AllNames.push_back({n, false});
  // One set of bubbles per seat, in seat order; InitAllPlayers later pairs them with the pools by
  // index.
  for (const auto& s : kSeats) players.bubbles.push_back(&BuildChatBubbles(badges, s.bubbleAt));
  match.AddComponent<ChatManager>();
  match.AddComponent<ChatUI>();
  BuildEmojiPanel(screen, {580, -300});
  widgets().message = &BuildMessageBox(screen, {0, -20});
  auto& gear = Ui::SoundPictureButton(screen, "SettingsButton", Ui::Icons::SettingsButton, {580, 300}, {72, 72});
  gear.onClick.AddListener([] {
    // The panel is looked up at the tap, so it may be built after this button, and the true
    // argument lets the search find it while it is hidden.
    if (auto* panel = engine::SceneManager::FindObjectOfType<BasicSettingsPanel>(true)) panel->LoadSettingsPanel();
  });
  widgets().bid = &BuildBidPanel(screen);
  widgets().board = &BuildScoreBoard(screen);
  widgets().final = &BuildFinalBoard(screen);
  match.AddComponent<RateUs>();
  match.AddComponent<NativeAds>();
  BuildSettingsPanel(screen, &BuildRulesPanel(screen, kRules));
}
}  // namespace

// Builds the table from the back forwards, then the match object, and last the manager that ties
// them together. The table options are read here, so they must be set before the scene is built.
void BuildTrickScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("CardTableCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Picture(Ui::Fill("Felt", screen), "CardTable/felt.svg");
  auto& table = Ui::Fill("Table", screen);
  auto& kit = engine::GameObject::Create("Kit", &table);
  AddCardBuilder(kit);

  auto& poolsRoot = Ui::Fill("Pools", table);
  // Players, deck, game, round and controller all go on this one object, because the round finds
  // the game, and the game the controller, with GetComponent.
  auto& manager = engine::GameObject::Create("Match", &table);
  auto& players = manager.AddComponent<TrickPlayers>();
  for (const auto& s : kSeats) {
    // The person's played card lies further in, clear of their fan.
    auto& pool = AddCardPool(poolsRoot, s.pool, s.poolAt, s.turn, {0, 0}, {0, s.turn == 0 ? 180.0f : 150.0f});
    pool.CardPlayedScaling = engine::Vector3(0.8f, 0.8f, 1);
    // The other seats get smaller, closer cards; the person's are larger and fanned, as they have
    // to be read and tapped.
    if (s.turn != 0) {
      pool.CardScaling = engine::Vector3(0.6f, 0.6f, 1);
      pool.CardSpacing = 24;
    } else {
      pool.poolStyle = PoolStyle::ROUNDED;
      pool.CardSpacing = 48;
    }
    // The position in this list becomes the seat number, so the order of kSeats must be kept.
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
  // The coins and sounds come before the other widgets, and both before the manager below. Without
  // this option, calls are made by the computer's rule and the scoreboard step is passed straight
  // through.
  if (tableOptions.widgets) {
    AddPersistentPieces(screen);
    AddWidgets(screen, manager, players);
  }
  // Added last, when the deck, players and controller it is given are already set up.
  auto& kitManager = manager.AddComponent<MORVIK_KIT::GameManager>();
  kitManager.m_Deck = &deck;
  kitManager.m_PlayerPool = &players;
  kitManager.m_GameController = &controller;
}

}  // namespace TrickTest
