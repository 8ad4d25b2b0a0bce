#pragma once
// The pen fight's scene on its own, without the hub's persistent scene: the table, its pens and
// screens, driven through the harness. A round's reload (the hub's restart of the game scene) is
// played by unloading and loading the scene again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SubGames/pen_fight/arrow_handler.h"
#include "SubGames/pen_fight/bot_decision_maker.h"
#include "SubGames/pen_fight/camera_manager.h"
#include "SubGames/pen_fight/event_manager.h"
#include "SubGames/pen_fight/input_manager.h"
#include "SubGames/pen_fight/pen.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "SubGames/pen_fight/pen_fight_scene.h"
#include "SubGames/pen_fight/pen_fight_ui_manager.h"
#include "SubGames/pen_fight/pen_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "identity/player_profile.h"

namespace pen_fight_test {

using namespace PenFight;
using engine::Vector2;
using engine::Vector3;

// What survives a scene reload also survives from one test to the next in one process.
inline void FreshStatics() {
  UIManager::Round = 0;
  UIManager::PlayerScores.clear();
  UIManager::highScore = 0;
  UIManager::isPlayer1Winner = false;
  UIManager::gameType = GameType::PvC;
  UIManager::isMatchRestart = false;
  UIManager::wasRoundDraw = false;
  UIManager::isPlayingAgain = false;
  UIManager::FloorColorIndex = -1;
  GameManager::MatchPenTemplates.clear();
  AnalyticsManager::IsAnalyticsReady = false;
  AnalyticsManager::PendingEvents.clear();
  EventManager::currentMatchID = 0;
}

inline engine::testing::Harness::Options TableOptions(std::function<void()> beforeLoad) {
  engine::testing::Harness::Options o;
  o.boot = [beforeLoad] {
    // A guest, who plays the bot at once for nothing.
    engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
    if (beforeLoad) beforeLoad();
    engine::SceneManager::Register(kPenFightScenePath, BuildPenFightScene);
    engine::SceneManager::LoadSceneAsync(kPenFightScenePath);
  };
  return o;
}

class PenTable {
 public:
  // `beforeLoad` runs in the fresh runtime before the scene loads (stored preferences).
  explicit PenTable(std::function<void()> beforeLoad = {}) : h_((FreshStatics(), TableOptions(std::move(beforeLoad)))) {
    h_.RunFrames(3);
  }

  engine::testing::Harness& h() { return h_; }
  GameManager& table() { return *GameManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  InputManager& input() { return *InputManager::instance; }
  Pen& pen(int i) { return *table().AllPens[static_cast<size_t>(i)]; }
  engine::Camera& camera() { return *CameraManager::MainCamera; }

  // The home screen's play button; then the round's banner is let pass.
  void Play(bool vsBot, bool waitBanner = true) {
    ui().OnPressPlayButton(vsBot);
    h_.RunFrames(2);
    if (waitBanner) h_.RunFor(1.5f);
  }

  // The scene loaded anew, as the hub's restart of the game scene does.
  void Reload() {
    auto unload = engine::SceneManager::UnloadSceneAsync(kPenFightScenePath);
    h_.RunUntil([&] { return unload->isDone(); }, 2, "the unload");
    auto load = engine::SceneManager::LoadSceneAsync(kPenFightScenePath);
    h_.RunUntil([&] { return load->isDone() && GameManager::instance; }, 2, "the load");
    h_.RunFrames(2);
  }

  Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = camera().WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // Where the aiming ray from `finger` back towards `through` meets the pen on turn.
  engine::RaycastHit AimAt(Vector3 finger, Vector3 through) {
    return engine::Physics3D::Raycast(finger, through - finger, 10, ~(1 << engine::Physics3D::kIgnoreRaycastLayer));
  }

  // A finger's drag on the table: down at `from`, through `path`, up where it ends; each point a
  // frame. Points are on the table plane (y = 0), in world units.
  void Drag(Vector3 from, std::initializer_list<Vector3> path, const std::function<void()>& beforeRelease = {}) {
    engine::Input::InjectPointer(ScreenOf(from), true);
    h_.RunFrames(1);
    // A few pixels first, so the event system calls it a drag.
    engine::Input::InjectPointerMove(ScreenOf(from) + Vector2(0, 12));
    h_.RunFrames(1);
    Vector3 last = from;
    for (const Vector3& p : path) {
      engine::Input::InjectPointerMove(ScreenOf(p));
      h_.RunFrames(1);
      last = p;
    }
    if (beforeRelease) beforeRelease();
    engine::Input::InjectPointer(ScreenOf(last), false);
    h_.RunFrames(1);
  }

  // The player's flick of the pen on turn towards `direction` (in the table plane), pulled
  // `pull` units back from the point of the pen the drag finds.
  void Flick(Vector3 direction, float pull) {
    const Vector3 u = Vector3(direction.x, 0, direction.z).normalized();
    Pen& mine = *table().CurrentPen();
    const Vector3 c = mine.transform().position();
    const Vector3 centre(c.x, 0, c.z);
    Drag(centre, {centre - u * 0.6f, centre - u * (pull * 0.5f + 0.3f), centre - u * (pull + 0.3f)});
  }

  bool AwaitRest(float seconds = 20) {
    return h_.RunUntil([&] { return !table().isPenStriked; }, seconds, "the pens at rest");
  }

 private:
  engine::testing::Harness h_;
};

}  // namespace pen_fight_test
