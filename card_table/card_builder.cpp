/*
 * Builds card views from a front template and a back picture chosen by stored preferences. Awake
 * resolves both choices and publishes the component through a static pointer, so it must run
 * before anyone builds through that pointer. BuildCard then checks the card, instantiates the
 * template and lets SetupCard choose the suit icon and picture for the view. A preference changed
 * later takes effect when Awake runs again.
 */
#include "card_table/card_builder.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace MORVIK_KIT {

namespace {
// A stored index the arrays do not hold picks the first style.
int StyleIndex(const char* key, size_t count) {
  // With three styles, a stored 3 or -1 logs a warning and gives 0.
  const int stored = engine::Preferences::GetInt(key, 0);
  if (stored < 0 || static_cast<size_t>(stored) >= count) {
    if (stored != 0) engine::Log::Warning(std::string(key) + " " + std::to_string(stored) + " is no style; the first one is used");
    return 0;
  }
  return stored;
}
}  // namespace

void CardBuilder::Awake() {
  instance = this;
  frontStyle_ = StyleIndex(CARD_FRONT_STYLE_INDEX, m_CardTemplates.size());
  backStyle_ = StyleIndex(CARD_BACK_STYLE_INDEX, m_CardBackImages.size());
  // StyleIndex returns 0 even for an empty list, so emptiness is tested before indexing.
  cardBackImage_ = m_CardBackImages.empty() ? nullptr : m_CardBackImages[static_cast<size_t>(backStyle_)];
}

void CardBuilder::OnDestroy() {
  // Another builder may have taken the pointer in its own Awake; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

engine::GameObject* CardBuilder::BuildCard(const ICard& card, engine::Transform* parent) {
  if (!IsCardValue(card.GetValue())) {
    engine::Log::Error("Card value out of range: " + std::to_string(card.GetValue()));
    return nullptr;
  }
  if (m_CardTemplates.empty()) {
    engine::Log::Error("The card builder has no card template");
    return nullptr;
  }
  engine::GameObject& view = m_CardTemplates[static_cast<size_t>(frontStyle_)].Instantiate(parent);
  if (auto* visual = view.GetComponent<CardVisual>()) SetupCard(*visual, card);
  return &view;
}

bool CardBuilder::SetupCard(CardVisual& cardVisual, const ICard& card) {
  std::shared_ptr<engine::Sprite> icon;
  switch (card.GetCardType()) {
    case CardType::CLUB: icon = m_Icon_Club; break;
    case CardType::DIAMOND: icon = m_Icon_Diamond; break;
    case CardType::HEART: icon = m_Icon_Heart; break;
    case CardType::SPADE: icon = m_Icon_Spade; break;
    case CardType::NONE: break;
  }
  std::shared_ptr<engine::Sprite> picture;
  switch (card.GetValue()) {
    case 0: picture = m_Image_Jocker; break;
    case 11: picture = m_Image_Jack; break;
    case 12: picture = m_Image_Queen; break;
    case 13: picture = m_Image_King; break;
    // Number cards and the ace pass here with a null picture; 1 or 15 fails before the view is
    // touched.
    default:
      if (!IsCardValue(card.GetValue())) {
        engine::Log::Error("Card value out of range: " + std::to_string(card.GetValue()));
        return false;
      }
  }
  return cardVisual.Init(card.GetValue(), card.GetCardType(), icon, picture, cardBackImage_);
}

}  // namespace MORVIK_KIT
