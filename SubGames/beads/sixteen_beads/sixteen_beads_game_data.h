/*
 * Holds the state of one sixteen-beads screen in static members, so code reads and writes it
 * without an object. ResetData restores just the per-game part.
 */
#pragma once
// The sixteen-beads screen's shared state: modes, sides, and the static game data that lives
// across a restart's scene reload.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace SixteenBeads {

enum class GameMood : int32_t { PLAYER_VS_PLAYER = 0, PLAYER_VS_AI = 1 };
// `Player` is the Bottom side (the device's player), `Enemy` the Top side.
enum class PlayerType : int32_t { Player = 0, Enemy = 1, None = 2 };
const char* ToString(PlayerType t);

class BeadScript;
class PointIndicatorScript;

// Being static, the members are not cleared when a scene is destroyed. The Ref lists may then hold
// objects of the old scene and need filling again.
struct GameData {
  static inline GameMood gameMood = GameMood::PLAYER_VS_AI;
  static inline PlayerType currentPlayer = PlayerType::Player;
  static inline uint8_t countKill = 0;
  // Picks the kill text: ShowKillText clears it at 0 or 1, or when asked to restart the count.
  static inline uint8_t countKillForText = 0;
  static inline uint8_t selectedBeadIndicatorIndex = 0;
  static inline bool isPlaying = false;
  static inline bool moveSameBead = false;
  static inline engine::Ref<BeadScript> selectedBead;
  static inline int lastSelectPointIndex = 0;
  static inline engine::Vector2 topOut, bottomOut;
  static inline uint8_t scoreTop = 0;
  static inline uint8_t scoreBottom = 0;
  // One entry per board cell, 0 to 44.
  static inline std::array<engine::Vector2, 45> positions{};
  static inline std::vector<engine::Ref<BeadScript>> allBead;
  static inline std::vector<engine::Ref<engine::GameObject>> beadIndicators;
  static inline std::vector<engine::Ref<PointIndicatorScript>> pointIndicators;
  static inline std::vector<int> moveableBeads;
  static inline std::vector<uint8_t> aiMovePoints;

  // The two preference keys name stored values, so changing either string abandons what players
  // have saved.
  static constexpr const char* winlosePP = "16daruGameWinLoseLevel";
  static constexpr const char* aiLevelPP = "16darusAiLevel";
  static constexpr float LineWidth = 40;
  static constexpr float MoveTime = 0.25f;
  static constexpr float AIWaitingTime = 0.8f;
  static constexpr float AIWaitingBetween2Moves = 0.7f;
  static constexpr float cutAnimTime = 0.8f;

  static void ResetData();
};

}  // namespace SixteenBeads
