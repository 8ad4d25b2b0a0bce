// The authored riddle book and the riddles scene on its own: answers, the stored level and the
// keypad.

#include <gtest/gtest.h>

#include <cmath>

#include "SubGames/puzzles/riddles/puzzle_game_manager.h"
#include "SubGames/puzzles/riddles/riddle_book.h"
#include "SubGames/puzzles/riddles/riddles_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"

namespace TrickyPuzzle {
namespace {

// Reduces a line to the values and signs that EvaluateLeftSide works on, dropping sprites and text
// flags.
std::vector<Term> Terms(const PuzzleLine& line) {
  std::vector<Term> terms;
  for (const auto& e : line.puzzleElems) terms.push_back({e.puzzleElemData->value, e.relatedSign});
  return terms;
}

// Guards the authored data rather than the parser: a typing error in a clue would load without
// complaint but leave the riddle unsolvable.
TEST(RiddleBook, EveryAuthoredRiddleAddsUpAndEndsOnItsQuestion) {
  engine::testing::Harness h;
  std::string error;
  const auto book = LoadRiddleBook(&error);
  ASSERT_TRUE(error.empty()) << error;
  // A lower bound, so riddles can be added without touching the test. The stored-level test below
  // needs at least 8.
  ASSERT_GE(book.size(), 20u);
  for (size_t r = 0; r < book.size(); ++r) {
    const auto& riddle = book[r];
    SCOPED_TRACE("riddle " + std::to_string(r + 1));
    ASSERT_GE(riddle.lines.size(), 2u);
    EXPECT_EQ(riddle.answer, std::floor(riddle.answer)) << "a whole-number answer";
    for (size_t l = 0; l < riddle.lines.size(); ++l) {
      const auto& elems = riddle.lines[l].puzzleElems;
      ASSERT_GE(elems.size(), 2u);
      // The sign is kept with the element before it, so "=" belongs to the last but one element:
      // in "apple + apple = 20" that is the second apple, at index 1 of 3.
      ASSERT_EQ(elems[elems.size() - 2].relatedSign, Arithmetics::EQUAL) << "line " << l + 1 << " ends in = and one element";
      const auto left = EvaluateLeftSide(Terms(riddle.lines[l]));
      ASSERT_TRUE(left.has_value()) << "line " << l + 1 << " divides exactly";
      const auto& right = *elems.back().puzzleElemData;
      // Every line but the last is a clue and must show its own result; only the last one leaves
      // the result to the player.
      if (l + 1 < riddle.lines.size()) {
        EXPECT_TRUE(right.showText) << "a clue ends on its number";
        EXPECT_EQ(*left, right.value) << "line " << l + 1;
      } else {
        EXPECT_FALSE(right.showText) << "the question is a picture";
        // The question's own value plays no part here; the computed left side is compared with the
        // riddle's answer.
        EXPECT_EQ(static_cast<float>(*left), riddle.answer) << "the answer";
      }
    }
  }
}

TEST(RiddleBook, BrokenBooksAreRejectedWithTheReason) {
  engine::testing::Harness h;
  // Each pair is a broken book and a piece of the message it must give. Some also fix the order of
  // the checks: "pear" has neither picture nor value yet is reported as a picture, and the "plum"
  // book has no riddles yet fails on its picture first.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not a riddle book"},
      {R"({"pictures": ["apple"], "riddles": [{"values": {"apple": 2}, "lines": ["pear + apple = ?"], "answer": 4}]})",
       "unknown picture \"pear\""},
      {R"({"pictures": ["apple"], "riddles": [{"values": {}, "lines": ["apple = ?"], "answer": 4}]})", "no value for \"apple\""},
      {R"({"pictures": ["apple"], "riddles": [{"values": {"apple": 2}, "lines": ["apple * apple = ?"], "answer": 4}]})",
       "bad sign \"*\""},
      {R"({"pictures": ["apple"], "riddles": [{"values": {"apple": 2}, "lines": ["apple +"], "answer": 4}]})", "bad sign \"+\""},
      {R"({"pictures": ["apple"], "riddles": [{"values": {"apple": 2}, "lines": ["apple = ?"]}]})", "needs lines and an answer"},
      {R"({"pictures": ["plum"], "riddles": []})", "missing picture \"plum\""},
      {R"({"pictures": [], "riddles": []})", "a riddle book with no riddles"},
  };
  for (const auto& [json, reason] : cases) {
    std::string error;
    EXPECT_TRUE(ParseRiddleBook(json, &error).empty()) << json;
    // A search instead of an exact match, since messages about a riddle open with its number, such
    // as "riddle 1: ".
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// Registers only the riddles scene and loads it, so these tests run without the lobby and the rest
// of the app.
engine::testing::Harness::Options SceneOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kRiddlesScenePath, BuildRiddlesScene);
    engine::SceneManager::LoadSceneAsync(kRiddlesScenePath);
  };
  return o;
}

