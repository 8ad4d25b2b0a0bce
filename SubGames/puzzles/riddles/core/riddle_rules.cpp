/*
 * Converts signs to text and back, works out the value of a line, and reads a typed answer,
 * keeping no state between calls. SignFromText searches through SignText, so both directions share
 * one table. EvaluateLeftSide makes a single pass, folding x and / into a running product that
 * joins the sum at the next plus, minus or end. Whatever cannot be read or worked out comes back
 * as an empty optional.
 */
#include "SubGames/puzzles/riddles/core/riddle_rules.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace TrickyPuzzle {

const char* SignText(Arithmetics sign) {
  switch (sign) {
    case Arithmetics::PLUS: return "+";
    case Arithmetics::MINUS: return "-";
    case Arithmetics::DIVISION: return "/";
    case Arithmetics::MULTIPLICATION: return "x";
    case Arithmetics::EQUAL: return "=";
    case Arithmetics::NONE: break;
  }
  return "";
}

std::optional<Arithmetics> SignFromText(std::string_view text) {
  for (Arithmetics a : {Arithmetics::PLUS, Arithmetics::MINUS, Arithmetics::DIVISION, Arithmetics::MULTIPLICATION,
                        Arithmetics::EQUAL})
    if (text == SignText(a)) return a;
  return std::nullopt;
}

// For 20 - 6 / 3 - 4 the sum becomes 20, the product 6 / 3 = 2 is taken off to give 18, then 4 to
// give 14.
std::optional<long long> EvaluateLeftSide(const std::vector<Term>& terms) {
  if (terms.empty()) return std::nullopt;
  long long sum = 0;
  long long product = terms[0].value;
  Arithmetics pending = Arithmetics::PLUS;  // the sign before the current product
  for (size_t i = 0; i < terms.size(); ++i) {
    const Arithmetics sign = terms[i].sign;
    if (sign == Arithmetics::MULTIPLICATION || sign == Arithmetics::DIVISION) {
      if (i + 1 >= terms.size()) return std::nullopt;
      const long long next = terms[i + 1].value;
      if (sign == Arithmetics::MULTIPLICATION) {
        product *= next;
      } else {
        // Zero is tested first because the remainder by zero is undefined. Exactness is checked at
        // each step from the left, so 7 / 2 x 2 has no value.
        if (next == 0 || product % next != 0) return std::nullopt;
        product /= next;
      }
      continue;
    }
    sum += pending == Arithmetics::MINUS ? -product : product;
    if (sign != Arithmetics::PLUS && sign != Arithmetics::MINUS) return sum;  // EQUAL or the line's end
    if (i + 1 >= terms.size()) return std::nullopt;
    pending = sign;
    product = terms[i + 1].value;
  }
  return sum;
}

std::optional<int> ParseAnswer(std::string_view typed) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so the plus is removed here. Without the second
  // check "+-4" would be read as -4.
  if (!typed.empty() && typed.front() == '+') {
    typed.remove_prefix(1);
    if (!typed.empty() && typed.front() == '-') return std::nullopt;
  }
  if (typed.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // Stopping before the end means something other than digits follows, as in "12a" or "1.5".
  if (error != std::errc() || end != typed.data() + typed.size()) return std::nullopt;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace TrickyPuzzle
