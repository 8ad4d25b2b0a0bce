// The authored line-up and its checks, and the progression as the scene keeps it in the
// preference store: the progress a match adds, the level-ups and the pens they bring.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SubGames/pen_fight/pen_line_up.h"
#include "SubGames/pen_fight/tests/pen_fight_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"

namespace pen_fight_test {
namespace {

using engine::Preferences;

// A tetrahedron: four points and four faces, three indices to a face. vertexParts gives a part
// number to each point, so points 1 and 2 belong to part 1, which the colour check below finds to
// be the cap, while points 0 and 3 belong to part 0.
constexpr const char* kMesh = R"({"vertices":[[0,0,0],[1,0,0],[0,1,0],[0,0,1]],"vertexParts":[0,1,1,0],"triangles":[0,1,2,0,2,3,0,3,1,1,3,2]})";

// The mesh source handed to LineUp::Parse. It knows one kind only, so a pen of any other kind,
// such as the "quill" below, gets nullopt and is refused.
std::optional<std::string> AnyMesh(const std::string& kind) {
  if (kind == "ballpoint") return std::string(kMesh);
  return std::nullopt;
}

// One pen as JSON text. `extra` is pasted in raw after PenLevel, so it must bring its own leading
// comma. Within this namespace the function's name hides the type Pen.
std::string Pen(const std::string& name, int level, const std::string& extra = "") {
  return R"({"penName":")" + name + R"(","kind":"ballpoint","PenLevel":)" + std::to_string(level) + extra + "}";
}

// `head` goes in before the "pens" key and must end with a comma, as in "PenMaxLevel":2, for the
// case that states its top level.
std::string LineUpOf(std::initializer_list<std::string> pens, const std::string& head = "") {
  std::string text = "{" + head + R"("pens":[)";
  bool first = true;
  for (const auto& p : pens) {
    text += (first ? "" : ",") + p;
    first = false;
  }
  return text + "]}";
}

TEST(PenFightLineUp, DataThatWouldBreakAMatchIsRefusedWithItsReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The cases run from a wrong pen to text that is no line-up at all. Without a stated PenMaxLevel
  // the top comes from the pens: levels 0, 0, 2, 2 leave level 1 empty. A stated 2 with pens only
  // on 0 and 1 leaves level 2 empty.
  const Case cases[] = {
      {LineUpOf({Pen("a", 0), Pen("b", 0), Pen("c", -1), Pen("d", 1), Pen("e", 1)}), "negative PenLevel"},
      {LineUpOf({Pen("a", 0), Pen("b", 0), Pen("c", 1)}), "level 1 has 1 pens"},
      {LineUpOf({Pen("a", 0), Pen("b", 0), Pen("c", 2), Pen("d", 2)}), "level 1 has 0 pens"},
      {LineUpOf({Pen("a", 0), Pen("b", 0)}), "at least two levels"},
      {LineUpOf({Pen("a", 0), Pen("b", 0), Pen("c", 1), Pen("d", 1)}, R"("PenMaxLevel":2,)"), "level 2 has 0 pens"},
      {LineUpOf({Pen("a", 0), Pen("b", 0), R"({"penName":"x","kind":"quill","PenLevel":1})", Pen("d", 1)}), "no mesh"},
      {LineUpOf({Pen("a", 0), Pen("b", 0), Pen("c", 1, R"(,"mass":0)"), Pen("d", 1)}), "positive length and mass"},
      {"{\"pens\": 3}", "not an object with a list of pens"},
      {"not json", "not an object with a list of pens"},
  };
  // The reason is looked for as a part of the error, so the words around it may change. The pens
  // must be empty too: a refused line-up leaves no half-read list behind.
  for (const Case& c : cases) {
    const LineUp lineUp = LineUp::Parse(c.text, AnyMesh);
    EXPECT_FALSE(lineUp.ok()) << c.text;
    EXPECT_NE(lineUp.error.find(c.reason), std::string::npos) << lineUp.error;
    EXPECT_TRUE(lineUp.pens.empty());
  }
  // No head here, so the top level of 1 is worked out from the pens. The capital in "Cc" is there
  // to show that the picture's path is made from the name in lower case.
  const LineUp good = LineUp::Parse(LineUpOf({Pen("a", 0), Pen("b", 0), Pen("Cc", 1, R"(,"colors":{"cap":"#FF0000"})"), Pen("d", 1)}), AnyMesh);
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.PenMaxLevel, 1);
  ASSERT_EQ(good.pens.size(), 4u);
  EXPECT_EQ(good.pens[2]->picture, "PenFight/pens/cc.svg");
  EXPECT_EQ(good.pens[2]->mesh->colors[1], engine::Color(1, 0, 0, 1)) << "the cap's points take the cap's colour";
  EXPECT_EQ(good.pens[2]->mesh->colors[0], engine::Color::white()) << "an unpainted part stays white";
}

TEST(PenFightLineUp, AMeshNamingPointsItDoesNotHaveIsRefused) {
  std::string why;
  // Four vertices allow the indices 0 to 3, so 9 points past the end. The second mesh below fails
  // for a vertex with two coordinates instead of three, and only its null result is checked.
  EXPECT_EQ(ParseMesh(R"({"vertices":[[0,0,0],[1,0,0],[0,1,0],[0,0,1]],"triangles":[0,1,9]})", {}, why), nullptr);
  EXPECT_NE(why.find("point the mesh does not have"), std::string::npos);
  EXPECT_EQ(ParseMesh(R"({"vertices":[[0,0,0],[1,0]],"triangles":[0,1,0]})", {}, why), nullptr);
}

TEST(PenFightLineUp, TheAuthoredLineUpHasTwoPensOrMoreOnEachOfAtLeastTwoLevels) {
  const LineUp& lineUp = LineUp::Authored();
  ASSERT_TRUE(lineUp.ok()) << lineUp.error;
  EXPECT_GE(lineUp.PenMaxLevel, 1);
  // Levels count from 0, so a top level of 3 needs four counters. A level that no pen uses keeps
  // its 0 and fails the check after the loop.
  std::vector<int> perLevel(static_cast<size_t>(lineUp.PenMaxLevel + 1), 0);
  std::set<std::string> kinds;
  for (const auto& pen : lineUp.pens) {
    ++perLevel[static_cast<size_t>(pen->PenLevel)];
    kinds.insert(pen->kind);
    EXPECT_TRUE(pen->mesh && !pen->mesh->triangles.empty()) << pen->penName;
    EXPECT_TRUE(engine::Resources::LoadBytes(pen->picture)) << pen->picture;
  }
  for (int n : perLevel) EXPECT_GE(n, 2);
  EXPECT_GE(kinds.size(), 3u) << "a few kinds of pen";
}

// ---- Progression through the scene's managers

struct Stored {
  int progress, level, player, bot;
};

// The default of -99 is no value the game stores here, so a missing key can't pass for a stored 0.
Stored Read() {
  return {Preferences::GetInt("progress", -99), Preferences::GetInt("level", -99), Preferences::GetInt("player1penlevel", -99),
          Preferences::GetInt("botpenlevel", -99)};
}

TEST(PenFightProgression, AFreshInstallsWinLevelsUpAtOnceAndALossAtLevelZeroAddsFifty) {
  {
    // The braces end this table before the next one boots. Preferences do not carry over between
    // tables, which is why the second one stores its own 100 and the last one counts its loss from
    // 0.
    PenTable t;
    auto& pens = *PenManager::instance;
    EXPECT_EQ(Read().progress, 0) << "stored when missing";
    pens.OnMatchEnd(true);
    const Stored s = Read();
    EXPECT_EQ(s.progress, 100) << "stored as it stands, 100 or more after a level-up";
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.player, 1);
    EXPECT_EQ(s.bot, 0);
  }
  {
    PenTable next([] { Preferences::SetInt("progress", 100); });
    EXPECT_EQ(PenManager::instance->NewPenUnlockingProgress, 0) << "a full bar starts over at the next start";
    EXPECT_TRUE(PenManager::instance->progressWasFull);
    EXPECT_EQ(Read().progress, 0);
  }
  PenTable loss;
  PenManager::instance->OnMatchEnd(false);
  EXPECT_EQ(Read().progress, 50);
}

TEST(PenFightProgression, EachLevelAddsItsRowAndLevelUpsAlternatePlayerBotPlayer) {
  struct Case {
    int level, progress;
    bool win;
    Stored after;
  };
  // The progress after is the progress before plus the level's row: 60 + 50 = 110, 50 + 20 = 70,
  // 90 + 10 = 100 and 10 + 5 = 15. Reaching 100 raises the level by one, so only the first and
  // third cases level up.
  const Case cases[] = {
      {1, 60, true, {110, 2, 1, 1}},   // the bot's turn to rise: the player is a level ahead
      {3, 50, false, {70, 3, 1, 0}},   // a loss at level 3 adds 20
      {7, 90, true, {100, 8, 1, 1}},   // levels past six add 10 a win
      {9, 10, false, {15, 9, 1, 0}},   // and 5 a loss
  };
  for (const Case& c : cases) {
    PenTable t([c] {
      Preferences::SetInt("level", c.level);
      Preferences::SetInt("progress", c.progress);
      Preferences::SetInt("player1penlevel", 1);
      // The bot's level before the match is worked back from the expected one: where a level-up is
      // to raise the bot to 1 it starts at 0, otherwise it starts where it should end.
      Preferences::SetInt("botpenlevel", c.after.bot == 1 && c.after.level > c.level ? 0 : c.after.bot);
    });
    PenManager::instance->OnMatchEnd(c.win);
    const Stored s = Read();
    EXPECT_EQ(s.progress, c.after.progress) << "level " << c.level;
    EXPECT_EQ(s.level, c.after.level) << "level " << c.level;
    EXPECT_EQ(s.player, c.after.player) << "level " << c.level;
    EXPECT_EQ(s.bot, c.after.bot) << "level " << c.level;
  }
}

TEST(PenFightProgression, ALevelWonSinceTheLastVisitIsAnnouncedOnTheHomeScreen) {
  // A stored 100 is a bar filled by an earlier match, and the start of the scene takes it as the
  // sign to show the banner.
  PenTable t([] { engine::Preferences::SetInt("progress", 100); });
  ASSERT_TRUE(t.ui().isInHomeScreen);
  EXPECT_TRUE(t.ui().LevelUpBG->activeSelf());
  EXPECT_TRUE(t.ui().LevelUpImage->gameObject().activeSelf());
  t.h().RunFor(2.2f);
  EXPECT_FALSE(t.ui().LevelUpBG->activeSelf()) << "the banner goes by itself";
  EXPECT_FALSE(t.ui().LevelUpImage->gameObject().activeSelf());
}

TEST(PenFightProgression, PensComeFromTheSidesLevelsAndAtTheTopTheBotsFromAboveThePlayers) {
  struct Case {
    bool vsBot;
    int player, bot;
  };
  for (const Case& c : {Case{true, 1, 0}, Case{true, 3, 3}, Case{false, 2, 1}}) {
    // Pens are drawn at random, so several seeds keep one lucky draw from passing the test. The
    // seed is set before the scene loads, ahead of any draw.
    for (uint32_t seed : {3u, 4u, 5u}) {
      PenTable t([c, seed] {
        engine::Random::Seed(seed);
        Preferences::SetInt("player1penlevel", c.player);
        Preferences::SetInt("botpenlevel", c.bot);
      });
      t.Play(c.vsBot, false);
      const int max = PenManager::instance->PenMaxLevel;
      const int first = t.pen(0).PenLevel, second = t.pen(1).PenLevel;
      EXPECT_NE(t.pen(0).penName, t.pen(1).penName);
      if (!c.vsBot) {
        EXPECT_EQ(first, second) << "two people play pens of one level";
      } else if (c.player == max && c.bot == max) {
        // With both sides at the top level, the bot's pen is one level above the player's, capped
        // at the top: with a top of 3, a player's pen of level 2 meets a 3, and a 3 meets a 3.
        EXPECT_EQ(second, std::min(first + 1, max));
      } else {
        EXPECT_EQ(first, c.player);
        EXPECT_EQ(second, c.bot);
      }
    }
  }
}

TEST(PenFightProgression, LaterRoundsOfAMatchKeepTheFirstRoundsPens) {
  PenTable t;
  t.Play(true, false);
  // The names are copied, because the pens themselves are destroyed with the scene in Reload.
  const std::string first = t.pen(0).penName, second = t.pen(1).penName;
  // The next round's load, asked for by a round's end; other levels stored meanwhile change
  // nothing until the match ends.
  UIManager::isPlayingAgain = true;
  UIManager::gameType = GameType::PvC;
  Preferences::SetInt("player1penlevel", 3);
  Preferences::SetInt("botpenlevel", 3);
  // Only static state outlives the reload. The stored levels of 3 would bring other pens if the
  // new scene drew again instead of keeping the match's pens.
  t.Reload();
  EXPECT_EQ(t.pen(0).penName, first);
  EXPECT_EQ(t.pen(1).penName, second);
}

}  // namespace
}  // namespace pen_fight_test
