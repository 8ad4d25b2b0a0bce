/*
 * Checks how the service settings are loaded and overlaid from JSON, and how Services builds its
 * services from them. The overlay tests work on plain ServiceSettings values, while the Services
 * tests need a live Harness, because the shared settings and services last only as long as its
 * runtime.
 */
#include <gtest/gtest.h>

#include "engine/sdk/local_social.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::Harness;

TEST(ServiceSettings, ShippedFileLoadsCleanly) {
  Harness harness;
  LogCapture log;
  const ServiceSettings s = ServiceSettings::Load();
  // The streamed text is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  EXPECT_EQ(s.social.loginOutcome, SocialLoginOutcome::Success);
  EXPECT_EQ(s.analytics.fileName, "analytics.jsonl");
  EXPECT_FALSE(s.adverts.testUnits.rewarded.empty());
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(s.internet.probeUrl.rfind("https://", 0), 0u) << s.internet.probeUrl;
}

TEST(ServiceSettings, OverlayTakesValuesAndKeepsDefaultsForWrongTypes) {
  ServiceSettings s;
  LogCapture log;
  const char* text = R"({
    "adverts": {"fillDelaySeconds": 2.5, "loadFailureRate": 7, "rewardType": 3,
                "testUnits": {"rewarded": "r-test", "banner": false}},
    "backend": {"delaySeconds": 0, "failures": {"GetUserData": "down", "Bad": 1}},
    "social": {"loginOutcome": "cancel", "identity": {"name": "Zed", "id": 77}},
    "analytics": "not an object",
    "unknown": {"x": 1}
  })";
  ASSERT_TRUE(ServiceSettings::Overlay(text, s));
  EXPECT_FLOAT_EQ(s.adverts.fillDelaySeconds, 2.5f);
  // The given 7 is out of range and becomes 1 instead of being dropped like a value of the wrong
  // type.
  EXPECT_FLOAT_EQ(s.adverts.loadFailureRate, 1.0f) << "rates are clamped to 0..1";
  EXPECT_EQ(s.adverts.rewardType, "coins");
  EXPECT_EQ(s.adverts.testUnits.rewarded, "r-test");
  EXPECT_EQ(s.adverts.testUnits.banner, "test-banner");
  EXPECT_FLOAT_EQ(s.backend.delaySeconds, 0.0f);
  // Entries are judged one by one: the text for GetUserData is kept, the number under Bad is left
  // out.
  EXPECT_EQ(s.backend.failures, (std::map<std::string, std::string, std::less<>>{{"GetUserData", "down"}}));
  EXPECT_EQ(s.social.loginOutcome, SocialLoginOutcome::Cancel);
  EXPECT_EQ(s.social.identity.name, "Zed");
  EXPECT_EQ(s.social.identity.id, SocialIdentity{}.id);
  EXPECT_EQ(s.analytics.fileName, "analytics.jsonl");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "adverts.rewardType"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "identity.id"));

  // Cut-off JSON and a valid document whose root is an array are both refused.
  ServiceSettings untouched;
  EXPECT_FALSE(ServiceSettings::Overlay("{\"adverts\": ", untouched));
  EXPECT_FALSE(ServiceSettings::Overlay("[1, 2]", untouched));
}

// The inner block ends the first harness and with it the runtime, so the second one must start
// with no leftover failures or login.
TEST(Services, MakesLocalServicesFromTheSettingsAndDropsThemAtShutdown) {
  {
    Harness harness;
    // Without a delay the answer arrives within the two frames run below.
    Services::Settings().backend.delaySeconds = 0;
    Services::Settings().backend.failures["LoginWithSocialToken"] = "maintenance";
    std::string error;
    Services::Backend().LoginWithSocialToken(LocalSocialNetwork::MakeToken("u"), true, nullptr,
                                             [&](const BackendError& e) { error = e.message; });
    harness.RunFrames(2);
    EXPECT_EQ(error, "maintenance");
  }
  Harness next;
  EXPECT_TRUE(Services::Settings().backend.failures.empty()) << "settings outlived the runtime";
  EXPECT_FALSE(Services::Backend().IsLoggedIn());
}

// Prefixes the key it is asked for, so a lookup shows which service answered. Its Fetch calls back
// inside the call, unlike LocalRemoteSettings.
class FakeRemote : public RemoteSettings {
 public:
  void Fetch(std::function<void(bool)> done) override { done(true); }
  std::optional<std::string> GetString(std::string_view key) const override { return "fake:" + std::string(key); }
};

TEST(Services, TakesAReplacementService) {
  Harness harness;
  Services::SetRemote(std::make_unique<FakeRemote>());
  EXPECT_EQ(Services::Remote().GetString("k"), "fake:k");
}

}  // namespace
}  // namespace engine
