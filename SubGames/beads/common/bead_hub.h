#pragma once
// What both bead games ask of the board-game header and the exit dialog.

#include <functional>
#include <string>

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

}  // namespace Beads
