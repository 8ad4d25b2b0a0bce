/*
 * Deals the cards, builds their objects, keeps the score and hands the board to the match search
 * as plain numbers. SpawnCard works as a queue of two: a call makes a new next card and sends the
 * former next card to the current slot, so Start calls it twice to fill both places. A merge comes
 * in through SpawnCardAtPosition and then UpdateScore. Numbers, Shape and IndexOf share the order
 * of AllCells, so an index from one fits the others.
 */
#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"

#include "SubGames/puzzles/polygon_merge/pm_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/system_analytics_handler.h"

namespace PolygonMarge {

using QuorKit::Analytics::AnalyticsEventsExtras;
using QuorKit::Analytics::SystemAnalyticsHandler;

void PMGameManager::Awake() { instance = this; }

void PMGameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PMGameManager::Start() {
  if (engine::Preferences::HasKey(HighScoreKey))
    HighScore = engine::Preferences::GetInt(HighScoreKey);
  else
    engine::Preferences::SetInt(HighScoreKey, HighScore);
  SystemAnalyticsHandler::OnGameStarted(AnalyticsEventsExtras::GameModes::GMODE_1P, -1);
  SpawnCard();
  SpawnCard();
}

PMCard* PMGameManager::MakeCard(int value, engine::Transform* parent, engine::Vector3 position) {
  if (!CardTemplate) return nullptr;
  auto& go = CardTemplate.Instantiate(parent);
  go.transform().SetPosition(position);
  auto* card = go.GetComponent<PMCard>();
  if (!card) return nullptr;
  // The colour index is value - 1, so a 3 takes CardColors[2]. From 7 on the sprite is the same
  // for all values and only the number tells them apart.
  if (value < 7) {
    if (card->MyRenderer && value - 1 < static_cast<int>(CardColors.size())) card->MyRenderer->SetColor(CardColors[value - 1]);
  } else if (card->MyRenderer && Sprite7) {
    card->MyRenderer->SetSprite(Sprite7);
  }
  if (card->NumberText) card->NumberText->SetText(std::to_string(value));
  if (card->TextMeshRenderer) card->TextMeshRenderer->sortingOrder = 11;
  card->Number = value;
  return card;
}

void PMGameManager::SpawnCard() {
  // Cards are added to the same parent as the two slots, so the slots have to be created first to
  // stay children 0 and 1.
  if (!CardParent || CardParent->transform().childCount() < 2) return;
  auto* next = CardParent->transform().GetChild(1);
  const int value = engine::Random::Range(1, MaxNumber);
  PMCard* card = MakeCard(value, &CardParent->transform(), next->position());
  if (!card) return;
  card->SetOpacity(0.5f);
  card->EnableCollider(false);
  card->transform().SetLocalScale(engine::Vector3::one() * 0.7f);
  // The front card leaves the list but is not destroyed, so a caller that wants to place it must
  // take it before this call. With [A, B] and a new C the list becomes [B, C], and B moves to the
  // current slot.
  if (CardList.size() >= 2) CardList.erase(CardList.begin());
  CardList.push_back(card);
  if (CardList.size() < 2) return;
  PMCard* current = CardList.front().get();
  if (!current) return;
  current->SetOpacity(1);
  // With no cell, MoveTo switches the collider on at arrival, and from then on the pointer can
  // pick the card up.
  current->MoveTo(0.4f, CardParent->transform().GetChild(0)->position(), nullptr, false);
}

PMCard* PMGameManager::SpawnCardAtPosition(int cardNumber, engine::Vector3 position, PMCell* cell) {
  RunMatchingEffect(position);
  PMCard* card = MakeCard(cardNumber, CardParent ? &CardParent->transform() : nullptr, position);
  if (!card) return nullptr;
  card->EnableCollider(false);
  card->transform().SetLocalScale(engine::Vector3::one() * 0.85f);
  card->SetSortingOrders(10, 11);
  card->MakeCellandCardRef(cell);
  return card;
}

void PMGameManager::UpdateScore(int amount) {
  Score += amount;
  if (auto* ads = QuorKit::AdsSystem::AdManager::Instance) ads->LoadInterstitialAd();
  // A new best is written as soon as it is reached, not at the end of the game.
  if (Score > HighScore) {
    HighScore = Score;
    engine::Preferences::SetInt(HighScoreKey, HighScore);
  }
  if (auto* ui = PMUIManager::instance; ui && ui->InGameScoreText) ui->InGameScoreText->SetText(std::to_string(Score));
}

bool PMGameManager::CheckGameOver() const {
  int filled = 0;
  for (const auto& cell : AllCells) filled += cell && cell->Card;
  // With no cells 0 == 0 would count as a full board, hence the second test.
  return filled == static_cast<int>(AllCells.size()) && !AllCells.empty();
}

void PMGameManager::RunMatchingEffect(engine::Vector3 position) {
  if (!MatchingEffect) return;
  auto& t = MatchingEffect->transform();
  t.SetPosition(position);
  // Chained merges come 0.5 s apart while the fade lasts 1.2 s, so the effect may still be
  // running. The transform and the renderer are separate tween targets, and both are stopped
  // before the restart.
  engine::Tween::KillTarget(t);
  t.SetLocalScale(engine::Vector3::one() * 0.85f);
  engine::tween::Scale(t, 1.2f, 0.8f);
  engine::Tween::KillTarget(*MatchingEffect);
  MatchingEffect->SetAlpha(1);
  engine::tween::Fade(*MatchingEffect, 0.0f, 1.2f);
}

std::vector<int> PMGameManager::Numbers() const {
  std::vector<int> numbers;
  for (const auto& cell : AllCells) numbers.push_back(cell && cell->Card ? cell->Card->Number : 0);
  return numbers;
}

const BoardShape& PMGameManager::Shape() {
  // Built on first use and again only if the number of cells differs. A change of neighbours among
  // the same number of cells is not noticed.
  if (shape_.size() != static_cast<int>(AllCells.size())) {
    shape_.neighbours.clear();
    for (const auto& cell : AllCells) {
      std::vector<int> near;
      for (const auto& n : cell->NearbyCells) near.push_back(IndexOf(*n));
      shape_.neighbours.push_back(std::move(near));
    }
  }
  return shape_;
}

int PMGameManager::IndexOf(const PMCell& cell) const {
  for (size_t i = 0; i < AllCells.size(); ++i)
    if (AllCells[i].get() == &cell) return static_cast<int>(i);
  return -1;
}

}  // namespace PolygonMarge
