/*
 * Holds the logged-in player's data and announces its changes. A successful authentication result,
 * received through the subscription made in ListenTo, copies the startup record in, marks the
 * profile ready and starts the picture download, whose end is announced separately. Raise passes
 * updates both to the profile's own listeners and to the board-game view, with null when there is
 * no player to show. Game results and leaderboards are refused until the profile is ready and the
 * game is found in the pool delivered at login.
 */
#include "identity/player_profile.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "identity/authentication_manager.h"
#include "identity/new_fb_login.h"
#include "identity/new_playfab_login.h"
#include "identity/profile_presentation.h"
#include "ui_kit/board_game/social_profile.h"

namespace IdentityAndSocial {

namespace {

engine::GameBackend& Backend() { return engine::Services::Backend(); }

// The result points into the pool, so it is valid only until the pool is changed or replaced. An
// unknown id gives null.
const GameConfig* FindConfig(const std::vector<GameConfig>& pool, const std::string& gameId) {
  const auto it = std::find_if(pool.begin(), pool.end(), [&](const GameConfig& c) { return c.GameId == gameId; });
  return it == pool.end() ? nullptr : &*it;
}

}  // namespace

// The profile as the board-game screens read it; ready there only while logged in.
class PlayerProfile::BoardGameView : public QuorUI::SocialProfile {
 public:
  explicit BoardGameView(const PlayerProfile& profile) : profile_(profile) {}
  bool IsProfileReady() const override { return profile_.IsProfileReady && AuthenticationManager::IsLoggedIn(); }
  QuorUI::Picture ProfilePicture() const override { return profile_.ProfilePicture; }
  std::string DisplayName() const override { return profile_.DisplayName; }

