/*
 * Runs one choice of the action phase from lifting the places to applying the result.
 * AddHighlightObject moves objects into the layer and remembers their parents on a stack,
 * InitiateHighlight sets the action and clears the amounts, and UpdateAmount keeps the running
 * total as places are marked. DoActiveAction then starts the money movement, or sends the trade
 * request, and closes the layer. For the money actions, CheckAllUpdates is the callback of that
 * movement: it applies the marked changes and lets the match go on, or asks for more money if a
 * debt is still open.
 */
#include "SubGames/property_trading/highlight_manager.h"

#include <algorithm>
#include <numeric>

#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace PropertyTrading {

namespace {

// Null when there is no controller or it has no match yet; callers check for that before they use
// the result.
Match* TheMatch() {
  auto* gc = GameController::Instance;
  return gc ? gc->match.get() : nullptr;
}

const engine::Color kNoticeRed = engine::Color::Hex("#D32F2F");

struct CentreTexts {
  const char *instruction, *detail, *button;
};

// The default covers RECLAIM and whatever else has no case of its own. TRADE doesn't get here, as
// SetCenterPanel handles it first.
CentreTexts TextsOf(ActionType action) {
  switch (action) {
    case ActionType::SELL: return {"Tap on hotels to sell", "Sell amount", "Sell"};
    case ActionType::MORTGAGE: return {"Tap on property to mortgage it", "Loan amount", "Mortgage"};
    case ActionType::BUILD: return {"Select hotel level on your property", "You will pay", "Build"};
    default: return {"Tap on property to reclaim", "You will pay", "Reclaim"};
  }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void HighlightManager::Awake() { GameData::GetInstance().highlightManager = this; }

void HighlightManager::Show() {
  if (m_LayerObj) m_LayerObj->SetActive(true);
}

bool HighlightManager::Shown() const { return m_LayerObj && m_LayerObj->activeSelf(); }

// The old parent is recorded before SetParent replaces it, since DisableHighlightPanel needs it to
// put the object back. The place's change flag is cleared so that a mark from an earlier action
// isn't carried into this one. With reverseSorting, objects added one after another end up in the
// opposite order.
void HighlightManager::AddHighlightObject(int index, engine::GameObject& obj, bool reverseSorting) {
  if (!HighlightPanelTransform) return;
  if (Place* place = GameData::GetInstance().PlaceScript(index)) place->NeedToPerformChangedByAction = false;
  _highLightObjectStack.push_back({index, obj.transform().parent(), &obj});
  obj.transform().SetParent(HighlightPanelTransform.get(), true);
  if (reverseSorting) obj.transform().SetAsFirstSibling();
}

void HighlightManager::InitiateHighlight(ActionType actionType, int otherPlayerIndex) {
  _otherPlayerIndex = otherPlayerIndex;
  ActiveActionType = actionType;
  PendingAction = ActionType::NULL_;
  // The centre panels stand over the middle of the board.
  auto* board = GameData::GetInstance().boardManager.get();
  if (board && board->m_BoardRT) {
    for (auto* panel : {MiddlePanel.get(), TradePanel.get()})
      if (panel) panel->transform().SetPosition(board->m_BoardRT->position());
  }
  SetCenterPanel(actionType, otherPlayerIndex);
  Amount = 0;
  // One slot for each child now in the layer, and two spare: with 5 children there are 7 slots, so
  // sibling indexes 0 to 6 are accepted. Objects should be lifted before this point, or their
  // index may fall outside the list.
  AmountList.assign((HighlightPanelTransform ? HighlightPanelTransform->childCount() : 0) + 2, 0);
  ShowAmount();
}

void HighlightManager::SetCenterPanel(ActionType actionType, int secondPlayerIndex) {
  if (actionType == ActionType::TRADE) {
    SetUpTrade(secondPlayerIndex);
    return;
  }
  const CentreTexts texts = TextsOf(actionType);
  SetText(m_InstructionText, texts.instruction);
  SetText(m_DetailText, texts.detail);
  SetText(m_DoButtonText, texts.button);
}

void HighlightManager::SetUpTrade(int partner) {
  _tradeAmountLeft = _tradeAmountRight = 0;
  SetText(m_TradeAmountLeftText, Dollars(0, true));
  SetText(m_TradeAmountRightText, Dollars(0, true));
  GameData& data = GameData::GetInstance();
  auto* players = data.playerController.get();
  auto picture = [players](int seat, engine::Ref<engine::UIImage>& dp, engine::Ref<engine::UIImage>& border) {
    const Player* p = players ? players->Seat(seat) : nullptr;
    if (!p) return;
    if (dp && p->DisplayPicture) dp->SetSprite(p->DisplayPicture->sprite);
    if (border) border->SetColor(p->color);
  };
  picture(Match::LocalPlayerIndex, LeftDP, LeftDPBorder);
  picture(partner, RightDP, RightDPBorder);

  auto* gc = GameController::Instance;
  engine::Transform* parked = gc ? gc->DisabledObjectTransform.get() : nullptr;
  // The tiles are made once, at the first trade, and reused after that. They are stored by place
  // index, and entries that aren't properties stay null, which PlaceToTrade takes as nothing to
  // move.
  if (_tradingObjectTransforms.empty() && m_TradingTilePrefab && parked) {
    _tradingObjectTransforms.assign(data.TotalIndexes + 1, nullptr);
    for (const PlaceData& p : data.PlaceDataCollections) {
      if (!p.IsProperty()) continue;
      auto& tile = m_TradingTilePrefab.Instantiate(parked);
      if (auto* image = tile.GetComponent<engine::UIImage>()) image->SetColor(p.ColorData);
      if (auto* text = tile.GetComponentInChildren<engine::Text>()) text->SetText(p.Name);
      _tradingObjectTransforms[p.Index] = &tile.transform();
    }
  }
  // Tiles from an earlier trade may still stand in the two side holders, so parking them all makes
  // both sides start empty.
  for (auto& tile : _tradingObjectTransforms)
    if (tile && parked) tile->SetParent(parked, false);
}

// Moves the place's ready-made tile; nothing is created or destroyed here. The owner decides the
// side: the local player's places go left, and a place with another owner goes right.
void HighlightManager::PlaceToTrade(bool add, int index) {
  if (index < 0 || index >= static_cast<int>(_tradingObjectTransforms.size()) || !_tradingObjectTransforms[index]) return;
  auto& tile = *_tradingObjectTransforms[index];
  auto* gc = GameController::Instance;
  if (!add) {
    if (gc && gc->DisabledObjectTransform) tile.SetParent(gc->DisabledObjectTransform.get(), false);
    return;
  }
  const bool mine = GameData::GetInstance().Place(index).OwnerIndex == Match::LocalPlayerIndex;
  auto& holder = mine ? LeftTradeContentHolderTransform : RightTradeContentHolderTransform;
  if (holder) tile.SetParent(holder.get(), false);
}

// n holds both the side and the direction: 0 and 1 lower and raise the partner's amount, 2 and 3
// the local player's. The step is 10, cut to what the payer has: with 25 in hand, 20 goes up to 25
// and not 30, and the next step down gives 15.
void HighlightManager::ChangeTradeAmount(int n) {
  const Match* m = TheMatch();
  if (!m) return;
  const bool partners = n < 2;
  int& amount = partners ? _tradeAmountRight : _tradeAmountLeft;
  amount += n % 2 == 0 ? -10 : 10;
  const int payer = partners ? _otherPlayerIndex : Match::LocalPlayerIndex;
  const int money = payer >= 0 && payer < m->NumberOfPlayer() ? m->PlayerScripts[payer].CurrentMoney : 0;
  // The inner max keeps the upper bound from falling below 0, which std::clamp doesn't allow. An
  // unknown payer counts as having no money.
  amount = std::clamp(amount, 0, std::max(money, 0));
  SetText(partners ? m_TradeAmountRightText : m_TradeAmountLeftText, Dollars(amount, true));
}

// Sets the slot's value and doesn't add to it, so a place can change its mark freely. With slots
// 100, 0 and 50, setting the middle one to 200 gives a total of 350, and setting it back to 0
// gives 150.
void HighlightManager::UpdateAmount(int amount, int siblingIndex) {
  if (siblingIndex < 0 || siblingIndex >= static_cast<int>(AmountList.size())) {
    engine::Log::Error(engine::Format("sibling index is greater than amount array bound (HighlightManager) + {0} {1}",
                                      AmountList.size(), siblingIndex));
    return;
  }
  AmountList[siblingIndex] = amount;
  Amount = std::accumulate(AmountList.begin(), AmountList.end(), 0);
  ShowAmount();
}

// A NeededMoney of 0 or more is a demand, shown after the amount raised so far; a negative value
// means there is none, and the amount stands alone.
void HighlightManager::ShowAmount() {
  const Match* m = TheMatch();
  SetText(m_AmountText, m && m->NeededMoney >= 0 ? engine::Format("{0}/{1}", Dollars(Amount), m->NeededMoney) : Dollars(Amount));
}

void HighlightManager::DoActiveAction() {
  Match* m = TheMatch();
  if (!m) return;
  const int seat = m->CurrentTurnForPlayerNumber;
  // Kept in a local because DisableHighlightPanel resets ActiveActionType, while the callbacks
  // below still need to know which action was paid for.
  const ActionType action = ActiveActionType;
  // With nothing chosen, the layer just closes and no money moves. A trade goes on even at zero,
  // since it may exchange places alone.
  if (action != ActionType::TRADE && Amount <= 0) {
    DisableHighlightPanel(false);
    return;
  }
  PendingAction = action;
  // The callbacks run once the money has moved, when this component may be gone, so they test this
  // handle first.
  engine::Ref<HighlightManager> self(this);
  auto* animations = GameData::GetInstance().animationManager.get();
  switch (action) {
    case ActionType::SELL:
    case ActionType::MORTGAGE:
      // The decision panel's buttons wait for the money raised.
      if (m->NeededMoney > 0 && animations) animations->PassButtons(false);
      // Lowered before the money arrives, so that CheckAllUpdates sees what is still owed. If 300
      // is needed and 200 is raised, 100 is left and another round follows; raising 350 gives -50,
      // which counts as settled. A value already below 0 is no demand and stays as it is.
      if (m->NeededMoney >= 0) m->NeededMoney -= Amount;
      m->MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, seat, Amount, [self, action] {
        if (auto* a = GameData::GetInstance().animationManager.get()) a->PassButtons(true);
        if (self) self->CheckAllUpdates(action);
      });
      break;
    case ActionType::BUILD:
    case ActionType::RECLAIM:
      // Leaves before the action phase is paused and the layer closed, so the player keeps the
      // current choice and can make it smaller.
      if (m->PlayerScripts[seat].CurrentMoney < Amount) {
        m->view.NoticeLite(Match::kNotEnoughMoney, kNoticeRed, engine::Color::white(), nullptr, 1);
        return;
      }
      m->MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat, -1, Amount, [self, action] {
        if (self) self->CheckAllUpdates(action);
      });
      break;
    case ActionType::TRADE: {
      // The marked places of both sides go into one list, with no note here of who owns which.
      std::vector<int> places;
      for (const PlaceData& p : GameData::GetInstance().PlaceDataCollections)
        if (Place* place = GameData::GetInstance().PlaceScript(p.Index); place && place->MarkShown()) places.push_back(p.Index);
      m->SendTradeRequest(_otherPlayerIndex, _tradeAmountLeft, _tradeAmountRight, std::move(places));
      break;
    }
    default: return;
  }
  m->PauseActionPhase();
  DisableHighlightPanel(true);
}

