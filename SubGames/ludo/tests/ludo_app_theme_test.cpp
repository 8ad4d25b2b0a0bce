// Board themes through the whole app: the advert network's rewarded advert unlocks a theme, and
// the choice is still there when ludo is opened again from the lobby.
#include <gtest/gtest.h>

#include "SubGames/ludo/ludo_theme.h"
#include "SubGames/ludo/tests/ludo_app_fixture.h"
#include "engine/platform/data_folder.h"
#include "hub/ads/ad_manager.h"

namespace {

using namespace LudoAppTest;
using Status = Ludo::LudoTheme::ThemeStatus;
using QuorKit::AdsSystem::AdManager;
constexpr const char* kEntries = "LudoCanvas/Screen/ThemeMenu/ThemeList/Theme_";

Ludo::LudoTheme* Theme(const std::string& code) {
  for (auto& t : LudoUiManager::instance->themes)
    if (t && t->mThemeCode == code) return t.get();
  return nullptr;
}

TEST(LudoThemesInTheApp, AnAdvertUnlocksAThemeThatStaysSelectedWhenLudoOpensAgain) {
  LudoApp app;
  auto& h = app.h();
  ASSERT_TRUE(OpenLudoFromTheLobby(app));
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/TopBar/Theme"));
  ASSERT_EQ(app.ui().currentMenuStatus, LudoUiManager::MenuStatus::THEMES);
  ASSERT_TRUE(AwaitReal(app, [] { return AdManager::Instance->LoadRewardedAd(); }, 10, "a rewarded advert"));

  // The advert plays to its end and unlocks the theme; a second tap selects it.
  ASSERT_TRUE(h.Tap(std::string(kEntries) + "night"));
  EXPECT_TRUE(h.Find("AdvertCanvas/Advertisement")) << "the advert is up";
  app.Shot("theme_advert");
  WaitForAdvertToClose(app);
  ASSERT_TRUE(AwaitReal(app, [] { return Theme("night")->mThemeStatus == Status::UNLOCK; }, 5, "the unlock"));
  ASSERT_TRUE(h.Tap(std::string(kEntries) + "night"));
  EXPECT_EQ(Theme("night")->mThemeStatus, Status::SELECTED);
  EXPECT_EQ(Theme("classic")->mThemeStatus, Status::UNLOCK);
  EXPECT_EQ(LudoBoardManager::instance->boardImage->sprite, Theme("night")->boardSprite);
  app.Shot("theme_night_selected");

  // The file holds the states in the standard formatter's dictionary, in the order they were set.
  const auto bytes = engine::DataFolder::ReadBytes("ludo_sessionData.sav");
  ASSERT_TRUE(bytes);
  const auto stored = engine::nrbf::Read(Ludo::LudoDataManager::StoreShape(), *bytes);
  ASSERT_TRUE(stored);
  const auto& d = *stored->As<engine::nrbf::Dictionary>();
  EXPECT_EQ(d.keys, (std::vector<engine::nrbf::Value>{"night", "classic"}));
  EXPECT_EQ(d.values, (std::vector<engine::nrbf::Value>{int32_t{3}, int32_t{2}}));

  // Back from the theme menu leaves for the lobby; the next opening shows the same board.
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/ThemeMenu/Back"));
  ASSERT_TRUE(h.RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  h.RunFor(2);
  app.Shot("theme_back_in_lobby");
  ASSERT_TRUE(OpenLudoFromTheLobby(app));
  EXPECT_EQ(Theme("night")->mThemeStatus, Status::SELECTED);
  EXPECT_EQ(Theme("classic")->mThemeStatus, Status::UNLOCK);
  EXPECT_EQ(LudoBoardManager::instance->boardImage->sprite, Theme("night")->boardSprite);
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic"));
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/2Players"));
  h.RunFor(0.6f);
  ASSERT_TRUE(h.Tap(std::string(kPicker) + "/Row/Container/Panel0"));
  ASSERT_TRUE(PassMatchmaking(app));
  // The fee's notice is sliding away as the board opens; the picture shows the board once it has.
  app.h().RunFor(0.5f);
  app.Shot("theme_night_board");
}

}  // namespace
