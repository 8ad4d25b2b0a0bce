#pragma once
// The riddles' arithmetic: the signs between pictures, a line's value with the usual order of
// operations (x and / before + and -), and the player's typed answer read as a whole number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TrickyPuzzle {

enum class Arithmetics { NONE = 0, PLUS = 1, MINUS = 2, DIVISION = 3, MULTIPLICATION = 4, EQUAL = 5 };

// "+", "-", "/", "x", "=", and nothing for NONE.
const char* SignText(Arithmetics sign);
// The sign a riddle's text writes ("+", "-", "/", "x", "="), or none.
std::optional<Arithmetics> SignFromText(std::string_view text);

// One element of a line with the sign shown after it.
struct Term {
  long long value = 0;
  Arithmetics sign = Arithmetics::NONE;
};

// The value of the terms up to (not past) the first EQUAL; none when a division is not exact,
// divides by zero, or the line holds no term.
std::optional<long long> EvaluateLeftSide(const std::vector<Term>& terms);

// The typed answer: a whole number in the signed 32-bit range, with an optional leading sign and
// blanks around it; none for anything else (empty text included).
std::optional<int> ParseAnswer(std::string_view typed);

// Whether a typed whole number is the riddle's answer (compared exactly, so an answer with a
// fraction is never right).
inline bool IsRightAnswer(int typed, float answer) { return static_cast<float>(typed) == answer; }

}  // namespace TrickyPuzzle
