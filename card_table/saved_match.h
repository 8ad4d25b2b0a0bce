#pragma once
// The saved match in the .NET formatter's binary form: the concrete record with every object it
// reaches. Cards, hands and tricks that stand in more than one place are written once and
// referred to after, and come back as one object.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "card_table/match_records.h"
#include "engine/platform/nrbf.h"

namespace MORVIK_KIT {

// The formatter's description of the record; only its classes are read back.
engine::nrbf::Shape SavedMatchShape(const SavedMatchLayout& layout);

std::optional<std::vector<uint8_t>> WriteSavedMatch(IGameData& record, std::string* error = nullptr);
// Fills `into` (an empty record of the concrete class) from the bytes; false with the reason when
// they are not such a record, leaving `into` as it was.
bool ReadSavedMatch(std::span<const uint8_t> bytes, IGameData& into, std::string* error = nullptr);

}  // namespace MORVIK_KIT
