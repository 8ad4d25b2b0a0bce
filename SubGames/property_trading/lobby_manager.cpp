/*
 * Leads from the opening of the scene to the start of a match. Choosing a board opens the player
 * panel, which sets the seats and the bet, and TryToStartGame hands these to the hub's start flow.
 * When the hub calls back, the lobby fades out, and only at the end of that fade does the
 * controller start the game. The panels open and close through PopIn and PopOut, which stop the
 * tweens still running on a panel before they start new ones.
 */
#include "SubGames/property_trading/lobby_manager.h"

#include "SubGames/property_trading/game_controller.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace PropertyTrading {

namespace {

const engine::Color kChosen = engine::Color::Hex("#4DD0E1");

void Usable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

// The division drops the remainder, so 25000 gives "25K" but 1500 would give "1K". It fits the bet
// list, where the values from 1000 up are whole thousands.
std::string LobbyManager::BetText(int bet) { return bet >= 1000 ? std::to_string(bet / 1000) + "K" : std::to_string(bet); }

void LobbyManager::Start() {
  Lobby(true, nullptr);
  if (!GameController::IsRestart) return;
  // "Play again": the same board and seats, the first bet.
  GameController::IsRestart = false;
  // The flag is static and outlives the scene, so without the reset above the next ordinary
  // opening would start a match too.
  _boardType = GameController::CachedBoardType;
  _numberOfPlayer = GameController::CachedNumberOfPlayer;
  _betIndex = 0;
  TryToStartGame();
}

// Stays true while the lobby fades out, as its object is switched off only when the fade ends.
bool LobbyManager::LobbyShown() const { return m_LobbyCanvasGroup && m_LobbyCanvasGroup->gameObject().activeSelf(); }
bool LobbyManager::PlayerSelectionShown() const { return m_PlayerSelectionPanelObj && m_PlayerSelectionPanelObj->activeSelf(); }
bool LobbyManager::QuitPanelShown() const { return m_GameQuitPanelObj && m_GameQuitPanelObj->activeSelf(); }

// The callback runs when the fade ends, or at once if there is no canvas group, so a caller
// waiting to start the game isn't held up.
void LobbyManager::Lobby(bool show, std::function<void()> callback) {
  auto* group = m_LobbyCanvasGroup.get();
  auto done = [callback] {
    if (callback) callback();
  };
  if (!group) return done();
  // A fade in the other direction may still be running and would pull the alpha against the new
  // one.
  engine::Tween::KillTarget(*group);
  if (show) {
    if (auto* gc = GameController::Instance) gc->match->ActiveBoardType = BoardType::NULL_;
    group->gameObject().SetActive(true);
    group->SetInteractable(true);
    if (m_GameQuitPanelObj) m_GameQuitPanelObj->SetActive(false);
    quitShown_ = false;
    PlayerSelection(false, false);
    group->SetAlpha(0);
    engine::tween::Fade(*group, 1, _duration).OnComplete(done);
    return;
  }
  // No second choice while it goes.
  group->SetInteractable(false);
  engine::Ref<engine::GameObject> obj(&group->gameObject());
  engine::tween::Fade(*group, 0, _duration).OnComplete([done, obj] {
    // The callback comes before the lobby is switched off, so what it starts is in place when the
    // lobby object goes.
    done();
    if (obj) obj->SetActive(false);
  });
}

void LobbyManager::SelectBoard(bool isSmallBoard) {
  _boardType = isSmallBoard ? BoardType::SMALLBOARD : BoardType::BIGBOARD;
  if (m_SelectedBoardText) m_SelectedBoardText->SetText(isSmallBoard ? "Mini Board" : "Big Board");
  PlayerSelection(true, true);
}

// Grows the panel from 0.8 to full size with a bounce while it fades in. The group is optional:
// without it the panel only scales.
void LobbyManager::PopIn(engine::GameObject& panel, engine::CanvasGroup* group) {
  engine::Tween::KillTarget(panel.transform());
  panel.SetActive(true);
  panel.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
  engine::tween::Scale(panel.transform(), 1, _duration).SetEase(engine::Ease::OutBounce);
  if (!group) return;
  engine::Tween::KillTarget(*group);
  group->SetInteractable(true);
  group->SetAlpha(0);
  engine::tween::Fade(*group, 1, _duration);
}

void LobbyManager::PopOut(engine::GameObject& panel, engine::CanvasGroup* group) {
  engine::Tween::KillTarget(panel.transform());
  // A pop-in stopped halfway may leave the panel smaller, for example at 0.9, so the size is set
  // to 1 before the punch plays around it.
  panel.transform().SetLocalScale(engine::Vector3::one());
  engine::tween::PunchScale(panel.transform(), {0.1f, 0.1f, 0.1f}, _duration, 10, 1);
  engine::Ref<engine::GameObject> obj(&panel);
  auto hide = [obj] {
    if (obj) obj->SetActive(false);
  };
  // With no group there is no fade to wait for, and the panel is hidden at once.
  if (!group) return hide();
  engine::Tween::KillTarget(*group);
  group->SetInteractable(false);
  engine::tween::Fade(*group, 0, _duration).OnComplete(hide);
}

// Each opening goes back to the first bet and three players, so an earlier choice isn't kept.
// Hiding without animation is used where the panel must be gone immediately, as when the lobby is
// shown or the stake picker closes.
void LobbyManager::PlayerSelection(bool show, bool animate) {
  auto* panel = m_PlayerSelectionPanelObj.get();
  if (!panel) return;
  auto* group = m_PlayerSelectionCanvasGroup.get();
  if (show) {
    _betIndex = 0;
    ShowBet();
    SelectPlayer(3);
    if (animate) return PopIn(*panel, group);
    panel->SetActive(true);
    if (group) {
      group->SetAlpha(1);
      group->SetInteractable(true);
    }
    return;
  }
  if (!animate) {
    // Stopped first, so that no tween goes on changing the scale or alpha of a hidden panel.
    engine::Tween::KillTarget(panel->transform());
    if (group) engine::Tween::KillTarget(*group);
    panel->SetActive(false);
    return;
  }
  // A panel that is already closed is left alone.
  if (panel->activeSelf()) PopOut(*panel, group);
}

// The number is stored as given; only 2 and 3 have a button to light up.
void LobbyManager::SelectPlayer(int numberOfPlayer) {
  _numberOfPlayer = numberOfPlayer;
  if (m_TwoPlayerButtonImage) m_TwoPlayerButtonImage->SetColor(numberOfPlayer == 2 ? kChosen : engine::Color::white());
  if (m_ThreePlayerButtonImage) m_ThreePlayerButtonImage->SetColor(numberOfPlayer == 3 ? kChosen : engine::Color::white());
}

// Stops at the ends of the list and doesn't wrap round: a step down from index 0 stays at 0, and a
// step up from 6 stays at 6.
void LobbyManager::ChangeBet(bool increase) {
  _betIndex = std::clamp(_betIndex + (increase ? 1 : -1), 0, static_cast<int>(_bets.size()) - 1);
  ShowBet();
}

void LobbyManager::ShowBet() {
  if (m_BetText) m_BetText->SetText(BetText(_bets[_betIndex]));
  Usable(m_MinusButton, _betIndex > 0);
  Usable(m_PlusButton, _betIndex < static_cast<int>(_bets.size()) - 1);
}

void LobbyManager::TryToStartGame() {
  engine::Ref<LobbyManager> self(this);
  // The choices are copied when start is pressed, so changes made while the hub's picker is open
  // don't affect this match.
  const BoardType board = _boardType;
  const int players = _numberOfPlayer;
  const int bet = _bets[_betIndex];
  auto start = [self, board, players, bet] {
    // The hub may call this later, so the lobby and the controller are both looked up again, and
    // nothing starts if either is gone.
    auto* gc = GameController::Instance;
    if (!self || !gc) return;
    gc->CurrentBet = bet;
    engine::Ref<GameController> controller(gc);
    self->Lobby(false, [controller, board, players] {
      if (controller) controller->StartGame(board, players);
    });
  };
  QuorUI::StartBoardGameMatch({.coinMatch = true,
                               .playerCount = players,
                               .start = std::move(start),
                               .onPickerClosed = [self](bool) {
                                 // The player panel closes whichever value the picker reports.
                                 if (self) self->PlayerSelection(false, false);
                               }});
}

void LobbyManager::BackToMainLobby() {
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->CloseGame();
}

void LobbyManager::ShowSetting() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::MAINLOBBY);
}

// Goes by its own flag and not by whether the panel is active, because a closing panel stays
// active until its fade ends. A tap during that fade therefore opens it again.
void LobbyManager::ToggleQuitPanel() {
  auto* panel = m_GameQuitPanelObj.get();
  if (!panel) return;
  if (quitShown_) {
    quitShown_ = false;
    PopOut(*panel, m_QuitPanelCanvasGroup.get());
    return;
  }
  quitShown_ = true;
  PopIn(*panel, m_QuitPanelCanvasGroup.get());
}

void LobbyManager::QuitGame() { engine::Device::Quit(); }

}  // namespace PropertyTrading
