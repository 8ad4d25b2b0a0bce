/*
 * Loads the big and the mini board table when the component wakes, keeping one already present,
 * and copies the chosen one into the shared game data at a match start.
 */
#include "SubGames/property_trading/data_manager.h"

#include "SubGames/property_trading/board_tables.h"
#include "SubGames/property_trading/game_data.h"

namespace PropertyTrading {

void DataManager::Awake() {
  GameData::GetInstance().dataManager = this;
  if (!BigBoardStruct) BigBoardStruct = LoadBoardTable(BoardType::BIGBOARD);
  if (!MiniBoardStruct) MiniBoardStruct = LoadBoardTable(BoardType::SMALLBOARD);
}

void DataManager::InitializeData(BoardType boardType) {
  // Without a loaded table the shared data stays untouched.
  const auto& table = boardType == BoardType::BIGBOARD ? BigBoardStruct : MiniBoardStruct;
  if (table) GameData::GetInstance().CopyTable(*table);
}

}  // namespace PropertyTrading