 private:
  // The profile owns this view, so the reference stays valid for the view's whole life.
  const PlayerProfile& profile_;
};

PlayerProfile::PlayerProfile() : boardGameView_(std::make_unique<BoardGameView>(*this)) {}
PlayerProfile::~PlayerProfile() {
  // Repeats the check in OnDestroy because the view dies with this object, and the static pointer
  // would otherwise dangle.
  if (QuorUI::SocialProfile::instance == boardGameView_.get()) QuorUI::SocialProfile::instance = nullptr;
}

void PlayerProfile::Awake() {
  instance = this;
  QuorUI::SocialProfile::instance = boardGameView_.get();
  // The run counts as signed out until a login removes this marker.
  engine::Preferences::SetInt(LOGOUT_KEY_PRESSED, 1);
}

void PlayerProfile::Start() {
  IsProfileReady = false;
  PlayfabId = "";
  // If the manager does not exist yet, nothing is subscribed until ListenTo is called from
  // elsewhere.
  if (AuthenticationManager::Instance) ListenTo(*AuthenticationManager::Instance);
}

void PlayerProfile::ListenTo(AuthenticationManager& manager) {
  // Repeating the call for the same manager must not add a second handler, which would process
  // each result twice.
  if (listened_.get() == &manager) return;
  // A change of manager drops the old subscription first, so that results come from one manager
  // only.
  if (listened_) listened_->OnAuthenticationFinish.Unsubscribe(authenticationHandler_);
  listened_ = &manager;
  engine::Ref<PlayerProfile> self(*this);
  authenticationHandler_ = manager.OnAuthenticationFinish.Subscribe(
      [self](AuthenticationManager* sender, const AuthenticationEventArgs& e) {
        if (self) self->OnPlayerAuthenticated(sender, e);
      });
}

void PlayerProfile::OnDestroy() {
  if (listened_) listened_->OnAuthenticationFinish.Unsubscribe(authenticationHandler_);
  if (instance == this) instance = nullptr;
  if (QuorUI::SocialProfile::instance == boardGameView_.get()) QuorUI::SocialProfile::instance = nullptr;
}

void PlayerProfile::Raise(const PlayerProfileUpdateArgs* args) {
  OnProfileUpdated.Invoke(this, args);
  if (!args) return boardGameView_->OnProfileUpdated.Invoke(this, nullptr);
  // The kind crosses over as its number, so PROFILE_PICTURE arrives as 2; the game names are not
  // passed on. The struct lives on the stack, so listeners must not keep its address.
  const QuorUI::ProfileUpdateArgs update{static_cast<int>(args->UpdateType)};
  boardGameView_->OnProfileUpdated.Invoke(this, &update);
}

void PlayerProfile::OnPlayerAuthenticated(AuthenticationManager*, const AuthenticationEventArgs& e) {
  if (!e.Succeeded) return Raise(nullptr);
  PlayfabId = e.PlayfabId;
  AuthenticationContext = e.AuthenticationContext;
  SessionTicket = e.SessionTicket;
  const StartupData& data = e.StartupData;
  DisplayName = data.DisplayName;
  AllGameStats = data.GameStats;
  ProfilePictureUrl = data.AvatarUrl;
  CountryCode = data.CountryCode;
  Age = data.Age;
  // A number outside 0 to 2 has no named value: 5, for example, becomes UNSPECIFIED.
  Sex = data.Sex >= 0 && data.Sex <= 2 ? static_cast<SexType>(data.Sex) : SexType::UNSPECIFIED;
  GameConfigPool = data.GamePool;
  // Set before the update is raised, so that listeners checking it see a ready profile. The
  // picture may still be missing or old at that moment.
  IsProfileReady = true;
  const PlayerProfileUpdateArgs all{PlayerProfileUpdateType::ALL, {}};
  Raise(&all);

  // Only the picture of the latest login lands, should two downloads overlap.
  const uint64_t request = ++pictureRequest_;
  engine::Ref<PlayerProfile> self(*this);
  StartRoutine(GetSpriteFromUrl(ProfilePictureUrl, [self, request](Picture picture) {
    // If a second login raises the counter to 2 while request 1 is still loading, the answer to
    // request 1 is dropped here.
    if (!self || request != self->pictureRequest_) return;
    // A failed download arrives as null and replaces the earlier picture as well.
    self->ProfilePicture = std::move(picture);
    const PlayerProfileUpdateArgs update{PlayerProfileUpdateType::PROFILE_PICTURE, {}};
    self->Raise(&update);
  }));
  engine::Log::Info("Player profile is ready");
}

// The parameters are taken by value because the coroutine goes on after the call that created it
// has returned, when a referenced string could be gone.
engine::Routine PlayerProfile::GetSpriteFromUrl(std::string _url, std::function<void(Picture)> _callback) {
  profilePictureDownloadRunning = true;
  Picture picture;
  if (_url.empty()) {
    // Even a request that cannot start answers on a later frame, like every download.
    engine::Log::Info("Error while fetching image from " + _url);
    engine::Log::Info("no picture address");
    co_await engine::NextFrame{};
  } else {
    // Shared with the HTTP handler, so a late answer still has somewhere valid to be written if
    // the routine has ended.
    auto reply = std::make_shared<std::optional<engine::ImageResponse>>();
    engine::ImageRequest request;
    request.url = _url;
    request.maxWidth = request.maxHeight = 1024;
    engine::Http::GetImage(request, [reply](const engine::ImageResponse& r) { *reply = r; });
    // The raw pointer is enough here, since the local shared pointer keeps the slot alive during
    // the wait.
    co_await engine::Until([r = reply.get()] { return r->has_value(); });
    const engine::ImageResponse& r = **reply;
    if (r.error == engine::HttpError::Status) {
      // This only renews the address kept by the backend; the current request still answers with
      // no picture.
      UpdateProfilePicture();  // the stored address no longer serves the picture
    } else if (!r.ok() || !r.image) {
      engine::Log::Info("Error while fetching image from " + _url);
      engine::Log::Info(r.errorText);
    } else {
      picture = engine::Sprite::FromImage(r.image, {}, 100, {0.5f, 0.5f});
    }
  }
  profilePictureDownloadRunning = false;
  if (_callback) _callback(std::move(picture));
}

// Asks the social network for the current picture address and hands it to the backend.
// ProfilePictureUrl and the picture in memory stay as they are; a new address reaches them through
// the startup record of a later login.
void PlayerProfile::UpdateProfilePicture() {
  engine::Log::Info("Updating profile picture");
  engine::Services::Social().Query(
      NewFBLogin::kProfileQuery,
      [](const nlohmann::json& reply) {
        std::string url;
        // Each level is tested before it is opened, because indexing a constant json object with a
        // missing key is undefined and reading the wrong type throws.
        if (reply.is_object() && reply.contains("picture") && reply["picture"].is_object() && reply["picture"].contains("data") &&
            reply["picture"]["data"].is_object() && reply["picture"]["data"].contains("url") &&
            reply["picture"]["data"]["url"].is_string()) {
          url = reply["picture"]["data"]["url"].get<std::string>();
        } else {
          engine::Log::Info("Graph Api Error while updating profile picture\nthe reply has no picture address");
          return;
        }
        Backend().UpdateAvatarUrl(url, [] { engine::Log::Info("Profile Picture updated"); }, LogPlayFabError);
      },
      [](const std::string& error) { engine::Log::Info("Graph Api Error while updating profile picture\n" + error); });
}

void PlayerProfile::SignOut() {
  engine::Preferences::SetInt(LOGOUT_KEY_PRESSED, 1);
  if (engine::Services::Social().IsLoggedIn()) engine::Services::Social().LogOut();
  // With the stored token deleted, the next AuthenticateUser has to go through the social login.
  if (NewPlayFabLogin::Instance) NewPlayFabLogin::Instance->ResetToken();
  // Cleared before the null update, so listeners that look at the flag already see the player as
  // signed out.
  IsProfileReady = false;
  Raise(nullptr);
}

void PlayerProfile::LogPlayFabError(const engine::BackendError& error) {
  engine::Log::Error(engine::Format("{0} failed: {1}", error.call, error.message));
}

void PlayerProfile::UpdateGameResult(const std::string& _gameId, GameResultStatus _status, std::function<void(bool)> _onComplete) {
  // Lets the caller pass an empty callback and logs the outcome on every path.
  auto answer = [_onComplete](bool ok) {
    engine::Log::Info(std::string("Game result reported: ") + (ok ? "True" : "False"));
    if (_onComplete) _onComplete(ok);
  };
  // The two refusals below answer before this method returns, so callers must be ready for the
  // callback to run inside the call.
  if (!IsProfileReady) {
    engine::Log::Error("PlayerProfile is not available/ready!");
    return answer(false);
  }
  if (!FindConfig(GameConfigPool, _gameId)) {
    engine::Log::Error(engine::Format("Game Id {0} does not exist is allowed game pool", _gameId));
    return answer(false);
  }
  engine::Ref<PlayerProfile> self(*this);
  Backend().ExecuteScript(
      "UpdateGameResult", {{"GameId", _gameId}, {"Status", static_cast<int>(_status)}},
      [self, answer](const nlohmann::json& reply) {
        GameStat stat;
        // A reply that cannot be read as a game's statistics counts as a failure, even though the
        // script itself ran.
        if (!self || !reply.is_object() || !engine::FromJson(reply.dump(), stat)) return answer(false);
        // A game's first result starts its entry.
        auto entry = std::find_if(self->AllGameStats.begin(), self->AllGameStats.end(),
                                  [&](const GameStat& s) { return s.GameName == stat.GameName; });
        // The match is by the GameName in the reply, not by the game id that was sent.
        if (entry == self->AllGameStats.end()) {
          self->AllGameStats.push_back(stat);
        } else {
          *entry = stat;
        }
        // The list is already updated here, so both the caller and the listeners notified
        // afterwards read the new statistics.
        answer(true);
        const PlayerProfileUpdateArgs update{PlayerProfileUpdateType::GAME_STAT, {stat.GameName}};
        self->Raise(&update);
      },
      [answer](const engine::BackendError& error) {
        LogPlayFabError(error);
        answer(false);
      });
}

void PlayerProfile::GetLeaderBoard(const std::string& _gameId, const std::string& _leaderBoardName, LeaderboardType _leaderBoardType,
                                   std::function<void(const std::optional<LeaderBoardResult>&)> _onFinish) {
  auto finish = [_onFinish](const std::optional<LeaderBoardResult>& result) {
    if (_onFinish) _onFinish(result);
  };
  if (!IsProfileReady) {
    engine::Log::Error("PlayerProfile is not ready/available!");
    return finish(std::nullopt);
  }
  const GameConfig* config = FindConfig(GameConfigPool, _gameId);
  if (!config) return finish(std::nullopt);
  const auto& names = config->LeaderBoardNames;
  // A board not listed for the game is refused here, without asking the backend.
  if (std::find(names.begin(), names.end(), _leaderBoardName) == names.end()) return finish(std::nullopt);
  // Built from the game's name, not its id: GameName "Chess" with board "Wins" reads "Chess_Wins".
  // It is a string of its own, so the request does not depend on the config pointer.
  const std::string statistic = config->GameName + "_" + _leaderBoardName;
  auto done = [finish](const engine::GameBackend::Entries& entries) { finish(LeaderBoardResult{entries, std::nullopt}); };
  auto failed = [finish](const engine::BackendError& error) {
    LogPlayFabError(error);
    finish(std::nullopt);
  };
  switch (_leaderBoardType) {
    case LeaderboardType::HALL_OF_FAME: return Backend().GetLeaderboard(statistic, 0, 10, done, failed);
    case LeaderboardType::GLOBAL: return Backend().GetLeaderboardAroundPlayer(statistic, 20, done, failed);
    case LeaderboardType::FRIEND: return Backend().GetFriendLeaderboard(statistic, 20, done, failed);
  }
}

}  // namespace IdentityAndSocial

