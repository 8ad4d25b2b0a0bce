#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/sprite.h"
#include "engine/sdk/backend.h"
#include "identity/authentication_types.h"

namespace IdentityAndSocial {

class AuthenticationManager;

using Picture = std::shared_ptr<engine::Sprite>;

enum class PlayerProfileUpdateType {
  NONE = 0,
  ALL = 1,
  PROFILE_PICTURE = 2,
  PROFILE_INFO = 3,
  GAME_STAT = 4,
  SESSION_DATA = 5,
  OTHERS = 6,
};

struct PlayerProfileUpdateArgs {
  PlayerProfileUpdateType UpdateType = PlayerProfileUpdateType::NONE;
  std::vector<std::string> NameOfGamesToUpdateStat;
};

enum class SexType { MALE = 0, FEMALE = 1, UNSPECIFIED = 2 };
enum class GameResultStatus { WIN = 0, LOSE = 1, DRAW = 2 };
enum class LeaderboardType { HALL_OF_FAME = 0, GLOBAL = 1, FRIEND = 2 };

struct LeaderBoardResult {
  std::vector<engine::LeaderboardEntry> Entries;
  // Our backend's statistics never reset.
  std::optional<int64_t> NextReset;
};

// The logged-in player as the app sees it: name, picture, backend ids and the startup record.
// Every run starts signed out; a successful login chain makes it ready.
class PlayerProfile : public engine::Component {
 public:
  static inline PlayerProfile* instance = nullptr;
  static constexpr const char* LOGOUT_KEY_PRESSED = "fb_logut_pressed";

  std::string ProfilePictureUrl;
  std::string CountryCode;
  int Age = -1;
  SexType Sex = SexType::MALE;
  Picture ProfilePicture;
  std::string DisplayName;
  std::string SessionTicket;  // a secret: never logged or shown
  bool IsProfileReady = false;
  std::string PlayfabId;
  std::vector<GameConfig> GameConfigPool;
  std::vector<GameStat> AllGameStats;
  std::shared_ptr<const ::IdentityAndSocial::AuthenticationContext> AuthenticationContext;
  // Sender and update; no update means the player signed out.
  engine::Delegate<PlayerProfile*, const PlayerProfileUpdateArgs*> OnProfileUpdated;
  bool profilePictureDownloadRunning = false;

  PlayerProfile();
  ~PlayerProfile() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnPlayerAuthenticated(AuthenticationManager* sender, const AuthenticationEventArgs& e);
  void SignOut();
  void UpdateGameResult(const std::string& _gameId, GameResultStatus _status, std::function<void(bool)> _onComplete);
  void GetLeaderBoard(const std::string& _gameId, const std::string& _leaderBoardName, LeaderboardType _leaderBoardType,
                      std::function<void(const std::optional<LeaderBoardResult>&)> _onFinish);
  // Run with StartRoutine. An empty or unusable address answers none on a later frame.
  engine::Routine GetSpriteFromUrl(std::string _url, std::function<void(Picture)> _callback);
  void UpdateProfilePicture();
  static void LogPlayFabError(const engine::BackendError& error);

  // Listens to the authentication manager's results; safe to call again.
  void ListenTo(AuthenticationManager& manager);

 private:
  void Raise(const PlayerProfileUpdateArgs* args);

  class BoardGameView;
  std::unique_ptr<BoardGameView> boardGameView_;
  engine::Ref<AuthenticationManager> listened_;
  engine::HandlerId authenticationHandler_ = 0;
  uint64_t pictureRequest_ = 0;
};

}  // namespace IdentityAndSocial

// A development aid: the space key reports a win for its game when the profile is ready.
class ProfileTesting : public engine::Component {
 public:
  std::string m_GameName;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::HandlerId handler_ = 0;
};
