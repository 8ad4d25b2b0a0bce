/*
 * Turns the JSON text of the riddle book into RiddleRecords, all or nothing: the first fault
 * empties the result and puts its reason in the error string. LoadRiddleBook fetches the text and
 * hands it to ParseRiddleBook, which loads the pictures first, then goes through the riddles and
 * passes each text line to ParseLine. Elements of the same name share one loaded sprite.
 */
#include "SubGames/puzzles/riddles/riddle_book.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/resources.h"
#include "engine/render/picture.h"

namespace TrickyPuzzle {

namespace {

using Pictures = std::map<std::string, std::shared_ptr<engine::Sprite>>;

// Returns false so that a bool parser can report and leave in one statement; a null error drops
// the reason.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// One line of a riddle: an element (picture name, number or "?") and the sign after it, in turn.
bool ParseLine(const std::string& text, const std::map<std::string, int>& values, const Pictures& pictures,
               PuzzleLine& line, std::string* error) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  if (tokens.empty()) return Fail(error, "an empty line");
  // Elements stand at even places and signs at odd ones: "apple + apple = 20" gives (apple, +),
  // (apple, =), (20, NONE).
  for (size_t i = 0; i < tokens.size(); i += 2) {
    auto element = std::make_shared<PuzzleElementData>();
    const std::string& name = tokens[i];
    if (name == "?") {
      element->sprite = pictures.at(kQuestionPicture);
    } else if (auto number = ParseAnswer(name)) {
      element->value = *number;
      element->showText = true;
    } else {
      const auto picture = pictures.find(name);
      const auto value = values.find(name);
      // The picture is checked before the value, so a name with neither is reported as an unknown
      // picture.
      if (picture == pictures.end()) return Fail(error, "unknown picture \"" + name + "\" in \"" + text + "\"");
      if (value == values.end()) return Fail(error, "no value for \"" + name + "\" in \"" + text + "\"");
      element->sprite = picture->second;
      element->value = value->second;
    }
    Arithmetics sign = Arithmetics::NONE;
    if (i + 1 < tokens.size()) {
      const auto parsed = SignFromText(tokens[i + 1]);
      // A sign needs an element after it: in "apple +" the sign is at 1 and index 2 is past the
      // end, so the line is refused.
      if (!parsed || i + 2 >= tokens.size()) return Fail(error, "bad sign \"" + tokens[i + 1] + "\" in \"" + text + "\"");
      sign = *parsed;
    }
    line.puzzleElems.push_back({element, sign});
  }
  return true;
}

}  // namespace

std::vector<RiddleRecord> ParseRiddleBook(const std::string& text, std::string* error) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("riddles") || !json["riddles"].is_array() ||
      !json.contains("pictures") || !json["pictures"].is_array()) {
    Fail(error, "not a riddle book");
    return {};
  }
  Pictures pictures;
  for (const auto& name : json["pictures"]) {
    if (!name.is_string()) {
      Fail(error, "a picture name that is not text");
      return {};
    }
    pictures[name] = engine::LoadPicture("Puzzles/Riddles/" + name.get<std::string>() + ".svg");
  }
  pictures[kQuestionPicture] = engine::LoadPicture(std::string("Puzzles/Riddles/") + kQuestionPicture + ".svg");
  // Checked before the riddles are read, so ParseLine finds no null sprite in the map.
  for (const auto& [name, sprite] : pictures)
    if (!sprite) {
      Fail(error, "missing picture \"" + name + "\"");
      return {};
    }
  if (json["riddles"].empty()) {
    Fail(error, "a riddle book with no riddles");
    return {};
  }
  std::vector<RiddleRecord> book;
  for (const auto& riddle : json["riddles"]) {
    // The book grows only by accepted riddles, so its size plus one is the number of the riddle
    // being read.
    const std::string where = "riddle " + std::to_string(book.size() + 1) + ": ";
    if (!riddle.is_object() || !riddle.contains("lines") || !riddle["lines"].is_array() || riddle["lines"].empty() ||
        !riddle.contains("answer") || !riddle["answer"].is_number()) {
      Fail(error, where + "needs lines and an answer");
      return {};
    }
    std::map<std::string, int> values;
    // A value that is not an integer is left out here and comes up later as "no value" if a line
    // uses the name.
    if (riddle.contains("values") && riddle["values"].is_object())
      for (const auto& [name, value] : riddle["values"].items())
        if (value.is_number_integer()) values[name] = value.get<int>();
    RiddleRecord record;
    record.answer = riddle["answer"].get<float>();
    for (const auto& line : riddle["lines"]) {
      PuzzleLine parsed;
      std::string why;
      if (!line.is_string() || !ParseLine(line.get<std::string>(), values, pictures, parsed, &why)) {
        // ParseLine does not run for a line that is not text, which leaves the reason empty.
        Fail(error, where + (why.empty() ? "a line that is not text" : why));
        return {};
      }
      record.lines.push_back(std::move(parsed));
    }
    book.push_back(std::move(record));
  }
  return book;
}

std::vector<RiddleRecord> LoadRiddleBook(std::string* error) {
  const auto text = engine::Resources::LoadText(kRiddleBookPath);
  if (!text) {
    Fail(error, std::string("missing ") + kRiddleBookPath);
    return {};
  }
  return ParseRiddleBook(*text, error);
}

}  // namespace TrickyPuzzle
