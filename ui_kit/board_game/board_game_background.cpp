/*
 * Chooses a top and a bottom colour and writes them to the gradient found on the same object.
 * Start triggers a random choice when automatic colouring is on, while SetColor picks a list entry
 * by index. Both end in UpdateColor, which does nothing without a gradient.
 */
#include "ui_kit/board_game/board_game_background.h"

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace QuorUI {

using engine::Color;
using engine::Random;

void BoardGameBackground::Awake() { _uiGradient = gameObject().GetComponent<engine::Gradient>(); }

void BoardGameBackground::Start() {
  if (m_autoColorSet) RandomColor();
}

void BoardGameBackground::RandomColor() {
  if (isRandomListColor) {
    // An empty list leaves the gradient's present colours alone.
    if (m_bgColors.empty()) return;
    const BGColor& pick = m_bgColors[Random::Range(0, static_cast<int>(m_bgColors.size()))];
    UpdateColor(pick.TopColor, pick.BottomColor);
    return;
  }
  // Drawn in this order: the dark bottom first, then the light top.
  Color bottom;
  // Each channel is drawn on its own, so the hue varies too. A bottom channel reaches about 0.35
  // at most and a top one starts at 0.65, which keeps the top lighter by at least 0.3 per channel.
  bottom.r = Random::Range(0.2f, 0.35f);
  bottom.g = Random::Range(0.2f, 0.35f);
  bottom.b = Random::Range(0.2f, 0.35f);
  Color top;
  top.r = Random::Range(0.65f, 0.85f);
  top.g = Random::Range(0.65f, 0.85f);
  top.b = Random::Range(0.65f, 0.85f);
  UpdateColor(top, bottom);
}

void BoardGameBackground::SetColor(int colorIndex) {
  engine::Log::Info(engine::Format("SetColor  :   {0}", colorIndex));
  if (colorIndex < 0 || colorIndex >= static_cast<int>(m_bgColors.size())) {
    engine::Log::Error(engine::Format("BoardGameBackground: no colour {0} in a list of {1}", colorIndex, m_bgColors.size()));
    return;
  }
  UpdateColor(m_bgColors[colorIndex].TopColor, m_bgColors[colorIndex].BottomColor);
}

void BoardGameBackground::UpdateColor(Color topColor, Color bottomColor) {
  engine::Gradient* gradient = _uiGradient.get();
  if (!gradient) return;
  gradient->topLeft = gradient->topRight = topColor;
  gradient->bottomLeft = gradient->bottomRight = bottomColor;
  // Off and on again, so the widget takes the new colours this frame.
  gradient->SetEnabled(false);
  gradient->SetEnabled(true);
}

}  // namespace QuorUI
