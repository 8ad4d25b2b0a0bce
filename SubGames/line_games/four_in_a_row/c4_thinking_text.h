#pragma once
// The short pause before each computer move, with the thinking indicator showing.

#include <functional>

#include "engine/core/component.h"

namespace Connect4 {

class C4ThinkingText : public engine::Component {
 public:
  static inline C4ThinkingText* instance = nullptr;
  std::function<void()> tempAct = [] {};

  void Awake() override;
  void OnDestroy() override;

  // Publishes the instance and hides the indicator.
  void Init();
  void Think(std::function<void()> callback);
  void Done(std::function<void()> callback);
  void ExecuteTempAction();
};

}  // namespace Connect4
