#pragma once
// The card table's outside addresses: the public store of bot pictures and the store page a
// rate-us prompt would open; "CardTable/table_settings".

#include <string>

#include "engine/platform/json_record.h"

namespace CardTable {

struct TableSettings {
  // Bot pictures are "<pictureStore>male/male_image_<n>.jpg" and "<pictureStore>female/female_image_<n>.jpg".
  std::string pictureStore = "https://pictures.quor.games/bots/";
  std::string storePage = "https://play.quor.games/store/apps/details";
  QUOR_FIELDS(pictureStore, storePage)

  static constexpr const char* kResource = "CardTable/table_settings";
  // The authored file over these defaults; the defaults alone when it is missing or no record.
  static TableSettings Load();
};

}  // namespace CardTable
