/*
 * Turns the catalogue's JSON text into shared, read-only records. Lobbies are parsed first into a
 * table by name, since the root record and the games refer to them by name. The small field
 * readers give a default for a missing or null member and throw Fail for most wrong values;
 * ParseAppTemplate catches that, so one such field discards the whole catalogue. LoadAppTemplate
 * reads the text from the resources and also insists on a main lobby with a scene.
 */
#include "hub/game_management/catalogue.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace QuorKit::GameManagementSystem {

namespace {

using nlohmann::json;

// Kept in the order of ScreenOrientation, whose values start at 1, so a name's index is its value
// minus one. Reading and ToString both depend on this.
const char* const kOrientationNames[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight",
                                         "AutoRotation"};

// Carries the reason for a rejected catalogue from the field readers up to ParseAppTemplate, which
// catches it.
struct Fail {
  std::string why;
};

// A member left out takes its default; one written as null too, with a log line.
bool Absent(const json& o, json::const_iterator it, const char* key) {
  // The end test must come first, as the iterator can't be read when the member is missing.
  if (it == o.end()) return true;
  if (!it->is_null()) return false;
  engine::Log::Warning(std::string("The app catalogue: ") + key + " is null; its default is used");
  return true;
}

// The fallback is for an absent member only. An authored empty string is kept: a game with
// "m_DisplayName": "" has an empty name, not "New Game".
std::string Text(const json& o, const char* key, std::string fallback = "") {
  auto it = o.find(key);
  if (Absent(o, it, key)) return fallback;
  if (!it->is_string()) throw Fail{std::string(key) + " is not text"};
  return it->get<std::string>();
}

// Takes JSON integers only: 4 is accepted, while 4.0 and "4" are both refused.
int Int(const json& o, const char* key, int fallback = 0) {
  auto it = o.find(key);
  if (Absent(o, it, key)) return fallback;
  if (!it->is_number_integer()) throw Fail{std::string(key) + " is not a whole number"};
  return it->get<int>();
}

// "LandscapeLeft" is found at index 2 and becomes value 3. The match is exact, so other spelling
// or case is an error, while a missing member gives Portrait.
ScreenOrientation Orientation(const json& o, const char* key) {
  std::string name = Text(o, key, "Portrait");
  for (int i = 0; i < 5; ++i)
    if (name == kOrientationNames[i]) return static_cast<ScreenOrientation>(i + 1);
  throw Fail{std::string(key) + " names no orientation: " + name};
}

// `names` in value order; a missing member takes `fallback`.
template <typename E>
E Enum(const json& o, const char* key, std::initializer_list<const char*> names, E fallback = static_cast<E>(0)) {
  // Absence is checked before Text is called, because Text would turn it into an empty string that
  // matches no name. "CARD" in the category list is at index 2 and so becomes value 2, which means
  // the list must follow the enum from 0 without gaps.
  auto it = o.find(key);
  if (Absent(o, it, key)) return fallback;
  std::string name = Text(o, key);
  int i = 0;
  for (const char* n : names) {
    if (name == n) return static_cast<E>(i);
    ++i;
  }
  throw Fail{std::string(key) + " has no value " + name};
}

SceneReference Scene(const json& o, const char* key) { return SceneReference{Text(o, key)}; }

std::shared_ptr<const Lobby> ParseLobby(const json& o) {
  auto lobby = std::make_shared<Lobby>();
  lobby->name = Text(o, "name");
  lobby->m_LobbyScene = Scene(o, "m_LobbyScene");
  lobby->m_Orientation = Orientation(o, "m_Orientation");
  lobby->m_AnalyticsPrefix = Text(o, "m_AnalyticsPrefix");
  return lobby;
}

using LobbyTable = std::map<std::string, std::shared_ptr<const Lobby>>;

// An empty name means no lobby and gives null; a name that isn't in the table is an error.
std::shared_ptr<const Lobby> LobbyNamed(const LobbyTable& lobbies, const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = lobbies.find(name);
  if (it == lobbies.end()) throw Fail{"no lobby named " + name};
  return it->second;
}

// Needs the finished lobby table, because the game's lobby is looked up here and stored as a
// shared pointer.
std::shared_ptr<const Game> ParseGame(const json& o, const LobbyTable& lobbies) {
  if (!o.is_object()) throw Fail{"a game is not an object"};
  auto g = std::make_shared<Game>();
  g->m_Id = Text(o, "m_Id");
  g->m_DisplayName = Text(o, "m_DisplayName", "New Game");
  g->m_Description = Text(o, "m_Description");
  g->m_UniqueName = Text(o, "m_UniqueName");
  // More lenient than the text fields: a value that is not an array is ignored, and entries that
  // are not text are dropped.
  if (auto it = o.find("m_Keywords"); it != o.end() && it->is_array())
    for (const auto& k : *it)
      if (k.is_string()) g->m_Keywords.push_back(k.get<std::string>());
  g->m_LoadingScene = Scene(o, "m_LoadingScene");
  g->m_LoadingSceneOrientation = Orientation(o, "m_LoadingSceneOrientation");
  g->m_ModeSelectionScene = Scene(o, "m_ModeSelectionScene");
  g->m_ModeSelectionSceneOrientation = Orientation(o, "m_ModeSelectionSceneOrientation");
  // An entry that is not text is kept as an unset scene, so the later ones keep their index. In
  // ["A", 5, "B"], "B" is still scene 2, and scenes are opened by index.
  if (auto it = o.find("m_GameScenes"); it != o.end() && it->is_array())
    for (const auto& s : *it) g->m_GameScenes.push_back(SceneReference{s.is_string() ? s.get<std::string>() : ""});
  g->m_GameSceneOrientation = Orientation(o, "m_GameSceneOrientation");
  g->m_AssociatedLobby = LobbyNamed(lobbies, Text(o, "m_AssociatedLobby"));
  g->m_Icon = Text(o, "m_Icon");
  g->m_Style = Enum<Game::ButtonStyle>(o, "m_Style", {"BLUE", "GREEN", "PURPLE", "RED"});
  g->m_Banner = Text(o, "m_Banner");
  g->m_GameType = Enum<Game::Type>(o, "m_GameType", {"OFFLINE", "ONLINE", "LIVE", "OTHER"});
  // The fallback is given here because value 0 would be ACTION.
  g->m_GameCategory =
      Enum<Game::Category>(o, "m_GameCategory", {"ACTION", "BOARD", "CARD", "TRIVIA", "CASUAL", "WORD", "OTHER"},
                           Game::Category::OTHER);
  g->m_AnalyticsPrefix = Text(o, "m_AnalyticsPrefix");
  g->m_SaveFileName = Text(o, "m_SaveFileName");
  g->m_LeaderBoardHeader = Text(o, "m_LeaderBoardHeader");
  g->m_MaxPlayerCount = Int(o, "m_MaxPlayerCount");
  g->m_MultiplayerPluginName = Text(o, "m_MultiplayerPluginName");
  g->m_BannerAdPosition = Enum<Game::BannerAdPosition>(o, "m_BannerAdPosition", {"NONE", "TOP", "BOTTOM"});
  g->m_InteristitialState =
      Enum<Game::InteristitialFireState>(o, "m_InteristitialState", {"NONE", "GAME_END", "ROUND_END"});
  g->m_InteristitialCounter = Int(o, "m_InteristitialCounter");
  return g;
}

}  // namespace

