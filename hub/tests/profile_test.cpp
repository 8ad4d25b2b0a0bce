/*
 * Covers how UserProfileHandler names the player and guests and fills four seats with names and
 * pictures for a match. Each test gets a fresh harness and handler, gives it a number of avatars
 * and inspects the seats after ProfileCreate.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/profile/user_profile_handler.h"

namespace {

using QuorKit::UI::UserProfileHandler;

class LineUp : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  UserProfileHandler& profile = engine::GameObject::Create("Profile").AddComponent<UserProfileHandler>();
  std::vector<QuorKit::UI::Picture> avatars;
  void Avatars(int n) {
    for (int i = 0; i < n; ++i) avatars.push_back(engine::Sprite::Circle());
    profile.AvaterList = avatars;
  }
  // Returns the first match, so it relies on each Circle() sprite comparing unequal to the others;
  // -1 means the picture is not from the list.
  int IndexOf(const QuorKit::UI::Picture& p) {
    for (size_t i = 0; i < avatars.size(); ++i)
      if (avatars[i] == p) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(LineUp, FreshInstallDefaultsAndAStableGuestName) {
  EXPECT_EQ(profile.PlayerName(), "You");
  EXPECT_EQ(profile.PlayerAvaterIndex(), 0);
  std::string guest = profile.GuestName();
  // Checked with ASSERT because stoi below throws on text without a number. "Guest_" has six
  // characters, so "Guest_512" would yield 512.
  ASSERT_EQ(guest.rfind("Guest_", 0), 0u) << guest;
  int number = std::stoi(guest.substr(6));
  EXPECT_GE(number, 0);
  EXPECT_LT(number, 32767);
  EXPECT_EQ(profile.GuestName(), guest);
  EXPECT_EQ(engine::Preferences::GetString(UserProfileHandler::kGuestNameKey), guest);
}

// All four seats are named whatever the player count. Only seat 1 changes here, from "Opponent"
// with two players to "Opponent 1" with four.
TEST_F(LineUp, SeatNamesDependOnThePlayerCount) {
  Avatars(8);
  profile.SetPlayerName("Mira");
  profile.ProfileCreate(2);
  EXPECT_EQ(profile.PlayersName, (std::vector<std::string>{"Mira", "Opponent", "Opponent 2", "Opponent 3"}));
  profile.ProfileCreate(4);
  EXPECT_EQ(profile.PlayersName[1], "Opponent 1");
}

TEST_F(LineUp, PlayerKeepsTheirAvatarAndOpponentsGetThreeOthers) {
  Avatars(8);
  profile.SetPlayerAvaterIndex(3);
  // Repeated because the opponents' pictures may differ from one call to the next. Three distinct
  // indices, none of them 3 or -1, mean no repeats, no copy of the player and no unknown picture.
  for (int round = 0; round < 50; ++round) {
    profile.ProfileCreate(4);
    EXPECT_EQ(IndexOf(profile.PlayersSprite[0]), 3);
    std::set<int> others;
    for (int seat = 1; seat < 4; ++seat) others.insert(IndexOf(profile.PlayersSprite[seat]));
    EXPECT_EQ(others.size(), 3u);
    EXPECT_EQ(others.count(3), 0u);
    EXPECT_EQ(others.count(-1), 0u);
  }
}

TEST_F(LineUp, SocialPictureIndexUsesTheFirstAvatarForSeatZero) {
  Avatars(5);
  profile.SetPlayerAvaterIndex(-1);
  profile.ProfileCreate(2);
  EXPECT_EQ(IndexOf(profile.PlayersSprite[0]), 0);
}

TEST_F(LineUp, TooFewAvatarsIsLoggedAndNeverCrashes) {
  engine::LogCapture log;
  Avatars(2);
  profile.ProfileCreate(4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "4 are needed"));
  EXPECT_EQ(profile.PlayersSprite[2], nullptr);
  // With no avatars left even seat 0 must be null, not keep a picture from the previous call.
  profile.AvaterList.clear();
  profile.ProfileCreate(4);
  EXPECT_EQ(profile.PlayersSprite[0], nullptr);
}

TEST_F(LineUp, BackupAndRestoreKeepTheMatchLineUp) {
  Avatars(6);
  profile.ReStoreProfileData();  // nothing backed up: unchanged
  profile.ProfileCreate(2);
  auto names = profile.PlayersName;
  auto pics = profile.PlayersSprite;
  // The backup has to be a copy, since the edits that follow must not reach it.
  profile.BackupProfileData();
  profile.PlayersName[1] = "Bot";
  profile.PlayersSprite[1] = nullptr;
  profile.ReStoreProfileData();
  EXPECT_EQ(profile.PlayersName, names);
  EXPECT_EQ(profile.PlayersSprite, pics);
}

}  // namespace
