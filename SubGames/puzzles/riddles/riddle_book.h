#pragma once
// The authored riddles, read from "Puzzles/Riddles/riddles.json": each riddle's picture values,
// its lines written as text ("apple + apple = 20", the last "apple x cherry = ?") and its answer.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/puzzles/riddles/puzzle.h"

namespace TrickyPuzzle {

struct RiddleRecord {
  std::vector<PuzzleLine> lines;
  float answer = 0;
};

// The riddles in level order, or an empty list with `error` set when the file is missing or any
// riddle names an unknown picture, a bad sign, a malformed line or no answer.
std::vector<RiddleRecord> ParseRiddleBook(const std::string& json, std::string* error);
std::vector<RiddleRecord> LoadRiddleBook(std::string* error = nullptr);

inline constexpr const char* kRiddleBookPath = "Puzzles/Riddles/riddles.json";
// The picture of the question a riddle's last line ends on.
inline constexpr const char* kQuestionPicture = "question";

}  // namespace TrickyPuzzle
