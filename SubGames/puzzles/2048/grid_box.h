#pragma once
// One cell view of the 2048 grid: its background and value text, coloured by value.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Two048 {

struct ColorByValue {
  int mValue = 0;
  engine::Color mColor;
};

class GridBox : public engine::Component {
 public:
  engine::Ref<engine::Text> m_GridText;
  engine::Ref<engine::UIImage> m_Bg;
  std::vector<ColorByValue> colorBoxDB;
  float m_MinAnimLength = 0.5f;
  int mCurrentValue = 0;  // the shown value, 0 for empty

  // Shows `value` with a pop of the whole view and a fade of the background to its colour.
  void AnimateValue(int value);
  // Shows `value` at once.
  void ModifyValue(int value);
  engine::Color GetColorByValue(int value) const;
  void SetBgSize(float size);
  int GetCurrentValue() const { return mCurrentValue; }

 private:
  void ShowText(int value);
};

// The colours of the tile values, from 2 up to 131072 (the largest a 4 x 4 grid can hold).
std::vector<ColorByValue> DefaultTileColours();

}  // namespace Two048
