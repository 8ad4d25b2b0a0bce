// The board-game HUD in a stand-in two-player game of the hub's test catalogue: the header and
// badges, the result screens and their buttons, the gradient background and the avatar pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/tests/hub_fixture.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace {

using namespace QuorUI;
using engine::Color;
using hub_test::Recorded;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::UserProfileHandler;
using S = StateChangeCommand;

constexpr const char* kHeader = "BoardCanvas/BoardGameHeader";
constexpr const char* kOver = "ResultCanvas/BoardGameGameOver";

// The identity subsystem's profile as the HUD sees it.
class FakeProfile : public SocialProfile {
 public:
  bool ready = false;
  Picture picture = engine::LoadPicture("avatars/6.svg");
  std::string name = "Asha Verma";
  bool IsProfileReady() const override { return ready; }
  Picture ProfilePicture() const override { return picture; }
  std::string DisplayName() const override { return name; }
  // Tests check the badge straight after this call with no frame in between, so the header has to
  // refresh inside its handler. A null update stands for signing out.
  void Raise(const ProfileUpdateArgs* args) { OnProfileUpdated.Invoke(this, args); }
};

// A stand-in board game: a board between the header and the bottom edge; play again restarts
// the level, as the games do from their handler.
class StandInGame : public engine::Component {
 public:
  // Static because a restart destroys this component along with its scene while the test still
  // needs the results. The fixture's constructor resets both.
  static inline int playAgainRuns = 0;
  static inline bool loseShownDuringPlayAgain = false;
  engine::HandlerId handler = 0;

  // Uses the result screens without a null check, so they must be published before this runs; the
  // scene builder creates them ahead of the game object.
  void Start() override {
    handler = BoardGameGameOver::Instance->OnPlayAgainClicked.Add([] {
      ++playAgainRuns;
      auto* over = BoardGameGameOver::Instance;
      // Read before the restart, which replaces the scene, so the value shows whether the lose
      // screen was still up when the handler ran.
      loseShownDuringPlayAgain = over->m_LoseMenu->activeSelf();
      GameManager::Instance->RestartCurrentGameLevel();
    });
  }
  void OnDestroy() override {
    if (BoardGameGameOver::Instance) BoardGameGameOver::Instance->OnPlayAgainClicked.Remove(handler);
  }
};

void BuildBoard(engine::Transform& parent) {
  auto& board = Ui::Rect("Board", parent, {0.5f, 0.5f}, {0, -60}, {520, 520});
  Ui::Panel(board, Color::Hex("#7A4B22"), 24).gameObject().AddComponent<engine::Shadow>().distance = {0, -8};
  // The inset of 20 on each side leaves 480 of the 520 units, which is six cells of 80. Cell
  // centres start at 40, so column 5 sits at 40 + 400 = 440 and ends at 480.
  auto& cells = Ui::Fill("Cells", board, 20);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      auto& cell = Ui::Rect("Cell", cells, {0, 0}, {40 + 80.0f * c, 40 + 80.0f * r}, {80, 80});
      Ui::Panel(cell, (r + c) % 2 ? Color::Hex("#EBC98F") : Color::Hex("#B07A45"));
    }
}

void BuildStandInGameScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("BoardCanvas", 10);
  BuildBoardGameBackground(canvas.transform());
  BuildBoard(canvas.transform());
  BuildBoardGameHeader(canvas.transform());
  auto& results = Ui::RootCanvas("ResultCanvas", 20);
  BuildBoardGameGameOver(results.transform());
  // Comes last because StandInGame::Start subscribes to the result screens built just above.
  engine::GameObject::Create("Game").AddComponent<StandInGame>();
}

std::vector<Picture> Avatars() {
  std::vector<Picture> out;
  // File numbers start at 1 and list indices at 0, so index 3 is avatars/4.svg. Tests take 6, 7
  // and 8 for pictures from elsewhere, which therefore cannot match a list entry by accident.
  for (int i = 1; i <= 5; ++i) out.push_back(engine::LoadPicture("avatars/" + std::to_string(i) + ".svg"));
  return out;
}

// Boots a hub from the test catalogue and opens the "direct" game before each test body, so a test
// begins with the header and result screens alive. Lifecycle changes collect in states, including
// those from this opening, which is why tests clear the list before the action they measure.
class BoardGameHud : public ::testing::Test {
 protected:
  BoardGameHud() : h_(Options()) {
    StandInGame::playAgainRuns = 0;
    StandInGame::loseShownDuringPlayAgain = false;
    Open();
  }
  // FakeProfile objects are locals of the test body and already destroyed here. The pointer is
  // cleared before h_ is torn down, so the header's teardown and the next test both find no
  // profile.
  ~BoardGameHud() override { SocialProfile::instance = nullptr; }

  engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [this] {
      auto app = QuorKit::GameManagementSystem::ParseAppTemplate(hub_test::kCatalogue);
      for (const char* path : {"Scenes/MainLobby", "Scenes/BoardLobby", "Scenes/Full/Loading", "Scenes/Full/Mode",
                               "Scenes/Full/Game0", "Scenes/Full/Game1", "Scenes/Empty/Mode", "Scenes/Empty/Game"})
        engine::SceneManager::Register(path, [](engine::Scene& s) { engine::GameObject::Create(s.name()); });
      engine::SceneManager::Register("Scenes/Direct/Game", BuildStandInGameScene);
      engine::SceneManager::Register("Scenes/Persistent", [this, app](engine::Scene&) {
        auto& root = engine::GameObject::Create("Hub");
        auto& loader = root.AddComponent<hub_test::SceneLoader>();
        loader.m_HasSceneTransition = false;
        auto& gm = root.AddComponent<GameManager>();
        gm.m_AppTemplate = app;
        gm.m_SceneLoader = &loader;
        // Subscribed as the manager is created, so openings are recorded too. A missing game or
        // lobby becomes an empty string, which keeps the records comparable with plain literals.
        gm.OnGameStateChanged.Subscribe([this](GameManager*, const QuorKit::GameManagementSystem::GameLifeCycleEventArgs& e) {
          states.push_back({e.StateChangeCommand, e.Game ? e.Game->Id() : "", e.Lobby ? e.Lobby->name : ""});
        });
        auto& profiles = root.AddComponent<UserProfileHandler>();
        profiles.AvaterList = Avatars();
        // The position in this list is the seat number: seat 0 is the left badge's "You" and seat
        // 1 the right badge's "Rival Bot".
        profiles.PlayersName = {"You", "Rival Bot", "Opponent 2", "Opponent 3"};
      });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }

  void Open() {
    // The game scene needs running time to load; the second that follows lets the header and
    // result screens publish themselves before a test asks for them.
    GameManager::Instance->OpenGame(Game("direct"));
    h_.RunFor(1);
  }
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> Game(const std::string& id) {
    for (const auto& g : *GameManager::Instance->AllGames())
      if (g->Id() == id) return g;
    return nullptr;
  }

  // These accessors look the object up afresh on every call because a reload replaces it. Do not
  // keep a reference from them across Reload or CloseGame.
  BoardGameHeader& header() { return *BoardGameHeader::Instance; }
  BoardGameProfile& left() { return *header().PlayerProfile; }
  BoardGameProfile& right() { return *header().OpponentProfile; }
  BoardGameGameOver& over() { return *BoardGameGameOver::Instance; }
  UserProfileHandler& profiles() { return *UserProfileHandler::Instance; }
  Picture LeftPicture() { return left().m_ProfileImage->sprite; }
  std::string LeftName() { return left().m_NameText->text(); }
  // Depends on Find skipping inactive objects, so false can mean hidden as well as absent.
  bool Shown(const std::string& path) { return h_.Find(path) != nullptr; }
  // Another header in the game's canvas, its fields authored before it awakes.
  BoardGameHeader& SecondHeader(const std::function<void(BoardGameHeader&)>& author) {
    engine::SceneManager::SetActiveScene(*engine::SceneManager::GetSceneByPath("Scenes/Direct/Game"));
    // Holds back Awake until the function returns, by which time author has set the fields.
    // Without it the header would awake with its default switches.
    engine::ConstructionBatch batch;
    BoardGameHeader& header = BuildBoardGameHeader(h_.Find("BoardCanvas")->transform());
    author(header);
    return header;
  }

  // Rebuilds the game scene, so a header starts again with the profile as it is now.
  void Reload() {
    GameManager::Instance->RestartCurrentGameLevel();
    h_.RunFor(1);
  }

  std::filesystem::path Screen(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    return std::filesystem::path(QUOR_SCREENS_DIR) / ("board_game_" + name + ".png");
  }
  void Turn(engine::ScreenOrientation o) {
    engine::Screen::RequestOrientation(o);
    h_.RunFrames(3);
  }

  // Must stay declared before h_: members are built in order and destroyed in reverse, and the hub
  // that h_ boots writes into this list through the fixture.
  std::vector<Recorded> states;
  engine::testing::Harness h_;
};

// ---- header and badges ----

