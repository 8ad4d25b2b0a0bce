// The playing screen's banner and end of match, and carrom's sound player.

#include <string>
#include <vector>

#include "SubGames/carrom/tests/carrom_view_fixture.h"
#include "engine/core/log.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/settings/global_settings.h"
#include "ui_kit/board_game/board_game_game_over.h"

namespace carrom_test {
namespace {

// The banner's box carries two facts in its scale: a negative sign means it is turned to the top
// player, and 0 means it is closed.
engine::Vector3 BoxScale(CarromView& v) { return v.ui().m_NotifyPanel->m_NotifyBox->localScale(); }

TEST(CarromBanner, AFoulByTheTopPlayerOfATwoPersonMatchIsShownUpsideDown) {
  const struct { CarromGameType type; int seat; float sign; } cases[] = {
      {CarromGameType::PVP, 1, -1}, {CarromGameType::PVP, 0, 1}, {CarromGameType::VS_AI, 1, 1},
      {CarromGameType::AI_VS_AI, 1, 1}};
  for (const auto& c : cases) {
    // The trace folds the case into one number: the type's value times ten plus the seat, so the
    // last digit of a failure is the seat.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.seat);
    CarromView v;
    v.Start(c.type);
    engine::LogCapture log;
    v.ui().OnFoul(c.type, c.seat);
    // By half a second the box must have reached its full size, and the banner's two seconds are
    // still running.
    v.h().RunFor(0.5f);
    EXPECT_NEAR(BoxScale(v).x, c.sign, 1e-4f);
    // Both axes carry the same sign. Negating x and y together is a half turn, which the player
    // opposite can read; negating one alone would mirror the letters.
    EXPECT_NEAR(BoxScale(v).y, c.sign, 1e-4f);
    EXPECT_EQ(BoxScale(v).z, 1);
    // The line is expected for both seats of a two-person match, so it depends on the match type
    // and not on whether the box was turned.
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "new scale "), c.type == CarromGameType::PVP);
    EXPECT_EQ(v.ui().m_NotifyPanel->m_NotifyTitle->text(), "Foul!");
  }
}

// Counted from the first notice, the second comes at 1 s, the banner is still up at 2.8 s and gone
// at 3.1 s. Had the first notice's time run on, it would have closed at 2 s.
TEST(CarromBanner, ShowsForTwoSecondsAndASecondNoticeReplacesTheFirstAndRestartsTheTime) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  auto& notify = *v.ui().m_NotifyPanel;
  v.ui().OnRedPot(CarromGameType::PVP, 0);
  EXPECT_TRUE(notify.gameObject().activeSelf());
  EXPECT_EQ(notify.m_NotifyTitle->text(), "Cover Now!");
  EXPECT_EQ(notify.m_SubText->text(), "Pot your own puck to cover red!");
  v.h().RunFor(1);
  v.ui().OnRedCoverFailed(CarromGameType::PVP, 0);
  EXPECT_EQ(notify.m_NotifyTitle->text(), "Red Cover Failed!");
  // This notice has no second line, so the one left by the first notice must be cleared.
  EXPECT_EQ(notify.m_SubText->text(), "");
  v.h().RunFor(0.5f);
  EXPECT_EQ(v.h().TextsOverflowingTheirBoxes(), std::vector<std::string>{}) << "the longest title keeps to its line";
  v.h().RunFor(1.3f);
  EXPECT_TRUE(notify.gameObject().activeSelf()) << "2.8 s after the first, 1.8 s after the second";
  // This brings the second notice to 2.1 s, just past its time.
  v.h().RunFor(0.3f);
  EXPECT_FALSE(notify.gameObject().activeSelf());
  EXPECT_EQ(notify.m_NotifyTitle->text(), "");
  // Closing empties the title and leaves the box at scale 0, besides switching the object off.
  EXPECT_EQ(BoxScale(v).x, 0);
}