// Goes through every place of the board and not just the lifted ones, because the layer's stack is
// normally empty by the time the money has moved.
void HighlightManager::CheckAllUpdates(ActionType actionType) {
  Match* m = TheMatch();
  if (!m) return;
  if (actionType == ActionType::BUILD && m->CurrentTurnForPlayerNumber == Match::LocalPlayerIndex) m->view.Play(Cue::WIN);
  GameData& data = GameData::GetInstance();
  for (auto& place : data.PlaceScripts)
    if (place) place->CheckUpdate(actionType, true, false);
  const bool hotels = actionType == ActionType::SELL || actionType == ActionType::BUILD;
  const int seat = m->CurrentTurnForPlayerNumber;
  // Selling and building wait longer than the other actions before the match continues.
  m->view.Wait(hotels ? 3.0f : 0.5f, [m, seat] {
    // Zero or less means that nothing was demanded or that the demand is covered, so the task
    // stack goes on. Otherwise the seat's timer is started again and it is sent back to raise the
    // rest.
    if (m->NeededMoney <= 0) {
      m->view.AnimateArrows(0);
      m->CheckTaskStack();
      return;
    }
    engine::Log::Info("trying to manage money again");
    m->TimerForTask(seat, true);
    m->ManageMoney(seat, -1, -1);
  });
}

// Empties the stack from the last lifted object to the first. Each record is copied before the
// pop, as a reference to it would no longer be valid. ActiveActionType is cleared only after the
// loop, because each place is told which action is ending.
void HighlightManager::DisableHighlightPanel(bool needToPerformActionNext) {
  GameData& data = GameData::GetInstance();
  while (!_highLightObjectStack.empty()) {
    HighLightObject record = _highLightObjectStack.back();
    _highLightObjectStack.pop_back();
    if (record.ChildObj && record.ParentTransform) record.ChildObj->transform().SetParent(record.ParentTransform.get(), true);
    if (Place* place = data.PlaceScript(record.Index)) place->CheckUpdate(ActiveActionType, false, needToPerformActionNext);
  }
  if (m_LayerObj) m_LayerObj->SetActive(false);
  ActiveActionType = ActionType::NULL_;
  // Objects given back to their parents don't return to their old place among the siblings, so the
  // board restores that order once all of them are back.
  if (auto* board = data.boardManager.get()) board->RestoreSiblingIndexes();
}

}  // namespace PropertyTrading
