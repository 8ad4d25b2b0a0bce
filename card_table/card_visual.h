#pragma once
// One card on the table: its corner values and suits, its face picture or pip pattern, its back,
// the turn-over, its touch events and its disabled state.

#include <functional>
#include <memory>
#include <vector>

#include "card_table/card.h"
#include "engine/core/component.h"
#include "engine/math/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace MORVIK_KIT {

class CardVisual : public engine::Component,
                   public engine::IPointerClickHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  // Which pip images a number card shows, by value (2 to 10).
  static const std::vector<int>& Pattern(int value);

  engine::Ref<engine::UIImage> m_Icon0, m_Icon1;
  engine::Ref<engine::Text> m_Text0, m_Text1;
  engine::Color m_Red = engine::Color(1, 0, 0, 1);
  engine::Color m_Black = engine::Color(0, 0, 0, 1);
  engine::Ref<engine::UIImage> m_MiddleImage;
  engine::Vector3 m_MiddleImageScale0 = engine::Vector3::one();
  engine::Vector3 m_MiddleImageScale1 = engine::Vector3::one();
  engine::Ref<engine::RectTransform> m_Front, m_Back;
  engine::Ref<engine::RectTransform> m_PatternParent;
  std::vector<engine::Ref<engine::UIImage>> m_PatternChildren;
  engine::Ease m_FlipPhase0Ease = engine::Ease::InExpo;
  engine::Ease m_FlipPhase1Ease = engine::Ease::OutExpo;
  std::vector<engine::Ref<engine::UIImage>> m_BackImages;
  engine::Ref<engine::GameObject> m_DisabledOverlay;

  engine::UIEvent<> OnPointerClickEvent, OnPointerUpEvent, OnBeginDragEvent, OnDragEvent, OnEndDragEvent;

  bool Flipped() const { return flipped; }
  bool Disabled() const { return disabled; }
  int CardValue() const { return cardValue; }
  bool IsDragging() const { return isDragging; }

  // False with "Card's value is invalid" logged for a value that is no card's.
  bool Init(int value, CardType type, std::shared_ptr<engine::Sprite> icon, std::shared_ptr<engine::Sprite> middleImage,
            std::shared_ptr<engine::Sprite> backImage);
  void SetCardStyle(CardStyle style);
  void CreatePattern();
  // Half the duration shrinks the showing face, half grows the other; 0 turns it at once.
  void Flip(float duration, std::function<void()> completeCallback = nullptr);
  void SetDisabled(bool toggle, std::function<void()> clickCallback = nullptr);

  void OnPointerClick();
  void OnPointerUp();
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

  void OnPointerClick(engine::PointerEventData&) override { OnPointerClick(); }
  void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
  void OnBeginDrag(engine::PointerEventData&) override { OnBeginDrag(); }
  void OnDrag(engine::PointerEventData&) override { OnDrag(); }
  void OnEndDrag(engine::PointerEventData&) override { OnEndDrag(); }
  void OnDestroy() override;

 private:
  void ShowFace(bool back);

  bool flipped = false;
  int cardValue = 0;
  bool disabled = false;
  bool isDragging = false;
  // The style last set; the face itself follows SetCardStyle.
  CardStyle cardStyle = CardStyle::DETAILED;
  engine::Sequence flipSequence_;
};

}  // namespace MORVIK_KIT
