/*
 * Reads the table's addresses from a JSON resource laid over the built-in defaults, and returns
 * the defaults alone when parsing fails.
 */
#include "card_table/table_settings.h"

#include "engine/platform/resources.h"

namespace CardTable {

TableSettings TableSettings::Load() {
  auto text = engine::Resources::LoadText(kResource);
  TableSettings read;
  if (text && !engine::FromJson(*text, read, kResource)) {
    engine::Log::Error("The card table's settings are not a JSON object; the defaults are used");
    return TableSettings{};
  }
  return read;
}

}  // namespace CardTable
