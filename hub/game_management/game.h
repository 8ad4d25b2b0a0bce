/*
 * Holds the catalogue's records as plain data: an app template points to its games and lobbies,
 * and a game may point to the lobby it returns to. ParseAppTemplate fills the public fields, then
 * hands the records out as shared pointers to const, so later users read them through the
 * accessors and can't change them. Several games can share one lobby object. The field defaults
 * stand for members the catalogue leaves out.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace QuorKit::GameManagementSystem {

// The screen orientations a scene can ask for. "Landscape" means either landscape value.
enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// AutoRotation is not counted as landscape, even though the screen may end up that way.
inline bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
// Gives the same names the catalogue uses, and "Unknown" for a value outside 1 to 5.
const char* ToString(ScreenOrientation o);

// A scene named by its path; set when present and the path is not empty.
struct SceneReference {
  std::string path;
  bool IsSet() const { return !path.empty(); }
  // Compares the paths, so two unset references are equal.
  bool operator==(const SceneReference&) const = default;
};

// An authored lobby: its scene, orientation and analytics prefix. Shared, read-only.
class Lobby {
 public:
  std::string name;  // the record's object name, used in log lines
  // LoadAppTemplate requires this to be set for the main lobby; other lobbies may lack it.
  SceneReference m_LobbyScene;
  ScreenOrientation m_Orientation = ScreenOrientation::Portrait;
  std::string m_AnalyticsPrefix;

  const SceneReference& LobbyScene() const { return m_LobbyScene; }
  ScreenOrientation Orientation() const { return m_Orientation; }
  const std::string& AnalyticsPrefix() const { return m_AnalyticsPrefix; }
};

// An authored catalogue entry of one game. Shared, read-only.
class Game {
 public:
  // The parser turns names into these values by their position in its own lists. A value added or
  // moved here needs the same change there, and the numbers must run from 0 without gaps.
  enum class Type { OFFLINE = 0, ONLINE = 1, LIVE = 2, OTHER = 3 };
  enum class Category { ACTION = 0, BOARD = 1, CARD = 2, TRIVIA = 3, CASUAL = 4, WORD = 5, OTHER = 6 };
  enum class ButtonStyle { BLUE = 0, GREEN = 1, PURPLE = 2, RED = 3 };
  enum class BannerAdPosition { NONE = 0, TOP = 1, BOTTOM = 2 };
  enum class InteristitialFireState { NONE = 0, GAME_END = 1, ROUND_END = 2 };

  std::string m_Id;
  std::string m_DisplayName = "New Game";
  std::string m_Description;
  std::string m_UniqueName;
  std::vector<std::string> m_Keywords;
  // Optional. GameManager opens a game with this scene if it is set, otherwise with the mode
  // selection scene, and otherwise with the first game scene.
  SceneReference m_LoadingScene;
  ScreenOrientation m_LoadingSceneOrientation = ScreenOrientation::Portrait;
  SceneReference m_ModeSelectionScene;
  ScreenOrientation m_ModeSelectionSceneOrientation = ScreenOrientation::Portrait;
  // Must hold at least one entry or OpenGame refuses the game. The position matters, as
  // LoadGameScene picks by index.
  std::vector<SceneReference> m_GameScenes;
  ScreenOrientation m_GameSceneOrientation = ScreenOrientation::Portrait;
  // Null when the catalogue names no lobby; closing the game then leads to the main lobby.
  std::shared_ptr<const Lobby> m_AssociatedLobby;
  std::string m_Icon;    // picture path in the built-in resources
  ButtonStyle m_Style = ButtonStyle::BLUE;
  std::string m_Banner;  // picture path
  Type m_GameType = Type::OFFLINE;
  Category m_GameCategory = Category::OTHER;
  std::string m_AnalyticsPrefix;
  std::string m_SaveFileName;
  std::string m_LeaderBoardHeader;
  // 0 when the catalogue gives no number.
  int m_MaxPlayerCount = 0;
  std::string m_MultiplayerPluginName;
  BannerAdPosition m_BannerAdPosition = BannerAdPosition::NONE;
  InteristitialFireState m_InteristitialState = InteristitialFireState::NONE;
  int m_InteristitialCounter = 0;

  // The accessors that return references point into this record, so a caller must keep the game's
  // shared pointer for as long as it uses them.
  const std::string& Id() const { return m_Id; }
  const std::string& DisplayName() const { return m_DisplayName; }
  const std::string& Description() const { return m_Description; }
  const std::string& UniqueName() const { return m_UniqueName; }
  const std::vector<std::string>& Keywords() const { return m_Keywords; }
  const SceneReference& LoadingScene() const { return m_LoadingScene; }
  ScreenOrientation LoadingSceneOrientation() const { return m_LoadingSceneOrientation; }
  const SceneReference& ModeSelectionScene() const { return m_ModeSelectionScene; }
  ScreenOrientation ModeSelectionSceneOrientation() const { return m_ModeSelectionSceneOrientation; }
  const std::vector<SceneReference>& GameScenes() const { return m_GameScenes; }
  ScreenOrientation GameSceneOrientation() const { return m_GameSceneOrientation; }
  const std::shared_ptr<const Lobby>& AssociatedLobby() const { return m_AssociatedLobby; }
  const std::string& Icon() const { return m_Icon; }
  ButtonStyle Style() const { return m_Style; }
  const std::string& Banner() const { return m_Banner; }
  Type GameType() const { return m_GameType; }
  Category GameCategory() const { return m_GameCategory; }
  const std::string& AnalyticsPrefix() const { return m_AnalyticsPrefix; }
  const std::string& SaveFileName() const { return m_SaveFileName; }
  const std::string& LeaderBoardHeader() const { return m_LeaderBoardHeader; }
  int MaxPlayerCount() const { return m_MaxPlayerCount; }
  const std::string& MultiplayerPluginName() const { return m_MultiplayerPluginName; }
  BannerAdPosition BannerAdPos() const { return m_BannerAdPosition; }
  InteristitialFireState InteristitialState() const { return m_InteristitialState; }
  int InteristitialCounter() const { return m_InteristitialCounter; }
};

// The authored root record: the persistent scene, the lobbies and every game.
class AppTemplate {
 public:
  SceneReference m_PersistentScene;
  // May be null in a template from ParseAppTemplate, but not in one from LoadAppTemplate.
  std::shared_ptr<const Lobby> m_MainLobby;
  // In the order in which the catalogue lists them.
  std::vector<std::shared_ptr<const Game>> m_AllGames;
  // Can contain null entries, which GameManager skips when it collects the scenes.
  std::vector<std::shared_ptr<const Lobby>> m_OtherLobbies;

  const SceneReference& PersistentScene() const { return m_PersistentScene; }
  const std::shared_ptr<const Lobby>& MainLobby() const { return m_MainLobby; }
  const std::vector<std::shared_ptr<const Game>>& AllGames() const { return m_AllGames; }
  const std::vector<std::shared_ptr<const Lobby>>& AllOtherLobbies() const { return m_OtherLobbies; }
};

}  // namespace QuorKit::GameManagementSystem
