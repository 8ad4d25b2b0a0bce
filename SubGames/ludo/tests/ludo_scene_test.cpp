/*
 * Loads the ludo board data and plays the ludo scene inside an engine harness, checking what a
 * player would see and what the rules record. The board checks need no scene. The others build a
 * LudoScreen, which boots the scene, replaces some hub calls with recorders and waits until the
 * game manager exists. From there a match is started by taps or by calling the UI manager's
 * selection methods, the harness advances frames, and the tests read state from the managers'
 * shared instances. Long matches are sped up through the global time scale, which is set back to 1
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "SubGames/ludo/ludo_board_data.h"
#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_effects.h"
#include "SubGames/ludo/ludo_emoji.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_player.h"
#include "SubGames/ludo/ludo_scene.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "SubGames/ludo/tests/ludo_scene_fixture.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/input_field.h"

namespace {

using namespace Ludo;

// The ludo scene on its own, with the hub calls recorded.
class LudoScreen {
 public:
  LudoScreen() : h_(ludo_test::LudoSceneOptions()) {
    // UseHub has to come before the assignments below, which replace single hub calls. Two of the
    // replacements capture this, so the destructor calls UseHub again to keep them from outliving
    // the object they write to.
    LudoHub::UseHub();
    LudoHub::ShowGameEndPanel = [this](const std::vector<int>& ranks, bool coins, bool) {
      panels.push_back(ranks);
      coinFlags.push_back(coins);
    };
    LudoHub::SetPlayerCount = [this](int n) { playerCount = n; };
    LudoHub::IsLoggedIn = [] { return false; };  // a guest
    // A static flag that outlasts a scene, so it is cleared here in case an earlier match in the
    // same process left it set.
    LudoUiManager::isGameRestart = false;
    // The scene loads asynchronously, so the manager's instance is null at first. gm() and ui()
    // dereference their instances unchecked and rely on this wait.
    h_.RunUntil([] { return LudoGameManager::instance != nullptr; }, 3, "ludo scene");
    h_.RunFor(0.2f);
  }
  ~LudoScreen() { LudoHub::UseHub(); }
  engine::testing::Harness& h() { return h_; }
  LudoGameManager& gm() { return *LudoGameManager::instance; }
  LudoUiManager& ui() { return *LudoUiManager::instance; }
  bool Tap(const std::string& path) { return h_.Tap("LudoCanvas/Screen/" + path); }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / name);
  }
  // Taps the centre of a pawn on screen.
  void TapPawn(int id) {
    // A failed ASSERT here leaves only TapPawn, not the calling test, so the caller carries on
    // without the tap having happened.
    LudoPawn* p = LudoBoardManager::instance->PawnById(id);
    ASSERT_NE(p, nullptr);
    h_.Tap(p->rect().screenCenter());
  }

  // Gets one entry for each call that shows the end panel, with the matching coin flag at the same
  // index in coinFlags. The size therefore tells how often the panel was asked for.
  std::vector<std::vector<int>> panels;
  std::vector<bool> coinFlags;
  int playerCount = 0;

 private:
  // Declared last, so it is built after the recorders above and destroyed before them. The scene
  // can then never run while they do not exist.
  engine::testing::Harness h_;
};

TEST(LudoBoardAsset, AuthoredBoardIsTheClassicBoard) {
  auto data = LoadBoardData();
  ASSERT_TRUE(data);
  const BoardLayout classic = BoardLayout::Classic();
  EXPECT_EQ(data->layout.starPoints, classic.starPoints);
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(data->layout.seats[s].start, classic.seats[s].start);
    EXPECT_EQ(data->layout.seats[s].end, classic.seats[s].end);
    EXPECT_EQ(data->layout.seats[s].home, classic.seats[s].home);
  }
  // Consecutive ring points are neighbouring cells (diagonal round the centre's corners).
  for (int i = 0; i < 52; ++i) {
    // The modulo closes the ring: point 51 is compared with point 0. Taking the larger of the two
    // axis distances lets a diagonal step of (1, 1) count as 1, where their sum would give 2.
    const auto a = data->positions[i], b = data->positions[(i + 1) % 52];
    EXPECT_NEAR(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 1.0f, 1e-4f) << "ring point " << i;
  }
  // Each seat's start cell is on the arm beside its own base, nearer to it than to any other.
  for (int s = 0; s < 4; ++s) {
    const auto start = data->positions[classic.seats[s].start];
    int nearest = -1;
    float best = 1e9f;
    for (int b = 0; b < 4; ++b) {
      const float d = std::hypot(start.x - data->bases[b].x, start.y - data->bases[b].y);
      // The strict comparison keeps the first of two equally near bases, so a tie would go to the
      // lower seat number.
      if (d < best) best = d, nearest = b;
    }
    EXPECT_EQ(nearest, s) << "seat " << s << " starts at " << start.x << "," << start.y;
  }
  // Each column starts beside its seat's end point and runs one cell at a time.
  for (int s = 0; s < 4; ++s) {
    const auto end = data->positions[classic.seats[s].end];
    // Starting from the ring's end point makes the first pass check the joint between ring and
    // column. Later passes compare neighbouring column cells.
    auto prev = end;
    for (int k = 0; k < 6; ++k) {
      const auto p = data->positions[classic.seats[s].home + k];
      // The axis distances are added here, unlike on the ring, so a diagonal step would give 2 and
      // fail. Columns must run straight.
      EXPECT_NEAR(std::abs(p.x - prev.x) + std::abs(p.y - prev.y), 1.0f, 1e-4f) << "seat " << s << " column " << k;
      prev = p;
    }
  }
}

TEST(LudoBoardAsset, RefusesBoardsThatCannotBePlayed) {
  std::string error;
  EXPECT_FALSE(ParseBoardData("not json", &error));
  // Well-formed JSON this time but with no points, so the refusal has to come from the content
  // rather than the syntax.
  EXPECT_FALSE(ParseBoardData(R"({"gridSize": 15, "lastPointIndex": 52, "points": []})", &error));
  EXPECT_NE(error, "");
}

TEST(LudoScreenPlay, TheTitleSitsInTheMiddleOfTheBarAndTheGameChoicesHaveRoomRoundTheirLabels) {
  LudoScreen s;
  auto rectOf = [&](const std::string& path) -> engine::RectTransform& {
    return *s.h().Find("LudoCanvas/Screen/" + path)->GetComponent<engine::RectTransform>();
  };
  auto& title = rectOf("TopBar/Title");
  EXPECT_NEAR(title.screenRect().center().x, engine::Screen::width() / 2.0f, 1);
  // Canvas units: the title's letters end short of the themes button beside it.
  const auto* word = title.gameObject().GetComponent<engine::Text>();
  // Measures the letters themselves, because the title's rect may be wider than its word. Half the
  // width is enough, as the word extends equally to both sides of the centre.
  const float halfWord = engine::MeasureText(word->text(), word->fontSize, word->bold).x / 2;
  auto& themes = rectOf("TopBar/Theme");
  // The right side is the button's left edge: its centre less half its width. With the title at 0
  // and a half word of 60, that edge must lie beyond 72.
  EXPECT_LT(title.anchoredPosition().x + halfWord + 12, themes.anchoredPosition().x - themes.rect().width / 2);

  ASSERT_TRUE(s.Tap("MainMenu/LudoAndRushMenu/Classic"));
  for (const char* choice : {"VsComputer", "PassAndPlay"}) {
    auto& button = rectOf(std::string("MainMenu/PlayerSelectionMenu/") + choice);
    const auto* label = button.gameObject().GetComponentInChildren<engine::Text>();
    const float text = engine::MeasureText(label->text(), label->fontSize, label->bold).x;
    // Both margins are checked as one sum: a label 100 wide needs a button of at least 164, which
    // leaves 32 on each side when the label is centred.
    EXPECT_GE(button.rect().width - text, 2 * 32) << choice << ": a margin either side of its label";
  }
}

TEST(LudoScreenPlay, GuestPicksTwoSeatsAgainstTheComputerAndRollsASixToLeaveTheBase) {
  LudoScreen s;
  s.Shot("ludo_menu.png");
  ASSERT_TRUE(s.Tap("MainMenu/LudoAndRushMenu/Classic"));
  s.Shot("ludo_game_choice.png");
  ASSERT_TRUE(s.Tap("MainMenu/PlayerSelectionMenu/2Players"));
  EXPECT_EQ(s.playerCount, 2);
  EXPECT_EQ(s.ui().currentMenuStatus, LudoUiManager::MenuStatus::GAMEPLAY);
  // Two players take seats 0 and 2, not 0 and 1. Seat 0 is the person's, and the eight pawns
  // checked next are four for each seat.
  EXPECT_EQ(s.gm().players(), (std::vector<int>{0, 2}));
  EXPECT_EQ(LudoBoardManager::instance->pawns.size(), 8u);
  // The person's turn waits for a tap on the roll button; force a six with the development field.
  s.gm().diceNumberText->SetText("6");
  s.h().RunFor(0.5f);
  EXPECT_TRUE(s.gm().match->CurrentSeat().turnActive);
  // The turn arrow points down at the person's dice.
  ASSERT_TRUE(s.gm().playerTurnArrow->activeSelf());
  const auto arrow = s.h().Find("LudoCanvas/Screen/TurnArrow/Arrow")->GetComponent<engine::RectTransform>()->screenRect();
  const auto dice = s.h().Find("LudoCanvas/Screen/DiceBottomLeft")->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(arrow.center().x, dice.center().x, 2);
  EXPECT_LT(arrow.center().y, dice.center().y) << "above the dice (screen y down)";
  s.Shot("ludo_effect_turn_arrow.png");
  ASSERT_TRUE(s.Tap("DiceBottomLeft/RollButton"));
  // The roll animation: the die spins and hops through tumbling views and faces.
  s.h().RunFor(0.3f);
  auto& roll = *LudoGameManager::instance->allPlayer[0]->DiceRoll;
  // Caught in the middle of the hop, when the die is enlarged. The same scale must be back at
  // exactly 1 once the roll has ended, 1.3 s later.
  EXPECT_GT(roll.transform().localScale().x, 1.01f);
  EXPECT_FALSE(s.gm().playerTurnArrow->activeSelf()) << "hidden once the roll starts";
  s.Shot("ludo_effect_dice_roll.png");
  s.h().RunFor(1.3f);
  EXPECT_FLOAT_EQ(roll.transform().localScale().x, 1);
  // The face images are indexed by the number rolled, so a six is index 6, not 5.
  EXPECT_TRUE(roll.diceImages[6]->activeSelf()) << "the rolled face once it stops";
  for (const auto& tumble : roll.rollImages) EXPECT_FALSE(tumble->activeSelf());
  // Four base pawns may use the six: they wait for a tap.
  EXPECT_EQ(s.gm().match->CurrentSeat().playablePawns.size(), 4u);
  EXPECT_TRUE(LudoBoardManager::instance->PawnById(1)->inputActive);
  EXPECT_TRUE(LudoBoardManager::instance->PawnById(1)->circleImage->gameObject().activeSelf());
  s.Shot("ludo_choose_pawn.png");
  // Pawn 1 rather than pawn 0, so that a game which simply moved the first playable pawn would not
  // pass.
  s.TapPawn(1);
  s.h().RunFor(0.6f);
  EXPECT_EQ(s.gm().match->pawnData[1].mStatus, PawnStatus::RUN);
  // A pawn leaving its base lands on index 0. The six only brings it out and does not also move it
  // six steps.
  EXPECT_EQ(s.gm().match->pawnData[1].pointIndex, 0);
  EXPECT_FALSE(LudoBoardManager::instance->PawnById(1)->circleImage->gameObject().activeSelf());
  // Choosing one pawn has to clear the marks of the others too, not just its own.
  EXPECT_FALSE(LudoBoardManager::instance->PawnById(0)->circleImage->gameObject().activeSelf());
  EXPECT_EQ(s.gm().currentPlayerIndex(), 0) << "a six rolls again";
  s.Shot("ludo_board.png");
}

TEST(LudoScreenPlay, FourBotsPlayAMatchToItsEndAndHandOverLineUpSeatsOnce) {
  LudoScreen s;
  // The menu choices are made directly instead of by taps. The player limit comes last because it
  // starts the match with the mode and type chosen before it.
  s.ui().GameModeSelection(0);
  s.ui().GameTypeSelection(static_cast<int>(GameType::AI_VS_AI));
  s.ui().PlayerLimitSelection(4);
  ASSERT_EQ(s.gm().players().size(), 4u);
  engine::Time::timeScale = 40;
  s.h().RunFor(6);
  engine::Time::timeScale = 1;
  s.Shot("ludo_four_bots.png");
  engine::Time::timeScale = 60;
  s.h().RunUntil([&] { return s.gm().isGameOver(); }, 600, "match end");
  // The extra second leaves time for the end panel to be requested, and for a second request to
  // show up, before the count is checked.
  s.h().RunFor(1);
  engine::Time::timeScale = 1;
  s.Shot("ludo_match_end.png");
  ASSERT_EQ(s.panels.size(), 1u);
  // Sorting a copy shows that each seat appears exactly once whatever the finishing order. The
  // order itself is compared with the match's rank list below.
  std::vector<int> sorted = s.panels[0];
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(s.coinFlags[0]);
  EXPECT_EQ(s.gm().match->RankList(), s.panels[0]);
}

// The killer reacts when it lands; the victim only once its back walk has brought it home and
// the turn has moved on.
TEST(LudoEmojiChat, TheVictimReactsAfterItsBackWalk) {
  LudoScreen s;
  s.ui().GameModeSelection(0);
  s.ui().GameTypeSelection(static_cast<int>(GameType::AI_VS_AI));
  s.ui().PlayerLimitSelection(2);
  engine::LogCapture log;
  // A modest speed keeps the gap between the two reactions many frames long. At the speeds used
  // for whole matches it would shrink to a frame or so.
  engine::Time::timeScale = 4;
  int frame = 0, killAt = -1, deathAt = -1, seen = 0;
  while (deathAt < 0 && frame < 20000 && !s.gm().isGameOver()) {
    s.h().RunFrames(1);
    ++frame;
    const auto lines = log.Lines();
    for (size_t i = seen; i < lines.size(); ++i) {
      if (lines[i].text.find("reacts: KILL") != std::string::npos && killAt < 0) killAt = frame;
      // A DEATH line counts only once a KILL has been seen. The kill test runs first and lines are
      // read in order, so a death logged right after its kill in one frame would give a gap of 0
      // and fail below.
      if (lines[i].text.find("reacts: DEATH") != std::string::npos && killAt >= 0) deathAt = frame;
    }
    // Lines returns the whole log each time, so the next frame starts at the first line not yet
    // read.
    seen = lines.size();
  }
  engine::Time::timeScale = 1;
  ASSERT_GE(killAt, 0) << "no kill in the match";
  ASSERT_GE(deathAt, 0);
  // The back walk takes about 0.9 s of game time: at 4 times speed, over 13 frames.
  EXPECT_GE(deathAt - killAt, 12);
}

TEST(LudoEmojiChat, APassAndPlayMatchShowsNoEmojiAndHidesTheButton) {
  LudoScreen s;
  s.ui().GameModeSelection(0);
  s.ui().GameTypeSelection(static_cast<int>(GameType::PVP));
  s.ui().PlayerLimitSelection(2);
  auto& chat = *LudoChatingSystem::instance;
  EXPECT_FALSE(chat.isActive);
  EXPECT_EQ(s.h().Find("LudoCanvas/Screen/EmojiButton"), nullptr);
  chat.ShowEmoji(2, LudoChatingSystem::EmojiType::LAUGH);
  // The argument is an emoji type, not a seat. The face would appear in the person's own corner,
  // which is why corner 0 is checked below.
  chat.ShowEmojiButton(0);
  EXPECT_TRUE(chat.ludoEmojis[0]->isEmojiFree);
  EXPECT_TRUE(chat.ludoEmojis[2]->isEmojiFree);
}

TEST(LudoEmojiChat, BotsReactAboutTwiceInFiveAndABubbleBlocksItsCornerUntilItHides) {
  LudoScreen s;
  s.ui().GameModeSelection(0);
  // No game type is chosen, so the default applies: the person in seat 0 against a bot in seat 2.
  s.ui().PlayerLimitSelection(2);
  auto& chat = *LudoChatingSystem::instance;
  ASSERT_TRUE(chat.isActive);
  EXPECT_EQ(chat.playerPositionIndex, (std::vector<int>{0, 2}));
  ASSERT_TRUE(s.h().Find("LudoCanvas/Screen/EmojiButton")) << "the person may send faces against the computer";
  // Bubbles are indexed by board position, not by player order, so the second of two players is
  // found at 2.
  auto& bot = *chat.ludoEmojis[2];

  // A shown bubble ignores further faces, then frees its corner after 1.5 s.
  chat.ShowEmoji(2, LudoChatingSystem::EmojiType::LAUGH);
  EXPECT_FALSE(bot.isEmojiFree);
  const auto shown = bot.emojiTran;
  chat.ShowEmoji(2, LudoChatingSystem::EmojiType::ANGRY);
  EXPECT_EQ(bot.emojiTran, shown);
  EXPECT_FALSE(bot.angryEmoji->activeSelf());
  s.h().RunFor(0.8f);
  s.Shot("ludo_emoji.png");
  // Together with the 0.8 s before the picture this makes 1.7 s, just past the bubble's 1.5 s.
  s.h().RunFor(0.9f);
  EXPECT_TRUE(bot.isEmojiFree);

  // Reactions: the person's seat never reacts; a bot's kill shows a happy face 2 times in 5.
  int reactions = 0;
  constexpr int kTrials = 100;
  for (int i = 0; i < kTrials; ++i) {
    chat.ShowEmoji(0, EmojiState::KILL);
    EXPECT_TRUE(chat.ludoEmojis[0]->isEmojiFree);
    // Odd trials are kills and even ones deaths, which is what the happy check below relies on.
    chat.ShowEmoji(2, i % 2 ? EmojiState::KILL : EmojiState::DEATH);
    if (!bot.isEmojiFree) {
      ++reactions;
      const bool happy = bot.laughEmoji->activeSelf() || bot.winkEmoji->activeSelf();
      EXPECT_EQ(happy, i % 2 == 1) << "kills cheer, deaths sulk";
      // No time passes in this loop, so the bubble would never hide by itself. Left up, it would
      // block the next trial and be counted again as a new reaction.
      bot.Hide();
    }
  }
  // Two in five gives 40 expected reactions in 100 trials with a standard deviation of about 5, so
  // the limits lie some four deviations away and chance rarely breaks them.
  EXPECT_GT(reactions, 20);
  EXPECT_LT(reactions, 60);

  // The person's face is answered only when the draw picks the bot's seat.
  int answers = 0;
  for (int i = 0; i < 40; ++i) {
    chat.ShowEmojiButton(static_cast<int>(LudoChatingSystem::EmojiType::WINK));
    EXPECT_FALSE(chat.ludoEmojis[0]->isEmojiFree);
    s.h().RunFor(1.1f);
    if (!bot.isEmojiFree) ++answers;
    // An answer that appeared as late as 1.1 s into the round hides by 2.6 s, and the round lasts
    // 2.7 s. Both corners are therefore free before the next face is sent.
    s.h().RunFor(1.6f);
  }
  // The limits lie evenly around 20, half of the 40 rounds, as expected when the draw falls on
  // either of two seats.
  EXPECT_GT(answers, 8);
  EXPECT_LT(answers, 32);
}

// Bots play until a pawn has been killed and one has reached home; every effect of play shows
// where it happened and goes away again.
TEST(LudoPlayEffects, TrailKillAndReachShowWhereTheyHappenAndHideAgain) {
  LudoScreen s;
  s.ui().GameModeSelection(0);
  s.ui().GameTypeSelection(static_cast<int>(GameType::AI_VS_AI));
  s.ui().PlayerLimitSelection(4);
  auto& board = *LudoBoardManager::instance;
  // Finds the cell an effect belongs to: same x within half a unit, and y from just below the
  // cell's position up to slackY above it. The slack allows for an effect that floats over its
  // cell; with 0 it must sit on the cell.
  auto atPoint = [&](engine::Vector2 at, float slackY) {
    for (const auto& p : board.points)
      if (std::abs(p->position.x - at.x) < 0.5f && at.y >= p->position.y - 0.5f && at.y <= p->position.y + slackY)
        return p.get();
    // The cast gives both returns the same type. A plain nullptr would have a different type and
    // the lambda would not compile.
    return static_cast<LudoPoint*>(nullptr);
  };
  bool trail = false, reach = false;
  // A negative value means no kill has been seen yet; afterwards it holds the time at which the
  // soul first appeared.
  float soulAt = -1;
  bool soulHidden = false;
  engine::Time::timeScale = 6;
  for (int frame = 0; frame < 60000 && !(trail && reach && soulHidden) && !s.gm().isGameOver(); ++frame) {
    s.h().RunFrames(1);
    auto nearestPawn = [&](engine::Vector2 at) {
      float best = 1e9f;
      for (const auto& p : board.pawns)
        if (p) best = std::min(best, (p->rect().anchoredPosition() - at).magnitude());
      return best;
    };
    // The glow slides along the cells behind a moving pawn, brightest where it stops.
    if (!trail && !board.reachParticleEffect->gameObject().activeSelf() &&
        board.moveEffect->transform().localScale().x > 1.2f) {
      trail = true;
      const engine::Vector2 at = board.moveEffect->anchoredPosition();
      float toCell = 1e9f;
      for (const auto& p : board.points) toCell = std::min(toCell, (p->position - at).magnitude());
      EXPECT_LE(toCell, board.cell) << "on the route";
      EXPECT_LE(nearestPawn(at), board.cell * 1.5f) << "just behind the pawn";
      s.Shot("ludo_effect_move.png");
    }
    if (soulAt < 0 && board.SoulAnim->gameObject().activeSelf()) {
      soulAt = engine::Time::time;
      const LudoPoint* p = atPoint(board.SoulAnim->anchoredPosition(), board.cell * 1.2f);
      ASSERT_NE(p, nullptr) << "the soul rises from a cell";
      EXPECT_FALSE(p->isStarPoint) << "no kill on a star";
      s.Shot("ludo_effect_kill.png");
    }
    if (soulAt >= 0 && !soulHidden && engine::Time::time > soulAt + 1.2f) {
      soulHidden = true;
      EXPECT_FALSE(board.SoulAnim->gameObject().activeSelf()) << "hidden a second after the kill";
    }
    if (!reach && board.reachParticleEffect->gameObject().activeSelf() &&
        board.reachParticleEffect->transform().localScale().x > 1.5f) {
      reach = true;
      const LudoPoint* p = atPoint(board.reachParticleEffect->anchoredPosition(), 0);
      ASSERT_NE(p, nullptr);
      // Point indices run round the ring first and then through the columns. With a ring of 52 and
      // columns of six, index 57 gives 5 % 6 = 5 and 63 gives 11 % 6 = 5, both last cells. A ring
      // index gives zero or a negative remainder and can never match.
      EXPECT_EQ((p->mIndex - BoardLayout::kRing) % BoardLayout::kColumnLength, BoardLayout::kColumnLength - 1)
          << "bursts over the end of a home column";
      EXPECT_TRUE(board.reachSparks->IsAlive());
      s.Shot("ludo_effect_reach.png");
    }
  }
  engine::Time::timeScale = 1;
  // The loop can also stop at the end of the match or at its frame limit, so what was seen has to
  // be checked here.
  EXPECT_TRUE(trail);
  EXPECT_GE(soulAt, 0) << "no kill in the match";
  EXPECT_TRUE(soulHidden);
  EXPECT_TRUE(reach) << "no pawn reached home";
}

// However many pawns share a cell (up to the eight of the stacking table), each stays inside its
// cell and none hides another.
TEST(LudoStacking, PawnsSharingACellStayInsideItAndApart) {
  LudoScreen s;
  s.ui().GameModeSelection(0);
  // With people in all seats nobody moves without a tap, so no pawn wanders onto or off the cell
  // while it is measured.
  s.ui().GameTypeSelection(static_cast<int>(GameType::PVP));
  s.ui().PlayerLimitSelection(4);
  auto& board = *LudoBoardManager::instance;
  LudoPoint& point = *board.points[4];
  const auto cellRect = point.GetComponent<engine::RectTransform>()->screenRect();
  const float cellSide = cellRect.width + 2;  // the rect leaves the line between cells
  // The first pawn goes in before the loop. Each pass adds pawn count - 1, so the cell then holds
  // exactly count pawns, and beyond four they come from two seats.
  point.AddPawn(*board.PawnById(0));
  for (int count = 2; count <= 8; ++count) {
    point.AddPawn(*board.PawnById(count - 1));
    // Pawns take point.time to slide to their new places, and measuring earlier would catch them
    // on the way.
    s.h().RunFor(point.time + 0.1f);
    std::vector<engine::Rect> bodies;
    // Bodies are stored in the order of point.pawns, so an index means the same pawn in both
    // lists. The sibling comparison below depends on that.
    for (const auto& pawn : point.pawns)
      bodies.push_back(pawn->transform().Find("Body")->gameObject().GetComponent<engine::RectTransform>()->screenRect());
    for (size_t i = 0; i < bodies.size(); ++i) {
      const auto c = bodies[i].center();
      // Across the cell the whole body must fit: in a cell 48 wide, a body 20 wide may be off
      // centre by at most 15, including one pixel of tolerance. Vertically only the centre must
      // stay inside, so a pawn may stand taller than its cell.
      EXPECT_LE(std::abs(c.x - cellRect.center().x) + bodies[i].width / 2, cellSide / 2 + 1) << count << " pawns, pawn " << i;
      EXPECT_LE(std::abs(c.y - cellRect.center().y), cellSide / 2) << count << " pawns, pawn " << i;
      for (size_t j = 0; j < i; ++j) {
        const auto d = c - bodies[j].center();
        EXPECT_GE(std::hypot(d.x, d.y), bodies[i].width * 0.5f) << count << " pawns: " << i << " hides " << j;
        // Of two pawns one above the other, the lower stands in front (screen y grows down).
        const bool iLower = d.y > 1, jLower = d.y < -1;
        // A later sibling is drawn in front, so a positive difference means pawn i covers pawn j.
        // Pawns within one pixel of the same height set neither flag, and no order is asked of
        // them.
        const int order = point.pawns[i]->transform().GetSiblingIndex() - point.pawns[j]->transform().GetSiblingIndex();
        if (iLower) {
          EXPECT_GT(order, 0) << count << " pawns: " << i << " is lower than " << j;
        }
        if (jLower) {
          EXPECT_LT(order, 0) << count << " pawns: " << j << " is lower than " << i;
        }
      }
    }
    if (count == 4) s.Shot("ludo_effect_stack.png");
  }
}

TEST(LudoEffectsAid, TheKKeyBurstsTheReachParticleInADevelopmentBuild) {
  LudoScreen s;  // the harness runs as a development build
  ASSERT_TRUE(engine::Build::IsDevelopment());
  auto* effects = LudoEffects::instance;
  ASSERT_NE(effects, nullptr);
  ASSERT_TRUE(effects->GutiReachParticle);
  // Hidden before the key press, so its appearance afterwards can be put down to the key.
  EXPECT_FALSE(effects->GutiReachParticle->gameObject().activeSelf());
  s.h().PressKey(engine::Key::K);
  s.h().RunFrames(1);
  EXPECT_TRUE(effects->GutiReachParticle->gameObject().activeSelf());
  EXPECT_TRUE(effects->GutiReachParticle->IsAlive());
  EXPECT_FALSE(effects->WinAnimation->activeSelf()) << "nothing plays the win animation";
}

}  // namespace
