/*
 * Checks that LocalRemoteSettings answers string lookups from built-in values, lets a JSON file in
 * the data folder override them, and reads that file again on Fetch. The override file is written
 * before the object is built, so the first lookups already reflect it. Fetch answers through a
 * callback, which the tests wait for by running harness frames.
 */
#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/sdk/local_remote_settings.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::Harness;

// The harness is constructed first, so the override files land in its temporary data folder and go
// away with it.
class RemoteSettingsTest : public ::testing::Test {
 protected:
  RemoteSettingsTest() { settings_.values = {{"lobby_url", "http://built-in/"}, {"motd", "Hello"}}; }
  Harness harness_;
  RemoteSettingsSettings settings_;
};

TEST_F(RemoteSettingsTest, ReadsValuesFromTheSettings) {
  LocalRemoteSettings remote(settings_);
  EXPECT_EQ(remote.GetString("motd"), "Hello");
  EXPECT_FALSE(remote.GetString("missing"));
  EXPECT_EQ(remote.GetString("missing", "fallback"), "fallback");
}

TEST_F(RemoteSettingsTest, FileInTheDataFolderOverridesAndFetchRereadsIt) {
  ASSERT_TRUE(DataFolder::WriteText(settings_.overrideFileName, R"({"motd": "Changed", "stake": 500, "on": true, "list": [1]})"));
  LocalRemoteSettings remote(settings_);
  EXPECT_EQ(remote.GetString("motd"), "Changed");
  EXPECT_EQ(remote.GetString("lobby_url"), "http://built-in/");
  // Numbers and booleans come back as their JSON text, while an array has no string form and
  // counts as missing.
  EXPECT_EQ(remote.GetString("stake"), "500");
  EXPECT_EQ(remote.GetString("on"), "true");
  EXPECT_FALSE(remote.GetString("list"));

  ASSERT_TRUE(DataFolder::WriteText(settings_.overrideFileName, R"({"motd": "Newer"})"));
  std::optional<bool> fetched;
  remote.Fetch([&](bool ok) { fetched = ok; });
  EXPECT_FALSE(fetched) << "answered inside the call";
  harness_.RunUntil([&] { return fetched.has_value(); }, 1.0f, "fetch");
  EXPECT_TRUE(*fetched);
  EXPECT_EQ(remote.GetString("motd"), "Newer");
  // Fetch replaces the earlier override as a whole: stake stood only in the first file, so it is
  // gone.
  EXPECT_FALSE(remote.GetString("stake"));
}

TEST_F(RemoteSettingsTest, DamagedOverrideKeepsTheBuiltInValues) {
  ASSERT_TRUE(DataFolder::WriteText(settings_.overrideFileName, "[\"not an object\""));
  LogCapture log;
  LocalRemoteSettings remote(settings_);
  EXPECT_EQ(remote.GetString("motd"), "Hello");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a JSON object"));
  std::optional<bool> fetched;
  remote.Fetch([&](bool ok) { fetched = ok; });
  harness_.RunUntil([&] { return fetched.has_value(); }, 1.0f, "fetch");
  // A damaged file still gets an answer from Fetch, with false.
  EXPECT_FALSE(*fetched);
}

}  // namespace
}  // namespace engine
