/*
 * Runs the turn loop of a game and reports its outcome. ProceedToNextRound flips `round` and asks
 * that seat to decide: a human seat arms inputAction and waits for PlayAction, a computer seat
 * searches for a column. Both paths lead to C4Game::Place, which updates the board, judges the
 * position and lets the view drop the piece; the landing then calls back into ProceedToNextRound.
 * The callbacks hold raw pointers to the game and its seats, so both must outlive a pending move.
 */
#include "SubGames/line_games/four_in_a_row/c4_game.h"

#include "SubGames/line_games/common/line_up_header.h"
#include "SubGames/line_games/four_in_a_row/c4_board_visual.h"
#include "SubGames/line_games/four_in_a_row/c4_input_manager.h"
#include "SubGames/line_games/four_in_a_row/c4_thinking_text.h"
#include "SubGames/line_games/four_in_a_row/core/c4_utility.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Connect4 {

using engine::Color;
using QuorKit::Analytics::SystemAnalyticsHandler;
using Modes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;

namespace {

QuorUI::BoardGameProfile* Badge(int seat) {
  auto* header = QuorUI::BoardGameHeader::Instance;
  if (!header) return nullptr;
  return seat == 0 ? header->PlayerProfile.get() : header->OpponentProfile.get();
}

void LiftInputLock() {
  if (auto* input = C4InputManager::instance) input->lockInput = false;
}

}  // namespace