class RiddlesScene : public ::testing::Test {
 protected:
  // The level is stored before the frames run, so the manager finds it when the scene comes up;
  // the half second lets the asynchronous load finish.
  void Boot(int storedLevel) {
    engine::Preferences::SetInt(PuzzleGameManager::kLevelKey, storedLevel);
    h.RunFor(0.5f);
    game = engine::SceneManager::FindObjectOfType<PuzzleGameManager>();
    ASSERT_NE(game, nullptr);
  }
  // The minus key is named by a word, so its character is translated; the digits are used as they
  // are.
  void Type(const std::string& digits) {
    for (char c : digits) h.Tap(std::string("RiddlesCanvas/Screen/Keypad/Key") + (c == '-' ? std::string("Minus") : std::string(1, c)));
  }
  // The default of -1 tells a key that was never written from a stored level 0.
  int Stored() { return engine::Preferences::GetInt(PuzzleGameManager::kLevelKey, -1); }
  int Rows() { return static_cast<int>(game->PuzzleHolder->transform().childCount()); }

  engine::testing::Harness h{SceneOptions()};
  PuzzleGameManager* game = nullptr;
};

TEST_F(RiddlesScene, ARightAnswerCountsOnceAndShowsTheWinPanel) {
  Boot(0);
  EXPECT_EQ(game->LevelText->text(), "Level 1");
  EXPECT_EQ(Rows(), 4);
  Type("16");
  EXPECT_EQ(game->UserInput->text(), "16");
  h.Tap("RiddlesCanvas/Screen/Keypad/Submit");
  EXPECT_TRUE(game->ResultRight->activeSelf());
  EXPECT_EQ(Stored(), 1);
  // Level and label move on with the answer itself, not with the Next button, while the win panel
  // is still to come.
  EXPECT_EQ(game->LevelText->text(), "Level 2");
  // Return submits as the OK button does, so this is a second submission of a riddle already
  // solved.
  h.PressKey(engine::Key::Return);  // the same right answer again
  EXPECT_EQ(Stored(), 1) << "one riddle, one level";
  h.RunFor(0.6f);
  EXPECT_TRUE(game->m_WinEffect->activeSelf());
}

TEST_F(RiddlesScene, AWrongAnswerIsRetriedASecondLater) {
  Boot(0);
  Type("15");
  h.PressKey(engine::Key::Return);
  EXPECT_TRUE(game->ResultWrong->activeSelf());
  EXPECT_EQ(Stored(), 0);
  // Half a second after the answer the wrong text is still there; 0.6 s more, 1.1 s in all, passes
  // the one-second retry.
  h.RunFor(0.5f);
  EXPECT_EQ(game->UserInput->text(), "15");
  h.RunFor(0.6f);
  EXPECT_FALSE(game->ResultWrong->activeSelf());
  EXPECT_EQ(game->UserInput->text(), "") << "the typed text is cleared on retry";
  h.Tap("RiddlesCanvas/Screen/Keypad/KeyClear");
  // An empty field must not count as a wrong answer, or the mark would come up again.
  h.PressKey(engine::Key::Return);
  EXPECT_FALSE(game->ResultWrong->activeSelf()) << "nothing typed, nothing checked";
}

TEST_F(RiddlesScene, AStoredLevelPastTheLastRiddleShowsTheLastOne) {
  Boot(500);
  const int count = static_cast<int>(game->Puzzles.size());
  // The level is pulled back in the preferences too, not just on screen: with 20 riddles, 500
  // would become 19, labelled "Level 20".
  EXPECT_EQ(Stored(), count - 1);
  EXPECT_EQ(game->LevelText->text(), "Level " + std::to_string(count));
  EXPECT_EQ(game->CurrentPuzzle.get(), game->Puzzles.back().get());
  EXPECT_GT(Rows(), 0);
}

TEST_F(RiddlesScene, AStoredLevelIsKeptAtStart) {
  Boot(7);
  // A level within range must not be rewritten at start; index 7 is the eighth riddle.
  EXPECT_EQ(Stored(), 7);
  EXPECT_EQ(game->CurrentPuzzle.get(), game->Puzzles[7].get());
  EXPECT_EQ(game->LevelText->text(), "Level 8");
}

}  // namespace
}  // namespace TrickyPuzzle
