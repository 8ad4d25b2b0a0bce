#pragma once
// One seat's place on the table: its hand in a row or a fan, the cards waiting to be revealed,
// the cards it played into the current trick, and the moves between them; also the person's taps
// and drags that pick a card to play.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "card_table/card.h"
#include "card_table/card_visual.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace MORVIK_KIT {

enum class PoolStyle { STRAIGHT = 0, ROUNDED = 1 };

class CardPool : public engine::Component {
 public:
  using CardsCallback = std::function<void(CardList)>;

  PoolStyle poolStyle = PoolStyle::STRAIGHT;
  float CardSpacing = 100;
  engine::Vector3 CardScaling = engine::Vector3::one();
  int m_CardCapacity = 13;
  float m_CurveAngleOffset = 9;
  float m_LocalAngleOffset = 10;
  float m_CurveRadiusMultiplier = 25;
  engine::Vector3 CardPlayedScaling = engine::Vector3::one();
  // Children of the pool: the centre of the hand, and where this seat's played cards lie.
  engine::Ref<engine::RectTransform> pivot;
  engine::Ref<engine::RectTransform> target;
  float m_revealDuration = 0.35f;
  float m_UpdatePosMoveDuration = 0.25f;
  float m_UpdatePosRotateDuration = 0.25f;

  float RevealDuration() const { return m_revealDuration; }
  float UpdatePosMoveDuration() const { return m_UpdatePosMoveDuration; }
  float UpdatePosRotateDuration() const { return m_UpdatePosRotateDuration; }

  std::vector<engine::Ref<CardVisual>> RevealedCards;
  std::vector<engine::Ref<CardVisual>> CardsInQueue;
  // Every view this pool made and has not destroyed, by its card, in the order made.
  const std::vector<std::pair<CardRef, engine::Ref<CardVisual>>>& InstantiatedCards() const { return instantiatedCards; }
  CardVisual* ViewOf(const CardRef& card) const;
  CardRef CardOf(const CardVisual* view) const;
  const CardList& PlayedCards() const { return playedCards; }
  const std::vector<engine::Ref<CardVisual>>& PlayedCardVisual() const { return playedCardVisual; }

  CardVisual* AddCardInPool(const CardRef& card, bool addInQueue);
  void AddCardsInPool(const CardList& cards);
  void RevealCardsFromQueue(int count);
  void RevealAllCardsFromQueue();
  virtual void UpdateRevealedCardPosition(bool makeSound, std::function<void()> callback = nullptr);
  void FlipCard(int index);
  void UnFlipCard(int index);
  void FlipAllCards(const std::optional<std::vector<int>>& except = std::nullopt);
  void UnFlipAllCards(const std::optional<std::vector<int>>& except = std::nullopt);
  void SyncRevealedCards(const CardList& cards);
  virtual void PlayCards(const CardList& cards, std::function<void()> finishCallback);
  virtual void SimulatePlayedCards(const CardList& cards);
  void PopPlayedCard(std::function<void()> callback, float duration, float delay);
  engine::Vector3 getTargetPosition() const;
  void TakeAwayPlayedCards(engine::Vector3 position, std::function<void()> finishCallback);
  void GetPlayedCardsFromPlayerInput(CardsCallback playedCardsCallback, bool dragToPlay);
  void OnCardDrag(CardVisual& view);
  void OnCardDragEnd(CardVisual& view, const CardsCallback& callback);
  void CardSelectedToPlay(const CardRef& card, const CardsCallback& callback);
  void RemoveListenersFromCards();
  void ResetPool(std::function<void()> finishCallback);
  static float Remap(float value, float from1, float to1, float from2, float to2);

  engine::Routine TakeAwayPlayedCardAnimation(engine::Vector3 position, std::function<void()> finishCallback);
  engine::Routine CardPlayingAnimation(std::function<void()> finishCallback);
  engine::Routine ResetAnimations(std::function<void()> finishCallback);

 private:
  engine::Vector3 PivotPosition() const;
  void LogKnownCards(const char* separator) const;

  std::vector<std::pair<CardRef, engine::Ref<CardVisual>>> instantiatedCards;
  CardList playedCards;
  std::vector<engine::Ref<CardVisual>> playedCardVisual;
  // Views of cards added twice: kept off the map, but cleared with the pool.
  std::vector<engine::Ref<CardVisual>> strayViews_;
};

}  // namespace MORVIK_KIT
