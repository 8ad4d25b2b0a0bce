/*
 * Keeps one integer per theme code in a store file, drives the look of a theme menu entry, and
 * turns authored JSON into theme definitions. The store functions share the static dictionary and
 * file name, so Init has to run before they can find or save anything. Status names in the JSON
 * are checked against the enum's names, which filters entries before a menu is built from them. An
 * entry shows its current state by switching objects on and off, and passes its clicks to the
 * LudoUiManager instance.
 */
#include "SubGames/ludo/ludo_theme.h"

#include "SubGames/ludo/ludo_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"

namespace Ludo {

namespace nrbf = engine::nrbf;
using engine::Log;

// ---- LudoDataManager

nrbf::Shape LudoDataManager::StoreShape() { return nrbf::Shape::Dictionary(nrbf::Shape::String(), nrbf::Shape::Int32()); }

// The name is set before loading because LoadGameData returns an empty dictionary while it is
// empty.
void LudoDataManager::Init() {
  SessionDataLocation = kFileName;
  themeDatas = LoadGameData();
}

nrbf::Dictionary LudoDataManager::LoadGameData() {
  if (SessionDataLocation.empty() || !engine::DataFolder::Exists(SessionDataLocation)) return {};
  const auto bytes = engine::DataFolder::ReadBytes(SessionDataLocation);
  std::string error;
  // When the bytes could not be read, the decoder is not called and error stays empty, so the log
  // below says "read failed" instead.
  auto value = bytes ? nrbf::Read(StoreShape(), *bytes, &error) : std::nullopt;
  if (!value) {
    Log::Error("The theme store " + SessionDataLocation + " cannot be read (" + (bytes ? error : "read failed") +
               "); themes keep their first states");
    return {};
  }
  return std::move(*std::get_if<nrbf::Dictionary>(&value->data));
}

int LudoDataManager::GetThemeData(const std::string& key, int fallback) {
  // Replaces the shared dictionary, so changes made only in memory are dropped here.
  themeDatas = LoadGameData();
  // A linear scan in which a matching key counts only if its value is an int32; otherwise the
  // search goes on and may end at the fallback.
  for (size_t i = 0; i < themeDatas.keys.size(); ++i)
    if (const auto* k = themeDatas.keys[i].As<std::string>(); k && *k == key)
      if (const auto* v = themeDatas.values[i].As<int32_t>()) return *v;
  return fallback;
}

bool LudoDataManager::SetThemeData(const std::string& key, int value) {
  // Starting from the file's contents keeps the other themes' entries, since the save writes the
  // whole dictionary back.
  themeDatas = LoadGameData();
  nrbf::Set(themeDatas, key, static_cast<int32_t>(value));
  return SaveGamedata();
}

bool LudoDataManager::SaveGamedata() {
  // An empty dictionary counts as saved, yet no file is created or changed.
  if (themeDatas.keys.empty()) return true;
  Log::Info("saving GameData");
  std::string error;
  const auto bytes = nrbf::Write(StoreShape(), themeDatas, &error);
  if (!bytes) {
    Log::Error("The theme store cannot be encoded: " + error);
    return false;
  }
  if (SessionDataLocation.empty() || !engine::DataFolder::WriteBytes(SessionDataLocation, *bytes)) {
    Log::Error("The theme store cannot be written" +
               (SessionDataLocation.empty() ? std::string(": it has no location") : " to " + SessionDataLocation));
    return false;
  }
  Log::Info("Gamedata Saved");
  return true;
}

// ---- LudoTheme

const char* ToString(LudoTheme::ThemeStatus status) {
  static const char* kNames[] = {"LOCK", "VIDEOLOCK", "UNLOCK", "SELECTED"};
  const int i = static_cast<int>(status);
  // The range check covers integers cast to the enum, so 4 or -1 gives "UNKNOWN" instead of
  // reading outside the table.
  return i >= 0 && i < 4 ? kNames[i] : "UNKNOWN";
}

// Compares exactly, including case, with the four names in ToString: "UNLOCK" gives the value 2,
// while "unlock" and "UNKNOWN" give none.
std::optional<LudoTheme::ThemeStatus> ThemeStatusNamed(std::string_view name) {
  for (int s = 0; s < 4; ++s)
    if (name == ToString(static_cast<LudoTheme::ThemeStatus>(s))) return static_cast<LudoTheme::ThemeStatus>(s);
  return std::nullopt;
}

// Copies the fields into the widgets, so the name, image and status should be set before this
// runs. Missing widgets are skipped.
void LudoTheme::Start() {
  if (themeText) themeText->SetText(mThemeName);
  for (auto* image : {&videoLockTheme, &unlockTheme, &selectedTheme})
    if (*image) (*image)->SetSprite(themeImage);
  SetThemeStatus(mThemeStatus);
  if (button) button->onClick.AddListener([this] { ButtonPass(); });
}

void LudoTheme::SetThemeStatus(ThemeStatus status) {
  mThemeStatus = status;
  // The parent is switched rather than the image, so whatever sits beside the image, such as a
  // badge, appears and disappears with it.
  auto showParent = [](const engine::Ref<engine::UIImage>& image, bool on) {
    if (!image) return;
    if (auto* parent = image->transform().parent()) parent->gameObject().SetActive(on);
  };
  if (lockTheme) lockTheme->SetActive(status == ThemeStatus::LOCK);
  showParent(videoLockTheme, status == ThemeStatus::VIDEOLOCK);
  showParent(unlockTheme, status == ThemeStatus::UNLOCK);
  showParent(selectedTheme, status == ThemeStatus::SELECTED);
}

void LudoTheme::ButtonPass() {
  if (auto* ui = LudoUiManager::instance) ui->ThemeButtonPass(*this);
}

// ---- authored themes

namespace {
struct ThemeFile {
  std::vector<ThemeDefinition> themes;
  QUOR_FIELDS(themes)
};
}  // namespace

std::vector<ThemeDefinition> ParseThemeDefinitions(std::string_view json) {
  ThemeFile file;
  std::vector<ThemeDefinition> out;
  if (!engine::FromJson(json, file)) {
    Log::Error("The ludo themes are not a JSON object; the board keeps its own look");
    return out;
  }
  for (auto& t : file.themes) {
    // Dropping bad entries here keeps the order of the rest, and callers can rely on a non-empty
    // code and a status that parses.
    if (t.mThemeCode.empty() || !ThemeStatusNamed(t.mThemeStatus)) {
      Log::Warning("A ludo theme without a code or with an unknown state (\"" + t.mThemeStatus + "\") is left out");
      continue;
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<ThemeDefinition> LoadThemeDefinitions(std::string_view resourcePath) {
  const auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    Log::Error("The ludo themes " + std::string(resourcePath) + " are missing; the board keeps its own look");
    return {};
  }
  return ParseThemeDefinitions(*text);
}

std::shared_ptr<engine::Sprite> LoadThemePicture(const std::string& resourcePath) {
  if (resourcePath.empty()) return nullptr;
  return engine::LoadPicture(resourcePath);
}

}  // namespace Ludo