void ProfileTesting::Start() {
  auto* profile = IdentityAndSocial::PlayerProfile::instance;
  // Without a profile at this point the component never subscribes, though Update still looks the
  // profile up anew.
  if (!profile) return;
  handler_ = profile->OnProfileUpdated.Add([](IdentityAndSocial::PlayerProfile*, const IdentityAndSocial::PlayerProfileUpdateArgs*) {
    // The editor would pause here; a running app only notes it.
    engine::Log::Info("ProfileTesting: profile updated");
  });
}

void ProfileTesting::OnDestroy() {
  // The profile may have gone first, in which case there is no delegate left to unsubscribe from.
  if (auto* profile = IdentityAndSocial::PlayerProfile::instance) profile->OnProfileUpdated.Remove(handler_);
}

void ProfileTesting::Update() {
  auto* profile = IdentityAndSocial::PlayerProfile::instance;
  // GetKeyDown reports the press itself, so holding the key does not send a win on every frame.
  if (!profile || !profile->IsProfileReady || !engine::Input::GetKeyDown(engine::Key::Space)) return;
  profile->UpdateGameResult(m_GameName, IdentityAndSocial::GameResultStatus::WIN, [](bool ok) {
    engine::Log::Info(std::string("Result Updated ") + (ok ? "True" : "False"));
    if (auto* toast = IdentityAndSocial::ProfileToastNotification::instance) toast->UpdateResultNotify(ok);
  });
}
