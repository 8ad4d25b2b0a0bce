/*
 * Fills one wheel slice with its picture and prize number, skipping whichever widget is not set.
 */
#include "hub/rewards/spinner_piece.h"

#include <string>


namespace QuorKit::UI {

void SpinnerPiece::InitializePiece(std::shared_ptr<engine::Sprite> _sprite, int value) {
  if (itemImage) itemImage->SetSprite(std::move(_sprite));
  if (itemValueText) itemValueText->SetText(std::to_string(value));
}

}  // namespace QuorKit::UI
