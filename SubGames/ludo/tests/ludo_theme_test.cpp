// Board themes: the store file, the menu's four states, selecting, unlocking through an advert,
// and what a reload of the scene shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <map>

#include "SubGames/ludo/ludo_board_data.h"
#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_scene.h"
#include "SubGames/ludo/ludo_theme.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "SubGames/ludo/tests/ludo_scene_fixture.h"
#include "engine/testing/harness.h"

namespace {

using namespace Ludo;
using Status = LudoTheme::ThemeStatus;
namespace nrbf = engine::nrbf;
constexpr const char* kList = "LudoCanvas/Screen/ThemeMenu/ThemeList/";

std::map<std::string, int> StoredThemes() {
  std::map<std::string, int> out;
  const auto bytes = engine::DataFolder::ReadBytes(LudoDataManager::kFileName);
  if (!bytes) return out;
  auto value = nrbf::Read(LudoDataManager::StoreShape(), *bytes);
  EXPECT_TRUE(value) << "the store is a dictionary from string to int";
  if (!value) return out;
  const auto& d = *value->As<nrbf::Dictionary>();
  for (size_t i = 0; i < d.keys.size(); ++i) out[*d.keys[i].As<std::string>()] = *d.values[i].As<int32_t>();
  return out;
}

void Store(const std::map<std::string, int>& themes) {
  nrbf::Dictionary d;
  for (const auto& [code, status] : themes) nrbf::Set(d, code, int32_t{status});
  auto bytes = nrbf::Write(LudoDataManager::StoreShape(), d);
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(engine::DataFolder::WriteBytes(LudoDataManager::kFileName, *bytes));
}

TEST(LudoThemeStore, ReadsBackWhatWasSetAndKeepsCodesNoThemeHas) {
  engine::testing::Harness h;
  LudoDataManager::SessionDataLocation.clear();
  // Before Init there is no location: nothing is found and nothing can be saved.
  EXPECT_EQ(LudoDataManager::GetThemeData("wood", -1), -1);
  EXPECT_FALSE(LudoDataManager::SetThemeData("wood", 3));
  EXPECT_FALSE(engine::DataFolder::Exists(LudoDataManager::kFileName));

  Store({{"retired", 2}, {"classic", 3}});
  LudoDataManager::Init();
  EXPECT_EQ(LudoDataManager::GetThemeData("classic", -1), 3);
  EXPECT_EQ(LudoDataManager::GetThemeData("wood", -1), -1);
  ASSERT_TRUE(LudoDataManager::SetThemeData("classic", 2));
  ASSERT_TRUE(LudoDataManager::SetThemeData("wood", 3));
  EXPECT_EQ(StoredThemes(), (std::map<std::string, int>{{"classic", 2}, {"retired", 2}, {"wood", 3}}));

  // An empty dictionary writes nothing; a damaged file reads as empty and is reported.
  engine::DataFolder::Delete(LudoDataManager::kFileName);
  LudoDataManager::themeDatas = {};
  EXPECT_TRUE(LudoDataManager::SaveGamedata());
  EXPECT_FALSE(engine::DataFolder::Exists(LudoDataManager::kFileName));
  const uint8_t junk[] = {0, 1, 0, 0, 0, 0xFF};
  ASSERT_TRUE(engine::DataFolder::WriteBytes(LudoDataManager::kFileName, junk));
  engine::LogCapture log;
  EXPECT_EQ(LudoDataManager::GetThemeData("classic", 7), 7);
  EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST(LudoThemeStore, AuthoredThemesWithoutCodeOrWithAnUnknownStateAreLeftOut) {
  const auto themes = ParseThemeDefinitions(R"({"themes": [
      {"mThemeCode": "a", "mThemeStatus": "UNLOCK"}, {"mThemeCode": "", "mThemeStatus": "UNLOCK"},
      {"mThemeCode": "b", "mThemeStatus": "OPEN"}, {"mThemeCode": "c", "mThemeStatus": "SELECTED", "boardBg": ""}]})");
  ASSERT_EQ(themes.size(), 2u);
  EXPECT_EQ(themes[0].mThemeCode, "a");
  EXPECT_EQ(themes[1].mThemeCode, "c");
  EXPECT_TRUE(ParseThemeDefinitions("[1, 2]").empty());
  // The shipped themes: every picture is there, and exactly one theme starts selected.
  const auto shipped = LoadThemeDefinitions();
  ASSERT_GE(shipped.size(), 4u);
  int selected = 0;
  for (const auto& t : shipped) {
    selected += t.mThemeStatus == "SELECTED";
    for (const auto* path : {&t.board, &t.gamePlayBg, &t.preview}) EXPECT_TRUE(LoadThemePicture(*path)) << *path;
    if (!t.boardBg.empty()) {
      EXPECT_TRUE(LoadThemePicture(t.boardBg)) << t.boardBg;
    }
  }
  EXPECT_EQ(selected, 1);
}

