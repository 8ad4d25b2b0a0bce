/*
 * Shows the state of the series on screen and passes the player's choices to the engine. Init
 * subscribes to the engine's events; from then on each event drives one step of the display: round
 * start clears and redraws the board, placed pieces appear, a win draws a strike, and round end
 * shows the result and either the next-round button or the series finale. Menu clicks and cell
 * taps leave through this class's own observers and OnClientMove. Lines, pieces and strikes are
 * pooled, and delayed steps run in sequences that are killed when a new series begins or the
 * component is destroyed.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_ui_manager.h"

#include <algorithm>
#include <cmath>

#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/common/line_up_header.h"
#include "SubGames/line_games/tic_tac_toe/core/preload_config_utility.h"
#include "SubGames/line_games/tic_tac_toe/ttt_console.h"
#include "SubGames/line_games/tic_tac_toe/ttt_input_manager.h"
#include "SubGames/line_games/tic_tac_toe/ttt_sound_fx.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace TicTacToe {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

namespace {

// Tolerates an empty reference, so a screen may leave out optional elements.
void SetActive(engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
engine::RectTransform& RectOf(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()); }
// A colour text that cannot be parsed is logged and replaced by the fallback, so a bad setting
// does not stop Init.
Color ParseOr(const std::string& text, Color fallback) {
  const auto c = Color::ParseHex(text);
  if (!c) TTTConsole::Error("Color parse failed: " + text);
  return c.value_or(fallback);
}
// Turns layout units into canvas units; the target positions of the round-end and series-end
// animations are given in these.
Vector2 World(float x, float y) { return {x * TTTUIManager::kWorldUnit, y * TTTUIManager::kWorldUnit}; }
// Round-end and series-end pieces, shown at twice this size.
constexpr Vector2 kShownPieceSize = {100, 100};
// Where pooled pieces wait, far away from the board.
const Vector3 kParked = {2000, 2000, 2000};

}  // namespace

void TTTUIManager::Awake() { instance = this; }

// Both sequences have callbacks that act on this component, so they end with it, as does the
// connection to the hub. The instance is cleared when it still points here, which spares a newer
// component's entry.
void TTTUIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  seriesEnd_.Kill();
  strikeHold_.Kill();
  hub_.Disconnect();
}

// Prepares the screen once for a given engine: parses colours, builds the input grid and lines,
// subscribes to the engine's events, then shows the menu or resumes a stored series. The lambdas
// hold a reference instead of a bare pointer and test it, since the engine may raise an event when
// this component is gone.
void TTTUIManager::Init(TTTGameManager& manager, int r, int c, int rounds) {
  manager_ = &manager;
  rows = r, columns = c, maxRound = rounds;
  circlePSCol = ParseOr(circlePSColor, Color::white());
  crossPSCol = ParseOr(crossPSColor, Color::white());
  circleStrkColor = ParseOr(strkColForCircle, Color::white());
  crossStrkColor = ParseOr(strkColForCross, Color::white());
  engine::Ref<TTTUIManager> self(this);
  if (inputManager) {
    inputManager->Init(rows, columns);
    // Must follow inputManager->Init, which clears the observers; a subscription made before it
    // would be lost.
    inputManager->OnInputObservers.Subscribe([self](int row, int column) {
      if (self) self->OnClientMove(row, column);
    });
  }
  CreateBoardElements();
  ClearGamePieces();

  manager.OnGameStartObservers.Subscribe([self](int rr, int cc, GAMEPLAY_MODE m) {
    if (self) self->OnGameStart(rr, cc, m);
  });
  manager.OnGameEndObservers.Subscribe([self] {
    if (self) self->OnGameEnd();
  });
  manager.OnRoundStartObservers.Subscribe([self](int round, int max, Scores s, int goal, GAMEPLAY_MODE m, BOARD_MODE b) {
    if (self) self->OnRoundStart(round, max, s, goal, m, b);
  });
  manager.OnRoundEndObservers.Subscribe(
      [self](int round, int max, int winner, Scores s, GAMEPLAY_MODE m, SYMBOLS s0, SYMBOLS s1, BOARD_MODE b) {
        if (self) self->OnRoundEnd(round, max, winner, s, m, s0, s1, b);
      });
  manager.OnGamePiecePlaceObservers.Subscribe([self](int row, int column, SYMBOLS s, GAMEPLAY_MODE m) {
    if (self) self->OnGamePiecePlaced(row, column, s, m);
  });
  manager.OnTurnChangeObservers.Subscribe([self](int seat, GAMEPLAY_MODE m) {
    if (self) self->OnChangeTurn(seat, m);
  });
  manager.OnMarkWinObserver.Subscribe([self](Marks marks, int goal, int seat) {
    if (self) self->OnMarkWin(marks, goal, seat);
  });
  auto restart = [self] {
    if (self) self->OnRestartGame();
  };
  // Play again and restart in the hub lead to the same handler.
  hub_.Connect({.playAgain = restart,
                .mainMenu = [self] {
                  if (self) self->GoToLoby();
                },
                .restart = restart});

  SetActive(gameArts, true);
  SetActive(mainMenu, true);
  SetActive(chooseMenu, false);
  SetActive(chooseModeMenu, false);
  SetActive(gameNotifier, false);
  SetActive(gamePlayUi, false);
  if (boardBgParent) boardBgParent->gameObject().SetActive(false);
  SetActive(newToggleChooseParent, false);
  SetActive(aiThinkingParent, false);
  if (seriesText) seriesText->SetText(std::to_string(maxRound) + _matchSeries);
  if (roundStatusText) roundStatusText->SetText(_match1_ + std::to_string(maxRound));
  SetActive(messengerStrip, false);
  SetActive(m_YourTurn, false);
  currGameConfig = GameConfig{};
  // Comes after the menu has been shown and currGameConfig has been reset, because a stored
  // configuration hides the menu again and overwrites currGameConfig. The other way round, the
  // resumed choices would be wiped.
  CheckPrevGameConfigData();
  SetActive(roundEndBG, false);
  // The raised symbol is seat 0's; the opponent's badge gets the opposite one. CIRCLE, for
  // example, turns on playerProfileCircle and opponentProfileCross and turns off the other two.
  onSelectPlayerSymbleObservers.Subscribe([self](SYMBOLS s) {
    if (!self) return;
    const bool circle = s == SYMBOLS::CIRCLE;
    SetActive(self->playerProfileCircle, circle);
    SetActive(self->opponentProfileCross, circle);
    SetActive(self->playerProfileCross, !circle);
    SetActive(self->opponentProfileCircle, !circle);
    self->ShowSymbols(s);
  });
}

// Goes from the menu straight into the game: it stores and announces the mode, names the plates,
// and lets OnPlayClick choose symbol and board. The symbol chooser is opened here and closed again
// by OnPlayClick within the same call, so the player does not stop at it.
void TTTUIManager::OnGamePlayModeClick(bool pvp) {
  MatchMakingSystem::PlayerCount = 2;
  _gamePvP = pvp;
  currGameConfig.gameplayMode = pvp ? GAMEPLAY_MODE::PVP_MODE : GAMEPLAY_MODE::PVCOM_MODE;
  onGameplayMoveSelectObservers.Raise(currGameConfig.gameplayMode);
  if (p01IDText) p01IDText->SetText(pvp ? pvp_player01_text : pvcom_player01_text);
  if (p02IDText) p02IDText->SetText(pvp ? pvp_player02_text : pvcom_player02_text);
  SetActive(mainMenu, false);
  SetActive(newToggleChooseParent, true);
  onChangeBoardNSymbolToggles(true);
  OnPlayClick();
}

// Takes the symbol of seat 0 and gives seat 1 the opposite. Any value other than CIRCLE, including
// NOT_ANYTHING, counts as a cross for seat 0.
void TTTUIManager::ShowSymbols(SYMBOLS seat0) {
  const bool cross = seat0 != SYMBOLS::CIRCLE;
  if (p01Symble) {
    p01Symble->SetSprite(cross ? crossSprite : circleSprite);
    p01Symble->SetColor(cross ? crossPSCol : circlePSCol);
  }
  if (p02Symble) {
    p02Symble->SetSprite(cross ? circleSprite : crossSprite);
    p02Symble->SetColor(cross ? circlePSCol : crossPSCol);
  }
}

// Uses a fixed choice instead of reading the toggles. The symbol stays CROSS unless the second
// configured toggle name equals that choice, and the board is 3 by 3.
void TTTUIManager::OnPlayClick() {
  const std::string chosen = "X_Toggle";
  SYMBOLS symbol = SYMBOLS::CROSS;
  if (!symbleConfigTGNames.empty() && chosen == symbleConfigTGNames[0]) {
    ShowSymbols(SYMBOLS::CROSS);
  } else if (symbleConfigTGNames.size() > 1 && chosen == symbleConfigTGNames[1]) {
    symbol = SYMBOLS::CIRCLE;
    ShowSymbols(SYMBOLS::CIRCLE);
  }
  currGameConfig.boardMode = BOARD_MODE::BOARD_3X3;
  currGameConfig.player1Symble = symbol;
  // The configuration is complete before the observers are told, and the mode has already been
  // announced by OnGamePlayModeClick. Observers thus hear mode, symbol and board in that order,
  // the same order as for a resumed series.
  onSelectPlayerSymbleObservers.Raise(symbol);
  onSelectBoardModeObservers.Raise(BOARD_MODE::BOARD_3X3);
  SetActive(newToggleChooseParent, false);
  SetActive(gameArts, false);
  SetActive(gamePlayUi, true);
  // Both buttons are children of the play screen and would appear with it if they were not
  // switched off on their own.
  if (gamePlayUiBtnNext) gamePlayUiBtnNext->gameObject().SetActive(false);
  if (gamePlayUiBtnAgain) gamePlayUiBtnAgain->gameObject().SetActive(false);
}

// Recolours the labels from the toggles' current state; the argument is not used. The label of the
// active toggle turns blue and loses its shadow, while the others are white with a full shadow.
void TTTUIManager::onChangeBoardNSymbolToggles(bool) {
  std::string active;
  for (auto& t : symbolToggles)
    if (t && t->isOn()) active = t->gameObject().name();
  for (size_t i = 0; i < symbolToggles.size() && i < symbolToggleLabels.size(); ++i) {
    auto& label = symbolToggleLabels[i];
    if (!label || !symbolToggles[i]) continue;
    const bool on = symbolToggles[i]->gameObject().name() == active;
    label->SetColor(on ? Color(0, 1.0f / 3, 2.0f / 3, 1) : Color::white());
    if (auto* shadow = label->gameObject().GetComponent<engine::Shadow>()) {
      Color c = shadow->effectColor;
      c.a = on ? 0 : 1;
      shadow->effectColor = c;
    }
  }
}

// Handles both buttons under the board; true means the next round. Strikes are removed here in
// either case, while the pieces stay until OnRoundStart clears them.
void TTTUIManager::OnClickGamePlayButtons(bool isNext) {
  ClearWinMarks();
  if (isNext) {
    if (gamePlayUiBtnNext) gamePlayUiBtnNext->gameObject().SetActive(false);
    onGameplayButtonsSelectedObservers.Raise(GAMEPLAY_BUTTONS::NEXT);
    return;
  }
  // A new series: the presentation left over from the old one stops with it.
  seriesEnd_.Kill();
  strikeHold_.Kill();
  // These references point to pieces of the finished series, which the new one will take from the
  // pool again.
  markAnimPieces.clear();
  if (gamePlayUiBtnAgain) gamePlayUiBtnAgain->gameObject().SetActive(false);
  onGameplayButtonsSelectedObservers.Raise(GAMEPLAY_BUTTONS::PLAY_AGAIN);
}

void TTTUIManager::GoToLoby() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

// Before a game has started, back closes the game at once. Afterwards the player is asked first,
// and the action handed to the question reloads the level, which leads back to the menu instead of
// closing the game.
void TTTUIManager::OnClickBack() {
  if (!gameInitialize) {
    GoToLoby();
    return;
  }
  LineGames::AskToLeave([] {
    if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
  });
}

void TTTUIManager::ShowSettingMenu() {
  if (auto* popup = SettingsPopup::Instance)
    popup->Show(gameInitialize ? SettingsGroupID::GAME_NO_RULE : SettingsGroupID::GAMELOBBY);
}

// Leaves the current configuration for the next load, where CheckPrevGameConfigData picks it up.
// OnRoundStart has already switched player1Symble for the following round, so the stored symbol is
// the next one due: after three rounds begun with CROSS it is CIRCLE.
void TTTUIManager::ReloadGame() {
  currGameConfig.isValid = true;
  PreloadConfigUtility::InjectPreloadConfig(currGameConfig);
}

// Without a stored configuration this changes nothing and the menu stays. With one, it repeats
// what the menu clicks would do, using the stored mode, symbol and board, and skips the menu.
void TTTUIManager::CheckPrevGameConfigData() {
  GameConfig config;
  if (!PreloadConfigUtility::IsPreloadConfigExist(config)) return;
  SetActive(gameArts, false);
  SetActive(mainMenu, false);
  const bool pvp = config.gameplayMode == GAMEPLAY_MODE::PVP_MODE;
  _gamePvP = pvp;
  if (p01IDText) p01IDText->SetText(pvp ? pvp_player01_text : pvcom_player01_text);
  if (p02IDText) p02IDText->SetText(pvp ? pvp_player02_text : pvcom_player02_text);
  ShowSymbols(SYMBOLS::CROSS);
  // The line-up of a resumed series has two seats, as one chosen from the menu has.
  MatchMakingSystem::PlayerCount = 2;
  // Stored before the events below, so that code reacting to them already finds the resumed
  // values, such as the player1Symble that OnRoundStart reads.
  currGameConfig = config;
  onGameplayMoveSelectObservers.Raise(config.gameplayMode);
  onSelectPlayerSymbleObservers.Raise(config.player1Symble);
  onSelectBoardModeObservers.Raise(config.boardMode);
  SetActive(gamePlayUi, true);
  if (gamePlayUiBtnNext) gamePlayUiBtnNext->gameObject().SetActive(false);
  if (gamePlayUiBtnAgain) gamePlayUiBtnAgain->gameObject().SetActive(false);
}

// Runs at the start of a series. The profiles are set up before the header shows the line-up, and
// gameInitialize switches the back button and the settings to their in-game behaviour.
void TTTUIManager::OnGameStart(int r, int c, GAMEPLAY_MODE) {
  if (auto* mm = MatchMakingSystem::Instance) mm->ProfileInit();
  LineGames::ShowLineUpInHeader();
  rows = r, columns = c;
  gameInitialize = true;
  if (inputManager) {
    // The grid is laid out again for the announced size. Init drops the earlier subscription, so
    // it is made anew here, which also keeps a tap from being reported twice.
    inputManager->Init(rows, columns);
    engine::Ref<TTTUIManager> self(this);
    inputManager->OnInputObservers.Subscribe([self](int row, int column) {
      if (self) self->OnClientMove(row, column);
    });
  }
  UpdateTurnVisual(-1, GAMEPLAY_MODE::MOODLESS);
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    header->BackgroudSetActive(true);
    header->ProfileSetActive(true);
    header->VersusSetActive(true);
  }
}

void TTTUIManager::SetScores(const Scores& scores) {
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    if (header->PlayerProfile) header->PlayerProfile->SetScore(std::to_string(scores[0]));
    if (header->OpponentProfile) header->OpponentProfile->SetScore(std::to_string(scores[1]));
  }
  if (p01ScoreText) p01ScoreText->SetText(std::to_string(scores[0]));
  if (p02ScoreText) p02ScoreText->SetText(std::to_string(scores[1]));
}

// Puts the table back to an empty board for the given round. The index counts from 0 but is shown
// from 1, so round 0 of 3 reads as match 1. The hint about the goal length appears from 4 pieces
// on; a goal of 3 leaves the note blank.
void TTTUIManager::OnRoundStart(int round, int max, Scores scores, int goalLength, GAMEPLAY_MODE, BOARD_MODE) {
  SetScores(scores);
  if (roundStatusText) roundStatusText->SetText("Match " + std::to_string(round + 1) + just_slash + std::to_string(max));
  if (noteText) noteText->SetText(goalLength >= 4 ? "Match " + std::to_string(goalLength) + " pieces." : "");
  if (boardBgParent) boardBgParent->gameObject().SetActive(true);
  if (gamePlayUiBtnNext) gamePlayUiBtnNext->gameObject().SetActive(false);
  SetActive(messengerStrip, false);
  ClearGamePieces();
  ResetTurnIndicator();
  // The old lines must go to the pool before new ones are laid out; otherwise CreateBoardElements
  // would add a second grid to the list.
  ClearBoardBG(false);
  CreateBoardElements();
  UpdateTurnVisual(-1, GAMEPLAY_MODE::MOODLESS);
  // Seat 0 plays the chosen symbol in the first round; the symbols alternate every round.
  const SYMBOLS now = currGameConfig.player1Symble;
  // The configuration already holds the next round's symbol, while seat0Symbol_ keeps the one in
  // play. Starting with CROSS, seat 0 has CROSS, CIRCLE, CROSS over three rounds. Pieces placed in
  // this round are assigned to a seat by comparison with seat0Symbol_.
  currGameConfig.player1Symble = now == SYMBOLS::CROSS ? SYMBOLS::CIRCLE : SYMBOLS::CROSS;
  seat0Symbol_ = now;
  onSelectPlayerSymbleObservers.Raise(now);
  SetActive(roundEndBG, false);
}

// The strike layer stands for the whole board, as lines, pieces and strikes share one rectangle.
// Without it the size is zero.
Vector2 TTTUIManager::CalculateDimension() const {
  if (!winMarkParent) return {};
  return winMarkParent->rect().size();
}

// Returns the centre of a cell relative to the middle of the board, with row 0 at the top and y
// pointing up. On a 500 by 500 board of three by three, (0, 0) gives about (-167, 167) and (1, 1)
// gives (0, 0). The formula matches TTTInputManager's, so that taps and pieces meet.
Vector2 TTTUIManager::CellCentre(float row, float column) const {
  const Vector2 area = CalculateDimension();
  const Vector2 cell = {area.x / columns, area.y / rows};
  return {cell.x * (column + 0.5f) - area.x / 2, cell.y * (rows - row - 0.5f) - area.y / 2};
}

void TTTUIManager::CreateBoardElements() {
  if (!boardVisualParent || !boardLineTemplate) return;
  const Vector2 area = CalculateDimension();
  const Vector2 cell = {area.x / columns, area.y / rows};
  // Slightly shorter than the board: 480 on a side of 500.
  const float length = std::max(area.x, area.y) * 0.96f;
  // Takes a pooled line if one still exists, dropping empty references on the way, and otherwise
  // builds a new one.
  auto take = [this]() -> TTTBoardLine& {
    while (!boardBgVisualsPool.empty()) {
      auto line = boardBgVisualsPool.back();
      boardBgVisualsPool.pop_back();
      if (line) {
        line->gameObject().SetActive(true);
        return *line;
      }
    }
    return boardLineTemplate(*boardVisualParent);
  };
  // Each pass adds one horizontal and one vertical inner line, counted by rows, which suits a
  // square board. For three by three with cells of about 167, the passes put lines at about 83 and
  // -83 in both directions.
  for (int i = 0; i <= rows - 2; ++i) {
    auto& h = take();
    h.Initiate({0, (rows - 1 - i) * cell.y - area.y / 2}, length, 0);
    boardBgVisuals.push_back(&h);
    auto& v = take();
    v.Initiate({(columns - 1 - i) * cell.x - area.x / 2, 0}, length, 90);
    boardBgVisuals.push_back(&v);
  }
}

// With reverse, the lines shrink visibly and stay in the list, so that a later call without it can
// still find and pool them. Without reverse, they vanish at once and the list is emptied.
void TTTUIManager::ClearBoardBG(bool reverse) {
  for (auto& line : boardBgVisuals) {
    if (!line) continue;
    if (reverse) {
      line->Reverse();
    } else {
      line->ResetScaleX();
      line->gameObject().SetActive(false);
      boardBgVisualsPool.push_back(line);
    }
  }
  if (!reverse) boardBgVisuals.clear();
}

// Takes a piece from the pool or builds one, then draws it in its cell. New pieces go to the end
// of gamePieceVisuals, so the list follows the order of moves, on which the draw display in
// OnRoundEnd depends.
TTTGamePiece& TTTUIManager::CreateNewGamePieceVisual(int row, int column, SYMBOLS symbol) {
  TTTGamePiece* piece = nullptr;
  while (!piece && !gamePieceVisualsPool.empty()) {
    piece = gamePieceVisualsPool.back().get();
    gamePieceVisualsPool.pop_back();
  }
  if (!piece) piece = &gamePieceTemplate(*gamePiecesParent);
  piece->gameObject().SetActive(true);
  const Vector2 area = CalculateDimension();
  const Vector2 cell = {area.x / columns, area.y / rows};
  piece->row = row, piece->column = column;
  piece->seat = symbol == seat0Symbol_ ? 0 : 1;
  // A reused piece may still be moving or growing from the last round end; that tween would
  // override the scale and position set next.
  engine::Tween::KillTarget(piece->transform());
  piece->transform().SetLocalScale(Vector3::one() * 0.9f);
  // A cell of about 167 gives a box of about 111, which the scale of 0.9 shows at 100.
  piece->Initiate(symbol, {cell.x / 1.5f, cell.y / 1.5f}, CellCentre(static_cast<float>(row), static_cast<float>(column)));
  gamePieceVisuals.push_back(piece);
  return *piece;
}

// Stops each piece's tweens, restores its fill and alpha, and pools it. markAnimPieces is emptied
// as well, since it refers to the same pieces.
void TTTUIManager::ClearGamePieces() {
  for (auto& piece : gamePieceVisuals) {
    if (!piece) continue;
    engine::Tween::KillTarget(piece->transform());
    piece->ResetFill();
    piece->ResetFade();
    piece->transform().SetLocalPosition(kParked);
    piece->gameObject().SetActive(false);
    gamePieceVisualsPool.push_back(piece);
  }
  gamePieceVisuals.clear();
  markAnimPieces.clear();
}

void TTTUIManager::OnGamePiecePlaced(int row, int column, SYMBOLS symbol, GAMEPLAY_MODE mode) {
  PlaySound("PlayPieceHit");
  if (mode == GAMEPLAY_MODE::PVCOM_MODE) SetActive(aiThinkingParent, false);
  CreateNewGamePieceVisual(row, column, symbol);
}

// Highlights the seat that is to move, in the header and on the plates. Any seat other than 0 or
// 1, such as the -1 passed between rounds, makes both sides equal and hides the thinking hint.
void TTTUIManager::UpdateTurnVisual(int seat, GAMEPLAY_MODE mode) {
  auto* header = QuorUI::BoardGameHeader::Instance;
  auto borders = [header](Color player, Color opponent) {
    if (!header) return;
    if (header->PlayerProfile) header->PlayerProfile->SetBorderColor(player);
    if (header->OpponentProfile) header->OpponentProfile->SetBorderColor(opponent);
  };
  auto plate = [](engine::Ref<engine::CanvasGroup>& group, float alpha, float scale) {
    if (!group) return;
    // The fade and the scale are both registered under the group, so this one call stops both when
    // turns change faster than 0.3 s.
    engine::Tween::KillTarget(*group);
    engine::tween::Fade(*group, alpha, 0.3f).SetTarget(*group);
    engine::tween::Scale(group->transform(), scale, 0.3f).SetTarget(*group);
  };
  if (seat == 1) {
    borders(Color::white(), Color::red());
    plate(status01, 0.6f, 0.8f);
    plate(status02, 1, 1);
    if (mode == GAMEPLAY_MODE::PVCOM_MODE) SetActive(aiThinkingParent, true);
  } else if (seat == 0) {
    borders(Color::red(), Color::white());
    plate(status01, 1, 1);
    plate(status02, 0.6f, 0.8f);
  } else {
    borders(Color::white(), Color::white());
    plate(status01, 1, 1);
    plate(status02, 1, 1);
    SetActive(aiThinkingParent, false);
  }
  SetActive(m_YourTurn, mode == GAMEPLAY_MODE::PVCOM_MODE && seat == 0);
}

// Draws the strike over the winning line, holds it briefly, then gathers the line's pieces above
// the middle and fades the rest. It does nothing for an empty line.
void TTTUIManager::CreateWinMarkElements(const Marks& marks, int goalLength, bool circle) {
  if (marks.empty() || !strikeTemplate || !winMarkParent) return;
  TTTSkrikePiece* strike = nullptr;
  while (!strike && !winMarkVisualsPool.empty()) {
    strike = winMarkVisualsPool.back().get();
    winMarkVisualsPool.pop_back();
  }
  if (!strike) strike = &strikeTemplate(*winMarkParent);
  strike->gameObject().SetActive(true);
  Vector2 centre;
  // The mean of the cell centres is the middle of the strike: a full top row averages to the
  // centre of its middle cell.
  for (const Mark& m : marks) centre = centre + CellCentre(m.row, m.column);
  centre = centre * (1.0f / static_cast<float>(marks.size()));
  const Vector2 area = CalculateDimension();
  const Vector2 cell = {area.x / columns, area.y / rows};
  const float dr = marks.back().row - marks.front().row, dc = marks.back().column - marks.front().column;
  // Rows count downwards while y points up, hence the minus sign. From (0, 0) to (2, 2) on square
  // cells the angle is -45 degrees; from (0, 0) to (2, 0) it is -90.
  const float angle = std::atan2(-dr * cell.y, dc * cell.x) * 180.0f / 3.14159265f;
  float length = goalLength * cell.x;
  // A diagonal is longer than a row: three cells of about 167 give 500 along a row but about 707
  // across, before the scale of 0.9.
  if (std::abs(dr) == std::abs(dc)) length = std::sqrt(std::pow(goalLength * cell.x, 2.0f) + std::pow(goalLength * cell.y, 2.0f));
  strike->transform().SetLocalScale(Vector3::one() * 0.9f);
  engine::Ref<TTTUIManager> self(this);
  engine::Ref<TTTSkrikePiece> strikeRef(strike);
  // The callbacks run after this method has returned, so they need their own copy of the marks.
  const Marks kept = marks;
  strike->Initiate(centre, length, angle, circle ? circleStrkColor : crossStrkColor, [self, strikeRef, kept] {
    if (!self) return;
    // Held in a member so that a new series or the end of the component can stop the pause before
    // its callback runs.
    self->strikeHold_ = engine::Sequence::Create();
    self->strikeHold_.AppendInterval(0.6f).AppendCallback([self, strikeRef, kept] {
      if (!self) return;
      std::vector<engine::Ref<TTTGamePiece>> marked;
      for (auto& piece : self->gamePieceVisuals) {
        if (!piece) continue;
        const bool onLine = std::any_of(kept.begin(), kept.end(), [&](const Mark& m) {
          return static_cast<int>(m.row) == piece->row && static_cast<int>(m.column) == piece->column;
        });
        if (onLine) {
          // All pieces of the line go to the same point and end up on top of each other, so they
          // look like one large piece.
          self->MovePieceTo(*piece, World(0, 1), 0.3f, true);
          marked.push_back(piece);
        } else {
          piece->FadeOut(0.3f);
        }
      }
      if (strikeRef) strikeRef->gameObject().SetActive(false);
      self->markAnimPieces = marked;
    });
  });
  winMarkVisuals.push_back(strike);
}

void TTTUIManager::ClearWinMarks() {
  for (auto& strike : winMarkVisuals) {
    if (!strike) continue;
    strike->ResetFill();
    strike->gameObject().SetActive(false);
    winMarkVisualsPool.push_back(strike);
  }
  winMarkVisuals.clear();
}

// Sends a piece to a point given in canvas units. With grow it doubles in scale, so the box of 100
// appears as 200; without it the current scale stays. Earlier tweens on the transform are stopped,
// because they would compete for the same values.
void TTTUIManager::MovePieceTo(TTTGamePiece& piece, Vector2 world, float duration, bool grow) {
  auto& rt = RectOf(piece);
  piece.ResetDim(kShownPieceSize);
  engine::Tween::KillTarget(rt);
  engine::tween::AnchorMove(rt, world, duration).SetTarget(rt);
  if (grow) engine::tween::Scale(rt, 2, duration).SetTarget(rt);
}

void TTTUIManager::OnMarkWin(const Marks& marks, int goalLength, int seat) {
  PlaySound(sound_playMatch);
  ClearBoardBG(true);
  CreateWinMarkElements(marks, goalLength, seat == 1);
}

void TTTUIManager::ResetTurnIndicator() { SetActive(turnIndicator, false); }

// The text is also kept in resultText_, so ResultText returns it even when there is no text
// element.
void TTTUIManager::ShowMessage(const std::string& text) {
  resultText_ = text;
  if (messengerText) messengerText->SetText(text);
  SetActive(messengerStrip, true);
}

const std::string& TTTUIManager::ResultText() const { return resultText_; }

// The name must be one that TTTSoundFx::Awake registers. Without a sound component the call does
// nothing.
void TTTUIManager::PlaySound(const std::string& name) {
  if (auto* sounds = TTTSoundFx::instance) sounds->InvokedPlay(name, 0.1f);
}

// Shows the outcome of a round: winner 0 or 1 is a seat, and anything else is treated as a draw.
// It then offers the next round or, after the last one, starts the series finale.
void TTTUIManager::OnRoundEnd(int round, int max, int winner, Scores scores, GAMEPLAY_MODE mode, SYMBOLS seat0,
                              SYMBOLS seat1, BOARD_MODE) {
  SetScores(scores);
  SetActive(m_YourTurn, false);
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  auto name = [profiles](int seat) { return profiles ? profiles->PlayersName[static_cast<size_t>(seat)] : std::string(); };
  if (winner == 1) {
    ShowMessage(name(1) + " win");
    // Seat 1 is the computer in this mode, so its win sounds as a loss; between two players either
    // win sounds the same.
    PlaySound(mode == GAMEPLAY_MODE::PVCOM_MODE ? "PlayLose" : "PlayWin");
  } else if (winner == 0) {
    ShowMessage(name(0) + " win");
    PlaySound("PlayWin");
  } else {
    PlaySound("PlayDraw");
    ShowMessage("Draw!");
    ClearBoardBG(true);
    engine::Ref<TTTGamePiece> first1, last0;
    // first1 keeps the earliest piece of seat 1, while last0 is overwritten until the latest piece
    // of seat 0 remains. These two stand side by side as the picture of the draw, and all the
    // others fade.
    for (auto& piece : gamePieceVisuals) {
      if (!piece) continue;
      if (!first1 && piece->sym == seat1) first1 = piece;
      if (piece->sym == seat0) last0 = piece;
    }
    markAnimPieces.clear();
    for (auto& piece : gamePieceVisuals) {
      if (!piece) continue;
      if (piece == first1) {
        MovePieceTo(*piece, World(-1.1f, 0.6f), 0.3f, true);
      } else if (piece == last0) {
        MovePieceTo(*piece, World(1.1f, 0.6f), 0.3f, true);
      } else {
        piece->FadeOut(0.3f);
      }
    }
    if (first1) markAnimPieces.push_back(first1);
    if (last0) markAnimPieces.push_back(last0);
    // After the reversal the latest moves come first, so a search from the front in
    // ShowSeriesResult finds last0 as seat 0's piece.
    std::reverse(gamePieceVisuals.begin(), gamePieceVisuals.end());
  }
  SetActive(roundEndBG, true);
  // With three rounds, indices 0 and 1 bring up the next-round button, and index 2 goes on to
  // SeriesEnd.
  if (round + 1 < max) {
    if (gamePlayUiBtnNext) {
      auto& next = *gamePlayUiBtnNext;
      next.gameObject().SetActive(true);
      next.SetLocalScale(Vector3::zero());
      engine::tween::Scale(next, 1, 0.2f).SetDelay(0.5f).SetEase(engine::Ease::OutBack).SetTarget(next);
    }
    return;
  }
  SeriesEnd(scores, seat0, seat1);
}

// Plays the finale on one timeline: from 1.0 to 1.5 s the marked pieces slide out, at 1.5 s the
// series result comes in, and at 2.7 s the hub's end panel opens. The callbacks take copies of the
// scores and symbols, as they run after the call has ended.
void TTTUIManager::SeriesEnd(const Scores& scores, SYMBOLS seat0, SYMBOLS seat1) {
  engine::Ref<TTTUIManager> self(this);
  seriesEnd_.Kill();
  seriesEnd_ = engine::Sequence::Create();
  if (gamePlayUiBtnAgain) {
    gamePlayUiBtnAgain->gameObject().SetActive(true);
    gamePlayUiBtnAgain->SetLocalScale(Vector3::zero());
  }
  const bool equal = scores[0] == scores[1];
  const int n = static_cast<int>(markAnimPieces.size());
  for (int i = 0; i < n; ++i) {
    auto& piece = markAnimPieces[static_cast<size_t>(i)];
    if (!piece) continue;
    // On equal scores the pieces keep a distance of one unit: two pieces go to -6 and -5.
    // Otherwise they all go to -4.
    const Vector2 to = equal ? World(static_cast<float>(i - n - 4), 0.8f) : World(-4, 0.8f);
    seriesEnd_.Insert(1.0f, engine::tween::AnchorMove(RectOf(*piece), to, 0.5f).SetEase(engine::Ease::Linear));
  }
  seriesEnd_.InsertCallback(1.5f, [self, scores, seat0, seat1] {
    if (self) self->ShowSeriesResult(scores, seat0, seat1);
  });
  if (gamePlayUiBtnAgain) seriesEnd_.Insert(2.5f, engine::tween::Scale(*gamePlayUiBtnAgain, 0, 0.2f));
  seriesEnd_.InsertCallback(2.7f, [self, scores] {
    if (!self) return;
    self->markAnimPieces.clear();
    auto* panel = GameEndPanel::Instance;
    if (!panel) return;
    if (scores[0] == scores[1]) {
      panel->ShowGameEndPanel(nullptr, false, true);
    } else {
      // The seats are listed with the winner first. Equal scores take the other branch, with no
      // list and the last flag set.
      panel->ShowGameEndPanel(scores[0] > scores[1] ? std::vector<int>{0, 1} : std::vector<int>{1, 0}, false, false);
    }
  });
  seriesEnd_.SetTarget(*this);
}

// Brings in the piece of the leading seat, or a cross and a circle on equal scores, and shows the
// matching text. It reuses pieces of the last round, which remain in gamePieceVisuals until the
// next round starts.
void TTTUIManager::ShowSeriesResult(const Scores& scores, SYMBOLS seat0, SYMBOLS seat1) {
  auto present = [this](TTTGamePiece& piece, Vector2 from, float toX) {
    auto& rt = RectOf(piece);
    engine::Tween::KillTarget(rt);
    // The chosen piece may have been faded out or resized at the round's end, so alpha and size
    // are restored before it appears.
    piece.ResetFade();
    piece.ResetDim(kShownPieceSize);
    rt.SetAnchoredPosition(from);
    rt.SetLocalScale(Vector3::one() * 2);
    engine::tween::AnchorMoveX(rt, toX * kWorldUnit, 0.5f).SetTarget(rt);
  };
  // Returns the first piece with the symbol from the given index on, together with its index; a
  // null piece means there is none.
  auto firstOf = [this](SYMBOLS s, size_t from) -> std::pair<TTTGamePiece*, size_t> {
    for (size_t i = from; i < gamePieceVisuals.size(); ++i)
      if (gamePieceVisuals[i] && gamePieceVisuals[i]->sym == s) return {gamePieceVisuals[i].get(), i};
    return {nullptr, gamePieceVisuals.size()};
  };
  if (scores[0] != scores[1]) {
    const bool seat0Ahead = scores[0] > scores[1];
    if (auto [piece, at] = firstOf(seat0Ahead ? seat0 : seat1, 0); piece) present(*piece, World(4, 1.3f), 0);
    if (_gamePvP) {
      ShowMessage(seat0Ahead ? "Player1\nWon The Series!" : "Player2\nWon The Series!");
    } else {
      ShowMessage(seat0Ahead ? "Series Win!" : "Series Lose!");
    }
    return;
  }
  auto [cross, at] = firstOf(SYMBOLS::CROSS, 0);
  if (cross) {
    present(*cross, World(3, 1.3f), -1);
    // The search goes on behind the cross, so a circle that stands earlier in the list is not
    // considered. Both pieces travel four units to the left, from 3 to -1 and from 5 to 1, and so
    // keep their distance of two.
    if (auto [circle, at2] = firstOf(SYMBOLS::CIRCLE, at + 1); circle) present(*circle, World(5, 1.3f), 1);
  }
  ShowMessage("Series Draw!");
}

}  // namespace TicTacToe