TEST_F(BoardGameHud, LeftBadgeFollowsTheProfileFromGuestToLoginToSignOut) {
  EXPECT_EQ(LeftPicture(), profiles().AvaterList[0]) << "a guest with the first avatar";
  EXPECT_EQ(LeftName(), "You");

  profiles().SetPlayerAvaterIndex(3);
  Reload();
  EXPECT_EQ(LeftPicture(), profiles().AvaterList[3]) << "the guest's own avatar";

  FakeProfile profile;
  SocialProfile::instance = &profile;
  // Needed for the social picture later on: with an index of 0 or more a logged-in player keeps
  // the list entry instead.
  profiles().SetPlayerAvaterIndex(-1);
  Reload();
  EXPECT_EQ(LeftPicture(), profiles().AvaterList[0]) << "a profile that is not ready is a guest";
  EXPECT_EQ(LeftName(), "You");

  profile.ready = true;
  const ProfileUpdateArgs all{1};
  profile.Raise(&all);
  EXPECT_EQ(LeftPicture(), profile.picture) << "logged in with -1: the social picture";
  EXPECT_EQ(LeftName(), "Asha Verma");

  profile.picture = engine::LoadPicture("avatars/7.svg");
  profile.name = "Asha V.";
  const ProfileUpdateArgs pictureArrived{2};
  profile.Raise(&pictureArrived);
  EXPECT_EQ(LeftPicture(), profile.picture) << "a later update refreshes the badge";
  EXPECT_EQ(LeftName(), "Asha V.");

  // Dropped before the event is raised, so a handler that asks ReadyProfile gets null and shows
  // the guest again.
  profile.ready = false;
  profile.Raise(nullptr);
  EXPECT_EQ(LeftPicture(), profiles().AvaterList[0]) << "signed out: back to the guest";
  EXPECT_EQ(LeftName(), "You");
}

TEST_F(BoardGameHud, ReadyProfileAtStartShowsItAndTheHeaderLetsGoWhenDestroyed) {
  FakeProfile profile;
  profile.ready = true;
  SocialProfile::instance = &profile;
  profiles().SetPlayerAvaterIndex(-1);
  Reload();
  EXPECT_EQ(LeftPicture(), profile.picture);
  EXPECT_EQ(LeftName(), "Asha Verma");
  EXPECT_EQ(profile.OnProfileUpdated.size(), 1u) << "the reloaded header replaced the first one's handler";

  // Destroys the header with its scene. It has to remove its handler as it goes, or the last Raise
  // would call into a destroyed component.
  GameManager::Instance->CloseGame();
  h_.RunFor(1);
  EXPECT_EQ(BoardGameHeader::Instance, nullptr);
  EXPECT_TRUE(profile.OnProfileUpdated.empty());
  profile.Raise(nullptr);  // reaches no header
}

TEST_F(BoardGameHud, WithTheSocialProfileOffTheLeftBadgeKeepsTheDefaultPicture) {
  FakeProfile profile;
  profile.ready = true;
  SocialProfile::instance = &profile;
  BoardGameHeader& second = SecondHeader([](BoardGameHeader& h) { h.m_SocialProfileActive = false; });
  // One frame lets the new header run its Start. The first header stays in the scene, but Instance
  // now points at the second, so left() reads the second's badge.
  h_.RunFrames(1);
  EXPECT_EQ(&header(), &second) << "the latest header is published";
  EXPECT_EQ(LeftPicture(), left()._defaultProfileSprite);
  EXPECT_EQ(LeftName(), "You");
  const ProfileUpdateArgs all{1};
  profile.Raise(&all);
  EXPECT_EQ(LeftName(), "You") << "it does not follow the profile";
}

TEST_F(BoardGameHud, BadgeNamesComeFromTheLineUpAndAMissingPictureShowsTheDefault) {
  auto bot = engine::LoadPicture("avatars/8.svg");
  // Setting a picture also writes the name of the badge's seat, here PlayersName[1].
  right().SetProfile(bot);
  EXPECT_EQ(right().m_NameText->text(), "Rival Bot") << "seat 1's line-up name";
  EXPECT_EQ(right().m_ProfileImage->sprite, bot);
  right().SetPlayerName(4);
  right().SetPlayerName(-1);
  EXPECT_EQ(right().m_NameText->text(), "Rival Bot") << "seats outside 0 to 3 change nothing";
  right().SetPlayerName(2);
  EXPECT_EQ(right().m_NameText->text(), "Opponent 2");
  right().SetName("COMPUTER");
  EXPECT_EQ(right().m_NameText->text(), "COMPUTER");
  right().SetProfile(nullptr);
  EXPECT_EQ(right().m_ProfileImage->sprite, right()._defaultProfileSprite);
  // The second argument forces the default picture even though a valid one is passed.
  right().SetProfile(bot, true);
  EXPECT_EQ(right().m_ProfileImage->sprite, right()._defaultProfileSprite);
}

TEST_F(BoardGameHud, BorderPicksOneOfTwoHighlightsAndIsNeverWhite) {
  struct Case {
    Color given;
    int r, g, b;
  };
  // Opaque white is a switch for one highlight, and the other colours tried here give the second.
  // White at half alpha lands in the second group, since alpha counts in the comparison: (1, 1, 1,
  // 0.5) gives 210, 50, 40.
  for (const Case c : {Case{Color::white(), 255, 162, 0}, Case{Color::red(), 210, 50, 40},
                       Case{Color(1, 1, 1, 0.5f), 210, 50, 40}, Case{Color::black(), 210, 50, 40}}) {
    for (BoardGameProfile* badge : {&left(), &right()}) {
      badge->SetBorderColor(c.given);
      const Color got = badge->m_BorderImage->color();
      EXPECT_EQ(got.R8(), c.r);
      EXPECT_EQ(got.G8(), c.g);
      EXPECT_EQ(got.B8(), c.b);
    }
  }
}

