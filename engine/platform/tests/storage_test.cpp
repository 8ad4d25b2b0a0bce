/*
 * Exercises data files, the preference database, resources and credentials against real folders on
 * disk. The fixture supplies a data folder and a log capture, so a test can check both the result
 * of a call and what was reported about it. Folders are chosen through environment variables that
 * are followed while the test runs, so tests redirect the storage by setting them and then put
 * them back. Many tests plant files with plain streams, going round the storage classes, and
 * afterwards inspect what remains in the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Members are built in order and destroyed in reverse, so the harness exists before the log
// capture and outlives it. Each test gets a new fixture.
class Storage : public ::testing::Test {
 protected:
  testing::Harness harness;
  LogCapture log;
  // Comes from the harness and not from the variable, so it still names the test's own folder
  // after a test has pointed the variable elsewhere.
  fs::path dir() const { return harness.dataDir(); }
};

// --- Data folder ------------------------------------------------------------------------------

TEST_F(Storage, DataFolderFollowsTheVariableAndFallsBackToXdg) {
  EXPECT_EQ(DataFolder::Root(), dir());
  // Kept as text so that the variable can be restored at the end. The fallbacks are tried in order
  // of precedence: XDG_DATA_HOME must be unset before HOME can decide the path.
  std::string saved = dir().string();
  unsetenv(DataFolder::kVariable);
  setenv("XDG_DATA_HOME", "/some/xdg", 1);
  EXPECT_EQ(DataFolder::RootPath(), fs::path("/some/xdg/quor-games"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DataFolder::RootPath(), fs::path("/home/player/.local/share/quor-games"));
  setenv(DataFolder::kVariable, saved.c_str(), 1);
}

TEST_F(Storage, WritesReadsAndDeletesWholeFiles) {
  EXPECT_FALSE(DataFolder::Exists("save.bin"));
  EXPECT_FALSE(DataFolder::ReadText("save.bin"));
  // The explicit length keeps the bytes after the embedded zero; a C string would end at "a" and
  // hide a truncated write.
  std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(DataFolder::WriteText("save.bin", binary));
  EXPECT_TRUE(DataFolder::Exists("save.bin"));
  EXPECT_EQ(DataFolder::ReadText("save.bin"), binary);
  ASSERT_TRUE(DataFolder::WriteText("save.bin", "second"));
  EXPECT_EQ(DataFolder::ReadBytes("save.bin"), (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_TRUE(DataFolder::Delete("save.bin"));
  EXPECT_FALSE(DataFolder::Exists("save.bin"));
  // Deleting a file that is already gone counts as success.
  EXPECT_TRUE(DataFolder::Delete("save.bin"));
  // No temporary file is left behind.
  EXPECT_TRUE(fs::is_empty(dir()));
}

// Signal 0 delivers nothing and just tests whether a process exists. ESRCH alone means the id is
// free, as a process of another user fails with EPERM instead, so the search counts down until it
// sees ESRCH.
TEST_F(Storage, TemporaryFilesOfWritesCutShortAreRemovedAndOthersKept) {
  // A process id that is free now, as the writer that was killed.
  long dead = 4000000;
  while (::kill(static_cast<pid_t>(dead), 0) == 0 || errno != ESRCH) --dead;
  const std::string mine = Format("..prefs.settings.tmp-{0}-3", static_cast<long>(::getpid()));
  // Each name fails one condition: the first belongs to this running process, the second to
  // process 1, the third lacks the leading dots, the fourth has no numeric process id, and the
  // last is an ordinary file.
  const std::vector<std::string> kept = {mine, "..x.tmp-1-1", "a.tmp-5-2", "..b.tmp-x-1", "notes.txt"};
  // The second name has ".tmp-1" inside the target's own name, so the process id must be taken
  // from the last ".tmp-" part.
  const std::vector<std::string> stale = {Format("..save.bin.tmp-{0}-1", dead), Format("..a.tmp-1.tmp-{0}-12", dead)};
  for (const auto& name : kept) std::ofstream(dir() / name) << "k";
  for (const auto& name : stale) std::ofstream(dir() / name) << "s";
  // The result counts the files removed, and the log check below expects one message for each.
  EXPECT_EQ(DataFolder::RemoveStaleTemporaries(), 2);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir() / name)) << name;
  EXPECT_EQ(log.Count("left by a write that was cut short"), 2);
}

TEST_F(Storage, RefusesFileNamesThatLeaveTheFolder) {
  // "x..y" is refused even though it has no separator. The name with an embedded zero needs its
  // length given, because as a C path it would shrink to "a".
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "../escape", "a/b", "/etc/passwd", "x..y", std::string("a\0b", 3)}) {
    // Without this, the message for an earlier name would satisfy the check for a later one.
    log.Clear();
    EXPECT_FALSE(DataFolder::WriteText(name, "x")) << name;
    EXPECT_FALSE(DataFolder::ReadText(name)) << name;
    EXPECT_FALSE(DataFolder::Exists(name)) << name;
    EXPECT_FALSE(DataFolder::Delete(name)) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused the data file name")) << name;
  }
  EXPECT_FALSE(fs::exists(dir().parent_path() / "escape"));
}

TEST_F(Storage, MakesAMissingDataFolderAndReportsOneItCannotMake) {
  // Two levels are missing, so the folder's parents have to be made as well.
  fs::path nested = dir() / "deeper" / "still";
  setenv(DataFolder::kVariable, nested.c_str(), 1);
  EXPECT_TRUE(DataFolder::WriteText("f", "x"));
  EXPECT_TRUE(fs::exists(nested / "f"));
  // A plain file cannot have children, so making the folder fails whatever rights the test runs
  // with.
  std::ofstream(dir() / "plainfile") << "x";
  setenv(DataFolder::kVariable, (dir() / "plainfile" / "sub").c_str(), 1);
  EXPECT_FALSE(DataFolder::WriteText("f", "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not make the data folder"));
  setenv(DataFolder::kVariable, dir().c_str(), 1);
}

TEST_F(Storage, FailedWriteIsReportedAndLeavesNoTemporaryFile) {
  // A folder in the way makes the final rename fail, as a full or read-only disk would.
  fs::create_directory(dir() / "taken");
  std::ofstream(dir() / "taken" / "inside") << "x";
  EXPECT_FALSE(DataFolder::WriteText("taken", "new"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write"));
  // The iteration does not descend, so "inside" is not counted; a second entry would be a leftover
  // temporary.
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir())) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(fs::is_directory(dir() / "taken"));
}

// --- Preferences ------------------------------------------------------------------------------

TEST_F(Storage, PreferencesKeepValuesByTypeWithDefaults) {
  EXPECT_EQ(Preferences::GetInt("coins", 7), 7);
  // Reading with a default must not store that default.
  EXPECT_FALSE(Preferences::HasKey("coins"));
  Preferences::SetInt("coins", -1250);
  Preferences::SetFloat("volume", 0.35f);
  // Nine bytes with a zero in the middle: text has to be stored by length, not up to a terminator.
  Preferences::SetString("name", std::string("Ann \0 Lee", 9));
  Preferences::SetString("empty", "");
  EXPECT_EQ(Preferences::GetInt("coins"), -1250);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.35f);
  EXPECT_EQ(Preferences::GetString("name"), std::string("Ann \0 Lee", 9));
  // An empty string is a stored value, so it must not be mistaken for a missing key and answered
  // with the default.
  EXPECT_TRUE(Preferences::HasKey("empty"));
  EXPECT_EQ(Preferences::GetString("empty", "d"), "");
  // Another type than stored reads as the default.
  EXPECT_EQ(Preferences::GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(Preferences::GetString("volume", "d"), "d");
  EXPECT_EQ(Preferences::GetInt("name", 3), 3);
  // A key holds one value, so storing text replaces the integer, which then reads as the default.
  Preferences::SetString("coins", "many");
  EXPECT_EQ(Preferences::GetInt("coins", 1), 1);
  EXPECT_EQ(Preferences::GetString("coins"), "many");
  // SQLite turns a NaN bound as a double into NULL; if that happened here, the value could be lost
  // and the default of 1 come back.
  Preferences::SetFloat("nan", std::nanf(""));
  EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 1.0f)));
  // A key is data and not part of a statement. That "volume" is still found further down shows the
  // table survived.
  Preferences::SetInt("quote'); DROP TABLE prefs; --", 1);
  EXPECT_EQ(Preferences::GetInt("quote'); DROP TABLE prefs; --"), 1);
  Preferences::DeleteKey("coins");
  EXPECT_FALSE(Preferences::HasKey("coins"));
  EXPECT_TRUE(Preferences::HasKey("volume"));
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("volume"));
  // Empty text matches every message, so this says that no error was logged at all, mismatched
  // types included.
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(Storage, PreferencesAreOnDiskAtOnceAndFollowTheDataFolder) {
  Preferences::SetInt("level", 4);
  // Closing forces the next read to reopen the database, so the 4 has to come from disk, without
  // any separate save call.
  Preferences::Close();
  EXPECT_EQ(Preferences::GetInt("level"), 4);
  fs::path other = dir() / "other";
  fs::create_directories(other);
  // No close is needed: the next call notices the changed folder and uses the database there, and
  // switching back finds the first value untouched.
  setenv(DataFolder::kVariable, other.c_str(), 1);
  EXPECT_FALSE(Preferences::HasKey("level"));
  Preferences::SetInt("level", 9);
  setenv(DataFolder::kVariable, dir().c_str(), 1);
  EXPECT_EQ(Preferences::GetInt("level"), 4);
  EXPECT_TRUE(fs::exists(other / Preferences::kFileName));
}

TEST_F(Storage, DamagedPreferenceDatabaseIsMovedAsideAndStartsEmpty) {
  // SQLite's signature is 16 bytes including its final zero. This file passes that check, and the
  // damage shows only in what follows, unlike the plain text that fails at once.
  std::string truncated("SQLite format 3\0", 16);
  truncated.resize(4096, '\x7f');
  for (const std::string& junk : std::vector<std::string>{"this is not a database at all, just text", truncated}) {
    // Closes before deleting, since an open connection would go on using the removed file.
    // Emptying the folder also clears copies set aside in the previous round, so the count below
    // belongs to this one.
    Preferences::Close();
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir())) fs::remove(e.path(), ec);
    std::ofstream(dir() / Preferences::kFileName, std::ios::binary) << junk;
    log.Clear();
    EXPECT_EQ(Preferences::GetInt("coins", 5), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "was damaged"));
    // The replacement database must be usable straight away, not just readable as empty.
    Preferences::SetInt("coins", 6);
    EXPECT_EQ(Preferences::GetInt("coins"), 6);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().starts_with("prefs.db.corrupt-")) ++aside;
    EXPECT_GE(aside, 1);
  }
}

// Stands outside the fixture because the runtime has to end in the middle of the test, at the
// close of the inner block.
TEST(PreferencesLifetime, ConnectionClosesWhenTheRuntimeShutsDown) {
  char pattern[] = "/tmp/quor-prefs-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  setenv(DataFolder::kVariable, pattern, 1);
  fs::path wal = fs::path(pattern) / "prefs.db-wal";
  {
    Runtime runtime;
    Preferences::SetInt("x", 1);
    // The write-ahead log stays on disk while the connection is open, which makes it a visible
    // sign of whether the shutdown closed it.
    EXPECT_TRUE(fs::exists(wal));
  }
  // Closing the last connection folds the log back into the database and removes it.
  EXPECT_FALSE(fs::exists(wal));
  // This read opens the database again with no runtime left to close it, hence the explicit close
  // before the folder is removed.
  EXPECT_EQ(Preferences::GetInt("x"), 1);
  Preferences::Close();
  unsetenv(DataFolder::kVariable);
  fs::remove_all(pattern);
}

TEST_F(Storage, PreferencesTakeWritesFromManyThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      // Each thread writes its own 50 keys, 200 in total, so no write can hide another. The thread
      // number is captured by value, because the loop changes it while the threads run.
      for (int i = 0; i < 50; ++i) Preferences::SetInt(Format("t{0}_{1}", t, i), i);
    });
  for (auto& th : threads) th.join();
  // Reads start after all threads are joined; the last key of each thread stands for its whole
  // run.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(Preferences::GetInt(Format("t{0}_49", t), -1), 49);
}

// --- Resources --------------------------------------------------------------------------------

TEST_F(Storage, ResourcesTryThePathThenJsonThenTxt) {
  fs::path assets = dir() / "assets";
  fs::create_directories(assets / "Lobby");
  std::ofstream(assets / "Lobby" / "lobby_data.json") << "{\"a\":1}";
  std::ofstream(assets / "Lobby" / "notes.txt") << "plain";
  std::ofstream(assets / "Lobby" / "raw") << "exact";
  // A decoy: with both files present, the exact path must win over the one with an added
  // extension.
  std::ofstream(assets / "Lobby" / "raw.json") << "not this";
  setenv(Resources::kVariable, assets.c_str(), 1);
  EXPECT_EQ(Resources::LoadText("Lobby/lobby_data"), "{\"a\":1}");
  EXPECT_EQ(Resources::LoadText("Lobby/lobby_data.json"), "{\"a\":1}");
  EXPECT_EQ(Resources::LoadText("Lobby/notes"), "plain");
  EXPECT_EQ(Resources::LoadText("Lobby/raw"), "exact");
  EXPECT_EQ(Resources::LoadBytes("Lobby/raw"), (std::vector<uint8_t>{'e', 'x', 'a', 'c', 't'}));
  EXPECT_FALSE(Resources::LoadText("Lobby/missing"));
  // A folder exists at this path but is not a file, so it counts as missing. Neither this nor the
  // absent name may log anything, which the empty-text check confirms.
  EXPECT_FALSE(Resources::LoadText("Lobby"));
  EXPECT_FALSE(log.Contains(""));
  for (const char* bad : {"../secret", "Lobby/../../x", "/etc/passwd", ""}) {
    log.Clear();
    EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    EXPECT_FALSE(Resources::LoadBytes(bad)) << bad;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Refused the resource path")) << bad;
  }
  unsetenv(Resources::kVariable);
  EXPECT_EQ(Resources::Root(), fs::path(QUOR_ASSETS_DIR_DEFAULT));
}

TEST_F(Storage, AResourceAboveTheSizeCapIsRefusedUnread) {
  fs::path assets = dir() / "assets";
  fs::create_directories(assets);
  std::ofstream(assets / "board.json") << "{}";
  // Sets the length without writing the bytes, so the test stays cheap even though the cap is
  // reached. One byte over is refused, while the other file, exactly at the cap, must still load
  // in full.
  fs::resize_file(assets / "board.json", Resources::kMaxFileBytes + 1);
  std::ofstream(assets / "small.json") << "{}";
  fs::resize_file(assets / "small.json", Resources::kMaxFileBytes);
  setenv(Resources::kVariable, assets.c_str(), 1);
  EXPECT_FALSE(Resources::LoadText("board"));
  EXPECT_FALSE(Resources::LoadBytes("board.json"));
  // One message from each of the two refused loads.
  EXPECT_EQ(log.Count("above the cap"), 2);
  EXPECT_EQ(Resources::LoadText("small")->size(), Resources::kMaxFileBytes);
  unsetenv(Resources::kVariable);
}

// --- Credentials ------------------------------------------------------------------------------

TEST_F(Storage, CredentialsAreKeptPrivateAndNeverLogged) {
  EXPECT_FALSE(CredentialStore::Exists("token"));
  ASSERT_TRUE(CredentialStore::Write("token", "s3cret-value"));
  // Both entries share one file, so deleting "token" later has to rewrite it without losing
  // "ticket".
  ASSERT_TRUE(CredentialStore::Write("ticket", "other-secret"));
  EXPECT_EQ(CredentialStore::Read("token"), "s3cret-value");
  EXPECT_TRUE(CredentialStore::Exists("ticket"));
  struct stat st;
  ASSERT_EQ(::stat((dir() / CredentialStore::kFileName).c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(CredentialStore::Delete("token"));
  EXPECT_FALSE(CredentialStore::Read("token"));
  EXPECT_EQ(CredentialStore::Read("ticket"), "other-secret");
  EXPECT_TRUE(CredentialStore::Delete("never-there"));

  // A damaged file reads as empty, and its contents stay out of the log.
  ASSERT_TRUE(DataFolder::WriteText(CredentialStore::kFileName, "{\"ticket\": \"leaked-secret\"", 0644));
  // The planted JSON lacks its closing brace and the file was given mode 0644. One read has to
  // report the damage and also tighten the permissions, which are checked again at the end.
  EXPECT_FALSE(CredentialStore::Read("ticket"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "credential store is damaged"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "made it private"));
  // Scans every captured line at every level. Both the stored ticket and the damaged text contain
  // "secret", so quoting either one in a message would be caught.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
  }
  ASSERT_EQ(::stat((dir() / CredentialStore::kFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Storage, PrivateFileIsCreatedPrivateUnderAnOpenUmask) {
  // With a zero mask the system removes no permission bits, so the 0600 must come from the write
  // itself. Under a usual mask of 022, a file created as 0666 would already be cut to 0644.
  mode_t old = ::umask(0);
  ASSERT_TRUE(DataFolder::WriteText("private", "x", 0600));
  ::umask(old);
  struct stat st;
  ASSERT_EQ(::stat((dir() / "private").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace engine
