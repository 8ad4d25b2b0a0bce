#pragma once
// Board themes: the entries of the theme menu with their four states, and the small store file
// that keeps each theme's state between runs.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/json_record.h"
#include "engine/platform/nrbf.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Ludo {

// The theme store: a dictionary from theme code to state, the root object of the file, written
// in the standard binary formatter's stream. Every read goes back to the file.
class LudoDataManager {
 public:
  static constexpr const char* kFileName = "ludo_sessionData.sav";
  // The store's name in the app's data folder; empty until Init, and then nothing is found and
  // nothing can be saved.
  static inline std::string SessionDataLocation;
  static inline engine::nrbf::Dictionary themeDatas;

  static engine::nrbf::Shape StoreShape();
  static void Init();
  // The file's dictionary; a new empty one when there is no file (or it is damaged, logged).
  static engine::nrbf::Dictionary LoadGameData();
  static int GetThemeData(const std::string& key, int fallback);
  // False (logged) when the store could not be written.
  static bool SetThemeData(const std::string& key, int value);
  static bool SaveGamedata();
};

class LudoTheme : public engine::Component {
 public:
  enum class ThemeStatus : int32_t { LOCK = 0, VIDEOLOCK = 1, UNLOCK = 2, SELECTED = 3 };

  std::string mThemeName;
  std::string mThemeCode;
  ThemeStatus mThemeStatus = ThemeStatus::LOCK;
  std::shared_ptr<engine::Sprite> themeImage;  // the preview
  std::shared_ptr<engine::Sprite> boardSprite, gamePlayBgSprite, boardBgSprite;  // the frame may be none
  engine::Ref<engine::GameObject> lockTheme;
  // Shown through their parents, one for each of the other states.
  engine::Ref<engine::UIImage> videoLockTheme, unlockTheme, selectedTheme;
  engine::Ref<engine::Text> themeText;
  engine::Ref<engine::Button> button;

  void Start() override;
  void SetThemeStatus(ThemeStatus status);
  void ButtonPass();
};

const char* ToString(LudoTheme::ThemeStatus status);
// The state of that name, or none.
std::optional<LudoTheme::ThemeStatus> ThemeStatusNamed(std::string_view name);

// A theme as authored in "Ludo/themes.json": pictures are resource paths, the frame may be empty.
struct ThemeDefinition {
  std::string mThemeCode;
  std::string mThemeName;
  std::string mThemeStatus;  // a ThemeStatus name
  std::string board;
  std::string gamePlayBg;
  std::string boardBg;
  std::string preview;
  QUOR_FIELDS(mThemeCode, mThemeName, mThemeStatus, board, gamePlayBg, boardBg, preview)
};

// The authored themes in menu order; entries without a code or with an unknown state are left
// out (logged).
std::vector<ThemeDefinition> ParseThemeDefinitions(std::string_view json);
std::vector<ThemeDefinition> LoadThemeDefinitions(std::string_view resourcePath = "Ludo/themes.json");
// A picture of the resources, or none for an empty path; one that cannot be read is logged.
std::shared_ptr<engine::Sprite> LoadThemePicture(const std::string& resourcePath);

}  // namespace Ludo
