/*
 * Draws one cell by its shown value, not its exponent. ModifyValue changes it at once and
 * AnimateValue with a pop and a fade; both go through ShowText for the digits and look up the
 * background in colorBoxDB, which has to be filled first. Text and background are optional, and a
 * missing one is skipped.
 */
#include "SubGames/puzzles/2048/grid_box.h"

#include <string>

#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace Two048 {

using engine::Color;

void GridBox::ShowText(int value) {
  // Stored before the text check, so GetCurrentValue is right even without a text.
  mCurrentValue = value;
  if (!m_GridText) return;
  m_GridText->SetText(value > 0 ? std::to_string(value) : "");
  // Dark digits on the light early tiles, white on the rest; smaller type for long numbers.
  m_GridText->SetColor(value > 0 && value <= 4 ? Color::Hex("#5B4A3A") : Color::white());
  const int digits = static_cast<int>(std::to_string(value).size());
  m_GridText->SetFontSize(digits <= 2 ? 64 : digits == 3 ? 54 : digits == 4 ? 44 : 34);
}

void GridBox::ModifyValue(int value) {
  ShowText(value);
  if (m_GridText) m_GridText->transform().SetLocalScale(engine::Vector3::one());
  if (m_Bg) {
    // A fade still running would otherwise overwrite the colour set next.
    engine::Tween::KillTarget(*m_Bg);
    m_Bg->SetColor(GetColorByValue(value));
  }
}

void GridBox::AnimateValue(int value) {
  ShowText(value);
  // Ends an earlier pop first, so that two tweens do not drive the same scale.
  engine::Tween::KillTarget(transform());
  transform().SetLocalScale(engine::Vector3::one() * 1.2f);
  engine::tween::Scale(transform(), 1.0f, m_MinAnimLength);
  if (m_Bg) {
    engine::Tween::KillTarget(*m_Bg);
    engine::tween::Tint(*m_Bg, GetColorByValue(value), m_MinAnimLength);
  }
}

Color GridBox::GetColorByValue(int value) const {
  for (const auto& entry : colorBoxDB)
    if (entry.mValue == value) return entry.mColor;
  // Only exact values match, so one absent from the table shows black.
  return Color::black();
}

void GridBox::SetBgSize(float size) {
  if (!m_Bg) return;
  if (auto* rt = engine::AsRect(&m_Bg->transform())) rt->SetSizeDelta({size, size});
}

std::vector<ColorByValue> DefaultTileColours() {
  const char* hex[] = {"#2A3A6B", "#EEE4DA", "#EDE0C8", "#F2B179", "#F59563", "#F67C5F", "#F65E3B", "#EDCF72",
                       "#EDCC61", "#EDC850", "#EDC53F", "#EDC22E", "#3FC1C9", "#2E9CCA", "#5B6EE1", "#8E5BE1",
                       "#C04BD6", "#E0407B"};
  std::vector<ColorByValue> list;
  // The index is the exponent, so entry 11 is for 2048. Entry 0 is set apart because 1 << 0 would
  // give 1 while an empty cell's value is 0.
  for (int e = 0; e < static_cast<int>(std::size(hex)); ++e) list.push_back({e == 0 ? 0 : 1 << e, Color::Hex(hex[e])});
  return list;
}

}  // namespace Two048