TEST_F(BoardGameHud, RightBadgeMirrorsItsNameAndIndicatorToTheInnerSide) {
  auto x = [](engine::Component* c) { return static_cast<engine::RectTransform&>(c->transform()).anchoredPosition().x; };
  auto holderX = [](BoardGameProfile& b) {
    return static_cast<engine::RectTransform&>(b._indicatorParent->transform()).anchoredPosition().x;
  };
  EXPECT_GT(x(left().m_NameText.get()), 0);
  EXPECT_GT(holderX(left()), 0);
  EXPECT_EQ(left().m_NameText->alignment, engine::TextAnchor::MiddleLeft);
  EXPECT_LT(x(right().m_NameText.get()), 0);
  EXPECT_LT(holderX(right()), 0);
  EXPECT_EQ(right().m_NameText->alignment, engine::TextAnchor::MiddleRight);
  EXPECT_FLOAT_EQ(x(left().m_NameText.get()), -x(right().m_NameText.get()));
  // On screen: the left name right of its picture, the right name left of its picture.
  EXPECT_GT(left().m_NameText->rectTransform()->screenCenter().x, left().m_ProfileImage->rectTransform()->screenCenter().x);
  EXPECT_LT(right().m_NameText->rectTransform()->screenCenter().x, right().m_ProfileImage->rectTransform()->screenCenter().x);
  // Each name keeps a gap of a few pixels from its ring.
  for (BoardGameProfile* badge : {&left(), &right()}) {
    const engine::Rect name = badge->m_NameText->rectTransform()->screenRect();
    const engine::Rect ring = badge->m_BorderImage->rectTransform()->screenRect();
    // Works for a name on either side: the difference for the side it is on is the gap and the
    // other is negative. With a ring from 10 to 90 and a name from 100 to 200 the two are 10 and
    // -190, giving 10; an overlap makes both negative and fails the check.
    const float gap = std::max(name.xMin() - ring.xMax(), ring.xMin() - name.xMax());
    EXPECT_GE(gap, 8) << (badge == &left() ? "left" : "right");
  }

  // The side can be changed after the badge has started; the offsets swap sign at once, with no
  // frame in between.
  right().IsLeftSide(true);
  EXPECT_GT(x(right().m_NameText.get()), 0);
  EXPECT_GT(holderX(right()), 0);

  struct Case {
    float posX;
    bool isLeft;
    float factor;
  };
  // The result is a factor to multiply by, not a position. The left side wants a positive x and
  // the right side a negative one, so -3 on the left gives -1 (-3 becomes 3) and -5 on the right
  // gives 1 (unchanged). Zero on the right gives -1 and stays zero.
  for (const Case c : {Case{-3, true, -1}, Case{3, true, 1}, Case{0, false, -1}, Case{5, false, -1}, Case{-5, false, 1}})
    EXPECT_EQ(left().GetOffsetPosX(c.posX, c.isLeft), c.factor) << c.posX << " " << c.isLeft;
}

TEST_F(BoardGameHud, TurnIndicatorScoreAndSwitchesOfTheHeader) {
  EXPECT_TRUE(Shown(std::string(kHeader) + "/PlayerProfile/Score"));
  EXPECT_TRUE(Shown(std::string(kHeader) + "/OpponentProfile/Indicator"));
  right().SetScore("12");
  EXPECT_EQ(right().m_ScoreText->text(), "12");
  right().SetIndicatorColor(Color::red(), true);
  EXPECT_EQ(right().m_IndicatorImage->color(), Color::red());
  left().IndicatorSetActive(false);
  EXPECT_FALSE(Shown(std::string(kHeader) + "/PlayerProfile/Indicator"));

  header().ButtonSetActive(true, false);
  EXPECT_TRUE(Shown(std::string(kHeader) + "/BackButton"));
  EXPECT_FALSE(Shown(std::string(kHeader) + "/SettingButton"));
  header().ProfileSetActive(false, true);
  EXPECT_FALSE(Shown(std::string(kHeader) + "/PlayerProfile"));
  EXPECT_TRUE(Shown(std::string(kHeader) + "/OpponentProfile"));
  header().SetBackgroundColor(Color::Hex("#336699"));
  EXPECT_EQ(header().Background->color(), Color::Hex("#336699"));
  header().BackgroudSetActive(false);
  EXPECT_FALSE(Shown(std::string(kHeader) + "/Background"));

  BoardGameHeader& second = SecondHeader([](BoardGameHeader& h) {
    h.m_ScoreActive = false;
    h.m_IndicatorActive = false;
  });
  h_.RunFrames(1);
  // Both headers sit under the same canvas with the same object names, so the badges are reached
  // through the second header rather than by path.
  for (BoardGameProfile* badge : {second.PlayerProfile.get(), second.OpponentProfile.get()}) {
    EXPECT_FALSE(badge->_scoreTextParent->activeSelf());
    EXPECT_FALSE(badge->_indicatorParent->activeSelf());
    EXPECT_TRUE(badge->m_NameText->gameObject().activeInHierarchy());
  }
}