const char* ToString(ScreenOrientation o) {
  int i = static_cast<int>(o) - 1;
  return i >= 0 && i < 5 ? kOrientationNames[i] : "Unknown";
}

std::shared_ptr<const AppTemplate> ParseAppTemplate(std::string_view text, std::string* error) {
  // The false argument turns off exceptions, so broken JSON comes back as a discarded value,
  // tested on the next line.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "the catalogue is not a JSON object";
    return nullptr;
  }
  try {
    LobbyTable lobbies;
    if (auto it = root.find("lobbies"); it != root.end() && it->is_array())
      for (const auto& l : *it) {
        if (!l.is_object()) throw Fail{"a lobby is not an object"};
        auto lobby = ParseLobby(l);
        // If two lobbies share a name, the later one replaces the earlier.
        lobbies[lobby->name] = lobby;
      }
    auto app = std::make_shared<AppTemplate>();
    app->m_PersistentScene = Scene(root, "m_PersistentScene");
    app->m_MainLobby = LobbyNamed(lobbies, Text(root, "m_MainLobby"));
    // An empty name in this list adds a null entry, so code that walks the other lobbies must
    // check for null.
    if (auto it = root.find("m_OtherLobbies"); it != root.end() && it->is_array())
      for (const auto& name : *it)
        if (name.is_string()) app->m_OtherLobbies.push_back(LobbyNamed(lobbies, name.get<std::string>()));
    if (auto it = root.find("m_AllGames"); it != root.end() && it->is_array())
      for (const auto& g : *it) app->m_AllGames.push_back(ParseGame(g, lobbies));
    return app;
  } catch (const Fail& f) {
    if (error) *error = f.why;
    return nullptr;
  }
}

std::shared_ptr<const AppTemplate> LoadAppTemplate(std::string_view resourcePath) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("The app catalogue '" + std::string(resourcePath) + "' is missing");
    return nullptr;
  }
  std::string error;
  auto app = ParseAppTemplate(*text, &error);
  // ParseAppTemplate accepts a catalogue without a main lobby, but the app would have nothing to
  // open, so it is refused here.
  if (app && (!app->MainLobby() || !app->MainLobby()->LobbyScene().IsSet())) {
    error = "it names no main lobby with a scene";
    app = nullptr;
  }
  // Reached both for a parse failure and for the missing main lobby; `error` holds the reason in
  // either case.
  if (!app) engine::Log::Error("The app catalogue is damaged: " + error);
  return app;
}

}  // namespace QuorKit::GameManagementSystem
