#include "ui_kit/board_game/board_game_profile.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "hub/profile/user_profile_handler.h"

namespace QuorUI {

namespace {
engine::GameObject* HolderOf(engine::Component* part) {
  if (!part) return nullptr;
  engine::Transform* parent = part->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// x made positive for the left side, negative for the right; z to 0, y kept. A UI rectangle
// keeps its place as an anchored position, so that is what moves.
void PlaceOnSide(engine::Transform& t, bool isLeft) {
  const auto side = [isLeft](float x) { return isLeft ? std::fabs(x) : -std::fabs(x); };
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&t)) {
    rt->SetAnchoredPosition({side(rt->anchoredPosition().x), rt->anchoredPosition().y});
    return;
  }
  const engine::Vector3 local = t.localPosition();
  t.SetLocalPosition({side(local.x), local.y, 0});
}
}  // namespace

void BoardGameProfile::Awake() {
  if (m_ProffileButton) {
    engine::Ref<BoardGameProfile> self(this);
    m_ProffileButton->onClick.AddListener([self] {
      if (self) self->ProfileButton();
    });
  }
  TakeHolders();
  IsLeftSide(m_IsLeftSide);
}

void BoardGameProfile::TakeHolders() {
  // A badge hidden from the start awakes only when first shown, and games set it up before that.
  if (!_scoreTextParent) _scoreTextParent = HolderOf(m_ScoreText.get());
  if (!_indicatorParent) _indicatorParent = HolderOf(m_IndicatorImage.get());
}

void BoardGameProfile::SetProfile(Picture sprite, bool isDefault) {
  SetPlayerName(m_IsLeftSide ? 0 : 1);
  if (!m_ProfileImage) return;
  // A missing picture shows the default one rather than a blank disc.
  m_ProfileImage->SetSprite(isDefault || !sprite ? _defaultProfileSprite : std::move(sprite));
}

void BoardGameProfile::SetName(const std::string& name) {
  if (m_NameText) m_NameText->SetText(name);
}

void BoardGameProfile::SetPlayerName(int playerIndex) {
  auto* handler = QuorKit::UI::UserProfileHandler::Instance;
  if (!handler || playerIndex < 0 || playerIndex > 3) return;
  if (playerIndex >= static_cast<int>(handler->PlayersName.size())) return;
  SetName(handler->PlayersName[playerIndex]);
}

void BoardGameProfile::SetScore(const std::string& score) {
  if (m_ScoreText) m_ScoreText->SetText(score);
}

void BoardGameProfile::ScoreSetActive(bool isActive) {
  TakeHolders();
  if (_scoreTextParent) _scoreTextParent->SetActive(isActive);
}

void BoardGameProfile::IndicatorSetActive(bool isAcive) {
  TakeHolders();
  if (_indicatorParent) _indicatorParent->SetActive(isAcive);
}

void BoardGameProfile::SetBorderColor(engine::Color color) {
  if (!m_BorderImage) return;
  m_BorderImage->SetColor(color == engine::Color::white() ? SelectedColor : SelectedColorTwo);
}

void BoardGameProfile::SetIndicatorColor(engine::Color color, bool) {
  if (m_IndicatorImage) m_IndicatorImage->SetColor(color);
}

void BoardGameProfile::IsLeftSide(bool isLeft) {
  if (m_NameText) {
    m_NameText->alignment = isLeft ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight;
    PlaceOnSide(m_NameText->transform(), isLeft);
  }
  TakeHolders();
  if (_indicatorParent) PlaceOnSide(_indicatorParent->transform(), isLeft);
}

void BoardGameProfile::ProfileButton() {
  if (OnProffileButtonClicked) OnProffileButtonClicked();
}

float BoardGameProfile::GetOffsetPosX(float posX, bool isLeft) {
  return ((posX < 0 && isLeft) || (posX >= 0 && !isLeft)) ? -1.0f : 1.0f;
}

}  // namespace QuorUI
