/*
 * Turns the ludo enumerations and finishing places into fixed text, and picks the seat colours
 * that go with the person's colour. No function keeps state, and the texts are string literals the
 * caller must not free.
 */
#include "SubGames/ludo/core/ludo_types.h"

namespace Ludo {

const char* ToString(ColorType c) {
  switch (c) {
    case ColorType::RED: return "RED";
    case ColorType::YELLOW: return "YELLOW";
    case ColorType::GREEN: return "GREEN";
    case ColorType::BLUE: return "BLUE";
  }
  // Reached only by a number cast to the type that matches no enumerator.
  return "UNKNOWN";
}

const char* ToString(PlayerType t) { return t == PlayerType::CLIENT ? "CLIENT" : "AI"; }

const char* ToString(PawnStatus s) {
  switch (s) {
    case PawnStatus::DEATH: return "DEATH";
    case PawnStatus::RUN: return "RUN";
    case PawnStatus::HOME: return "HOME";
  }
  return "UNKNOWN";
}

const char* ToString(GameType t) {
  switch (t) {
    case GameType::COMPUTER: return "COMPUTER";
    case GameType::PVP: return "PVP";
    case GameType::AI_VS_AI: return "AI_VS_AI";
  }
  return "UNKNOWN";
}

const char* ToString(PlayerPosition p) {
  switch (p) {
    case PlayerPosition::BottomLeft: return "BottomLeft";
    case PlayerPosition::TopLeft: return "TopLeft";
    case PlayerPosition::TopRight: return "TopRight";
    case PlayerPosition::BottomRight: return "BottomRight";
  }
  return "UNKNOWN";
}

// Index i is the colour of position i, the person's own first: 2 puts GREEN at BottomLeft and BLUE
// opposite.
std::array<ColorType, kSeats> GetBoardColorType(int clientColor) {
  using C = ColorType;
  switch (clientColor) {
    case 0: return {C::RED, C::GREEN, C::YELLOW, C::BLUE};
    case 1: return {C::YELLOW, C::GREEN, C::RED, C::BLUE};
    case 2: return {C::GREEN, C::RED, C::BLUE, C::YELLOW};
    case 3: return {C::BLUE, C::YELLOW, C::GREEN, C::RED};
    // Any other number, negatives included, also starts with RED but seats BLUE opposite, where 0
    // seats YELLOW.
    default: return {C::RED, C::YELLOW, C::BLUE, C::GREEN};
  }
}

const char* PlaceText(int place) {
  static const char* kPlaces[] = {"1st", "2nd", "3rd", "4th"};
  return place >= 1 && place <= 4 ? kPlaces[place - 1] : "";
}

}  // namespace Ludo