// Every theme's board picture lines up with the points the pawns stand on: drawn at the board's
// size, each seat's start cell and home column show that seat's colour at their points, and the
// plain ring cells show light.
TEST(LudoThemeBoards, EachBoardPictureShowsTheCellsWhereThePointsAre) {
  const auto data = LoadBoardData();
  ASSERT_TRUE(data);
  const auto seats = GetBoardColorType(0);
  for (const auto& theme : LoadThemeDefinitions()) {
    auto picture = LoadThemePicture(theme.board);
    ASSERT_TRUE(picture) << theme.board;
    auto image = picture->ImageFor({690, 690});  // as the board is drawn
    ASSERT_TRUE(image && image->width > 0 && image->width == image->height) << theme.board;
    const float cell = static_cast<float>(image->width) / data->gridSize;
    auto at = [&](int point) {
      // Near the cell's corner, clear of a safe point's star in its middle.
      const auto p = data->positions[point] + engine::Vector2{0.36f, 0.36f};
      const size_t i = (static_cast<size_t>(p.y * cell) * image->width + static_cast<size_t>(p.x * cell)) * 4;
      return engine::Color(image->rgba[i] / 255.0f, image->rgba[i + 1] / 255.0f, image->rgba[i + 2] / 255.0f, 1);
    };
    auto near = [](engine::Color a, engine::Color b) {
      return std::abs(a.r - b.r) < 0.16f && std::abs(a.g - b.g) < 0.16f && std::abs(a.b - b.b) < 0.16f;
    };
    for (int s = 0; s < kSeats; ++s) {
      const engine::Color colour = data->colorList[static_cast<int>(seats[s])];
      const SeatPoints& sp = data->layout.seats[s];
      EXPECT_TRUE(near(at(sp.start), colour)) << theme.mThemeCode << " seat " << s << " start";
      for (int k = 0; k < BoardLayout::kColumnLength - 1; ++k)
        EXPECT_TRUE(near(at(sp.home + k), colour)) << theme.mThemeCode << " seat " << s << " column " << k;
      const int plain = sp.start + 2;  // two steps on from the start: an ordinary ring cell
      ASSERT_FALSE(data->layout.IsStar(plain));
      const engine::Color c = at(plain);
      EXPECT_GT((c.r + c.g + c.b) / 3, 0.7f) << theme.mThemeCode << " ring point " << plain;
    }
  }
}

// The ludo scene on its own, the advert and toast calls recorded.
class ThemeScreen {
 public:
  ThemeScreen() : h_(ludo_test::LudoSceneOptions()) {
    LudoHub::UseHub();
    LudoHub::IsLoggedIn = [] { return false; };
    LudoHub::LoadRewardedAd = [this] { return advertReady; };
    LudoHub::ShowRewardedAd = [this](std::function<void()> reward, std::function<void()> closed) {
      onReward = std::move(reward);
      onClosed = std::move(closed);
    };
    LudoHub::ShowErrorToast = [this](const std::string& text, float) { toasts.push_back(text); };
    LudoUiManager::isGameRestart = false;
    Load();
  }
  ~ThemeScreen() { LudoHub::UseHub(); }

