#include "SubGames/beads/common/bead_hub.h"

#include "hub/game_end/game_end_panel.h"
#include "hub/settings/settings_popup.h"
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
  dialog->ShowConfirmationPanel(
      "Are you sure you want to exit?", std::move(leave),
      [] { if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel(); }, "YES", "NO", "CONFIRM");
}

void HubWiring::Connect(Handlers h) {
  if (auto* panel = QuorKit::UI::GameEndPanel::Instance) {
    playAgain_ = panel->OnPlayAgainButtonClicked.Add(std::move(h.playAgain));
    mainMenu_ = panel->OnMainMenuButtonClicked.Add(std::move(h.mainMenu));
  }
  if (auto* popup = SettingsPopup::Instance) restart_ = popup->OnRestartGame.Add(std::move(h.restart));
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    header->OnBackButtonClicked = std::move(h.back);
    header->OnSettingButtonClicked = std::move(h.settings);
  }
}

void HubWiring::Disconnect() {
  if (auto* panel = QuorKit::UI::GameEndPanel::Instance) {
    panel->OnPlayAgainButtonClicked.Remove(playAgain_);
    panel->OnMainMenuButtonClicked.Remove(mainMenu_);
  }
  if (auto* popup = SettingsPopup::Instance) popup->OnRestartGame.Remove(restart_);
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    header->OnBackButtonClicked = nullptr;
    header->OnSettingButtonClicked = nullptr;
  }
}

}  // namespace Beads
