/*
 * Checks what the hub stores on disk, from the JSON settings files to the binary save file of each
 * game. The settings tests compare exact file text, because the member order and compact form are
 * part of what is promised. The SaveFile tests open a game through HubHarness before using
 * DataManager, since the open game decides which file is read and written. The last tests encode
 * records directly and need no hub.
 */
#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/tests/nrbf_cases.h"
#include "hub/persistence/data_manager.h"
#include "hub/persistence/player_settings.h"
#include "hub/settings/global_settings.h"
#include "hub/tests/hub_fixture.h"

namespace hub_test {
namespace {

using MORVIK_KIT::PlayerSettings;
using QuorKit::GameManagementSystem::DataManager;

// The field list gives both the JSON keys and their order in the file. The false defaults are what
// a member keeps when its stored value has the wrong type.
struct RestartRecord {
  bool isvalid = false;
  bool pvcom = false;
  bool isyellow = false;
  QUOR_FIELDS(isvalid, pvcom, isyellow)
};

// The marker lets a comparison against an absent file fail with a readable message.
std::string FileText(const std::string& name) { return engine::DataFolder::ReadText(name).value_or("<missing>"); }

TEST(PlayerSettings, SavesOneCompactJsonFilePerKeyAndLoadsItBack) {
  engine::testing::Harness h;
  EXPECT_FALSE(PlayerSettings::HasKey("CONNECT4"));
  EXPECT_FALSE(PlayerSettings::Load<RestartRecord>("CONNECT4").has_value());
  ASSERT_TRUE(PlayerSettings::Save("CONNECT4", RestartRecord{true, false, true}));
  EXPECT_TRUE(PlayerSettings::HasKey("CONNECT4"));
  EXPECT_EQ(FileText("CONNECT4.settings"), R"({"isvalid":true,"pvcom":false,"isyellow":true})");
  auto back = PlayerSettings::Load<RestartRecord>("CONNECT4");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->isvalid && !back->pvcom && back->isyellow);
}

// The text breaks off inside `true`, so the JSON as a whole cannot be parsed and no record comes
// back, not even a default one.
TEST(PlayerSettings, UndecodableFileLoadsAsNothingWithALogLine) {
  engine::testing::Harness h;
  engine::LogCapture log;
  engine::DataFolder::WriteText("CONNECT4.settings", "{\"isvalid\":tr");
  EXPECT_FALSE(PlayerSettings::Load<RestartRecord>("CONNECT4").has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CONNECT4.settings"));
}

// Here the JSON itself is valid, so a record does come back. The bad first and last members fall
// back to false with a warning each, while pvcom between them is still read as true.
TEST(PlayerSettings, AWrongTypedMemberKeepsItsDefaultAndTheFileNamesIt) {
  engine::testing::Harness h;
  engine::LogCapture log;
  engine::DataFolder::WriteText("CONNECT4.settings", R"({"isvalid":"yes","pvcom":true,"isyellow":null})");
  auto back = PlayerSettings::Load<RestartRecord>("CONNECT4");
  ASSERT_TRUE(back);
  EXPECT_TRUE(!back->isvalid && back->pvcom && !back->isyellow);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CONNECT4.settings: \"isvalid\" = \"yes\" is not true or false"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CONNECT4.settings: \"isyellow\" = null"));
}

TEST(GlobalSettings, FirstRunTurnsEverythingOnAndWritesTheFile) {
  engine::testing::Harness h;
  // The first access creates the settings and writes the file, so the file text can be checked
  // without any toggle.
  auto& g = GlobalSettings::instance();
  EXPECT_TRUE(g.globalSettingsData.MusicOn && g.globalSettingsData.SFXOn && g.globalSettingsData.VibrationOn);
  EXPECT_EQ(FileText("GlobalSettingsData.settings"), R"({"MusicOn":true,"SFXOn":true,"VibrationOn":true})");
}

// Starting from all on, the states run music off, vibration off, SFX off, music on. The last check
// therefore expects true, false, false, and shows that a toggle leaves the other two switches as
// they were.
TEST(GlobalSettings, EachToggleFlipsOneSwitchAndRewritesTheFileWhole) {
  engine::testing::Harness h;
  auto& g = GlobalSettings::instance();
  g.ToggleMusic();
  EXPECT_EQ(FileText("GlobalSettingsData.settings"), R"({"MusicOn":false,"SFXOn":true,"VibrationOn":true})");
  g.ToggleVibration();
  EXPECT_EQ(FileText("GlobalSettingsData.settings"), R"({"MusicOn":false,"SFXOn":true,"VibrationOn":false})");
  g.ToggleSFX();
  g.ToggleMusic();
  EXPECT_EQ(FileText("GlobalSettingsData.settings"), R"({"MusicOn":true,"SFXOn":false,"VibrationOn":false})");
}

TEST(GlobalSettings, MembersMissingFromTheFileReadAsOff) {
  engine::testing::Harness h;
  // Written before instance() is called, so the settings are loaded from this text. A file that
  // exists but lacks a member gives off, unlike the first run, which turns everything on.
  engine::DataFolder::WriteText("GlobalSettingsData.settings", R"({"MusicOn":false})");
  const auto& d = GlobalSettings::instance().globalSettingsData;
  EXPECT_FALSE(d.MusicOn || d.SFXOn || d.VibrationOn);
}

// Unlike a partial file, one that cannot be parsed takes the first-run path: everything is on and
// the bad text is overwritten.
TEST(GlobalSettings, DamagedFileCountsAsMissing) {
  engine::testing::Harness h;
  engine::DataFolder::WriteText("GlobalSettingsData.settings", "not json");
  EXPECT_TRUE(GlobalSettings::instance().globalSettingsData.VibrationOn);
  EXPECT_EQ(FileText("GlobalSettingsData.settings"), R"({"MusicOn":true,"SFXOn":true,"VibrationOn":true})");
}

