#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace QuorKit::UI {

// One slice's picture and prize on the wheel.
class SpinnerPiece : public engine::Component {
 public:
  engine::UIImage* itemImage = nullptr;
  engine::Text* itemValueText = nullptr;

  void InitializePiece(std::shared_ptr<engine::Sprite> _sprite, int value);
};

// Kept beside the reward panels; it has nothing to do.
class PopUpManager : public engine::Component {};

}  // namespace QuorKit::UI
