#pragma once
// Makes card views: the chosen front template filled for a card, with the chosen back.

#include <memory>
#include <vector>

#include "card_table/card.h"
#include "card_table/card_visual.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace MORVIK_KIT {

class CardBuilder : public engine::Component {
 public:
  static inline CardBuilder* instance = nullptr;
  static constexpr const char* CARD_FRONT_STYLE_INDEX = "CardFrontStyleIndex";
  static constexpr const char* CARD_BACK_STYLE_INDEX = "CardBackStyleIndex";

  std::shared_ptr<engine::Sprite> m_Icon_Club, m_Icon_Diamond, m_Icon_Heart, m_Icon_Spade;
  std::shared_ptr<engine::Sprite> m_Image_King, m_Image_Queen, m_Image_Jack, m_Image_Jocker;
  // One template per front style; each builds an object carrying a CardVisual.
  std::vector<engine::Template<>> m_CardTemplates;
  // One back picture per back style.
  std::vector<std::shared_ptr<engine::Sprite>> m_CardBackImages;

  int frontStyleIndex() const { return frontStyle_; }
  int backStyleIndex() const { return backStyle_; }
  const std::shared_ptr<engine::Sprite>& cardBackImage() const { return cardBackImage_; }

  // The new card view under `parent` (the builder's own object when none), or null for a card
  // that is no card (logged).
  engine::GameObject* BuildCard(const ICard& card, engine::Transform* parent);
  engine::GameObject* BuildCard(const ICard& card) { return BuildCard(card, &transform()); }
  bool SetupCard(CardVisual& cardVisual, const ICard& card);

  void Awake() override;
  void OnDestroy() override;

 private:
  int frontStyle_ = 0;
  int backStyle_ = 0;
  std::shared_ptr<engine::Sprite> cardBackImage_;
};

}  // namespace MORVIK_KIT