TEST_F(BoardGameHud, HeaderButtonsRunTheGamesActionThenTheAuthoredEvent) {
  // One list shared by the four callbacks, so it proves their order as well as that each ran once.
  std::vector<std::string> calls;
  header().OnBackButtonClicked = [&] { calls.push_back("back action"); };
  header().m_BackButtonEvent = [&] { calls.push_back("back event"); };
  header().OnSettingButtonClicked = [&] { calls.push_back("settings action"); };
  header().m_SettingButtonEvent = [&] { calls.push_back("settings event"); };
  ASSERT_TRUE(h_.Tap(std::string(kHeader) + "/BackButton"));
  ASSERT_TRUE(h_.Tap(std::string(kHeader) + "/SettingButton"));
  EXPECT_EQ(calls, (std::vector<std::string>{"back action", "back event", "settings action", "settings event"}));

  int opened = 0;
  right().OnProffileButtonClicked = [&] { ++opened; };
  ASSERT_TRUE(h_.Tap(std::string(kHeader) + "/OpponentProfile/Picture"));
  EXPECT_EQ(opened, 1);
}

// ---- result screens ----

TEST_F(BoardGameHud, EachResultScreenFadesAndPopsInAloneWithItsEmoji) {
  struct Case {
    // A pointer to the overload without a delay; the parameterless type selects it, so these calls
    // show the screen at once.
    void (BoardGameGameOver::*show)();
    const char* menu;
    const char* state;
    const char* title;
  };
  for (const Case c : {Case{&BoardGameGameOver::ShowWinMenu, "WinMenu", "4", "YOU WIN!"},
                       Case{&BoardGameGameOver::ShowLoseMenu, "LoseMenu", "0", "YOU LOSE"},
                       Case{&BoardGameGameOver::ShowDrawMenu, "DrawMenu", "2", "DRAW!"}}) {
    (over().*c.show)();
    const std::string menu = std::string(kOver) + "/" + c.menu;
    ASSERT_TRUE(Shown(menu + "/Background") && Shown(menu + "/Panel/Emoji"));
    // No screen is hidden between passes, so from the second pass on this also proves that showing
    // one screen closes the previous one.
    for (const char* other : {"WinMenu", "LoseMenu", "DrawMenu"})
      EXPECT_EQ(Shown(std::string(kOver) + "/" + other), std::string(other) == c.menu) << c.menu << " " << other;
    auto* group = h_.Find(menu + "/Background")->GetComponent<engine::CanvasGroup>();
    auto& panel = h_.Find(menu + "/Panel")->transform();
    // No frame has run yet: the animation has to begin from fully transparent and zero size, or
    // the screen would flash at full size first.
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(panel.localScale().x, 0);
    EXPECT_TRUE(h_.Find(menu + "/Panel/Emoji")->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName(c.state));
    ASSERT_TRUE(Shown(menu + "/Panel/Band/Title"));
    EXPECT_EQ(h_.Find(menu + "/Panel/Band/Title")->GetComponent<engine::Text>()->text(), c.title);
    EXPECT_TRUE(Shown(menu + "/Panel/PlayAgain"));
    EXPECT_TRUE(Shown(menu + "/Panel/Menu"));

    // The overshoot lies between the first and last frame, so the largest scale is tracked over
    // the run. It must pass 1.02 and then settle at 1 within the 24 frames.
    float peak = 0;
    for (int i = 0; i < 24; ++i) {
      h_.RunFrames(1);
      peak = std::max(peak, panel.localScale().x);
    }
    EXPECT_GT(peak, 1.02f) << c.menu << ": the panel overshoots as it pops in";
    EXPECT_NEAR(panel.localScale().x, 1, 1e-3f);
    EXPECT_NEAR(group->alpha, 1, 1e-3f);
  }
  over().HideAllMenu();
  for (const char* menu : {"WinMenu", "LoseMenu", "DrawMenu"}) EXPECT_FALSE(Shown(std::string(kOver) + "/" + menu));
  EXPECT_EQ(over().m_WinPanel->localScale().x, 0);
  EXPECT_EQ(over().m_LosePanel->localScale().x, 0);
}

