#pragma once
// The computer opponent on screen: it plays the Enemy side by the ladder of the rules core,
// draws its captures one line at a time and its other moves after a short random delay.

#include <utility>
#include <vector>

#include "SubGames/dots_and_boxes/core/bl_ai.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace BoxLine {

class BLAIManager : public engine::Component {
 public:
  static inline BLAIManager* instance = nullptr;

  bool isActive = false;
  float BoxFillingUpSpeed = 0.4f;  // pace of captures
  float TurnDelayMin = 0.5f;       // delay before an ordinary move
  float TurnDelayMax = 0.8f;

  // The chosen move of the board's match, once MakeDecision found one.
  BLTurnData TurnData() const;
  void MakeDecision(bool shouldSearchForOwnableBox);
  void MakeTurn();
  engine::Routine OwnBoxes();
  bool isCapturing() const { return capturing_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::pair<int, Direction>> captureLines_;
  bool capturing_ = false;
};

}  // namespace BoxLine
