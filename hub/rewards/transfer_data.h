#pragma once

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// What the lobby hands to the coin sources beside it: its coin label, set when the lobby starts.
struct TransferData {
  static inline engine::Ref<engine::Text> coinText;

  // Shows the current balance in the lobby's coin label, when there is one.
  static void ShowBalance();
  // Moves `target` (anchored at a point) over the lobby's coin label, wherever the lobby put
  // it; false, and `target` left alone, when there is no label.
  static bool AimAt(engine::RectTransform& target);
};
