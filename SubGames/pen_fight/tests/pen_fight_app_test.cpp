// The pen fight through the whole app, played like a person.
#include <gtest/gtest.h>

#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "SubGames/pen_fight/pen_fight_ui_manager.h"
#include "SubGames/pen_fight/camera_manager.h"
#include <iostream>
#include "engine/input/input.h"
#include "app/tests/game_app_fixture.h"

namespace {

using namespace PenFight;
using game_app_test::GameApp;

TEST(PenFightApp, Smoke) {
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight", "pen_fight_lobby_tile"));
  app.Shot("pen_fight_home");
  ASSERT_TRUE(app.h().Tap("PenFightHomeCanvas/Screen/FrontUI/VsComputer"));
  app.h().RunFor(0.5f);
  app.Shot("pen_fight_round_banner");
  app.h().RunFor(2);
  app.Shot("pen_fight_table");
}

}  // namespace
#include "engine/render/sprite_renderer.h"
namespace {
TEST(PenFightApp, GlowProbe) {
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
  ASSERT_TRUE(app.h().Tap("PenFightHomeCanvas/Screen/FrontUI/VsComputer"));
  app.h().RunFor(3);
  auto* gm = PenFight::GameManager::instance;
  auto* pen = gm->AllPens[0].get();
  auto* glow = pen->PenGlow.get();
  std::cerr << "glow active " << glow->gameObject().activeInHierarchy() << " alpha " << glow->color.a << " size " << glow->size().x << "x" << glow->size().y
            << " pos " << glow->transform().position().x << "," << glow->transform().position().y << "," << glow->transform().position().z
            << " scale " << glow->transform().lossyScale().x << "," << glow->transform().lossyScale().y << "\n";
  auto& cam = *PenFight::CameraManager::MainCamera;
  auto s = cam.WorldToScreenPoint(glow->transform().position());
  std::cerr << "pen " << pen->penName << " y " << pen->transform().position().y << " glow local " << glow->transform().localPosition().y << "\n";
  std::cerr << "screen " << s.x << "," << s.y << "," << s.z << " fov " << cam.fieldOfView << "\n";
  app.Shot("pen_fight_probe");
}
}
namespace {
TEST(PenFightApp, FlickProbe) {
  GameApp app(false);
  ASSERT_TRUE(app.OpenFromLobby("pen_fight"));
  ASSERT_TRUE(app.h().Tap("PenFightHomeCanvas/Screen/FrontUI/VsComputer"));
  app.h().RunFor(2);
  auto* gm = PenFight::GameManager::instance;
  auto& cam = *PenFight::CameraManager::MainCamera;
  auto p0 = gm->AllPens[0]->transform().position();
  auto s = cam.WorldToScreenPoint(p0 + engine::Vector3(1.2f, 0, 0));
  engine::Vector2 from{s.x, s.y + 30};
  engine::Input::InjectPointer(from, true);
  app.h().RunFrames(1);
  for (int i = 1; i <= 20; ++i) { engine::Input::InjectPointerMove(from + engine::Vector2(0, 12.0f * i)); app.h().RunFrames(1); }
  app.Shot("pen_fight_aim");
  engine::Input::InjectPointer(from + engine::Vector2(0, 240), false);
  app.h().RunFrames(1);
  std::cerr << "struck " << gm->isPenStriked << "\n";
  for (int k = 0; k < 12; ++k) {
    app.h().RunFor(0.25f);
    auto a = gm->AllPens[0]->transform().position(); auto b = gm->AllPens[1]->transform().position();
    std::cerr << "t " << k << " M " << gm->MotionMeasure() << " on " << gm->arePensOnForce << " mid " << gm->hasPassedMidMagnitude << " struck " << gm->isPenStriked
              << " cur " << gm->currentPenID << " p0 " << a.x << "," << a.y << "," << a.z << " p1 " << b.x << "," << b.y << "," << b.z << "\n";
    if (k == 1) app.Shot("pen_fight_moving");
  }
  app.Shot("pen_fight_after");
}
}
