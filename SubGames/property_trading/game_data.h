#pragma once
// The game's shared record: the running match's board (places, rules values and group counters,
// from the rules core) and what the scene's components share: each other, each place's position
// and view, and the panels' scale and eases. One per process; the scene's components wire
// themselves in each time the scene loads.

#include <memory>
#include <vector>

#include "SubGames/property_trading/core/board_model.h"
#include "engine/core/object.h"
#include "engine/math/easing.h"
#include "engine/math/vector.h"

namespace PropertyTrading {

class GameController;
class DataManager;
class PlayerController;
class BoardManager;
class AnimationManager;
class ActionScript;
class HighlightManager;
class LocalPlayer;
class Place;

class GameData : public BoardModel {
 public:
  static GameData& GetInstance();

  engine::Ref<GameController> gameController;
  engine::Ref<DataManager> dataManager;
  engine::Ref<PlayerController> playerController;
  engine::Ref<BoardManager> boardManager;
  engine::Ref<AnimationManager> animationManager;
  engine::Ref<ActionScript> actionScript;
  engine::Ref<HighlightManager> highlightManager;
  engine::Ref<LocalPlayer> localPlayerScript;

  std::vector<engine::Vector3> PlacePositions;  // each place's local position in the place layer
  std::vector<engine::Ref<PropertyTrading::Place>> PlaceScripts;

  // The scale the game's panels pop in from, and their eases (each list holds the linear ease).
  engine::Vector3 SmallScaleSize = {0.7f, 0.7f, 0.7f};
  std::vector<engine::Ease> _appearingEases = {engine::Ease::Linear};
  std::vector<engine::Ease> _disappearingEases = {engine::Ease::Linear};

  // Loads the board's table (through the data manager) and resets the counters for the seats.
  void InitializeBoardData(BoardType boardType, int numberOfPlayer);
  engine::Ease RandomAppearingEase() const;
  engine::Ease RandomDisappearingEase() const;

  PropertyTrading::Place* PlaceScript(int index) const;
};

}  // namespace PropertyTrading
