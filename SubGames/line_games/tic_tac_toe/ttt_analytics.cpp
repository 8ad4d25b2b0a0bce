/*
 * Forwards the engine's round events to the hub's analytics, through RoundStart to MatchStart and
 * RoundEnd to MatchComplete. The series events are heard too but report nothing.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_analytics.h"

#include "hub/analytics/system_analytics_handler.h"

namespace TicTacToe {

using QuorKit::Analytics::SystemAnalyticsHandler;
using Modes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;

// Must run after the manager clears its observer lists, or these subscriptions are lost. The
// callbacks hold a checked reference, so an event raised after this component is gone does
// nothing.
void TTTAnalytics::Init(TTTGameManager& manager) {
  engine::Ref<TTTAnalytics> self(this);
  manager.OnGameStartObservers.Subscribe([self](int, int, GAMEPLAY_MODE) {
    if (self) self->GameStart();
  });
  manager.OnGameEndObservers.Subscribe([self] {
    if (self) self->GameEnd();
  });
  manager.OnRoundStartObservers.Subscribe([self](int, int, Scores, int, GAMEPLAY_MODE, BOARD_MODE) {
    if (self) self->RoundStart();
  });
  manager.OnRoundEndObservers.Subscribe([self](int, int, int, Scores, GAMEPLAY_MODE, SYMBOLS, SYMBOLS, BOARD_MODE) {
    if (self) self->RoundEnd();
  });
}

// Whatever the mode and the result, a round reports as a won one-player game.
void TTTAnalytics::MatchStart() { SystemAnalyticsHandler::OnGameStarted(Modes::GMODE_1P, -1); }
void TTTAnalytics::MatchComplete() { SystemAnalyticsHandler::OnGameComplete(1, Modes::GMODE_1P, -1); }

}  // namespace TicTacToe
