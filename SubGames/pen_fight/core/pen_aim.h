#pragma once
// The aim of a flick without a screen: the bot's choice of where, which way and how hard to push
// its pen, and the band of the strength meter a strength shows.

#include "engine/math/vector.h"

namespace PenFight {

// Pens this far apart or more get a gentler push.
inline constexpr float kFarApart = 5;

struct BotShot {
  float forceApplyingDistance = 0;  // off the pen's centre along its right axis
  int side = 1;                     // +1 or -1: which end of the pen
  engine::Vector3 forceApplyingPosition;
  engine::Vector3 forceApplyingDirection;  // unit, straight at the opponent's centre
  float forceModifier = 1;                 // the strength, 0 to 1
  bool feint = false;                      // a cancelled aim at the other end comes first
};

// The bot's flick of the pen at `position` (its right axis `right`, `width` long along it) at
// the opponent at `opponent`: pushed 0.375 to 0.5 of its width off centre, on a random side,
// at full strength when the pens are closer than kFarApart and at 0.4 to 0.6 otherwise; a feint
// two turns in eight.
BotShot AimBotShot(engine::Vector3 position, engine::Vector3 right, float width, engine::Vector3 opponent);

// The strength meter's colour for strength `s` (0 to 1) among `colours` bands: band 0 below
// 2/n, band k from (k+1)/n, and the last band only at full strength.
int StrengthBand(float s, int colours);

}  // namespace PenFight
