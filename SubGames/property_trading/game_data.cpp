/*
 * Holds the one shared record of the process, fills its board part for a match, and gives the
 * scene's components random panel eases and place lookups.
 */
#include "SubGames/property_trading/game_data.h"

#include "SubGames/property_trading/data_manager.h"
#include "SubGames/property_trading/place.h"
#include "engine/core/random.h"

namespace PropertyTrading {

GameData& GameData::GetInstance() {
  static GameData instance;
  return instance;
}

void GameData::InitializeBoardData(BoardType boardType, int numberOfPlayer) {
  if (dataManager) dataManager->InitializeData(boardType);
  ResetCounters(numberOfPlayer);
}

engine::Ease GameData::RandomAppearingEase() const {
  return _appearingEases[engine::Random::Range(0, static_cast<int>(_appearingEases.size()))];
}

engine::Ease GameData::RandomDisappearingEase() const {
  return _disappearingEases[engine::Random::Range(0, static_cast<int>(_disappearingEases.size()))];
}

// An index outside the list gives null, so the -1 used for a lifted profile can be passed here
// without a test first.
PropertyTrading::Place* GameData::PlaceScript(int index) const {
  return index >= 0 && index < static_cast<int>(PlaceScripts.size()) ? PlaceScripts[index].get() : nullptr;
}

}  // namespace PropertyTrading
