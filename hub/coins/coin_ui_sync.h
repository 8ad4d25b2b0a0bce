#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

// A label that shows the coin balance, refreshed once a second.
class CoinUISync : public engine::Component {
 public:
  engine::Text* _text = nullptr;
  float counter = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};
