/*
 * Draws the bot's shot at random and turns a strength into a meter band, with no screen or scene
 * objects, so a seeded generator makes shots repeatable.
 */
#include "SubGames/pen_fight/core/pen_aim.h"

#include <algorithm>

#include "engine/core/random.h"

namespace PenFight {

BotShot AimBotShot(engine::Vector3 position, engine::Vector3 right, float width, engine::Vector3 opponent) {
  using engine::Random;
  BotShot shot;
  shot.forceApplyingDistance = width * 0.5f * Random::Range(0.75f, 1.0f);
  shot.side = Random::Range(0, 2) == 0 ? 1 : -1;
  shot.forceApplyingPosition = position + right * (shot.forceApplyingDistance * static_cast<float>(shot.side));
  shot.forceApplyingDirection = (opponent - position).normalized();
  shot.forceModifier = 1;
  // A distance of exactly kFarApart already counts as far.
  if (engine::Vector3::Distance(position, opponent) >= kFarApart) shot.forceModifier = Random::Range(0.4f, 0.6f);
  shot.feint = Random::Range(0, 8) <= 1;
  return shot;
}

int StrengthBand(float s, int colours) {
  if (colours <= 0) return 0;
  const float n = static_cast<float>(colours);
  // The cast drops the fraction: 0.74 of 4 colours gives 1.96, so band 1. Strengths below 1/n
  // would go negative and are held at 0.
  return static_cast<int>(std::clamp(s * n - 1, 0.0f, n));
}

}  // namespace PenFight
