/*
 * Drains the screenless view's queue; each step leaves it before running, so steps it pushes wait
 * behind.
 */
#include "SubGames/property_trading/core/match_view.h"

namespace PropertyTrading {

long QueueView::Run(long maxSteps) {
  long steps = 0;
  while (!queue_.empty() && (maxSteps < 0 || steps < maxSteps)) {
    Next next = std::move(queue_.front());
    queue_.pop_front();
    next();
    ++steps;
  }
  return steps;
}

}  // namespace PropertyTrading