  // Loads the scene again, as opening ludo anew does.
  void Load() {
    if (LudoUiManager::instance) {
      engine::SceneManager::UnloadSceneAsync(kLudoScenePath);
      h_.RunUntil([] { return LudoUiManager::instance == nullptr; }, 3, "ludo scene unloaded");
      engine::SceneManager::LoadSceneAsync(kLudoScenePath);
    }
    h_.RunUntil([] { return LudoUiManager::instance && !LudoUiManager::instance->themes.empty(); }, 3, "ludo scene");
    h_.RunFor(0.2f);
  }
  engine::testing::Harness& h() { return h_; }
  LudoUiManager& ui() { return *LudoUiManager::instance; }
  LudoBoardManager& board() { return *LudoBoardManager::instance; }
  LudoTheme& Theme(const std::string& code) {
    for (auto& t : ui().themes)
      if (t && t->mThemeCode == code) return *t;
    ADD_FAILURE() << "no theme " << code;
    return *ui().themes.front();
  }
  std::map<std::string, Status> States() {
    std::map<std::string, Status> out;
    for (auto& t : ui().themes) out[t->mThemeCode] = t->mThemeStatus;
    return out;
  }
  // Which of the four marks an entry shows.
  std::vector<std::string> Marks(const std::string& code) {
    std::vector<std::string> shown;
    for (const char* mark : {"Lock", "VideoLock", "Unlock", "Selected"})
      if (h_.Find(std::string(kList) + "Theme_" + code + "/" + mark)) shown.push_back(mark);
    return shown;
  }
  bool TapTheme(const std::string& code) { return h_.Tap(std::string(kList) + "Theme_" + code); }
  void OpenMenu() {
    ASSERT_TRUE(h_.Tap("LudoCanvas/Screen/TopBar/Theme"));
    ASSERT_EQ(ui().currentMenuStatus, LudoUiManager::MenuStatus::THEMES);
  }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / ("ludo_themes_" + name + ".png")));
  }
  // The board shows this theme's pictures.
  void ExpectBoardShows(const std::string& code) {
    const LudoTheme& t = Theme(code);
    EXPECT_EQ(board().boardImage->sprite, t.boardSprite) << code;
    EXPECT_EQ(board().gamePlayBackroundImage->sprite, t.gamePlayBgSprite) << code;
    EXPECT_EQ(board().boardBackroundImage->gameObject().activeSelf(), t.boardBgSprite != nullptr) << code;
    if (t.boardBgSprite) {
      EXPECT_EQ(board().boardBackroundImage->sprite, t.boardBgSprite) << code;
    }
  }

  bool advertReady = false;
  std::function<void()> onReward, onClosed;
  std::vector<std::string> toasts;

 private:
  engine::testing::Harness h_;
};

