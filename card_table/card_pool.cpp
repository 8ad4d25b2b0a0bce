/*
 * Keeps card views and moves them with tweens from a queue to a revealed hand and on to a played
 * set. AddCardInPool has CardBuilder make a view and pairs it with its card in instantiatedCards,
 * which later steps search to get from one to the other. PlayCards takes views out of the hand,
 * and TakeAwayPlayedCards or ResetPool destroys them. Player input is a set of listeners on the
 * revealed views that pass the chosen card to a callback. CardBuilder::instance must be set before
 * cards are added.
 */
#include "card_table/card_pool.h"

#include <algorithm>
#include <cmath>

#include "card_table/card_builder.h"
#include "card_table/card_sounds.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/shortcuts.h"
#include "hub/toast/toast_notification.h"

namespace MORVIK_KIT {

using engine::Ref;
using engine::Vector3;
namespace tween = engine::tween;

namespace {
constexpr float kPi = 3.14159265358979f;

// Gives the angle in signed form, so 350 becomes -10 and a small tilt stays a small number.
float ZRotation(const engine::Transform& t) {
  float z = t.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

void Sound(CustomAudioClip CardTable::CommonCardGameAudioClipDB::*clip) { CardTable::CommonCardGameAudioClipDB::Play(clip); }
}  // namespace

// Compares card pointers, not suit and value, so an equal but separate card object is not found
// and gives null.
CardVisual* CardPool::ViewOf(const CardRef& card) const {
  for (const auto& [c, v] : instantiatedCards)
    if (c == card) return v.get();
  return nullptr;
}

CardRef CardPool::CardOf(const CardVisual* view) const {
  for (const auto& [c, v] : instantiatedCards)
    if (v.get() == view) return c;
  return nullptr;
}

Vector3 CardPool::PivotPosition() const { return pivot ? pivot->localPosition() : Vector3(); }

// A null separator gives an indented line with a space between suit and value; otherwise the
// separator stands between them without the indent.
void CardPool::LogKnownCards(const char* separator) const {
  for (const auto& [c, v] : instantiatedCards)
    engine::Log::Info(std::string(separator == nullptr ? "\t" : "") + SuitName(c->GetCardType()) +
                      (separator ? separator : " ") + std::to_string(c->GetValue()));
}

CardVisual* CardPool::AddCardInPool(const CardRef& card, bool addInQueue) {
  if (!card || !CardBuilder::instance) return nullptr;
  engine::GameObject* go = CardBuilder::instance->BuildCard(*card, &transform());
  if (!go) return nullptr;
  auto* view = go->GetComponent<CardVisual>();
  auto& t = go->transform();
  const int f = engine::Random::Range(-2, 3);
  // The tilt is a multiple of five degrees with the pool's own rotation taken off, so it does not
  // add to it: in a pool turned by 30, f = 1 gives a local -25, which is 5 together with the pool.
  t.SetLocalEulerAngles(Vector3(0, 0, 5.0f * static_cast<float>(f) - ZRotation(transform())));
  t.SetLocalScale(Vector3(0.2f, 0.2f, 1));
  tween::Scale(t, Vector3::one(), 0.35f);
  view->SetCardStyle(CardStyle::SIMPLE);
  view->Flip(0);
  // The view already exists when a duplicate is noticed. The card's pair keeps pointing to the
  // first view, and the extra one goes to strayViews_ so that a reset can still find and destroy
  // it.
  if (ViewOf(card)) {
    engine::Log::Error("The card is already in the pool");
    LogKnownCards(nullptr);
    engine::Log::Error(std::string("Tried to add : ") + SuitName(card->GetCardType()) + " " + std::to_string(card->GetValue()));
    strayViews_.push_back(view);
  } else {
    instantiatedCards.emplace_back(card, view);
  }
  if (addInQueue) CardsInQueue.push_back(view);
  return view;
}

void CardPool::AddCardsInPool(const CardList& cards) {
  for (const auto& c : cards) AddCardInPool(c, true);
}

void CardPool::RevealCardsFromQueue(int count) {
  // Asking for 5 with 3 queued reveals 3, and a negative count reveals none; the erase at the end
  // relies on this range.
  count = std::clamp(count, 0, static_cast<int>(CardsInQueue.size()));
  for (int i = 0; i < count; ++i) {
    CardVisual* view = CardsInQueue[static_cast<size_t>(i)].get();
    if (!view) continue;
    tween::LocalMove(view->transform(), PivotPosition(), m_revealDuration);
    tween::Scale(view->transform(), CardScaling, m_revealDuration);
    RevealedCards.push_back(view);
  }
  // Erased after the loop so that the indices hold while it runs; null entries skipped above leave
  // the queue as well.
  CardsInQueue.erase(CardsInQueue.begin(), CardsInQueue.begin() + count);
}

void CardPool::RevealAllCardsFromQueue() { RevealCardsFromQueue(static_cast<int>(CardsInQueue.size())); }

void CardPool::UpdateRevealedCardPosition(bool makeSound, std::function<void()> callback) {
  const int n = static_cast<int>(RevealedCards.size());
  const Vector3 p = PivotPosition();
  // A fan needs two cards because the position along the arc divides by n - 1; a single card takes
  // the straight layout.
  const bool fan = poolStyle == PoolStyle::ROUNDED && n >= 2;
  for (int i = 0; i < n; ++i) {
    CardVisual* view = RevealedCards[static_cast<size_t>(i)].get();
    if (!view) continue;
    auto& t = view->transform();
    // Tweens still running on the card would compete with the new ones for its position, rotation
    // and scale.
    engine::Tween::KillTarget(t);
    if (fan) {
      const float u = static_cast<float>(i) / static_cast<float>(n - 1);
      // The arc widens with the hand and reaches the full offset at capacity. With an offset of 30
      // and a capacity of 13, five cards give 30 x 4 / 12 = 10, so theta runs from 100 degrees for
      // the first card to 80 for the last.
      const float spread = m_CurveAngleOffset * static_cast<float>(n - 1) / static_cast<float>(m_CardCapacity - 1);
      const float theta = (90 + spread) + u * ((90 - spread) - (90 + spread));
      const float r = m_CurveRadiusMultiplier * CardSpacing;
      const float rad = theta * kPi / 180;
      // Subtracting r puts the top of the circle at the pivot: a card at 90 degrees sits at the
      // pivot's height and the outer ones lie lower. The tilt runs from plus to minus
      // m_LocalAngleOffset, with 0 in the middle.
      tween::LocalMove(t, Vector3(p.x + r * std::cos(rad), p.y + r * std::sin(rad) - r, 0), m_UpdatePosMoveDuration);
      tween::LocalRotate(t, Vector3(0, 0, m_LocalAngleOffset * (1 - 2 * u)), m_revealDuration);
    } else {
      // Centres the row on the pivot: four cards at spacing 50 stand at -75, -25, 25 and 75.
      const float x = p.x + CardSpacing * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
      auto move = tween::LocalMove(t, Vector3(x, p.y, 0), 0.5f);
      if (callback) move.OnComplete(callback);
      tween::LocalRotate(t, Vector3(), m_revealDuration);
    }
    tween::Scale(t, CardScaling, m_revealDuration);
  }
  if (makeSound) Sound(&CardTable::CommonCardGameAudioClipDB::CARD_SORT);
}

void CardPool::FlipCard(int index) {
  if (index < 0 || index >= static_cast<int>(RevealedCards.size())) {
    engine::Log::Error("No hand card at index " + std::to_string(index));
    return;
  }
  // The same Flip call turns a card either way, so the Flipped() test gives this method its
  // direction; UnFlipCard makes the opposite test.
  if (auto* v = RevealedCards[static_cast<size_t>(index)].get(); v && v->Flipped()) v->Flip(0.25f);
}

void CardPool::UnFlipCard(int index) {
  if (index < 0 || index >= static_cast<int>(RevealedCards.size())) {
    engine::Log::Error("No hand card at index " + std::to_string(index));
    return;
  }
  if (auto* v = RevealedCards[static_cast<size_t>(index)].get(); v && !v->Flipped()) v->Flip(0.25f);
}

// The exceptions are positions in the hand, not card values; no list and an empty list both leave
// nothing out.
void CardPool::FlipAllCards(const std::optional<std::vector<int>>& except) {
  for (int i = 0; i < static_cast<int>(RevealedCards.size()); ++i)
    if (!except || std::find(except->begin(), except->end(), i) == except->end()) FlipCard(i);
}

void CardPool::UnFlipAllCards(const std::optional<std::vector<int>>& except) {
  for (int i = 0; i < static_cast<int>(RevealedCards.size()); ++i)
    if (!except || std::find(except->begin(), except->end(), i) == except->end()) UnFlipCard(i);
}

// Reorders the hand to match the cards by swapping the wanted view into place k. From C, A, B to
// A, B, C: the first swap gives A, C, B and the second A, B, C. A card without a revealed view is
// reported and skipped, and views not listed drift towards the end.
void CardPool::SyncRevealedCards(const CardList& cards) {
  for (size_t k = 0; k < cards.size(); ++k) {
    CardVisual* view = ViewOf(cards[k]);
    // The search starts at k so that places already settled stay put; the min keeps the start
    // within the vector when there are more cards than views. A null view matches nothing, not
    // even an empty reference.
    auto it = std::find_if(RevealedCards.begin() + static_cast<long>(std::min(k, RevealedCards.size())), RevealedCards.end(),
                           [view](const Ref<CardVisual>& v) { return view && v.get() == view; });
    if (it == RevealedCards.end()) {
      const char* suit = cards[k] ? SuitName(cards[k]->GetCardType()) : "NONE";
      const int value = cards[k] ? cards[k]->GetValue() : 0;
      QuorKit::Utility::ToastNotification::Post(std::string("ICard-CardVisual mismatch\n") + suit + " " + std::to_string(value));
      engine::Log::Error(engine::Format("Could not find proper CardVisual for ICard {0} {1} in the list of cardVisuals", suit, value));
      continue;
    }
    std::iter_swap(it, RevealedCards.begin() + static_cast<long>(k));
  }
  // Swapping vector entries does not change the transform hierarchy, so the sibling order is set
  // separately.
  for (size_t k = 0; k < cards.size(); ++k)
    if (CardVisual* view = ViewOf(cards[k])) view->transform().SetSiblingIndex(static_cast<int>(k));
  UpdateRevealedCardPosition(false);
}

void CardPool::PlayCards(const CardList& cards, std::function<void()> finishCallback) {
  engine::Log::Info("InstantiatedCards");
  LogKnownCards("\t");
  for (const auto& c : cards)
    if (c) engine::Log::Info(std::string("Card To Play\n") + SuitName(c->GetCardType()) + "\t" + std::to_string(c->GetValue()));
  for (const auto& c : cards) {
    // A card without a view is left out of both played lists, which keeps their entries in step.
    CardVisual* view = ViewOf(c);
    if (!view) continue;
    playedCards.push_back(c);
    playedCardVisual.push_back(view);
    std::erase_if(RevealedCards, [view](const Ref<CardVisual>& v) { return v.get() == view; });
  }
  Sound(&CardTable::CommonCardGameAudioClipDB::CARD_DEAL);
  StartRoutine(CardPlayingAnimation(std::move(finishCallback)));
}

// The callback is taken by value because the coroutine outlives the call that started it and must
// own what it runs after the wait.
engine::Routine CardPool::CardPlayingAnimation(std::function<void()> finishCallback) {
  const Vector3 spot = target ? target->localPosition() : Vector3();
  for (auto& ref : playedCardVisual) {
    CardVisual* view = ref.get();
    if (!view) continue;
    auto& t = view->transform();
    // Also ends the entry scaling of cards that SimulatePlayedCards has only just added.
    engine::Tween::KillTarget(t);
    tween::LocalMove(t, spot, m_UpdatePosMoveDuration);
    tween::Scale(t, CardPlayedScaling, m_UpdatePosMoveDuration);
    tween::LocalRotate(t, Vector3(), m_UpdatePosMoveDuration);
    if (view->Flipped()) view->Flip(0.25f);
  }
  // The played views have already left the hand, so this closes the gaps; the wait then lasts as
  // long as the move to the target.
  UpdateRevealedCardPosition(false);
  co_await engine::Seconds{m_UpdatePosMoveDuration};
  if (finishCallback) finishCallback();
}

void CardPool::SimulatePlayedCards(const CardList& cards) {
  // These cards skip the queue and the hand and go straight to the played lists.
  for (const auto& c : cards) AddCardInPool(c, false);
  PlayCards(cards, [] {});
}

void CardPool::PopPlayedCard(std::function<void()> callback, float duration, float delay) {
  if (playedCardVisual.empty()) {
    if (callback) callback();
    return;
  }
  auto seq = engine::Sequence::Create();
  for (auto& ref : playedCardVisual) {
    CardVisual* view = ref.get();
    if (!view) continue;
    auto& t = view->transform();
    t.SetAsLastSibling();
    // Both halves use the scale read here, so the card returns to its own size. With a delay of
    // 0.1 and a duration of 0.4 it grows from 0.1 to 0.3 and shrinks until 0.5, all cards
    // together.
    const Vector3 s = t.localScale();
    seq.Insert(delay, tween::Scale(t, Vector3(s.x * 1.2f, s.y * 1.2f, s.z), duration / 2));
    seq.Insert(delay + duration / 2, tween::Scale(t, s, duration / 2));
  }
  seq.SetTarget(*this);
  if (callback) seq.OnComplete(std::move(callback));
}

// The point lies 200 below the pivot in the pool's local space and is returned in world space, as
// TakeAwayPlayedCards expects.
Vector3 CardPool::getTargetPosition() const {
  const Vector3 p = PivotPosition();
  return transform().TransformPoint(Vector3(p.x, p.y - 200, 0));
}

void CardPool::TakeAwayPlayedCards(Vector3 position, std::function<void()> finishCallback) {
  StartRoutine(TakeAwayPlayedCardAnimation(position, std::move(finishCallback)));
}

engine::Routine CardPool::TakeAwayPlayedCardAnimation(Vector3 position, std::function<void()> finishCallback) {
  co_await engine::Seconds{0.5f};
  for (auto& ref : playedCardVisual) {
    if (CardVisual* view = ref.get()) {
      tween::Move(view->transform(), position, 0.5f);
      tween::Scale(view->transform(), 0, 0.35f);
    }
  }
  // Covers the 0.5 s move; the shrinking ends earlier, at 0.35 s, so the views are invisible
  // before they are destroyed.
  co_await engine::Seconds{0.5f};
  for (auto& ref : playedCardVisual) {
    CardVisual* view = ref.get();
    if (!view) continue;
    // Drops the pair so that card and view lookups no longer report a view about to be destroyed.
    std::erase_if(instantiatedCards, [view](const auto& e) { return e.second.get() == view; });
    engine::Destroy(view->gameObject());
  }
  // Cleared before the callback, which may therefore start the next play on empty lists.
  playedCards.clear();
  playedCardVisual.clear();
  if (finishCallback) finishCallback();
}

void CardPool::ResetPool(std::function<void()> finishCallback) { StartRoutine(ResetAnimations(std::move(finishCallback))); }

engine::Routine CardPool::ResetAnimations(std::function<void()> finishCallback) {
  for (auto& ref : RevealedCards)
    if (CardVisual* v = ref.get()) tween::LocalMoveY(v->transform(), v->transform().localPosition().y - 300, 0.25f);
  for (auto* list : {&CardsInQueue, &playedCardVisual})
    for (auto& ref : *list)
      if (CardVisual* v = ref.get()) tween::Scale(v->transform(), 0, 0.25f);
  co_await engine::Seconds{0.25f};
  for (auto& [c, v] : instantiatedCards)
    if (v) engine::Destroy(v->gameObject());
  // Views of duplicate cards have no pair in instantiatedCards, so the lists are swept too.
  for (auto* list : {&RevealedCards, &CardsInQueue, &playedCardVisual, &strayViews_})
    for (auto& ref : *list)
      if (ref) engine::Destroy(ref->gameObject());
  RevealedCards.clear();
  CardsInQueue.clear();
  instantiatedCards.clear();
  strayViews_.clear();
  playedCards.clear();
  playedCardVisual.clear();
  if (finishCallback) finishCallback();
}

// Arms the cards now in the hand for one choice; cards revealed later need another call. Old
// listeners are removed first so that a repeated call does not report one click twice. The
// listeners hold references they test before use, so an event after the pool or view is gone does
// nothing.
void CardPool::GetPlayedCardsFromPlayerInput(CardsCallback playedCardsCallback, bool dragToPlay) {
  Ref<CardPool> self(this);
  for (auto& ref : RevealedCards) {
    CardVisual* view = ref.get();
    if (!view) continue;
    Ref<CardVisual> v(view);
    if (dragToPlay) {
      view->OnDragEvent.RemoveAllListeners();
      view->OnEndDragEvent.RemoveAllListeners();
      view->OnDragEvent.AddListener([self, v] {
        if (self && v) self->OnCardDrag(*v);
      });
      view->OnEndDragEvent.AddListener([self, v, playedCardsCallback] {
        if (self && v) self->OnCardDragEnd(*v, playedCardsCallback);
      });
    }
    view->OnPointerClickEvent.RemoveAllListeners();
    view->OnPointerClickEvent.AddListener([self, v, playedCardsCallback] {
      if (self && v) self->CardSelectedToPlay(self->CardOf(v.get()), playedCardsCallback);
    });
  }
}

void CardPool::OnCardDrag(CardVisual& view) {
  const engine::Vector2 at = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  Vector3 world = engine::RectTransform::ScreenToWorld(at);
  world.z = 0;
  view.transform().SetPosition(world);
}

void CardPool::OnCardDragEnd(CardVisual& view, const CardsCallback& callback) {
  // The card must be released more than 40 above the pivot: with the pivot at 0, 41 plays it and
  // 40 sends it back to its place. A disabled card goes back from any height.
  const bool played = !view.Disabled() && view.transform().localPosition().y > PivotPosition().y + 40;
  engine::Log::Info("Drag End");
  if (played)
    CardSelectedToPlay(CardOf(&view), callback);
  else
    UpdateRevealedCardPosition(false);
}

void CardPool::CardSelectedToPlay(const CardRef& card, const CardsCallback& callback) {
  CardsCallback keep = callback;  // the listeners holding it are removed next
  // Listeners go before the callback runs, so the choice cannot be made twice and new listeners
  // set by the callback survive.
  RemoveListenersFromCards();
  if (keep) keep(CardList{card});
}

// Clears all listeners of these five events on the hand, including those added by other code.
void CardPool::RemoveListenersFromCards() {
  for (auto& ref : RevealedCards)
    if (CardVisual* v = ref.get()) {
      v->OnPointerClickEvent.RemoveAllListeners();
      v->OnPointerUpEvent.RemoveAllListeners();
      v->OnBeginDragEvent.RemoveAllListeners();
      v->OnDragEvent.RemoveAllListeners();
      v->OnEndDragEvent.RemoveAllListeners();
    }
}

float CardPool::Remap(float value, float from1, float to1, float from2, float to2) {
  return CardTable::ExtensionMethods::Remap(value, from1, to1, from2, to2);
}

}  // namespace MORVIK_KIT
