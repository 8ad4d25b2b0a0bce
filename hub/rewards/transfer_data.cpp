/*
 * Writes the coin balance to the lobby's label and moves a given rect over that label.
 */
#include "hub/rewards/transfer_data.h"

#include <string>

#include "hub/coins/coin_database.h"

void TransferData::ShowBalance() {
  if (coinText) coinText->SetText(std::to_string(CoinSystemHandler::CurrentCoin()));
}

bool TransferData::AimAt(engine::RectTransform& target) {
  auto* label = coinText ? dynamic_cast<engine::RectTransform*>(&coinText->transform()) : nullptr;
  auto* parent = target.parentRect();
  engine::Vector2 local;
  if (!label || !parent || !parent->ScreenPointToLocalPoint(label->screenCenter(), local)) return false;
  const engine::Rect area = parent->rect();
  // Anchored positions count from the anchor point: in a 200-wide parent centred on 0, anchor x
  // 0.5 gives -100 + 100 = 0.
  const engine::Vector2 anchor = area.min() + engine::Vector2(target.anchorMin().x * area.width, target.anchorMin().y * area.height);
  target.SetAnchoredPosition(local - anchor);
  return true;
}