TEST_F(BoardGameHud, ASecondDelayedShowReplacesThePendingOne) {
  // The first call would show the screen at 1.0 s; the second, made at 0.5 s, moves that to 1.5 s.
  // Hence it is hidden at 1.4 s and shown at 1.6 s.
  over().ShowWinMenu(1);
  h_.RunFor(0.5f);
  over().ShowWinMenu(1);
  h_.RunFor(0.9f);
  EXPECT_FALSE(Shown(std::string(kOver) + "/WinMenu")) << "1.4 s after the first call, 0.9 s after the second";
  h_.RunFor(0.2f);
  EXPECT_TRUE(Shown(std::string(kOver) + "/WinMenu"));
  over().HideAllMenu();
  h_.RunFor(2);
  EXPECT_FALSE(Shown(std::string(kOver) + "/WinMenu")) << "shown once";

  // Draw is due at 0.2 s and lose at 0.5 s. At 0.3 s draw is up; at 0.6 s lose has come up and
  // closed it.
  over().ShowLoseMenu(0.5f);
  over().ShowDrawMenu(0.2f);
  h_.RunFor(0.3f);
  EXPECT_TRUE(Shown(std::string(kOver) + "/DrawMenu"));
  h_.RunFor(0.3f);
  EXPECT_TRUE(Shown(std::string(kOver) + "/LoseMenu")) << "each screen keeps its own delayed call";
  EXPECT_FALSE(Shown(std::string(kOver) + "/DrawMenu"));
}

TEST_F(BoardGameHud, PlayAgainRunsTheGamesHandlerBeforeHidingAndRestartsTheLevel) {
  std::vector<std::string> order;
  over().m_PlayAgainButtonEvent = [&] {
    order.push_back(std::string("event, lose shown ") + (over().m_LoseMenu->activeSelf() ? "yes" : "no"));
  };
  over().ShowLoseMenu();
  h_.RunFor(0.5f);
  // Drops the records from opening the game so the list compared below holds the restart alone.
  states.clear();
  ASSERT_TRUE(h_.Tap(std::string(kOver) + "/LoseMenu/Panel/PlayAgain"));
  EXPECT_EQ(StandInGame::playAgainRuns, 1);
  EXPECT_TRUE(StandInGame::loseShownDuringPlayAgain) << "the game's handler runs before the screens hide";
  EXPECT_EQ(order, std::vector<std::string>{"event, lose shown yes"});
  // Checked before the reload is given its second, so it is the tap that hides the screen and not
  // the reloaded scene.
  EXPECT_FALSE(Shown(std::string(kOver) + "/LoseMenu"));
  h_.RunFor(1);
  // A restart gives two records in this order, with no quit or open record among them.
  EXPECT_EQ(states, (std::vector<Recorded>{{S::GAME_SCENE_RELOADED_IMMIDIATE, "direct", ""},
                                           {S::GAME_SCENE_RELOADED, "direct", ""}}));
  EXPECT_NE(BoardGameGameOver::Instance, nullptr) << "the reloaded scene's screens";
  EXPECT_FALSE(Shown(std::string(kOver) + "/LoseMenu"));
}

TEST_F(BoardGameHud, MenuFromEveryScreenClosesTheGameWithoutRaisingTheMenuHandlers) {
  for (const char* menu : {"WinMenu", "LoseMenu", "DrawMenu"}) {
    int menuHandlers = 0;
    // The counter belongs to this pass and is captured by reference; closing the game destroys the
    // screens that hold these callbacks before the pass ends.
    over().OnMenuClicked.Add([&] { ++menuHandlers; });
    over().m_MenuButtonEvent = [&] { ++menuHandlers; };
    if (std::string(menu) == "WinMenu") over().ShowWinMenu();
    if (std::string(menu) == "LoseMenu") over().ShowLoseMenu();
    if (std::string(menu) == "DrawMenu") over().ShowDrawMenu();
    h_.RunFor(0.5f);
    states.clear();
    ASSERT_TRUE(h_.Tap(std::string(kOver) + "/" + menu + "/Panel/Menu")) << menu;
    EXPECT_FALSE(Shown(std::string(kOver) + "/" + menu)) << menu;
    h_.RunFor(1);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), (Recorded{S::GAME_QUIT, "direct", ""})) << menu;
    EXPECT_EQ(GameManager::Instance->CurrentGame, nullptr) << menu;
    EXPECT_EQ(menuHandlers, 0) << menu;
    EXPECT_EQ(BoardGameGameOver::Instance, nullptr) << "the game scene went with the game";
    Open();
  }
}

// ---- background and avatar pool ----

