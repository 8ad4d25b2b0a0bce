#pragma once
// One authored riddle and its parts: the elements (a picture with its value, or the value written
// out), the sign after each, and the lines they make.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/puzzles/riddles/core/riddle_rules.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace TrickyPuzzle {

struct PuzzleElementData {
  std::shared_ptr<engine::Sprite> sprite;
  int value = 0;
  bool showText = false;  // the value as a number instead of the picture
  std::shared_ptr<const PuzzleElementData> corelatedElement;
};

struct PuzzleElemRelation {
  std::shared_ptr<const PuzzleElementData> puzzleElemData;
  Arithmetics relatedSign = Arithmetics::NONE;  // shown after the element
};

struct PuzzleLine {
  std::vector<PuzzleElemRelation> puzzleElems;
};

class Puzzle : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> puzzleHolder;
  engine::Ref<engine::GameObject> Row, puzzleElem, arithmeticElem;
  std::vector<PuzzleLine> puzzleLines;
  float answer = 0;
  std::string LevelName;
  std::string SavePath;
};

// The view of one element: its picture, or its value as text.
class PuzzleElement : public engine::Component {
 public:
  engine::Ref<engine::UIImage> image;
  engine::Ref<engine::Text> text;
};

// The view of one sign.
class ArithmeticElement : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
};

}  // namespace TrickyPuzzle