TEST(CarromEndOfMatch, TheEndPanelListsTheWinnerFirstAndTheScreensSpeakForTheBottomSeat) {
  for (int winner : {0, 1}) {
    SCOPED_TRACE(winner);
    CarromView v(true);
    v.Start(CarromGameType::PVP);
    v.ui().OnGameOver(CarromGameType::PVP, winner);
    auto* panel = QuorKit::UI::GameEndPanel::Instance;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    // The winner ranks first, the other seat second.
    ASSERT_GE(panel->m_PlayerRankText.size(), 2u);
    // The rank texts are indexed by seat and the labels by rank from 0. With winner 1, text 1
    // shows label 0 and text 0 shows label 1.
    EXPECT_EQ(panel->m_PlayerRankText[winner]->text(), QuorKit::UI::GameEndPanel::RankLabel(0));
    EXPECT_EQ(panel->m_PlayerRankText[1 - winner]->text(), QuorKit::UI::GameEndPanel::RankLabel(1));
    auto* over = QuorUI::BoardGameGameOver::Instance;
    // The end panel is up at once, but the win and lose menus wait: neither may show at 0.8 s, and
    // the right one must show by 1.3 s.
    v.h().RunFor(0.8f);
    EXPECT_FALSE(over->m_WinMenu->activeInHierarchy());
    EXPECT_FALSE(over->m_LoseMenu->activeInHierarchy());
    v.h().RunFor(0.5f);
    // Seat 0 sits at the bottom, so a win by seat 1 brings up the lose menu even though both
    // players are people.
    EXPECT_EQ(over->m_WinMenu->activeInHierarchy(), winner == 0);
    EXPECT_EQ(over->m_LoseMenu->activeInHierarchy(), winner == 1);
  }
}

TEST(CarromEndOfMatch, PlayAgainOnTheWinScreenAsksTheEntryScreenToRestart) {
  CarromView v(true);
  int restarts = 0;
  v.ui().m_OnRestartGame = [&] { ++restarts; };
  v.Start(CarromGameType::VS_AI);
  v.ui().OnGameOver(CarromGameType::VS_AI, 0);
  // Long enough for the win menu to have appeared, as the test above finds it by 1.3 s.
  v.h().RunFor(1.5f);
  QuorUI::BoardGameGameOver::Instance->PlayAgain();
  // The count must be exactly one, so that a single press cannot start two matches.
  EXPECT_EQ(restarts, 1);
}

// ---- Sounds

struct SoundFixture : ::testing::Test {
  CarromView v;
  AudioManager& audio() { return *v.view().audio; }
  // Counts the pool's sources that are playing, the rolling loop among them, and skips empty
  // entries.
  int Playing() {
    int n = 0;
    for (auto& s : audio().mAllSourcePool) n += s && s->isPlaying();
    return n;
  }
  // Writes to the settings object shared by the whole program, so each sound test sets both
  // switches before it plays anything.
  void Switches(bool effects, bool music) {
    auto& d = GlobalSettings::instance().globalSettingsData;
    d.SFXOn = effects;
    d.MusicOn = music;
  }
};

TEST_F(SoundFixture, NothingSoundsUnlessBothTheEffectsAndTheMusicSwitchAreOn) {
  // The case with both switches on comes last because one player serves all the cases: sounds
  // started earlier would still be counted in the silent ones.
  const struct { bool effects, music; int playing; } cases[] = {
      {true, false, 0}, {false, true, 0}, {false, false, 0}, {true, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effects * 2 + c.music);
    Switches(c.effects, c.music);
    audio().PlayAudio(AudioType::POT, 1, 0, 1);
    // Setting the rolling volume starts the loop by itself, so with both switches on two sources
    // play: the pot sound and the loop.
    audio().StrikerMovingSoundVolume(0.5f);
    EXPECT_EQ(Playing(), c.playing * 2);
    EXPECT_EQ(static_cast<bool>(audio().StrikerMovingAudioSource), c.playing == 1);
  }
}

TEST_F(SoundFixture, ThePoolGrowsToItsLimitAndThenDropsNewSounds) {
  Switches(true, true);
  audio().m_PoolSizeMax = 4;
  ASSERT_EQ(audio().mAllSourcePool.size(), 2u);
  // Six sounds against a limit of 4: two take the sources already there, two make the pool grow,
  // and the last two are dropped without an error.
  for (int i = 0; i < 6; ++i) audio().PlayAudio(AudioType::WIN_SOUND, 1, 0, 1);
  EXPECT_EQ(audio().mAllSourcePool.size(), 4u);
  EXPECT_EQ(Playing(), 4);
  // A full pool answers with null, so callers must be ready for it.
  EXPECT_EQ(audio().GetAvailableSource(), nullptr);
  // Once one is free again it is reused before any new one is made.
  v.h().RunFor(1.5f);
  EXPECT_NE(audio().GetAvailableSource(), nullptr);
  EXPECT_EQ(audio().mAllSourcePool.size(), 4u);
}

