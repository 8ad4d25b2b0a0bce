/*
 * Plays a social network from configured settings, answering logins and graph queries through
 * delayed tasks. A login makes a token that names its user, keeps it in memory and in a file, and
 * a later run can take it back from that file with RestoreLogin. Initialize must have finished
 * before LogIn is accepted, and Query needs a token from either route. The delayed tasks hold only
 * weak references to the shared state, so they end silently once the network object is gone.
 */
#include "engine/sdk/local_social.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/net/delay.h"
#include "engine/platform/data_folder.h"

namespace engine {

namespace {

constexpr std::string_view kTokenPrefix = "local.";

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(Time::UtcNow().time_since_epoch()).count();
}

// A dot is not allowed, because the token format uses dots to separate its parts.
bool IsUserId(std::string_view id) {
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

std::string RandomHex(int bytes) { return Random::EntropyHex(bytes, false); }

// The requested fields of a "me" query, or nullopt for any other node.
std::optional<std::vector<std::string>> FieldsOfMeQuery(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t question = path.find('?');
  // Without a question mark `question` is npos and substr takes the whole path, so a plain "me" or
  // "/me" passes.
  if (path.substr(0, question) != "me") return std::nullopt;
  std::vector<std::string> fields;
  // These defaults are for a query with no question mark; "me?x=1" gives an empty list and so an
  // empty reply object.
  if (question == std::string_view::npos) return std::vector<std::string>{"id", "name"};
  std::string_view query = path.substr(question + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    std::string_view param = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (param.substr(0, 7) != "fields=") continue;
    std::string_view list = param.substr(7);
    while (!list.empty()) {
      const size_t comma = list.find(',');
      std::string_view field = list.substr(0, comma);
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      // "picture.width(256).height(256)" asks for the picture; its size is the network's choice.
      field = field.substr(0, field.find_first_of(".{"));
      // Empty names are dropped: "fields=id,,picture.width(256)" yields "id" and "picture".
      if (!field.empty()) fields.emplace_back(field);
    }
  }
  return fields;
}

}  // namespace

// Owned through a shared_ptr so that waiting tasks can test with a weak_ptr whether it still
// exists.
struct LocalSocialNetwork::State {
  SocialSettings settings;
  bool initialized = false;
  bool loggingIn = false;
  std::optional<SocialAccessToken> token;
  std::function<void(bool)> appShown;
  std::vector<LocalSocialNetwork::AppEvent> appEvents;
};

LocalSocialNetwork::LocalSocialNetwork(SocialSettings settings) : state_(std::make_shared<State>()) {
  state_->settings = std::move(settings);
}

LocalSocialNetwork::~LocalSocialNetwork() = default;

SocialSettings& LocalSocialNetwork::settings() { return state_->settings; }

std::string LocalSocialNetwork::MakeToken(std::string_view userId) {
  // For "anna" this gives "local.anna." and 32 hex digits, two for each of the 16 bytes.
  // UserOfToken insists on that length, so the two must change together.
  return std::string(kTokenPrefix) + std::string(userId) + "." + RandomHex(16);
}

// Works from the token's text alone, without any stored state, so a token made in an earlier run
// still gives its user.
std::optional<std::string> LocalSocialNetwork::UserOfToken(std::string_view token) {
  if (token.substr(0, kTokenPrefix.size()) != kTokenPrefix) return std::nullopt;
  token.remove_prefix(kTokenPrefix.size());
  // Searching from the end leaves any extra dot in the user part, where IsUserId rejects it.
  const size_t dot = token.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view user = token.substr(0, dot);
  const std::string_view secret = token.substr(dot + 1);
  if (!IsUserId(user) || secret.size() != 32 ||
      !std::all_of(secret.begin(), secret.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  return std::string(user);
}

void LocalSocialNetwork::Initialize(std::function<void()> done, std::function<void(bool appShown)> appShown) {
  // Stored at once rather than after the delay; a second call replaces the earlier callback.
  state_->appShown = std::move(appShown);
  std::weak_ptr<State> weak = state_;
  PostAfter(state_->settings.initializeDelaySeconds, [weak, done = std::move(done)] {
    // The locked pointer keeps the state alive through the task, even if `done` destroys the
    // network object.
    auto state = weak.lock();
    if (!state) return;
    state->initialized = true;
    if (done) done();
  });
}

bool LocalSocialNetwork::IsInitialized() const { return state_->initialized; }

SocialRestoreResult LocalSocialNetwork::RestoreLogin() {
  const auto text = DataFolder::ReadText(kLoginFile);
  if (!text) return {};
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  SocialAccessToken token;
  // is_object comes first because value() throws on anything else, including the discarded result
  // of a failed parse. A missing key gives null, which fails its type test.
  if (doc.is_object() && doc.value("token", nlohmann::json()).is_string() && doc.value("userId", nlohmann::json()).is_string() &&
      doc.value("expires", nlohmann::json()).is_number_integer()) {
    token.token = doc["token"].get<std::string>();
    token.userId = doc["userId"].get<std::string>();
    token.expiresUnixSeconds = doc["expires"].get<int64_t>();
    if (auto perms = doc.find("permissions"); perms != doc.end() && perms->is_array()) {
      for (const auto& p : *perms) {
        if (p.is_string()) token.permissions.push_back(p.get<std::string>());
      }
    }
  }
  // One test covers every kind of damage: unreadable JSON or a missing field leaves the token
  // empty, UserOfToken then gives nullopt, and nullopt is unequal to any string. It also catches a
  // token that names another user.
  if (UserOfToken(token.token) != token.userId || token.userId.empty()) {
    Log::Warning("The kept social login is damaged; signing in again");
    DataFolder::Delete(kLoginFile);
    return {false, "The kept login is damaged"};
  }
  // A login that expires in this very second already counts as expired. The answer is then the
  // same as when no file exists, with no damage message.
  if (token.expiresUnixSeconds <= NowSeconds()) {
    Log::Info("The kept social login has expired");
    DataFolder::Delete(kLoginFile);
    return {};
  }
  state_->token = std::move(token);
  return {true, ""};
}

void LocalSocialNetwork::LogIn(std::vector<std::string> readPermissions, std::function<void(const SocialLoginResult&)> done) {
  auto finish = [done](SocialLoginResult r) {
    if (done) done(r);
  };
  if (!state_->initialized || state_->loggingIn) {
    SocialLoginResult r;
    r.error = state_->loggingIn ? "A login is already in progress" : "The social network is not initialised";
    // Even a refusal goes through PostAfter, so the caller gets its answer the same way in every
    // case.
    PostAfter(0, [finish, r] { finish(r); });
    return;
  }
  if (readPermissions.empty()) readPermissions = {"public_profile"};
  // Set before the delay starts, so a second LogIn during the wait is refused.
  state_->loggingIn = true;
  std::weak_ptr<State> weak = state_;
  // The login screen covers the app from the next frame until the answer.
  PostAfter(0, [weak] {
    auto state = weak.lock();
    // If the answer has already come, loggingIn is false and the app is not covered again after it
    // was shown.
    if (state && state->loggingIn && state->appShown) state->appShown(false);
  });
  PostAfter(state_->settings.loginDelaySeconds, [weak, finish, readPermissions = std::move(readPermissions)] {
    auto state = weak.lock();
    if (!state) return;
    // The flag is cleared and the app shown before `finish` runs, so `done` may start another
    // login.
    state->loggingIn = false;
    if (state->appShown) state->appShown(true);
    SocialLoginResult r;
    // The outcome is read when the delay ends, so a change made through settings() during the wait
    // still counts.
    switch (state->settings.loginOutcome) {
      case SocialLoginOutcome::Cancel:
        r.status = SocialLoginStatus::Cancelled;
        break;
      case SocialLoginOutcome::Fail:
        r.status = SocialLoginStatus::Failed;
        r.error = state->settings.failureText;
        break;
      case SocialLoginOutcome::Success: {
        const std::string& id = state->settings.identity.id;
        // A token for such an id would be rejected by UserOfToken when the login is restored, so
        // none is made.
        if (!IsUserId(id)) {
          r.status = SocialLoginStatus::Failed;
          r.error = "The local identity has no valid id";
          break;
        }
        SocialAccessToken token{MakeToken(id), id, readPermissions,
                                NowSeconds() + int64_t{state->settings.tokenLifetimeDays} * 86400};
        const nlohmann::json kept = {{"token", token.token}, {"userId", token.userId}, {"permissions", token.permissions},
                                     {"expires", token.expiresUnixSeconds}};
        // Mode 0600 lets only the owner read and write the file. If writing fails the login still
        // succeeds, but it lasts only for this run.
        if (!DataFolder::WriteText(kLoginFile, kept.dump(), 0600)) Log::Warning("Could not keep the social login");
        // Copied, because the same token is moved into the result below.
        state->token = token;
        r.status = SocialLoginStatus::Success;
        r.accessToken = std::move(token);
        Log::Info(Format("Social network: signed in as {0}", id));
        break;
      }
    }
    finish(r);
  });
}

bool LocalSocialNetwork::IsLoggedIn() const { return state_->token.has_value(); }

std::optional<SocialAccessToken> LocalSocialNetwork::AccessToken() const { return state_->token; }

void LocalSocialNetwork::Query(std::string path, std::function<void(const nlohmann::json&)> done,
                               std::function<void(const std::string&)> failed) {
  std::weak_ptr<State> weak = state_;
  PostAfter(state_->settings.graphDelaySeconds, [weak, path = std::move(path), done = std::move(done), failed = std::move(failed)] {
    auto state = weak.lock();
    if (!state) return;
    auto fail = [&](const std::string& error) {
      if (failed) failed(error);
    };
    // Checked after the delay, so logging out while a query waits makes that query fail.
    if (!state->token) return fail("Not logged in to the social network");
    if (state->settings.graphFails) return fail("The social network did not answer");
    const auto fields = FieldsOfMeQuery(path);
    if (!fields) return fail(Format("Unsupported graph path: {0}", path));
    const SocialIdentity& who = state->settings.identity;
    nlohmann::json reply = nlohmann::json::object();
    // Unknown fields are left out without an error: "me?fields=id,email" answers with the id
    // alone.
    for (const auto& field : *fields) {
      if (field == "id") {
        // The id comes from the token and the name and picture from the current settings, so a
        // restored login keeps its user even if the configured identity has changed.
        reply["id"] = state->token->userId;
      } else if (field == "name") {
        reply["name"] = who.name;
      } else if (field == "picture") {
        reply["picture"] = {{"data", {{"url", who.pictureUrl}, {"is_silhouette", false}}}};
      }
    }
    if (done) done(reply);
  });
}

void LocalSocialNetwork::LogOut() {
  state_->token.reset();
  // Without this, RestoreLogin would bring the login back on the next start.
  DataFolder::Delete(kLoginFile);
}

void LocalSocialNetwork::ActivateApp() { Log::Info("Social network: app activated"); }

void LocalSocialNetwork::LogAppEvent(std::string name, std::map<std::string, std::string> parameters) {
  // The log line is built first because the name and parameters are moved away below.
  std::string line = "Social network: app event " + name;
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  Log::Info(line);
  state_->appEvents.push_back({std::move(name), std::move(parameters)});
}

const std::vector<LocalSocialNetwork::AppEvent>& LocalSocialNetwork::appEvents() const { return state_->appEvents; }

}  // namespace engine
