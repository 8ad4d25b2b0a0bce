/*
 * Fills one partner button from a seat, and on a press asks the action script for a trade with the
 * index SetUnit stored, so SetUnit has to come before the first press.
 */
#include "SubGames/property_trading/player_list_unit.h"

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"

namespace PropertyTrading {

void PlayerListUnit::Awake() {
  m_Button = GetComponent<engine::Button>();
  if (m_Button) {
    engine::Ref<PlayerListUnit> self(this);
    m_Button->onClick.AddListener([self] {
      if (self) self->OnClickButton();
    });
  }
}

void PlayerListUnit::SetUnit(int ind) {
  _index = ind;
  auto* players = GameData::GetInstance().playerController.get();
  const Player* seat = players ? players->Seat(ind) : nullptr;
  // The index is kept even when there is no such seat; only the name and colour stay as they were.
  if (!seat) return;
  if (m_PlayerName) m_PlayerName->SetText(seat->Name);
  if (m_Background) m_Background->SetColor(seat->color);
}

void PlayerListUnit::SetInterectable(bool interactableStatus) {
  if (m_Button) m_Button->SetInteractable(interactableStatus);
}

void PlayerListUnit::OnClickButton() {
  if (auto* actions = GameData::GetInstance().actionScript.get()) actions->AddElementsToHighlightPanel(ActionType::TRADE, _index);
}

}  // namespace PropertyTrading
