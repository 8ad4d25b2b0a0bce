#pragma once
// What both bead games wire to the hub when their scene starts, and undo when it goes: the end
// panel's play-again and main-menu buttons, the settings pop-up's restart, and the board-game
// header's back and settings buttons.

#include <functional>

#include "engine/core/event.h"

namespace Beads {

class HubWiring {
 public:
  struct Handlers {
    std::function<void()> playAgain, mainMenu, restart, back, settings;
  };
  void Connect(Handlers handlers);
  void Disconnect();

 private:
  engine::HandlerId playAgain_ = 0, mainMenu_ = 0, restart_ = 0;
};

}  // namespace Beads
