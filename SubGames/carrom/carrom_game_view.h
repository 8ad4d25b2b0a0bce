#pragma once
// The carrom table and its playing screen, put into a scene by the scene's builder. The table
// stays idle (no men) and the playing screen hidden until BoardManager::InitializeBoard starts a
// match, which shows `m_GamePlay`. The screen is laid out for portrait: the square board across
// the width, a seat's slider and name row above it and below it.

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace CARROM {

class AudioManager;
class BoardManager;
class Striker;
class UIManager;

struct GameView {
  BoardManager* board = nullptr;
  UIManager* ui = nullptr;
  Striker* striker = nullptr;
  AudioManager* audio = nullptr;
  engine::Camera* camera = nullptr;         // draws the table (world units, board centre at 0)
  engine::GameObject* m_GamePlay = nullptr;  // the table and the playing screen, hidden at first
  // The playing screen's full-screen rectangle (720 x 1280 portrait reference), for widgets the
  // scene adds over the table, such as its header.
  engine::RectTransform* screen = nullptr;
};

// Builds the camera, the table, the striker, the two seats, the playing screen, the banner, the
// carrom sound player and the debug overlay under `root`.
GameView BuildGameView(engine::GameObject& root);

}  // namespace CARROM
