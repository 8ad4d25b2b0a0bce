#pragma once
// The two board tables of the scene, read and checked when it wakes; a match start copies the
// chosen one into the shared record.

#include <optional>

#include "SubGames/property_trading/core/place_data.h"
#include "engine/core/component.h"

namespace PropertyTrading {

class DataManager : public engine::Component {
 public:
  std::optional<PlaceDataStruct> BigBoardStruct, MiniBoardStruct;

  void Awake() override;
  // The big table for BIGBOARD, the mini one for any other board.
  void InitializeData(BoardType boardType);
  bool HasTables() const { return BigBoardStruct && MiniBoardStruct; }
};

}  // namespace PropertyTrading
