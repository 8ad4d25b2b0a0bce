/*
 * Shows one card: its value, suit and back, which side is up, and whether it answers the pointer.
 * Init must come first, since the pip pattern and the style both depend on the stored value. Flip
 * turns the card over in a two-part tween that later calls and destruction cut short. Pointer
 * input is passed on as events, which a disabled card holds back. Parts that are not wired up are
 * skipped.
 */
#include "card_table/card_visual.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"

namespace MORVIK_KIT {

using engine::Vector3;

const std::vector<int>& CardVisual::Pattern(int value) {
  static const std::vector<int> kNone;
  static const std::vector<std::vector<int>> kRows = {
      {4, 6},
      {4, 5, 6},
      {0, 3, 7, 10},
      {0, 3, 5, 7, 10},
      {0, 3, 7, 10, 11, 12},
      {0, 3, 4, 7, 10, 11, 12},
      {0, 3, 4, 6, 7, 10, 11, 12},
      {0, 1, 2, 3, 5, 7, 8, 9, 10},
      {0, 1, 2, 3, 4, 6, 7, 8, 9, 10},
  };
  // Rows start at value 2, so a 7 reads row 5, which lists seven pips. Other values get the empty
  // list.
  return IsNumberCard(value) ? kRows[static_cast<size_t>(value - 2)] : kNone;
}

bool CardVisual::Init(int value, CardType type, std::shared_ptr<engine::Sprite> icon,
                      std::shared_ptr<engine::Sprite> middleImage, std::shared_ptr<engine::Sprite> backImage) {
  // Checked before anything is changed, so a refused value leaves the card as it was.
  if (!IsCardValue(value)) {
    engine::Log::Error("Card's value is invalid");
    return false;
  }
  cardValue = value;
  const std::string corner = CardValueText(value);
  // Clubs and spades are black; every other type takes the red ink.
  const engine::Color ink = (type == CardType::CLUB || type == CardType::SPADE) ? m_Black : m_Red;
  for (auto* t : {m_Text0.get(), m_Text1.get()})
    if (t) {
      t->SetText(corner);
      t->SetColor(ink);
    }
  for (auto* i : {m_Icon0.get(), m_Icon1.get()})
    if (i) i->SetSprite(icon);
  for (auto& pip : m_PatternChildren)
    if (pip) pip->SetSprite(icon);
  if (m_MiddleImage) {
    // Without a middle picture the suit icon fills the place, at the second scale. This is set for
    // number cards too, because they show it in any style but DETAILED.
    m_MiddleImage->SetSprite(middleImage ? middleImage : icon);
    m_MiddleImage->transform().SetLocalScale(middleImage ? m_MiddleImageScale0 : m_MiddleImageScale1);
  }
  CreatePattern();
  // Init puts the style back to DETAILED, so another style has to be set after it.
  SetCardStyle(CardStyle::DETAILED);
  for (auto& b : m_BackImages)
    if (b) b->SetSprite(backImage);
  return true;
}

void CardVisual::CreatePattern() {
  // The pips keep their old state here; SetCardStyle hides their parent for such cards.
  if (!IsNumberCard(cardValue)) return;
  const auto& shown = Pattern(cardValue);
  for (size_t i = 0; i < m_PatternChildren.size(); ++i)
    if (m_PatternChildren[i])
      m_PatternChildren[i]->gameObject().SetActive(std::find(shown.begin(), shown.end(), static_cast<int>(i)) != shown.end());
}

void CardVisual::SetCardStyle(CardStyle style) {
  cardStyle = style;
  const bool pips = style == CardStyle::DETAILED && IsNumberCard(cardValue);
  if (m_PatternParent) m_PatternParent->gameObject().SetActive(pips);
  if (m_MiddleImage) m_MiddleImage->gameObject().SetActive(!pips);
}

// Both scales are reset because a flip cut short can leave a side squeezed narrow. The flipped
// flag is left to the caller.
void CardVisual::ShowFace(bool back) {
  if (m_Front) {
    m_Front->gameObject().SetActive(!back);
    m_Front->SetLocalScale(Vector3::one());
  }
  if (m_Back) {
    m_Back->gameObject().SetActive(back);
    m_Back->SetLocalScale(Vector3::one());
  }
}

void CardVisual::Flip(float duration, std::function<void()> completeCallback) {
  flipSequence_.Kill();
  const bool toBack = !flipped;
  // The flag changes at the start, not the end, so a second call during a flip turns the card back
  // again.
  flipped = toBack;
  engine::RectTransform* from = toBack ? m_Front.get() : m_Back.get();
  engine::RectTransform* to = toBack ? m_Back.get() : m_Front.get();
  // With no time or a side missing, the card switches at once and the callback runs before Flip
  // returns.
  if (duration <= 0 || !from || !to) {
    ShowFace(toBack);
    if (completeCallback) completeCallback();
    return;
  }
  from->gameObject().SetActive(true);
  from->SetLocalScale(Vector3::one());
  to->gameObject().SetActive(false);
  engine::Ref<engine::RectTransform> fromRef(from), toRef(to);
  // A flip of 0.4 seconds spends 0.2 narrowing the old side to nothing and 0.2 widening the new
  // one.
  const float half = duration / 2;
  flipSequence_ = engine::Sequence::Create();
  flipSequence_.Append(engine::tween::ScaleX(*from, 0, half).SetEase(m_FlipPhase0Ease))
      .AppendCallback([fromRef, toRef] {
        if (fromRef) fromRef->gameObject().SetActive(false);
        if (toRef) {
          toRef->gameObject().SetActive(true);
          // The new side must start at zero width, or the second half would have nothing to widen.
          toRef->SetLocalScale(Vector3(0, 1, 1));
        }
      })
      .Append(engine::tween::ScaleX(*to, 1, half).SetEase(m_FlipPhase1Ease))
      .SetTarget(*this)
      .OnComplete([fromRef, completeCallback] {
        // The hidden side gets its full width back, ready for the next time it is shown.
        if (fromRef) fromRef->SetLocalScale(Vector3::one());
        if (completeCallback) completeCallback();
      });
}

void CardVisual::SetDisabled(bool toggle, std::function<void()> clickCallback) {
  disabled = toggle;
  if (!m_DisabledOverlay) return;
  m_DisabledOverlay->SetActive(toggle);
  if (auto* button = m_DisabledOverlay->GetComponent<engine::Button>()) {
    // Old listeners go first, so repeated calls do not stack up; with no callback, a tap on the
    // overlay does nothing.
    button->onClick.RemoveAllListeners();
    if (clickCallback) button->onClick.AddListener(std::move(clickCallback));
  }
}

void CardVisual::OnPointerClick() {
  // The drag flag keeps a click that arrives during a drag from also counting as a tap.
  if (!disabled && !isDragging) OnPointerClickEvent.Invoke();
}
void CardVisual::OnPointerUp() {
  if (!disabled) OnPointerUpEvent.Invoke();
}
void CardVisual::OnBeginDrag() {
  if (!disabled) OnBeginDragEvent.Invoke();
}
void CardVisual::OnDrag() {
  if (disabled) return;
  isDragging = true;
  OnDragEvent.Invoke();
}
void CardVisual::OnEndDrag() {
  if (disabled) return;
  // Cleared before the event, so listeners already see the drag as over.
  isDragging = false;
  OnEndDragEvent.Invoke();
}

// Stops a running flip from going on after its card is gone.
void CardVisual::OnDestroy() { flipSequence_.Kill(); }

}  // namespace MORVIK_KIT