TEST(LudoThemeMenu, SelectingAThemeUnselectsTheOldOneStoresBothAndSurvivesAReload) {
  ThemeScreen s;
  // A first run: the authored states, the classic theme on the board.
  EXPECT_EQ(s.States(), (std::map<std::string, Status>{{"candy", Status::VIDEOLOCK},
                                                       {"classic", Status::SELECTED},
                                                       {"night", Status::VIDEOLOCK},
                                                       {"ocean", Status::UNLOCK},
                                                       {"royal", Status::LOCK},
                                                       {"wood", Status::UNLOCK}}));
  s.ExpectBoardShows("classic");
  s.OpenMenu();
  EXPECT_EQ(s.Marks("classic"), std::vector<std::string>{"Selected"});
  EXPECT_EQ(s.Marks("royal"), std::vector<std::string>{"Lock"});
  EXPECT_EQ(s.Marks("night"), std::vector<std::string>{"VideoLock"});
  s.Shot("menu");

  ASSERT_TRUE(s.TapTheme("wood"));
  EXPECT_EQ(s.Theme("wood").mThemeStatus, Status::SELECTED);
  EXPECT_EQ(s.Theme("classic").mThemeStatus, Status::UNLOCK);
  EXPECT_EQ(s.Marks("classic"), std::vector<std::string>{"Unlock"});
  EXPECT_EQ(StoredThemes(), (std::map<std::string, int>{{"classic", 2}, {"wood", 3}}));
  s.ExpectBoardShows("wood");
  // A theme without a frame hides the frame behind the board.
  ASSERT_TRUE(s.TapTheme("ocean"));
  s.ExpectBoardShows("ocean");
  EXPECT_FALSE(s.board().boardBackroundImage->gameObject().activeSelf());

  // Tapping the selected theme or a locked one changes nothing, on screen or on disk.
  const auto before = engine::DataFolder::ReadBytes(LudoDataManager::kFileName);
  ASSERT_TRUE(s.TapTheme("ocean"));
  ASSERT_TRUE(s.TapTheme("royal"));
  EXPECT_EQ(engine::DataFolder::ReadBytes(LudoDataManager::kFileName), before);
  EXPECT_EQ(s.Theme("royal").mThemeStatus, Status::LOCK);
  EXPECT_EQ(s.Theme("ocean").mThemeStatus, Status::SELECTED);

  // Back from the theme menu leaves ludo, and the next opening shows the same.
  ASSERT_TRUE(s.h().Tap("LudoCanvas/Screen/ThemeMenu/Back"));
  EXPECT_EQ(s.ui().currentMenuStatus, LudoUiManager::MenuStatus::HOME);
  s.Load();
  EXPECT_EQ(s.Theme("ocean").mThemeStatus, Status::SELECTED);
  EXPECT_EQ(s.Theme("wood").mThemeStatus, Status::UNLOCK);
  EXPECT_EQ(s.Theme("classic").mThemeStatus, Status::UNLOCK);
  s.ExpectBoardShows("ocean");
  ASSERT_TRUE(s.h().Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic"));
  EXPECT_EQ(s.ui().currentMenuStatus, LudoUiManager::MenuStatus::PLAYER_SELECTION);
  ASSERT_TRUE(s.h().Tap("LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/2Players"));
  s.h().RunFor(0.5f);
  s.Shot("ocean_board");
}

TEST(LudoThemeMenu, AnAdvertUnlocksAVideoLockedThemeWithoutSelectingIt) {
  ThemeScreen s;
  s.OpenMenu();
  // No advert ready: the toast, and the theme stays behind its advert.
  ASSERT_TRUE(s.TapTheme("night"));
  EXPECT_EQ(s.toasts, std::vector<std::string>{"Reward Video Not Available "});
  EXPECT_FALSE(s.onReward);
  // Closed without the reward: the other toast, nothing changes.
  s.advertReady = true;
  ASSERT_TRUE(s.TapTheme("night"));
  ASSERT_TRUE(s.onClosed);
  s.onClosed();
  EXPECT_EQ(s.toasts.back(), "Reward Video Closed ");
  EXPECT_EQ(s.Theme("night").mThemeStatus, Status::VIDEOLOCK);
  // Watched: unlocked and stored, not selected; one more tap selects it.
  ASSERT_TRUE(s.TapTheme("night"));
  s.onReward();
  EXPECT_EQ(s.Theme("night").mThemeStatus, Status::UNLOCK);
  EXPECT_EQ(s.Marks("night"), std::vector<std::string>{"Unlock"});
  EXPECT_EQ(StoredThemes(), (std::map<std::string, int>{{"night", 2}}));
  EXPECT_EQ(s.Theme("classic").mThemeStatus, Status::SELECTED);
  ASSERT_TRUE(s.TapTheme("night"));
  EXPECT_EQ(s.Theme("night").mThemeStatus, Status::SELECTED);
  s.ExpectBoardShows("night");
  s.Shot("night_selected");
}

TEST(LudoThemeMenu, AStoreThatCannotBeWrittenLeavesEveryThemeAsItWas) {
  ThemeScreen s;
  s.OpenMenu();
  // A folder where the store file belongs: it can be neither read nor replaced.
  const auto path = engine::DataFolder::PathOf(LudoDataManager::kFileName);
  ASSERT_TRUE(path);
  std::filesystem::create_directories(*path / "blocked");
  engine::LogCapture log;
  ASSERT_TRUE(s.TapTheme("wood"));
  EXPECT_TRUE(log.Contains("cannot be written"));
  EXPECT_EQ(s.Theme("classic").mThemeStatus, Status::SELECTED);
  EXPECT_EQ(s.Theme("wood").mThemeStatus, Status::UNLOCK);
  EXPECT_EQ(s.Marks("classic"), std::vector<std::string>{"Selected"});
  s.ExpectBoardShows("classic");
}

}  // namespace
