/*
 * Connects the bead games to the shared header and exit dialog, both reached through static
 * instance pointers that can be null, so each function tests the pointer before using it.
 */
#include "SubGames/beads/common/bead_hub.h"

#include "engine/core/log.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace Beads {

void BadgesSetActive(bool on, QuorUI::BoardGameHeader* header) {
  if (!header) header = QuorUI::BoardGameHeader::Instance;
  if (!header) return;
  header->LineUpSetActive(on);
}

void AskToExit(const std::string& game, std::function<void()> leave) {
  // The dialog does nothing while its own object is inactive.
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog || !dialog->gameObject().activeInHierarchy()) {
    engine::Log::Error(game + ": no confirmation dialog to ask before leaving the game");
    if (leave) leave();
    return;
  }
  // The NO handler looks the dialog up again when pressed, so it keeps no pointer that could have
  // gone stale by then.
  dialog->ShowConfirmationPanel(
      "Are you sure you want to exit?", std::move(leave),
      [] { if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel(); }, "YES", "NO", "CONFIRM");
}

}  // namespace Beads
