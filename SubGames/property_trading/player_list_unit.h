#pragma once
// One button of the trade partner list: the seat's name on its colour.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class PlayerListUnit : public engine::Component {
 public:
  engine::Ref<engine::UIImage> m_Background;
  engine::Ref<engine::Text> m_PlayerName;
  engine::Ref<engine::Button> m_Button;
  int _index = -1;

  void SetUnit(int ind);
  void SetInterectable(bool interactableStatus);
  // Opens the trade with this seat.
  void OnClickButton();

  void Awake() override;
};

}  // namespace PropertyTrading
