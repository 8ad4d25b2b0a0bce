#include <gtest/gtest.h>

#include <algorithm>

#include "SubGames/beads/sixteen_beads/ai/tests/board_fixture.h"
#include "SubGames/beads/sixteen_beads/ai/thinking.h"

namespace {

using namespace sixteen_test;

TEST(SixteenBeadsEvaluation, FirstClassOfACandidate) {
  struct Case {
    const char* what;
    std::initializer_list<int> top, bottom;
    BeadAction action;
    int from, to;
    MoveType type;
    AfterMove after;
  };
  const Case cases[] = {
      {"capture that threatens again", {12}, {17, 27}, BeadAction::CUT, 12, 22, MoveType::GOOD, AfterMove::COUNTER_RISK},
      {"capture that lands in danger", {12}, {17, 21, 20}, BeadAction::CUT, 12, 22, MoveType::UNKNOWN, AfterMove::RISK},
      {"quiet capture", {12}, {17}, BeadAction::CUT, 12, 22, MoveType::GOOD, AfterMove::SAFE},
      {"step into danger", {16}, {26}, BeadAction::MOVE, 16, 21, MoveType::BLUNDER, AfterMove::RISK},
      {"step that threatens", {7, 11}, {13}, BeadAction::MOVE, 7, 12, MoveType::GOOD, AfterMove::COUNTER_RISK},
      {"quiet step", {7}, {}, BeadAction::MOVE, 7, 12, MoveType::NORMAL, AfterMove::SAFE},
      {"step that opens a capture", {17, 22}, {27}, BeadAction::MOVE, 17, 12, MoveType::UNKNOWN, AfterMove::RISK},
  };
  for (const Case& c : cases) {
    LayOut(c.top, c.bottom);
    Thinking::allMovePoints.clear();
    Thinking::ThinkingStep1(c.action, c.from, c.to, Player::TOP);
    ASSERT_EQ(Thinking::allMovePoints.size(), 1u);
    EXPECT_EQ(Thinking::allMovePoints[0].type, c.type) << c.what;
    EXPECT_EQ(Thinking::allMovePoints[0].afterMove, c.after) << c.what;
  }
}

TEST(SixteenBeadsEvaluation, SideWithoutAMoveGetsAnEmptyReport) {
  LayOut({1}, {2, 3, 6, 12});
  const MoveReport r = Thinking::GetMoveReport(Player::TOP);
  EXPECT_TRUE(r.best.empty() && r.good.empty() && r.normal.empty() && r.blunder.empty());
  EXPECT_FALSE(r.playAggressive);
}

TEST(SixteenBeadsEvaluation, BeadThatStepsAndCapturesIsListedTwice) {
  LayOut({12}, {17});
  const Board before = Database::board;
  Thinking::GetMoveReport(Player::TOP);
  EXPECT_EQ(Database::board, before);
  const auto& all = Thinking::allMovePoints;
  ASSERT_EQ(all.size(), 16u);  // seven steps and one capture, twice
  std::vector<int> captureIds;
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].id, static_cast<int>(i));
    if (all[i].action == BeadAction::CUT) captureIds.push_back(all[i].id);
  }
  EXPECT_EQ(captureIds, (std::vector<int>{7, 15}));
}

TEST(SixteenBeadsEvaluation, FirstCandidateKeepsItsFirstClass) {
  // Top's 12 is hemmed in by its own triangle and Bottom's beads: it can only capture, first to 10.
  LayOut({1, 2, 3, 6, 7, 8, 12}, {11, 13, 16, 17, 18});
  const MoveReport r = Thinking::GetMoveReport(Player::TOP);
  const auto& all = Thinking::allMovePoints;
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].action, BeadAction::CUT);
  EXPECT_EQ(all[0].to, 10);
  EXPECT_EQ(all[0].type, MoveType::GOOD);
  EXPECT_FALSE(all[0].havePath);
  // The later captures that threaten again were looked at along their chains.
  EXPECT_TRUE(std::any_of(all.begin() + 1, all.end(), [](const MovePoint& m) { return m.havePath; }));
  EXPECT_FALSE(r.playAggressive);
}

TEST(SixteenBeadsEvaluation, QuietCaptureThatOpensItsOriginIsJudgedAgain) {
  // Top's 17 takes 16 and lands quietly on 15, but leaves 17 open for Bottom's 27 to jump Top's 22.
  struct Case {
    const char* what;
    std::initializer_list<int> bottom;
    MoveType expected;
  };
  const Case cases[] = {
      {"nothing worse follows: equal positional values", {27, 16}, MoveType::NORMAL},
      {"a Top bead on 27 could then capture on", {27, 16, 32}, MoveType::BLUNDER},
  };
  for (const Case& c : cases) {
    LayOut({17, 22}, c.bottom);
    Thinking::GetMoveReport(Player::TOP);
    const auto& all = Thinking::allMovePoints;
    auto it = std::find_if(all.begin(), all.end(), [](const MovePoint& m) { return m.from == 17 && m.to == 15; });
    ASSERT_NE(it, all.end()) << c.what;
    EXPECT_EQ(it->action, BeadAction::CUT);
    EXPECT_EQ(it->type, c.expected) << c.what;
    EXPECT_TRUE(it->done) << c.what;
  }
}

std::vector<MoveType> TypesOf(int from) {
  std::vector<MoveType> out;
  for (const MovePoint& m : Thinking::allMovePoints)
    if (m.from == from) out.push_back(m.type);
  return out;
}

