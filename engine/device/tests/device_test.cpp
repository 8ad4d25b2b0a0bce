/*
 * Checks Device through what a caller can observe: return values, the kept device_id file,
 * captured log lines and the arguments a started program receives. Each test builds a Harness, and
 * the data folder in use can be switched through an environment variable, which the identifier
 * tests do to imitate a new start. Tests that open addresses put a FakeProgram on $PATH; it needs
 * the harness's folder, so it is built after the harness and destroyed before it.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/device/tests/fake_program.h"
#include "engine/platform/data_folder.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::FakeProgram;
using testing::Harness;

TEST(Device, KeepsOneDeviceIdentifierPerDataFolder) {
  std::string first;
  std::string stored;
  {
    Harness harness;
    first = Device::DeviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(Device::DeviceId(), first);
    stored = DataFolder::ReadText("device_id").value_or("");
    EXPECT_EQ(stored, first);
  }
  Harness again;
  // A fresh folder gets a fresh identifier; the kept file brings the old one back.
  EXPECT_NE(Device::DeviceId(), first);
  // The variable changes before the write, so the kept text lands in the new folder and the next
  // DeviceId call has to read it there instead of answering from its cache.
  setenv(Harness::kDataDirVariable, (again.dataDir() / "restored").c_str(), 1);
  ASSERT_TRUE(DataFolder::WriteText("device_id", stored));
  EXPECT_EQ(Device::DeviceId(), first);
}

TEST(Device, ReplacesDamagedDeviceIdentifier) {
  Harness harness;
  // The last value is a long run of Z, so being too short is not the only ground for replacement.
  for (const char* damaged : {"", "short", "../../etc/passwd", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}) {
    ASSERT_TRUE(DataFolder::WriteText("device_id", damaged));
    // Another folder in between drops the cached identifier.
    setenv(Harness::kDataDirVariable, (harness.dataDir() / "other").c_str(), 1);
    // The result is ignored; the call is needed because it makes the other folder's identifier the
    // cached one. Without it the next call could answer without reading the damaged file.
    Device::DeviceId();
    setenv(Harness::kDataDirVariable, harness.dataDir().c_str(), 1);
    const std::string id = Device::DeviceId();
    EXPECT_EQ(id.size(), 32u) << damaged;
    EXPECT_NE(id, damaged);
    // The replacement must also be written back, or every start would yield a different
    // identifier.
    EXPECT_EQ(DataFolder::ReadText("device_id").value_or(""), id);
  }
}

TEST(Device, ReadsAppFactsAndAllowsOverride) {
  Harness harness;
  EXPECT_FALSE(Device::Version().empty());
  EXPECT_EQ(Device::PackageId(), "com.quor.games");
  EXPECT_EQ(Device::PlatformName(), "Linux");
  EXPECT_TRUE(Device::IsDevelopmentBuild());
  Device::SetAppFacts("9.9.9", "com.example.test");
  EXPECT_EQ(Device::Version(), "9.9.9");
  EXPECT_EQ(Device::PackageId(), "com.example.test");
}

TEST(Device, OpensSafeAddressesAsOneArgumentWithoutAShell) {
  Harness harness;
  FakeProgram opener(harness.dataDir(), "xdg-open");
  // The space, semicolon and $( ) would split the address or run commands if a shell parsed it, so
  // one unchanged argument proves that none did.
  const std::string url = "https://example.org/a b?x=1;touch /tmp/quor-pwned&y=$(id)";
  ASSERT_TRUE(Device::OpenUrl(url));
  // Arguments() waits for the program to finish, up to 500 polls of 10 ms, so the check after it
  // looks at a completed run.
  EXPECT_EQ(opener.Arguments(), std::vector<std::string>{url});
  EXPECT_FALSE(std::filesystem::exists("/tmp/quor-pwned"));
}

TEST(Device, RefusesUnsafeAddresses) {
  Harness harness;
  FakeProgram opener(harness.dataDir(), "xdg-open");
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "--help", "",
                           "https://x/\nsecond", "data:text/html,hi", "smb://host/share", "http:"};
  for (const char* url : refused) EXPECT_FALSE(Device::OpenUrl(url)) << url;
  // These are only asked about, not opened, so the opener must still have no run at the end. The
  // capitals in HTTPS show that the scheme's case does not matter.
  for (const char* url : {"http://a.b/", "HTTPS://a.b/", "mailto:someone@example.org", "market://details?id=x"}) {
    EXPECT_TRUE(Device::IsOpenableUrl(url)) << url;
  }
  EXPECT_FALSE(opener.Ran());
}

TEST(Device, LogsWhenNoOpenerExists) {
  Harness harness;
  // Copied into a string because setenv may invalidate the pointer getenv returned. It is put back
  // before the log check so that later tests find their programs.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (harness.dataDir() / "empty").c_str(), 1);
  LogCapture log;
  EXPECT_FALSE(Device::OpenUrl("https://example.org/"));
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(log.Contains("xdg-open not found"));
}

TEST(Device, VibrationAndHapticsAreLoggedAndShakeTheWindow) {
  Harness harness;
  std::vector<int> shakes;
  Device::SetShakeHook([&](int ms, float) { shakes.push_back(ms); });
  LogCapture log;
  Device::Vibrate(250);
  Device::PlayHaptic(HapticPattern::Success);
  Device::Vibrate(0);
  // The hook holds a reference to the local vector, so it is removed before that vector goes away.
  // Three calls leave two shakes: the 250 ms one and the haptic's, with none for 0 ms.
  Device::SetShakeHook(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Vibrate 250 ms"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptic success"));
  ASSERT_EQ(shakes.size(), 2u);
  EXPECT_EQ(shakes[0], 250);
}

TEST(Device, ShareTextIsLoggedWithoutAWindow) {
  Harness harness;
  LogCapture log;
  Device::ShareText("Join me in Quor Games");
  EXPECT_TRUE(log.Contains("Share: Join me in Quor Games"));
}

TEST(Device, QuitAsksTheRuntimeToStop) {
  Harness harness;
  Device::SetScreenNeverSleeps(true);
  EXPECT_TRUE(Device::ScreenNeverSleeps());
  Device::SetScreenNeverSleeps(false);
  EXPECT_FALSE(Device::ScreenNeverSleeps());
  // Quit only raises a request, so the test carries on and can read the flag.
  Device::Quit();
  EXPECT_TRUE(harness.runtime().quitRequested());
}

}  // namespace
}  // namespace engine