TEST_F(BoardGameHud, BackgroundRunsFromALightTopToADarkBottomOrTakesAListEntry) {
  auto* background = engine::SceneManager::FindObjectOfType<BoardGameBackground>();
  ASSERT_NE(background, nullptr);
  engine::Gradient& g = *background->_uiGradient;
  // Colours are random, so the ranges are checked over 20 draws. The darkest top channel, 0.65,
  // stays well above the lightest bottom channel, 0.35, which keeps the top visibly lighter.
  for (int i = 0; i < 20; ++i) {
    background->RandomColor();
    for (float v : {g.topLeft->r, g.topLeft->g, g.topLeft->b, g.topRight->b}) {
      EXPECT_GE(v, 0.65f);
      EXPECT_LE(v, 0.85f);
    }
    for (float v : {g.bottomLeft->r, g.bottomLeft->g, g.bottomRight->b}) {
      EXPECT_GE(v, 0.2f);
      EXPECT_LE(v, 0.35f);
    }
    EXPECT_EQ(g.topLeft->a, 1);
    EXPECT_EQ(g.bottomRight->a, 1);
  }

  background->isRandomListColor = true;
  const Color before = g.topLeft;
  background->RandomColor();
  EXPECT_EQ(g.topLeft, before) << "an empty list changes nothing";
  background->m_bgColors = {{Color::Hex("#FF0000"), Color::Hex("#110000")}, {Color::Hex("#00FF00"), Color::Hex("#001100")}};
  std::set<std::string> picked;
  for (int i = 0; i < 30; ++i) {
    background->RandomColor();
    // Joins the top and bottom colours into one key, so a mix of two entries, such as
    // FF0000001100, would add a third key and fail the comparison.
    picked.insert(g.topRight->ToHex() + g.bottomLeft->ToHex());
  }
  EXPECT_EQ(picked, (std::set<std::string>{"FF0000110000", "00FF00001100"}));

  engine::LogCapture log;
  // Indices start at 0, so 1 is the second entry and 2 is one past the end. The log line appears
  // for both, but the gradient changes only for the first.
  background->SetColor(1);
  EXPECT_TRUE(log.Contains("SetColor  :   1"));
  EXPECT_EQ(g.topLeft, Color::Hex("#00FF00"));
  background->SetColor(2);
  EXPECT_TRUE(log.Contains("SetColor  :   2"));
  EXPECT_EQ(g.topLeft, Color::Hex("#00FF00")) << "an index past the list changes nothing";
  EXPECT_TRUE(g.enabled());
}

