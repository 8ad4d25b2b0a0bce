#pragma once
// The card supply (the current card and the next one), the score and best score, the merge
// effect and the end test.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/puzzles/polygon_merge/core/pm_rules.h"
#include "SubGames/puzzles/polygon_merge/pm_card.h"
#include "SubGames/puzzles/polygon_merge/pm_cell.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

namespace PolygonMarge {

class PMGameManager : public engine::Component {
 public:
  static inline PMGameManager* instance = nullptr;

  engine::Template<> CardTemplate;
  engine::Ref<engine::GameObject> CardParent;  // child 0 the current card's slot, child 1 the next card's
  std::vector<engine::Color> CardColors;       // values 1 to 6
  std::shared_ptr<engine::Sprite> Sprite7;     // every value from 7 on
  int CurrentIncreamentRange = 3;
  std::vector<engine::Ref<PMCell>> AllCells;
  int MaxNumber = 3;
  std::vector<engine::Ref<PMCard>> MatchedCards;
  int Score = 0;
  int HighScore = 0;
  std::string HighScoreKey = "pmhighscore";
  engine::Ref<engine::SpriteRenderer> MatchingEffect;
  std::shared_ptr<const engine::AudioClip> Select, Matched;
  std::vector<engine::Ref<PMCard>> CardList;  // the current card, then the next one
  int fillCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SpawnCard();
  PMCard* SpawnCardAtPosition(int cardNumber, engine::Vector3 position, PMCell* cell);
  void UpdateScore(int amount);
  bool CheckGameOver() const;
  PMCard* GetLatestCard() const { return CardList.empty() ? nullptr : CardList.front().get(); }
  void RunMatchingEffect(engine::Vector3 position);
  void OnBeforeMoveAnyCard() { SpawnCard(); }

  // The cards' values on the cells, in cell order (0 for an empty cell), and the cells'
  // neighbours by index (made once, from the authored cells).
  std::vector<int> Numbers() const;
  const BoardShape& Shape();
  int IndexOf(const PMCell& cell) const;

 private:
  BoardShape shape_;
  PMCard* MakeCard(int value, engine::Transform* parent, engine::Vector3 position);
};

}  // namespace PolygonMarge