class SaveFile : public ::testing::Test {
 protected:
  HubHarness hub;
  // Created on first use and then kept, so a test can arrange the open game or the file on disk
  // before the manager exists.
  DataManager& dm() {
    if (!dm_) dm_ = &engine::GameObject::Create("Data").AddComponent<DataManager>();
    return *dm_;
  }
  // The frames let the opening take effect before anything is saved, because the file name comes
  // from the current game.
  void Open(const std::string& id) {
    hub.gm().OpenGame(hub.game(id));
    hub.h().RunFrames(5);
  }
  DataManager* dm_ = nullptr;
};

TEST_F(SaveFile, SetsReplaceKeysAndGetsFallBackToTheirDefaults) {
  hub.h().RunFrames(1);
  Open("full");
  dm().SetInt("a", 1);
  dm().SetInt("a", 2);
  dm().SetString("name", "ludo");
  dm().SetBoolen("on", true);
  dm().SetFloat("f", 0.5f);
  EXPECT_EQ(dm().GetInt("a", 0), 2);
  EXPECT_EQ(dm().GetInt("b", 7), 7);
  EXPECT_EQ(dm().GetString("name", ""), "ludo");
  EXPECT_TRUE(dm().GetBoolen("on", false));
  EXPECT_FLOAT_EQ(dm().GetFloat("f", 0), 0.5f);
  // Two sets of "a" leave one entry, so the second replaced the first.
  EXPECT_EQ(dm().LoadGameData().IntegerData.size(), 1u);
  EXPECT_TRUE(engine::DataFolder::Exists("quorKitGameData_full_sessionData.sav"));
}

// The game's part of the name is empty, which leaves two underscores in a row. The error is
// logged, yet the value is still written.
TEST_F(SaveFile, WithNoGameOpenTheNameIsThePrefixAndSuffixAlone) {
  hub.h().RunFrames(1);
  engine::LogCapture log;
  dm().SetInt("x", 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Current Game NULL"));
  EXPECT_TRUE(engine::DataFolder::Exists("quorKitGameData__sessionData.sav"));
}

TEST_F(SaveFile, GameWithoutASaveNameIsLoggedAndGamesKeepSeparateFiles) {
  hub.h().RunFrames(1);
  Open("full");
  dm().SetInt("x", 1);
  hub.gm().CloseGame();
  // Lets the closing finish before the next game is opened.
  hub.h().RunFrames(5);
  Open("direct");
  engine::LogCapture log;
  dm().SetInt("x", 9);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Direct  Save File Name NULL"));
  // Read straight from disk because DataManager now works for "direct". The 1 must have survived
  // the 9 stored under the same key.
  auto full = engine::DataFolder::ReadBytes("quorKitGameData_full_sessionData.sav");
  ASSERT_TRUE(full);
  auto data = QuorKit::GameManagementSystem::DecodeGameData(*full);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->IntegerData.at("x"), 1);
}

TEST_F(SaveFile, DamagedFileIsLoggedAndReadsAsEmptySoLaterSetsWork) {
  hub.h().RunFrames(1);
  Open("full");
  // The manager is first used after this, so it has no earlier data to fall back on.
  engine::DataFolder::WriteText("quorKitGameData_full_sessionData.sav", "garbage");
  engine::LogCapture log;
  EXPECT_EQ(dm().GetInt("a", 5), 5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be read"));
  dm().SetInt("a", 6);
  EXPECT_EQ(dm().GetInt("a", 5), 6);
}

TEST(GameDataFormat, EmptyRecordRoundTripsAndStartsWithTheStreamHeader) {
  QuorKit::GameManagementSystem::GameData empty;
  auto bytes = QuorKit::GameManagementSystem::EncodeGameData(empty);
  // The stream header takes 17 bytes, one for the record type and four 32-bit integers, so a
  // longer result has content after it.
  ASSERT_GT(bytes.size(), 17u);
  EXPECT_EQ(bytes[0], 0) << "a serialization header record";
  auto back = QuorKit::GameManagementSystem::DecodeGameData(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, empty);
  std::string text(bytes.begin(), bytes.end());
  // The type and assembly names are stored as text in the stream, so renaming either changes the
  // file format.
  EXPECT_NE(text.find("QuorKit.GameManagementSystem.GameData"), std::string::npos);
  EXPECT_NE(text.find("Assembly-CSharp"), std::string::npos);
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

// The save file is the record the interop program checks against the standard formatter.
TEST(GameDataFormat, EncodesAsTheSharedRecordShape) {
  QuorKit::GameManagementSystem::GameData data;
  data.IntegerData = {{"coins", 250}, {"level", 3}};
  data.FloatData = {{"volume", 0.5f}};
  data.BoolenData = {{"sound", true}};
  namespace nrbf = engine::nrbf;
  // The dictionaries are matched by position: integers first, then floats, and booleans last. The
  // third stays empty because the data sets nothing for it. The bytes are compared whole, so entry
  // order counts too.
  nrbf::Object record{{nrbf::cases::Dict({"coins", "level"}, {int32_t{250}, int32_t{3}}),
                       nrbf::cases::Dict({"volume"}, {0.5f}), nrbf::Dictionary{{}, {}, -1, 0},
                       nrbf::cases::Dict({"sound"}, {true})}};
  EXPECT_EQ(QuorKit::GameManagementSystem::EncodeGameData(data), nrbf::Write(nrbf::cases::GameData(), record));
}

}  // namespace
}  // namespace hub_test