TEST_F(BoardGameHud, AvatarPoolNeverRepeatsAndAnEmptyPoolIsLoggedNotFatal) {
  auto& pool = engine::GameObject::Create("Avatars").AddComponent<AvatarManager>();
  EXPECT_EQ(AvatarManager::Instance, &pool);
  std::set<engine::Sprite*> male;
  for (int i = 0; i < 10; ++i) {
    auto pic = engine::Sprite::Circle(Color(0.1f * i, 0.5f, 0.5f));
    // Even positions are male, which gives five avatars of each kind to match the five names in
    // each list below.
    pool.UIAvatarList.push_back({pic, i % 2 == 0});
    if (i % 2 == 0) male.insert(pic.get());
  }
  pool.maleNames = {"Arjun", "Ravi", "Kabir", "Dev", "Ishaan"};
  pool.femaleNames = {"Meera", "Anaya", "Diya", "Sara", "Zoya"};

  std::set<engine::Sprite*> pictures;
  std::set<std::string> names;
  for (int i = 0; i < 10; ++i) {
    // Each draw takes the avatar and its name out of the pool, so ten draws use up the avatars and
    // both name lists exactly.
    const AvatarProfile p = pool.GetAvatarProfile();
    ASSERT_NE(p.Pic, nullptr);
    pictures.insert(p.Pic.get());
    names.insert(p.Name);
    const bool maleName = p.Name == "Arjun" || p.Name == "Ravi" || p.Name == "Kabir" || p.Name == "Dev" || p.Name == "Ishaan";
    EXPECT_EQ(maleName, male.count(p.Pic.get()) == 1) << p.Name << " matches its avatar";
  }
  EXPECT_EQ(pictures.size(), 10u);
  EXPECT_EQ(names.size(), 10u);

  engine::LogCapture log;
  const AvatarProfile none = pool.GetAvatarProfile();
  EXPECT_EQ(none.Pic, nullptr);
  EXPECT_TRUE(none.Name.empty());
  EXPECT_EQ(pool.GetAvatarSprite(), nullptr);
  EXPECT_EQ(pool.GetAvatarName(false), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AvatarManager: no avatar left in the pool"));

  // With a single entry there is nothing else to return, so both calls must give the same sprite.
  // Unlike GetAvatarProfile, this leaves the entry in place.
  pool.UIAvatarList.push_back({engine::Sprite::Circle(), false});
  const Picture kept = pool.GetAvatarSprite();
  EXPECT_EQ(pool.GetAvatarSprite(), kept);
  EXPECT_EQ(pool.UIAvatarList.size(), 1u) << "a sprite alone stays in the pool";

  EXPECT_FALSE(pool.GetUserSocialProfile().has_value());
  FakeProfile profile;
  SocialProfile::instance = &profile;
  EXPECT_FALSE(pool.GetUserSocialProfile().has_value()) << "not ready";
  profile.ready = true;
  const auto social = pool.GetUserSocialProfile();
  ASSERT_TRUE(social.has_value());
  EXPECT_EQ(social->Name, "Asha Verma");
  EXPECT_EQ(social->Pic, profile.picture);
}

// ---- how it looks ----

TEST_F(BoardGameHud, ScreensInPortraitAndLandscape) {
  FakeProfile profile;
  profile.ready = true;
  profile.name = "Asha";
  SocialProfile::instance = &profile;
  profiles().SetPlayerAvaterIndex(-1);
  Reload();
  for (const auto o : {engine::ScreenOrientation::Portrait, engine::ScreenOrientation::Landscape}) {
    const std::string tag = o == engine::ScreenOrientation::Portrait ? "portrait" : "landscape";
    Turn(o);
    // Portrait: a bot with a line-up picture; landscape: the computer with the default one.
    // A long name beside the ring shrinks to fit, and past the smallest size ends in an ellipsis.
    if (o == engine::ScreenOrientation::Portrait) {
      right().SetProfile(profiles().AvaterList[2]);
      left().SetName("Maximiliana_Featherstonehaugh");
    } else {
      right().SetProfile(nullptr, true);
      // Has to follow SetProfile, which writes the seat's line-up name and would replace this
      // text.
      right().SetName("COMPUTER");
    }
    left().SetScore("3");
    right().SetScore("5");
    left().SetBorderColor(Color::white());
    right().SetBorderColor(Color::red());
    right().SetIndicatorColor(Color::Hex("#56607A"));
    h_.RunFrames(2);
    engine::Image shot;
    ASSERT_TRUE(h_.Screenshot(Screen("header_" + tag)));
    ASSERT_TRUE(h_.Capture(shot));
    EXPECT_EQ(shot.width, o == engine::ScreenOrientation::Portrait ? 720 : 1280);

    over().ShowWinMenu();
    h_.RunFor(0.6f);
    ASSERT_TRUE(h_.Screenshot(Screen("win_" + tag)));
    over().ShowLoseMenu();
    h_.RunFor(0.6f);
    ASSERT_TRUE(h_.Screenshot(Screen("lose_" + tag)));
    over().ShowDrawMenu();
    h_.RunFor(0.6f);
    ASSERT_TRUE(h_.Screenshot(Screen("draw_" + tag)));
    over().HideAllMenu();
  }
}

// A game that sets its badges up as it starts: on a restart that is before the player sees them,
// and, when the game was built before the header, before the header's own start.
class BadgeSettingGame : public engine::Component {
 public:
  void Start() override {
    // In one of the two orders this runs before the header's Start, so Instance has to be set
    // before then, in Awake.
    auto* header = BoardGameHeader::Instance;
    // The two badges get opposite settings, score off on one and indicator off on the other, so a
    // default applied to both would show up in the test.
    header->PlayerProfile->ScoreSetActive(false);
    header->PlayerProfile->SetName("PLAYER 1");
    header->OpponentProfile->IndicatorSetActive(false);
    header->OpponentProfile->SetName("COMPUTER");
  }
};

TEST(BoardGameBadges, WhatAGameSetsBeforeTheBadgesFirstShowHoldsWhicheverStartsFirst) {
  // Creation order decides which Start runs first, and the settings have to survive in both.
  for (const bool gameFirst : {true, false}) {
    SCOPED_TRACE(gameFirst ? "the game built before the header" : "the header built first");
    engine::testing::Harness h({.boot = [gameFirst] {
      engine::SceneManager::Register("Scenes/Persistent", [gameFirst](engine::Scene&) {
        auto& canvas = Ui::RootCanvas("BoardCanvas", 10);
        if (gameFirst) engine::GameObject::Create("Game").AddComponent<BadgeSettingGame>();
        auto& header = BuildBoardGameHeader(canvas.transform());
        header.m_SocialProfileActive = false;
        // Hidden until a match begins, as on a game's home screen.
        header.LineUpSetActive(false);
        if (!gameFirst) engine::GameObject::Create("Game").AddComponent<BadgeSettingGame>();
      });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    }});
    // The header and the game get to start while the line-up is still hidden. Showing it
    // afterwards is the badges' first show, and their own start-up must not undo what the game
    // set.
    h.RunFrames(2);
    BoardGameHeader::Instance->LineUpSetActive(true);
    h.RunFrames(1);
    EXPECT_FALSE(h.Find(std::string(kHeader) + "/PlayerProfile/Score")) << "the score pill stays hidden";
    EXPECT_TRUE(h.Find(std::string(kHeader) + "/OpponentProfile/Score"));
    EXPECT_FALSE(h.Find(std::string(kHeader) + "/OpponentProfile/Indicator"));
    EXPECT_TRUE(h.Find(std::string(kHeader) + "/PlayerProfile/Indicator"));
    EXPECT_EQ(BoardGameHeader::Instance->PlayerProfile->m_NameText->text(), "PLAYER 1");
    EXPECT_EQ(BoardGameHeader::Instance->OpponentProfile->m_NameText->text(), "COMPUTER");
  }
}

}  // namespace