const MovePoint* Candidate(int from, int to, BeadAction action) {
  for (const MovePoint& m : Thinking::allMovePoints)
    if (m.from == from && m.to == to && m.action == action) return &m;
  return nullptr;
}

TEST(SixteenBeadsEvaluation, ThreateningCaptureWithASafeChainIsBest) {
  // Top's 12 takes 17 and then 27, ending unthreatened on 32.
  LayOut({12}, {17, 27});
  Thinking::GetMoveReport(Player::TOP);
  const MovePoint* m = Candidate(12, 22, BeadAction::CUT);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->type, MoveType::BEST);
  EXPECT_TRUE(m->havePath);
  EXPECT_EQ(m->pathInfo.path, (std::vector<int>{12, 22, 32}));
  // The computer plays the whole chain.
  auto rec = std::make_shared<Recorder>();
  LayOut({12}, {17, 27}, true, rec);
  AI16Darus::ThinkNewMove();
  EXPECT_EQ(rec->moved, (std::vector<uint8_t>{12, 22, 32}));
}

TEST(SixteenBeadsEvaluation, CaptureIntoDangerIsJudgedByTheLongestReply) {
  struct Case {
    const char* what;
    std::initializer_list<int> top;
    MoveType expected;
  };
  // Top's 12 takes 17 landing on 22, where Bottom's 21 can take it back landing on 23.
  const Case cases[] = {
      {"the reply takes one bead, as many as the capture", {12}, MoveType::NORMAL},
      {"the reply goes on over 18 to 13: longer than the capture", {12, 18}, MoveType::BLUNDER},
  };
  for (const Case& c : cases) {
    LayOut(c.top, {17, 21, 20});
    Thinking::GetMoveReport(Player::TOP);
    const MovePoint* m = Candidate(12, 22, BeadAction::CUT);
    ASSERT_NE(m, nullptr) << c.what;
    EXPECT_EQ(m->type, c.expected) << c.what;
    EXPECT_TRUE(m->done) << c.what;
  }
}

TEST(SixteenBeadsEvaluation, StepsOntoPointsOfValueAreBestExceptTheFirstCandidate) {
  // 15's steps in table order: to 10 (a corner, but the first candidate), 16, and 20.
  LayOut({15}, {});
  Thinking::GetMoveReport(Player::TOP);
  EXPECT_EQ(TypesOf(15), (std::vector<MoveType>{MoveType::NORMAL, MoveType::NORMAL, MoveType::BEST}));
  // From the triangle into 12.
  LayOut({7}, {});
  Thinking::GetMoveReport(Player::TOP);
  EXPECT_EQ(TypesOf(7), (std::vector<MoveType>{MoveType::NORMAL, MoveType::NORMAL, MoveType::NORMAL, MoveType::BEST}));
}

TEST(SixteenBeadsEvaluation, PursuitNeedsElevenTopBeads) {
  auto marked = [] {
    Thinking::GetMoveReport(Player::TOP);
    std::vector<std::pair<int, int>> out;
    for (const MovePoint& m : Thinking::allMovePoints)
      if (m.selectForAggressive) out.push_back({m.from, m.to});
    return out;
  };
  LayOut({1, 2, 3, 10, 12, 14, 15, 16, 19, 21, 22}, {20, 24, 25, 29, 30, 31, 32, 33, 34, 43});
  EXPECT_FALSE(marked().empty());
  // The same position without the bead on 1: ten Top beads, no offer and no leaving 12.
  Database::board[1] = Data::Empty;
  EXPECT_TRUE(marked().empty());
}

TEST(SixteenBeadsChains, CircleBackToTheStartIsPreferredWhenSafe) {
  // From 22 Top can go round 12, 14, 24 and back to 22 (unthreatened), or on from 24 over 29 and 33
  // to 32, one capture more, where Bottom's 36 could take it.
  LayOut({22, 27}, {17, 13, 19, 23, 29, 33, 36, 41});
  const Board before = Database::board;
  MovePoint start;
  start.from = 22;
  start.to = 12;
  start.action = BeadAction::CUT;
  const BestPathInfo best = Thinking::GetBestPathInfo(start, Player::TOP);
  EXPECT_EQ(Database::board, before);
  EXPECT_EQ(best.path, (std::vector<int>{22, 12, 14, 24, 22}));
  EXPECT_EQ(best.risk, 0);

  // Without the way back the one chain left is taken, with its threat.
  LayOut({22, 27}, {17, 13, 19, 29, 33, 36, 41});
  const BestPathInfo longest = Thinking::GetBestPathInfo(start, Player::TOP);
  EXPECT_EQ(longest.path, (std::vector<int>{22, 12, 14, 24, 34, 32}));
  EXPECT_EQ(longest.risk, 1);
  EXPECT_EQ(longest.riskList, (std::vector<int>{36, 28}));
}

TEST(SixteenBeadsChains, FindTheBestPathPicksTheLongestSafeChain) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> chains;
    std::vector<int> expected;
  };
  // On an empty board no chain end is threatened, so only the shapes of the chains decide.
  LayOut({}, {});
  const Case cases[] = {
      {"no chain", {}, {}},
      {"a single chain, whatever its threats", {{10, 12}}, {10, 12}},
      {"the longest of several", {{10, 12}, {10, 22, 24}, {10, 20}}, {10, 22, 24}},
      {"the first of equals", {{10, 22, 24}, {10, 22, 12}}, {10, 22, 24}},
  };
  for (const Case& c : cases) {
    const BestPathInfo r = Thinking::FindTheBestPath({}, c.chains, Player::TOP, 10);
    EXPECT_EQ(r.path, c.expected) << c.what;
  }
}

}  // namespace
