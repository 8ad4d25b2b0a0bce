#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/social_profile.h"

namespace QuorUI {

// One player badge of a two-player board game: picture, name, score box, a coloured turn
// indicator and a border that highlights whose turn it is. A left badge carries its name and
// indicator on the inner (right) side of its picture; a right badge mirrors it.
class BoardGameProfile : public engine::Component {
 public:
  engine::Ref<engine::Button> m_ProffileButton;
  engine::Ref<engine::UIImage> m_BorderImage;
  engine::Ref<engine::UIImage> m_ProfileImage;
  engine::Ref<engine::UIImage> m_IndicatorImage;
  engine::Ref<engine::Text> m_NameText;
  engine::Ref<engine::Text> m_ScoreText;
  Picture _defaultProfileSprite;
  bool m_IsLeftSide = true;
  engine::Ref<engine::GameObject> _scoreTextParent;
  engine::Ref<engine::GameObject> _indicatorParent;
  std::function<void()> OnProffileButtonClicked;
  engine::Color SelectedColor = engine::Color::FromBytes(255, 162, 0, 255);
  engine::Color SelectedColorTwo = engine::Color::FromBytes(210, 50, 40, 255);

  void Awake() override;

  // The name from the line-up (seat 0 on the left, seat 1 on the right), then the picture:
  // the default one when `isDefault` or when no picture is given.
  void SetProfile(Picture sprite, bool isDefault = false);
  void SetName(const std::string& name = "You");
  // The line-up name of seats 0 to 3; any other seat leaves the label alone.
  void SetPlayerName(int playerIndex);
  void SetScore(const std::string& score);
  void ScoreSetActive(bool isActive);
  void IndicatorSetActive(bool isAcive);
  // White picks the first highlight, any other colour the second; the border is never white.
  void SetBorderColor(engine::Color color);
  // The flag has no effect.
  void SetIndicatorColor(engine::Color color, bool isAcive = false);
  void IsLeftSide(bool isLeft = true);
  void ProfileButton();
  float GetOffsetPosX(float posX, bool isLeft);

 private:
  // The score label's and the indicator's holders, taken once the badge's parts are set.
  void TakeHolders();
};

}  // namespace QuorUI
