#pragma once
// What both bead games wire to the hub when their scene starts, and undo when it goes: the end
// panel's play-again and main-menu buttons, the settings pop-up's restart, and the board-game
// header's back and settings buttons.

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace QuorUI {
class BoardGameHeader;
}

namespace Beads {

// Shows or hides the header's two badges with the "VS" between them: the given header's, or the
// latest one's.
void BadgesSetActive(bool on, QuorUI::BoardGameHeader* header = nullptr);

// Asks "Are you sure you want to exit?": yes runs `leave`, no closes the dialog. When the dialog
// cannot be shown the game leaves at once, and the log says so.
void AskToExit(const std::string& game, std::function<void()> leave);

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
