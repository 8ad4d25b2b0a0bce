/*
 * Drives LocalSocialNetwork through initialisation, login, graph queries and the login it keeps on
 * disk. Every answer is delayed in test time, so the fixture's helpers start a request and then
 * run frames until its callback has fired. Login succeeds only after Initialize, and queries only
 * after login, so most tests call the helpers in that order. Dropping the network object and
 * asking for it again plays an app restart over the same data folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "engine/platform/data_folder.h"
#include "engine/sdk/local_social.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::Harness;

class SocialTest : public ::testing::Test {
 protected:
  // The delays are short but not zero, so a test can tell an answer inside the call from one that
  // comes later.
  SocialTest() {
    settings_.initializeDelaySeconds = 0.1f;
    settings_.loginDelaySeconds = 0.3f;
    settings_.graphDelaySeconds = 0.1f;
    settings_.identity = {"4242", "Test Person", "http://127.0.0.1/pic.png"};
  }
  // Builds the network on first use, so a test can still change settings_ before that. Later
  // changes go through Network().settings(). After network_.reset() the next call builds a new
  // network that knows nothing of the old one except what is on disk.
  LocalSocialNetwork& Network() {
    if (!network_) network_ = std::make_unique<LocalSocialNetwork>(settings_);
    return *network_;
  }
  // Also checks that the network does not count as initialised until the callback has come.
  void Initialize() {
    bool ready = false;
    Network().Initialize([&] { ready = true; });
    EXPECT_FALSE(Network().IsInitialized());
    harness_.RunUntil([&] { return ready; }, 1.0f, "initialise");
    EXPECT_TRUE(Network().IsInitialized());
  }
  SocialLoginResult LogIn() {
    std::optional<SocialLoginResult> result;
    Network().LogIn({"public_profile"}, [&](const SocialLoginResult& r) { result = r; });
    EXPECT_FALSE(result) << "answered inside the call";
    harness_.RunUntil([&] { return result.has_value(); }, 2.0f, "login");
    // After a timeout there is no result. The default one lets the test go on to its own
    // expectations instead of reading an empty optional.
    return result.value_or(SocialLoginResult{});
  }
  struct QueryAnswer {
    std::optional<nlohmann::json> reply;
    std::optional<std::string> error;
  };
  // Waits for either callback, so exactly the side that answered is filled in. After a timeout
  // both stay empty.
  QueryAnswer Query(const std::string& path) {
    QueryAnswer a;
    Network().Query(path, [&](const nlohmann::json& j) { a.reply = j; }, [&](const std::string& e) { a.error = e; });
    harness_.RunUntil([&] { return a.reply || a.error; }, 1.0f, "graph query");
    return a;
  }

  Harness harness_;
  SocialSettings settings_;
  std::unique_ptr<LocalSocialNetwork> network_;
};

TEST_F(SocialTest, SignsInTheLocalIdentityAfterTheDelay) {
  Initialize();
  std::optional<SocialLoginResult> result;
  Network().LogIn({"public_profile"}, [&](const SocialLoginResult& r) { result = r; });
  // The login delay is 0.3 s: nothing may arrive after 0.2 s, and the answer must be there after
  // 0.4 s.
  harness_.RunFor(0.2f);
  EXPECT_FALSE(result);
  harness_.RunFor(0.2f);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, SocialLoginStatus::Success);
  EXPECT_EQ(result->accessToken.userId, "4242");
  EXPECT_EQ(result->accessToken.permissions, std::vector<std::string>{"public_profile"});
  EXPECT_EQ(LocalSocialNetwork::UserOfToken(result->accessToken.token), "4242");
  EXPECT_TRUE(Network().IsLoggedIn());
  EXPECT_EQ(Network().AccessToken()->token, result->accessToken.token);
}

TEST_F(SocialTest, RefusesLoginBeforeInitialisation) {
  const auto r = LogIn();
  EXPECT_EQ(r.status, SocialLoginStatus::Failed);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(Network().IsLoggedIn());
}

TEST_F(SocialTest, CancelsOrFailsAsSet) {
  settings_.loginOutcome = SocialLoginOutcome::Cancel;
  Initialize();
  EXPECT_EQ(LogIn().status, SocialLoginStatus::Cancelled);
  Network().settings().loginOutcome = SocialLoginOutcome::Fail;
  Network().settings().failureText = "blocked";
  const auto r = LogIn();
  EXPECT_EQ(r.status, SocialLoginStatus::Failed);
  EXPECT_EQ(r.error, "blocked");
  EXPECT_FALSE(Network().IsLoggedIn());
  // Neither a cancelled nor a failed login may leave anything to restore at the next start.
  EXPECT_FALSE(DataFolder::Exists(LocalSocialNetwork::kLoginFile));
}

TEST_F(SocialTest, KeepsTheLoginPrivatelyAndRestoresIt) {
  Initialize();
  const auto token = LogIn().accessToken.token;
  const auto path = DataFolder::PathOf(LocalSocialNetwork::kLoginFile);
  struct stat info {};
  ASSERT_EQ(stat(path->c_str(), &info), 0);
  // The mask keeps just the permission bits: the owner may read and write, group and others get
  // nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  network_.reset();
  EXPECT_TRUE(Network().RestoreLogin().restored);
  EXPECT_EQ(Network().AccessToken()->token, token);
  // Logging out must also drop the kept login, or the new network below would restore it.
  Network().LogOut();
  EXPECT_FALSE(Network().IsLoggedIn());
  network_.reset();
  EXPECT_FALSE(Network().RestoreLogin().restored);
}

TEST_F(SocialTest, DiscardsExpiredOrDamagedKeptLogin) {
  const std::string token = LocalSocialNetwork::MakeToken("4242");
  // An expired login is a plain failure; a damaged one answers an error text.
  const std::pair<std::string, bool> cases[] = {
      {nlohmann::json{{"token", token}, {"userId", "4242"}, {"expires", 1000}}.dump(), false},
      {nlohmann::json{{"token", token}, {"userId", "9999"}, {"expires", 99999999999}}.dump(), true},  // someone else's
      {nlohmann::json{{"token", 5}, {"userId", "4242"}, {"expires", 99999999999}}.dump(), true},
      {"{\"token\": \"local.", true},
  };
  for (const auto& [text, damaged] : cases) {
    ASSERT_TRUE(DataFolder::WriteText(LocalSocialNetwork::kLoginFile, text));
    network_.reset();
    const SocialRestoreResult restored = Network().RestoreLogin();
    EXPECT_FALSE(restored.restored) << text;
    // An expired login expects an empty error, a damaged one a non-empty error. In both cases the
    // kept file must be gone afterwards.
    EXPECT_EQ(restored.error.empty(), !damaged) << text;
    EXPECT_FALSE(Network().IsLoggedIn());
    EXPECT_FALSE(DataFolder::Exists(LocalSocialNetwork::kLoginFile));
  }
}

TEST_F(SocialTest, AnswersTheProfileQueryLikeASocialGraph) {
  Initialize();
  LogIn();
  const auto a = Query("me?fields=id,name,picture.width(256).height(256)");
  ASSERT_TRUE(a.reply) << a.error.value_or("");
  EXPECT_EQ((*a.reply)["id"], "4242");
  EXPECT_EQ((*a.reply)["name"], "Test Person");
  EXPECT_EQ((*a.reply)["picture"]["data"]["url"], "http://127.0.0.1/pic.png");
  const auto idOnly = Query("/me?fields=id");
  // The reply holds only the fields asked for, and a leading slash in the path makes no
  // difference.
  EXPECT_EQ(idOnly.reply->size(), 1u);
}

TEST_F(SocialTest, QueryFailsWhenSignedOutUnsupportedOrSetToFail) {
  Initialize();
  EXPECT_TRUE(Query("me?fields=id").error);
  LogIn();
  EXPECT_TRUE(Query("4242/friends").error);
  // This path begins with the letters of me, so a mere prefix match would wrongly accept it.
  EXPECT_TRUE(Query("meme?fields=id").error);
  Network().settings().graphFails = true;
  EXPECT_TRUE(Query("me?fields=id").error);
}

TEST_F(SocialTest, NeverLogsTheToken) {
  Initialize();
  LogCapture log;
  const auto token = LogIn().accessToken.token;
  Network().ActivateApp();
  // Without any captured line the loop below would pass without checking anything.
  EXPECT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
}

}  // namespace
}  // namespace engine