TEST_F(SoundFixture, TheRollingLoopPlaysAtLowPitchAndFollowsTheStrikersSpeed) {
  Switches(true, true);
  v.Start(CarromGameType::PVP);
  // The test never asks for the loop here: the running screen has to start it within two frames.
  v.h().RunFrames(2);
  ASSERT_TRUE(audio().StrikerMovingAudioSource);
  // Keeping a reference to this source lets the last check compare addresses and notice a loop
  // that was replaced.
  auto& loop = *audio().StrikerMovingAudioSource;
  EXPECT_TRUE(loop.loop);
  EXPECT_FLOAT_EQ(loop.pitch, 0.8f);
  EXPECT_EQ(loop.volume, 0) << "silent while the striker rests";
  // Slider value 0 is the left end of the baseline, which gives the shot to the right a long run.
  v.ui().SetStrikeMeter(0, 0);
  v.striker().StrikeImmediate({1, 0}, 300);
  v.h().RunFrames(3);
  EXPECT_GT(loop.volume, 0.1f);
  EXPECT_LE(loop.volume, v.striker().MaxVol);
  EXPECT_TRUE(loop.isPlaying());
  // One loop only, however often it is asked for.
  audio().PlayAudio(AudioType::STRIKER_MOVING, 1, 0, 1);
  EXPECT_EQ(audio().StrikerMovingAudioSource.get(), &loop);
}

}  // namespace
}  // namespace carrom_test

namespace carrom_test {
namespace {

// A match against the computer after the break and its answer, the player pulling back to aim.
TEST(CarromScreens, TheTableMidMatch) {
  // The seed fixes the random choices, so that the match can reach the same position on each run.
  engine::Random::Seed(11);
  CarromView v(true);
  v.Start(CarromGameType::VS_AI);
  const Vector2 at = v.ScreenOf(v.striker().LocalPosition());
  // Screen y grows downward, so this pull toward the player sends the striker up the board.
  v.h().Drag(at, at + Vector2{6, 2.2f * v.PixelsPerUnit()}, 0.4f);
  ASSERT_TRUE(v.AwaitTurn(20));
  // If the computer has the next turn, wait for one more. The assertion below then insists that
  // the player is to move.
  if (v.lastTurnSeat == 1) {
    ASSERT_TRUE(v.AwaitTurn(30));
  }
  ASSERT_EQ(v.lastTurnSeat, 0);
  v.h().RunFor(0.5f);
  auto& s = v.striker();
  const Vector2 from = v.ScreenOf(s.LocalPosition());
  // The handlers are called directly and the drag is never ended, so the aim is still showing when
  // the picture is taken. The last step is 0.72 units left and 1.5 down.
  s.OnBeginDrag(from);
  for (int i = 1; i <= 6; ++i) {
    s.OnDrag(from + Vector2{-0.12f * i, 0.25f * i} * v.PixelsPerUnit());
    v.h().RunFrames(1);
  }
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  EXPECT_TRUE(v.h().Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / "carrom_board.png"));
}

}  // namespace
}  // namespace carrom_test

namespace carrom_test {
namespace {

// Two people: the top player's turn after a foul, its slider above the board and the banner
// turned to face it.
TEST(CarromScreens, TheTopPlayersTurnWithItsBanner) {
  CarromView v(true);
  v.Start(CarromGameType::PVP);
  // The turns go from seat 0 to seat 1, back to seat 0 after the potted striker, and to seat 1
  // again after the second quiet shot.
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  ASSERT_EQ(v.lastTurnSeat, 1);
  v.ui().SetStrikeMeter(1, 0.3f);
  v.striker().StrikeImmediate({0, -1}, 30);
  // The striker is potted by a direct call, so the outcome does not hang on where the weak shot
  // rolls.
  v.board().PotStriker();
  ASSERT_TRUE(v.AwaitTurn());
  ASSERT_EQ(v.lastTurnSeat, 0);
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  v.h().RunFor(0.5f);
  // The notice is raised directly, half a second before the picture: fully open and well inside
  // its two seconds.
  v.ui().OnFoul(CarromGameType::PVP, 1);
  v.h().RunFor(0.5f);

  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  EXPECT_TRUE(v.h().Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / "carrom_board_top_turn.png"));
}

}  // namespace
}  // namespace carrom_test

namespace carrom_test {
namespace {

TEST(CarromLineUp, TheMatchsLineUpMadeAfterTheScreenStartedIsShownFromTheFirstTurn) {
  CarromView v(true);
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  ASSERT_NE(profiles, nullptr);
  auto opponent = engine::LoadPicture("avatars/4.svg");
  // The names are set after the view is built but before the match starts, so a screen that kept
  // what it read at its creation would fail here.
  profiles->PlayersName[0] = "Asha";
  profiles->PlayersName[1] = "Ravi";
  profiles->PlayersSprite[1] = opponent;
  v.Start(CarromGameType::VS_AI);
  EXPECT_EQ(v.ui().m_NameTexts[0]->text(), "Asha");
  EXPECT_EQ(v.ui().m_NameTexts[1]->text(), "Ravi");
  // Compares the picture object itself, so a default avatar or a separately loaded one does not
  // pass.
  EXPECT_EQ(v.ui().m_AvatarPics[1]->sprite, opponent);
}

}  // namespace
}  // namespace carrom_test