C4Player::C4Player(C4Game& g, PlayerType t, Picture symbol, Picture highlight, engine::RectTransform* holder, Color color,
                   int index)
    : game(&g), type(t), playerIndex(index), player1SymTrans(holder) {
  if (holder) {
    holder->gameObject().SetActive(false);
    auto& piece = Ui::Rect("Symbol", *holder, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Ui::Panel(piece, Color::white()).SetSprite(std::move(symbol));
    auto& glow = Ui::Rect("Highlight", *holder, {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& glowImage = Ui::Panel(glow, Color::green());
    glowImage.SetSprite(std::move(highlight));
    // Both loops last 1.3 seconds, so the glow grows and fades in step; being endless, they need
    // the destructor to kill them.
    pulse_ = engine::tween::Scale(glow, 1.5f, 1.3f).SetEase(engine::Ease::Linear).SetLoops(-1);
    fade_ = engine::tween::Fade(glowImage, 0, 1.3f).SetEase(engine::Ease::Linear).SetLoops(-1);
    pulse_.SetTarget(glow);
    fade_.SetTarget(glow);
    glow.gameObject().SetActive(false);
    highlightGO = &glow.gameObject();
  }
  if (auto* badge = Badge(index)) badge->SetIndicatorColor(color, index == 1);
}

C4Player::~C4Player() {
  pulse_.Kill();
  fade_.Kill();
}

void C4Player::HideHighlight() {
  if (highlightGO) highlightGO->SetActive(false);
}

void C4Player::Decide(Callback finish) {
  switch (type) {
    case PlayerType::BOT:
      game->GenerateComputerDecision([this, finish] {
        HideHighlight();
        finish();
      });
      break;
    case PlayerType::CLIENT:
      Arm(std::move(finish));
      break;
    case PlayerType::NOBODY:
      engine::Log::Error("SORRY! NEED BRAIN TO DECIDE! :(");
      break;
  }
}

void C4Player::Arm(Callback finish) {
  C4Game* g = game;
  g->inputActionFinishCallback = [this, finish] {
    HideHighlight();
    finish();
  };
  // Taking a column disarms first; a refused drop arms the same seat again.
  g->inputAction = [this, g, finish](int column, Callback done) {
    // Disarming replaces this very handler, so its captures are copied out first.
    C4Player* self = this;
    C4Game* owner = g;
    Callback next = finish;
    // With the handler emptied, further taps do nothing while the piece falls. `done` arrived by
    // value, so emptying inputActionFinishCallback does not lose it.
    owner->Disarm();
    owner->Place(column, std::move(done), [self, next] { self->Arm(next); });
  };
}

void C4Game::Disarm() {
  inputAction = [](int, Callback) {};
  inputActionFinishCallback = [] {};
}

C4Player* C4Game::GetPlayerByIndex(int seat) const {
  return seat == 0 || seat == 1 ? players[static_cast<size_t>(seat)].get() : nullptr;
}

void C4Game::Init() {
  if (m_yourTurn) m_yourTurn->SetActive(false);
  const auto parsedPlayer = Color::ParseHex(playerColor), parsedOpponent = Color::ParseHex(opponentColor);
  if (!parsedPlayer || !parsedOpponent) engine::Log::Error("Bugged!");
  players[0] = std::make_unique<C4Player>(*this, PlayerType::CLIENT, playerSymSprt, symHighlight,
                                          playerSymbolsParents[0].get(), parsedPlayer.value_or(Color::white()), 0);
  players[1] = std::make_unique<C4Player>(*this, pvcom ? PlayerType::BOT : PlayerType::CLIENT, opponentSymSprt,
                                          symHighlight, playerSymbolsParents[1].get(),
                                          parsedOpponent.value_or(Color::white()), 1);
  LineGames::ShowLineUpInHeader();
  board = C4Board::Empty(rows, columns, score);
  engine::Log::Info(board.Log({}, false));
  if (boardVisual) boardVisual->Init();
  // Comes last because it may hand the move to a seat at once: players, board and view must be
  // ready.
  ProceedToNextRound();
}

void C4Game::ProceedToNextRound() {
  // `round` starts at 1, so seat 0 opens the first game; RestartGame sets 0, so seat 1 opens the
  // next.
  round = 1 - round;
  if (auto* mine = Badge(0)) mine->SetBorderColor(round == 0 ? Color::red() : Color::white());
  if (auto* theirs = Badge(1)) theirs->SetBorderColor(round == 1 ? Color::red() : Color::white());
  if (pvcom && m_yourTurn) m_yourTurn->SetActive(round == 0);
  if (auto* seat = GetPlayerByIndex(round)) seat->Decide([this] { ProceedToNextRound(); });
}

bool C4Game::IsDecided() const {
  // Either sign counts, so it does not matter from which seat's side the score is taken.
  const int v = board.Score(board.player);
  return v == score || v == -score;
}

void C4Game::Place(int column, Callback finish, Callback fail) {
  // Neither callback runs on a finished board, so the turn loop ends here.
  if (IsDecided() || board.IsFull()) return;
  if (!board.Place(column)) {
    // The refused seat is armed again before the input lock is lifted, so the next tap finds a
    // handler.
    if (fail) fail();
    LiftInputLock();
    return;
  }
  // Must come before the drawing below. On a win, MarkWin has already made the new piece without a
  // callback, so the SyncVisual below creates none and `finish` never runs. Drawn first, the
  // landing would pass the turn on after a won game. A tie marks nothing, so there the turn still
  // passes once more.
  UpdateStatus();
  if (boardVisual) {
    boardVisual->UpdateVisual(board.field, rows, columns);
    boardVisual->SyncVisual(std::move(finish), {}, false);
  }
}

void C4Game::ShowEndPanelLater(std::vector<int> ranks) {
  const bool coins = pvcom;
  // Captures plain values and looks the panel up when the second is over; keeping the tween lets
  // the destructor cancel it.
  endPanel_ = engine::Tween::DelayedCall(1, [ranks, coins] {
    if (auto* panel = QuorKit::UI::GameEndPanel::Instance) panel->ShowGameEndPanel(ranks, coins, false);
  });
}

void C4Game::UpdateStatus() {
  std::vector<C4Cell> winning;
  // Scored from seat 0's side: with the default `score`, 100000 means seat 0 has won and -100000
  // seat 1. Both are tested before the full board, since the last piece can complete a four.
  const int v = board.Score(0, &winning);
  if (v == score) {
    if (pvcom)
      if (auto* mm = QuorKit::UI::MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
    ShowEndPanelLater({0, 1});
    status = 1;
    winning_array = winning;
    MarkWin();
    engine::Log::Info("You have won!");
    gameFinish = true;
    // The turn has not flipped yet, so `round` is still the seat that made the move.
    OnGameWin(round);
    SystemAnalyticsHandler::OnGameComplete(1, Modes::GMODE_1P, -1);
  } else if (v == -score) {
    if (QuorKit::UI::GameEndPanel::Instance) ShowEndPanelLater({1, 0});
    status = 2;
    winning_array = winning;
    MarkWin();
    engine::Log::Info("You have lost!");
    gameFinish = true;
    OnGameLost(round);
    SystemAnalyticsHandler::OnGameComplete(-1, Modes::GMODE_1P, -1);
  } else if (board.IsFull()) {
    status = 3;
    engine::Log::Info("Tie!");
    gameFinish = true;
    if (auto* panel = QuorKit::UI::GameEndPanel::Instance) panel->ShowGameEndPanel(nullptr, false, true);
    OnGameDraw(round);
  }
}

void C4Game::MarkWin() {
  engine::Log::Info(board.Log(winning_array, true));
  if (!boardVisual) return;
  boardVisual->UpdateVisual(board.field, rows, columns);
  boardVisual->SyncVisual(nullptr, winning_array, true);
}

void C4Game::GenerateComputerDecision(Callback finish) {
  if (IsDecided() || board.IsFull()) return;
  iterations = 0;
  auto think = [this, finish] {
    const auto r = C4Utility::MaximizePlay(board, depth, columns, iterations, round);
    Place(r[0], [finish] {
      // The turn passes on first, so a human seat has armed its handler by the time input is
      // unlocked.
      finish();
      LiftInputLock();
    }, nullptr);
  };
  // Without the thinking text in the scene, the search runs straight away inside this call.
  if (auto* thinking = C4ThinkingText::instance) {
    thinking->Think(think);
  } else {
    think();
  }
}

}  // namespace Connect4
