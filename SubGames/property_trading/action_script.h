#pragma once
// The local player's action panel: five actions (sell hotels, mortgage, build hotels, reclaim,
// trade) offered in the action phase and, with only selling and mortgaging, while money is being
// raised; the auto-play panel that stands in its place while the computer rules play the seat; and
// the list of trade partners. Choosing one of the first four opens the highlight layer.

#include <vector>

#include "SubGames/property_trading/core/action_rules.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class PlayerListUnit;

class ActionScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Autopanel;
  // The action panel's own object, which the auto-play panel replaces.
  engine::Ref<engine::GameObject> m_ActionPanelObj;
  engine::Ref<engine::UIImage> m_SellImage, m_MortgageImage, m_BuildImage, m_ReclaimImage, m_TradeImage;
  engine::Ref<engine::Text> m_SellText, m_MortgageText, m_BuildText, m_ReclaimText, m_TradeText;
  bool _sellFlag = false, _mortgageFlag = false, _buildFlag = false, _reclaimFlag = false, _tradeFlag = false;
  engine::Color _inactiveActionColor = {1, 1, 1, 0.5f};

  // The trade partners: a unit per other seat under the list.
  engine::Ref<engine::RectTransform> m_PlayerNamelistTransform;
  engine::Template<> m_PlayerListUnitPrefab;
  std::vector<engine::Ref<PlayerListUnit>> _playerListUnits;

  // The place that may not pay for itself and the amount still to raise (the rules core's).
  int WorkingIndex() const;
  int NeededMoney() const;

  void ActionPanel(bool show);
  void UpdateAction();
  // The money-raising mode; a negative argument keeps the stored value.
  void UpdateActionForManagingMoney(int exceptionalIndex, int moneyAmount);
  void OnClickGenericActionButton(int actionTypeIndex);
  void AddElementsToHighlightPanel(ActionType actionType, int partnerIndex);
  bool PerformActionCondition(ActionType actionType, int index, int otherPlayerIndex) const;
  void AutoPanel(bool activationState);
  // Toggles the partner list; `forceHide` always hides it.
  void PlayerList(bool forceHide);
  void CreatePlayerList();

  // What the screen shows for the rules core.
  void ShowActionPanel(bool show);
  void ShowAutoPanel(bool on);
  bool PlayerListShown() const;

  void Awake() override;

 private:
  void SetFlags(const ActionFlags& flags);
  void ShowLooks();
};

}  // namespace PropertyTrading
