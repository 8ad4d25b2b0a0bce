#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/invoke.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// Points in the frame where the other engine modules do their part.
enum class Phase { Input, AfterQueue, FixedStep, Tweens, UI, Draw, Count };

// The frame loop and everything it runs: scenes, per-frame hooks, routines, delayed calls and
// destruction. One exists at a time; the app makes one at start-up, each test its own.
class Runtime {
 public:
  struct Options {
    // A test clock: real time advances only by the frame times given to Frame.
    bool simulatedClock = false;
  };

  Runtime();
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();
  static bool Exists();

  // One frame: input, main-thread queue, scene loads, fixed steps, Update, routines, delayed
  // calls, tweens, LateUpdate, UI, end-of-frame routines, destruction, drawing.
  void Frame(float unscaledDelta);

  // Sends OnApplicationPause to every active component.
  void SetPaused(bool paused);
  // Sends OnApplicationQuit once and asks the loop to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // What the app's loop returns when it ends; 0 unless the app could not run as it should.
  void SetExitStatus(int status) { exitStatus_ = status; }
  int exitStatus() const { return exitStatus_; }

  HandlerId AddSystem(Phase phase, std::function<void()> system);
  void RemoveSystem(HandlerId id);

  // How long the frame loop may wait before the next frame, in real seconds: 0 while something
  // moves or work is queued (a routine waiting for the next frame, a scene to load, a start to
  // run), else the time to the nearest timer (a routine's or delayed call's wait, a delayed
  // destruction, what the wait sources report), kForever when only input or another thread can
  // change anything.
  double SecondsToNextFrame() const;
  static constexpr double kForever = 1e30;
  // A module's own part of that: 0 while it animates, the seconds to its next timer, or
  // kForever. Removed with RemoveSystem.
  HandlerId AddWaitSource(std::function<double()> secondsToNextFrame);
  // Runs when this runtime shuts down, after its scenes are gone; modules drop their caches.
  void AtShutdown(std::function<void()> cleanup);

  static float RealTime();

  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class ConstructionBatch;
  friend void Destroy(Object*, float);

  struct SceneOp {
    enum Kind { Load, Unload } kind;
    std::string path;
    std::shared_ptr<AsyncOperation> op;
    int64_t requestedFrame;
  };

  // Components: life-cycle transitions and the per-frame lists.
  void Track(Component& c);
  void Untrack(Component& c);
  void Refresh(Component& c);
  void RefreshObject(GameObject& go);
  void RunStarts();
  void RunHook(int list, void (Component::*hook)());
  void CompactLists();

  // Construction batches defer Awake until a scene or template is fully built.
  void BeginBatch();
  void EndBatch();

  void QueueDestroy(Object* object, float delay);
  void ProcessDestroys();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);

  void ProcessSceneOps();
  Scene& BuildScene(const std::string& path);
  void UnloadNow(Scene& scene);
  void FixedSteps();
  void RunSystems(Phase phase);

  Options options_;
  std::chrono::steady_clock::time_point start_;
  double simulatedReal_ = 0;
  double fixedAccumulator_ = 0;

  RoutineScheduler routines_;
  InvokeScheduler invokes_;

  std::vector<Component*> lists_[3];
  bool listHoles_ = false;
  std::vector<Component*> pendingStarts_;

  int batchDepth_ = 0;
  std::vector<Component*> batchAwake_;

  std::vector<Ref<Object>> pendingDestroy_;
  struct Delayed {
    Ref<Object> object;
    float due;
  };
  std::vector<Delayed> delayedDestroy_;

  // Scenes.
  std::map<std::string, SceneManager::Builder, std::less<>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<SceneOp> sceneOps_;
  Event<Scene&> sceneLoaded_;
  Event<Scene&> sceneUnloaded_;

  std::vector<std::pair<HandlerId, std::function<void()>>> systems_[static_cast<int>(Phase::Count)];
  std::vector<std::pair<HandlerId, std::function<double()>>> waitSources_;
  HandlerId nextSystemId_ = 0;
  std::vector<std::function<void()>> shutdown_;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  int exitStatus_ = 0;
};

// Defers Awake and OnEnable of the components created while it lives until it ends, so a
// builder's fields are all set first. Nests.
class ConstructionBatch {
 public:
  ConstructionBatch() { Runtime::Get().BeginBatch(); }
  ~ConstructionBatch() { Runtime::Get().EndBatch(); }
  ConstructionBatch(const ConstructionBatch&) = delete;
  ConstructionBatch& operator=(const ConstructionBatch&) = delete;
};

}  // namespace engine
