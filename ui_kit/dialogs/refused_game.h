#pragma once

#include <string>

#include "engine/core/component.h"

namespace QuorUI {

// The game of the scene being built cannot be played: its authored data was refused (and
// logged by its loader). When the scene starts the game closes back to the lobby, where the
// player is told that `gameName` cannot open. Called from the scene's builder.
void CloseRefusedGame(const std::string& gameName);

class RefusedGame : public engine::Component {
 public:
  std::string gameName;
  void Start() override;
};

}  // namespace QuorUI
