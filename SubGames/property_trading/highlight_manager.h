#pragma once
// The highlight layer of the action phase: the local player's profile and the places an action
// applies to are lifted above a shade; a centre panel shows the instruction, the running amount
// and the do-button (or, for a trade, both seats' pictures, the places chosen on each side and the
// two amounts); taps on the lifted places mark them or set their hotel level, and the do-button
// moves the money, then applies the marked changes to the board.

#include <vector>

#include "SubGames/property_trading/core/property_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class HighlightManager : public engine::Component {
 public:
  // An object lifted into the layer: a place (by index) or a profile (-1), and where it came from.
  struct HighLightObject {
    int Index = -1;
    engine::Ref<engine::Transform> ParentTransform;
    engine::Ref<engine::GameObject> ChildObj;
  };

  // The layer as a whole (shade, lifted objects, centre panels), shown while an action is chosen.
  engine::Ref<engine::GameObject> m_LayerObj;
  engine::Ref<engine::GameObject> MiddlePanel, TradePanel;
  engine::Ref<engine::RectTransform> HighlightPanelTransform;
  engine::Ref<engine::Text> m_InstructionText, m_DetailText, m_AmountText, m_DoButtonText;

  ActionType ActiveActionType = ActionType::NULL_;
  ActionType PendingAction = ActionType::NULL_;
  int Amount = 0;
  std::vector<int> AmountList;  // by child position in the layer

  // Trade.
  engine::Ref<engine::UIImage> LeftDP, RightDP, LeftDPBorder, RightDPBorder;
  engine::Ref<engine::RectTransform> LeftTradeContentHolderTransform, RightTradeContentHolderTransform;
  engine::Template<> m_TradingTilePrefab;
  std::vector<engine::Ref<engine::Transform>> _tradingObjectTransforms;  // by place index
  engine::Ref<engine::Text> m_TradeAmountLeftText, m_TradeAmountRightText;
  int _tradeAmountLeft = 0;   // what the local player gives
  int _tradeAmountRight = 0;  // what the partner gives
  int _otherPlayerIndex = -1;

  void InitiateHighlight(ActionType actionType, int otherPlayerIndex);
  void SetCenterPanel(ActionType actionType, int secondPlayerIndex);
  void AddHighlightObject(int index, engine::GameObject& obj, bool reverseSorting);
  void UpdateAmount(int amount, int siblingIndex);
  void DoActiveAction();
  void CheckAllUpdates(ActionType actionType);
  void DisableHighlightPanel(bool needToPerformActionNext);
  void PlaceToTrade(bool add, int index);
  void ChangeTradeAmount(int n);

  void Show();
  bool Shown() const;

  void Awake() override;

 private:
  void ShowAmount();
  void SetUpTrade(int partner);
  std::vector<HighLightObject> _highLightObjectStack;
};

}  // namespace PropertyTrading
