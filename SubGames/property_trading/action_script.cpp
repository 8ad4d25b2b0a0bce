/*
 * Connects the local seat's action buttons and partner list to the rules held by the current
 * Match. The rules functions decide which actions are open, the five flags remember the answer,
 * and ShowLooks paints it; a click is then checked against those same flags. An accepted click
 * either opens the partner list, for a trade, or fills the highlight layer with the places the
 * action may be used on. Flags therefore have to be refreshed through UpdateAction or
 * UpdateActionForManagingMoney whenever the match state behind them changes.
 */
#include "SubGames/property_trading/action_script.h"

#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"
#include "SubGames/property_trading/player_list_unit.h"
#include "engine/core/engine.h"

namespace PropertyTrading {

namespace {

// Fetched afresh on each use instead of being stored; the result is null without a controller or a
// match, so callers test it first.
Match* TheMatch() {
  auto* gc = GameController::Instance;
  return gc ? gc->match.get() : nullptr;
}

constexpr int kLocal = Match::LocalPlayerIndex;

}  // namespace

void ActionScript::Awake() { GameData::GetInstance().actionScript = this; }

int ActionScript::WorkingIndex() const { return TheMatch() ? TheMatch()->WorkingIndex : -1; }
int ActionScript::NeededMoney() const { return TheMatch() ? TheMatch()->NeededMoney : -1; }

void ActionScript::ActionPanel(bool show) {
  if (Match* m = TheMatch()) m->ActionPanel(show);
}

void ActionScript::ShowActionPanel(bool show) {
  if (show) {
    UpdateAction();
    return;
  }
  // Hiding withdraws the actions: with default flags in place, a late click is judged against them
  // in OnClickGenericActionButton.
  SetFlags({});
  ShowLooks();
  if (Match* m = TheMatch()) m->WorkingIndex = -1;
}

void ActionScript::SetFlags(const ActionFlags& f) {
  _sellFlag = f.sell;
  _mortgageFlag = f.mortgage;
  _buildFlag = f.build;
  _reclaimFlag = f.reclaim;
  _tradeFlag = f.trade;
}

void ActionScript::UpdateAction() {
  Match* m = TheMatch();
  if (!m) return;
  SetFlags(AvailableActions(*m, kLocal));
  // Both values belong to money raising. Resetting them to -1 ends that mode, so a later call with
  // negative arguments cannot pick up an old place or amount.
  m->WorkingIndex = -1;
  m->NeededMoney = -1;
  ShowLooks();
}

void ActionScript::UpdateActionForManagingMoney(int exceptionalIndex, int moneyAmount) {
  Match* m = TheMatch();
  if (!m) return;
  if (exceptionalIndex >= 0) m->WorkingIndex = exceptionalIndex;
  if (moneyAmount >= 0) m->NeededMoney = moneyAmount;
  // The stored index is used here, not the argument, so a call with -1 still excludes the place
  // named earlier. For example, a call with (7, 200) followed by (-1, 50) keeps place 7 and
  // changes the amount to 50.
  const ActionFlags f = RaisingActions(*m, kLocal, m->WorkingIndex);
  _sellFlag = f.sell;
  _mortgageFlag = f.mortgage;
  ShowLooks();
  // The arrow kinds are combined as bits, so one call can animate the sell and mortgage arrows
  // together; 0 means neither action is open.
  int arrows = 0;
  if (_sellFlag) arrows |= static_cast<int>(ArrowType::SELL);
  if (_mortgageFlag) arrows |= static_cast<int>(ArrowType::MORTGAGE);
  if (auto* players = GameData::GetInstance().playerController.get()) players->AnimateArrows(arrows);
}

void ActionScript::ShowLooks() {
  auto look = [this](engine::Ref<engine::UIImage>& image, engine::Ref<engine::Text>& text, bool on) {
    if (image) image->SetColor(on ? engine::Color::white() : _inactiveActionColor);
    if (text) text->gameObject().SetActive(on);
  };
  look(m_SellImage, m_SellText, _sellFlag);
  look(m_MortgageImage, m_MortgageText, _mortgageFlag);
  look(m_BuildImage, m_BuildText, _buildFlag);
  look(m_ReclaimImage, m_ReclaimText, _reclaimFlag);
  look(m_TradeImage, m_TradeText, _tradeFlag);
}

// ShowLooks only tints the image and hides the label, leaving the button able to receive clicks,
// so an unavailable action is turned away here. A number that matches none of the five actions is
// refused in the same way.
void ActionScript::OnClickGenericActionButton(int actionTypeIndex) {
  const auto action = static_cast<ActionType>(actionTypeIndex);
  const bool available = (action == ActionType::SELL && _sellFlag) || (action == ActionType::MORTGAGE && _mortgageFlag) ||
                         (action == ActionType::BUILD && _buildFlag) || (action == ActionType::RECLAIM && _reclaimFlag) ||
                         (action == ActionType::TRADE && _tradeFlag);
  if (!available) return;
  if (action == ActionType::TRADE) {
    PlayerList(false);
    return;
  }
  // These four actions involve no second player, hence the partner index of -1.
  AddElementsToHighlightPanel(action, -1);
}

bool ActionScript::PerformActionCondition(ActionType actionType, int index, int otherPlayerIndex) const {
  const Match* m = TheMatch();
  return m && PropertyTrading::PerformActionCondition(*m, actionType, kLocal, index, otherPlayerIndex);
}

void ActionScript::AddElementsToHighlightPanel(ActionType actionType, int partnerIndex) {
  Match* m = TheMatch();
  GameData& data = GameData::GetInstance();
  auto* highlight = data.highlightManager.get();
  auto* players = data.playerController.get();
  if (!m || !highlight || !players) return;
  highlight->Show();
  // Players are added with index -1 because they are not board places; the places below carry
  // their real index.
  if (Player* me = players->Seat(kLocal)) highlight->AddHighlightObject(-1, me->gameObject(), false);
  const bool trade = actionType == ActionType::TRADE;
  if (trade) {
    PlayerList(true);
    if (Player* partner = players->Seat(partnerIndex)) highlight->AddHighlightObject(-1, partner->gameObject(), false);
  }
  if (highlight->TradePanel) highlight->TradePanel->SetActive(trade);
  if (highlight->MiddlePanel) highlight->MiddlePanel->SetActive(!trade);
  for (int index : ActionPlaces(*m, actionType, kLocal, partnerIndex)) {
    Place* place = data.PlaceScript(index);
    if (!place) continue;
    // The left column goes first, as the board draws it.
    highlight->AddHighlightObject(index, place->gameObject(), index < data.NumberOfElementsInAColumn);
    if (actionType == ActionType::BUILD) place->DisplayLevelChangingPanel(true);
  }
  highlight->InitiateHighlight(actionType, partnerIndex);
}

void ActionScript::AutoPanel(bool activationState) {
  if (Match* m = TheMatch()) m->AutoPanel(activationState);
}

void ActionScript::ShowAutoPanel(bool on) {
  if (m_Autopanel) m_Autopanel->SetActive(on);
  if (m_ActionPanelObj) m_ActionPanelObj->SetActive(!on);
}

bool ActionScript::PlayerListShown() const {
  return m_PlayerNamelistTransform && m_PlayerNamelistTransform->gameObject().activeSelf();
}

void ActionScript::CreatePlayerList() {
  const Match* m = TheMatch();
  if (!m || !m_PlayerListUnitPrefab || !m_PlayerNamelistTransform) return;
  const int n = m->NumberOfPlayer();
  // The vector is indexed by seat and the local seat's entry stays null, which is why PlayerList
  // tests each unit. Starting one after the local seat and wrapping round gives seating order:
  // with 3 players and local seat 0, the units are made for seats 1 and 2.
  _playerListUnits.assign(n, nullptr);
  for (int k = 1; k < n; ++k) {
    const int seat = (kLocal + k) % n;
    auto& go = m_PlayerListUnitPrefab.Instantiate(m_PlayerNamelistTransform.get());
    PlayerListUnit* unit = go.GetComponent<PlayerListUnit>();
    _playerListUnits[seat] = unit;
    if (unit) unit->SetUnit(seat);
  }
}

void ActionScript::PlayerList(bool forceHide) {
  if (!m_PlayerNamelistTransform) return;
  auto& list = m_PlayerNamelistTransform->gameObject();
  if (forceHide || list.activeSelf()) {
    list.SetActive(false);
    return;
  }
  const Match* m = TheMatch();
  if (!m) return;
  // Units are created on the first opening and then reused; only their usability is worked out
  // again each time the list opens.
  if (_playerListUnits.empty()) CreatePlayerList();
  list.SetActive(true);
  for (size_t seat = 0; seat < _playerListUnits.size(); ++seat)
    if (auto* unit = _playerListUnits[seat].get())
      unit->SetInterectable(PartnerUsable(*m, kLocal, static_cast<int>(seat)));
}

}  // namespace PropertyTrading
