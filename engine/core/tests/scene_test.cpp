/*
 * Checks how scenes are loaded, found and unloaded, how objects change scene, and how templates
 * place new objects. Register ties a path to a builder function, and an asynchronous load or
 * unload returns an operation that finishes when frames are stepped. Tests therefore run a frame
 * between a request and its result. Where an unload may destroy an object they hold it in a Ref,
 * which tests false once the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/recorder.h"
#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

struct Marker : Component {
  int id = 0;
  explicit Marker(int i = 0) : id(i) {}
};

// Registers a small tree, Root/Panel/Button, with a Marker of id 1 on the leaf. The builder runs
// after this function has returned, so it captures the journal pointer by value, and the journal
// itself must still exist when the scene loads.
void RegisterLevel(const std::string& path, Journal* j = nullptr) {
  SceneManager::Register(path, [j](Scene&) {
    auto& root = GameObject::Create("Root");
    auto& panel = GameObject::Create("Panel", &root.transform());
    GameObject::Create("Button", &panel.transform()).AddComponent<Marker>(1);
    if (j) root.AddComponent<Recorder>(*j, "root");
  });
}

TEST(Scenes, AdditiveLoadFinishesOnALaterFrame) {
  Harness h;
  RegisterLevel("Scenes/Level.scene");
  auto op = SceneManager::LoadSceneAsync("Scenes/Level.scene");
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0);
  EXPECT_EQ(SceneManager::GetSceneByPath("Scenes/Level.scene"), nullptr);
  h.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(op->progress(), 1);
  // The name is the path without its folder and extension, so "Scenes/Level.scene" is found as
  // "Level".
  Scene* scene = SceneManager::GetSceneByName("Level");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->path(), "Scenes/Level.scene");
  EXPECT_EQ(scene->rootCount(), 1);
  EXPECT_NE(h.Find("Root/Panel/Button"), nullptr);
  bool late = false;
  op->OnCompleted([&] { late = true; });
  EXPECT_TRUE(late) << "a callback added after the end runs at once";
}

TEST(Scenes, UnregisteredPathIsLoggedAndNeverCompletes) {
  Harness h;
  LogCapture log;
  auto op = SceneManager::LoadSceneAsync("Scenes/Missing");
  h.RunFrames(10);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Missing"));
}

TEST(Scenes, LoadedScenesKeepLoadOrderAndUnloadDestroysTheirObjects) {
  Journal j;  // outlives the harness, which still reports into it
  Harness h;
  SceneManager::Register("Scenes/Persistent", [](Scene&) { GameObject::Create("App"); });
  RegisterLevel("Scenes/A", &j);
  RegisterLevel("Scenes/B");
  SceneManager::LoadPersistentScene("Scenes/Persistent");
  SceneManager::LoadSceneAsync("Scenes/A");
  SceneManager::LoadSceneAsync("Scenes/B");
  // One frame is enough to finish both loads, which were requested in the same gap between frames.
  h.RunFrames(1);
  ASSERT_EQ(SceneManager::sceneCount(), 3);
  EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "Persistent");
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "A");
  EXPECT_EQ(SceneManager::GetSceneAt(2).name(), "B");
  EXPECT_EQ(&SceneManager::GetActiveScene(), SceneManager::PersistentScene());

  // Searches down from Root to the Marker on Button, two levels below, so the Ref shows whether
  // the unload reaches nested objects.
  Ref<Marker> inA(SceneManager::GetSceneByName("A")->roots()[0]->GetComponentInChildren<Marker>());
  auto op = SceneManager::UnloadSceneAsync("A");
  // Asking for the unload destroys nothing yet. The objects go when the next frame runs.
  EXPECT_TRUE(inA);
  h.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(inA);
  EXPECT_EQ(CountOf(j, "root.OnDestroy"), 1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // Scenes after the removed one move up, so B goes from index 2 to 1.
  EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "B");
}

TEST(Scenes, PersistentSceneIsNeverUnloaded) {
  Harness h;
  LogCapture log;
  SceneManager::Register("Scenes/Persistent", [](Scene&) { GameObject::Create("App"); });
  SceneManager::LoadPersistentScene("Scenes/Persistent");
  auto op = SceneManager::UnloadSceneAsync("Scenes/Persistent");
  h.RunFrames(1);
  EXPECT_TRUE(op->isDone()) << "the caller is not left waiting";
  EXPECT_NE(SceneManager::PersistentScene(), nullptr);
  EXPECT_NE(h.Find("App"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "never unloaded"));
}

TEST(Scenes, ObjectsBuiltInASceneAwakeAfterTheBuilderAndStartBeforeTheirFirstUpdate) {
  Journal j;
  Harness h;
  // Keeps FixedUpdate entries out of the journal that is compared below.
  Time::fixedDeltaTime = 0;
  SceneManager::Register("Scenes/Order", [&j](Scene&) {
    auto& a = GameObject::Create("A");
    a.AddComponent<Recorder>(j, "a");
    // These marks go straight into the journal while the builder runs. Both must come before the
    // first Awake, which shows that no object wakes until the whole builder has finished.
    j.push_back("built a");
    GameObject::Create("B").AddComponent<Recorder>(j, "b");
    j.push_back("built b");
  });
  SceneManager::LoadSceneAsync("Scenes/Order");
  h.RunFrames(1);
  // Stops the test if the journal is too short, because j.begin() + 8 must not pass its end.
  ASSERT_GE(j.size(), 8u);
  EXPECT_EQ((Journal{j.begin(), j.begin() + 8}),
            (Journal{"built a", "built b", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST(Scenes, FindsComponentsAndObjectsAcrossLoadedScenes) {
  Harness h;
  RegisterLevel("Scenes/A");
  SceneManager::LoadSceneAsync("Scenes/A");
  h.RunFrames(1);
  ASSERT_NE(SceneManager::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(SceneManager::FindObjectOfType<Marker>()->id, 1);
  EXPECT_EQ(SceneManager::FindObject("Button"), h.Find("Root/Panel/Button"));
  EXPECT_EQ(h.Find("Root/Nope"), nullptr);
  h.Find("Root/Panel")->SetActive(false);
  EXPECT_EQ(SceneManager::FindObjectOfType<Marker>(), nullptr) << "inactive objects are skipped by default";
  EXPECT_NE(SceneManager::FindObjectOfType<Marker>(true), nullptr);
  // Button's own flag is still on, but its parent Panel is off, which is enough to hide it.
  // Passing true to the search finds it again.
  EXPECT_EQ(h.Find("Root/Panel/Button"), nullptr);
  EXPECT_NE(SceneManager::FindObject("Root/Panel/Button", true), nullptr);
}

TEST(Scenes, ReparentingIntoAnotherSceneMovesOwnership) {
  Harness h;
  RegisterLevel("Scenes/A");
  RegisterLevel("Scenes/B");
  SceneManager::LoadSceneAsync("Scenes/A");
  SceneManager::LoadSceneAsync("Scenes/B");
  h.RunFrames(1);
  Scene* a = SceneManager::GetSceneByName("A");
  Scene* b = SceneManager::GetSceneByName("B");
  // This is Panel, the first child of A's Root, and Button comes along beneath it.
  GameObject& moved = a->roots()[0]->transform().GetChild(0)->gameObject();
  Ref<GameObject> ref(moved);
  moved.transform().SetParent(&b->roots()[0]->transform());
  EXPECT_EQ(&moved.scene(), b);
  // A whole subtree follows its new parent's scene, so Button must report B as well.
  EXPECT_EQ(&moved.transform().GetChild(0)->gameObject().scene(), b);
  // A still owns its Root, which goes now, while Panel and Button stay.
  SceneManager::UnloadSceneAsync("A");
  h.RunFrames(1);
  EXPECT_TRUE(ref) << "it now belongs to B";
  SceneManager::UnloadSceneAsync("B");
  h.RunFrames(1);
  EXPECT_FALSE(ref);
}

TEST(Scenes, AnObjectKeptAcrossLoadsOutlivesItsSceneWithItsRootAndChildren) {
  struct Case {
    bool appHasPersistentScene;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    // Built inside the loop, so each case has its own runtime and the second starts without a
    // persistent scene.
    Harness h;
    if (c.appHasPersistentScene) {
      SceneManager::Register("Scenes/Persistent", [](Scene&) { GameObject::Create("App"); });
      SceneManager::LoadPersistentScene("Scenes/Persistent");
    }
    RegisterLevel("Scenes/A");
    SceneManager::LoadSceneAsync("Scenes/A");
    h.RunFrames(1);
    Scene* a = SceneManager::GetSceneByName("A");
    GameObject& button = *h.Find("Root/Panel/Button");
    Ref<GameObject> root(*a->roots()[0]), kept(button);
    SceneManager::DontDestroyOnLoad(button);
    ASSERT_NE(SceneManager::PersistentScene(), nullptr);
    EXPECT_EQ(&button.scene(), SceneManager::PersistentScene());
    EXPECT_EQ(&root->scene(), SceneManager::PersistentScene()) << "the whole root goes";
    EXPECT_EQ(a->rootCount(), 0);
    // Compares two truth values: the active scene is the persistent one in the case that loaded it
    // up front, and not in the case where DontDestroyOnLoad had to make it.
    EXPECT_EQ(&SceneManager::GetActiveScene() == SceneManager::PersistentScene(), c.appHasPersistentScene)
        << "a persistent scene made for it does not become the active one";
    SceneManager::UnloadSceneAsync("A");
    h.RunFrames(1);
    EXPECT_TRUE(kept);
    // Comparing addresses shows that this is the same object, still under its old path, and not a
    // copy.
    EXPECT_EQ(h.Find("Root/Panel/Button"), &button);
  }
}

TEST(Templates, InstantiateUnderAParentKeepingOrResettingWorldPosition) {
  Harness h;
  // The builder gets the parent and the caller's argument, and places the object at (1, 2, 0)
  // relative to that parent. Each Instantiate variant below treats that position differently.
  Template<int> marked([](Transform* parent, int id) -> GameObject& {
    auto& go = GameObject::Create("Marked", parent);
    go.transform().SetLocalPosition({1, 2, 0});
    go.AddComponent<Marker>(id);
    return go;
  });
  auto& parent = GameObject::Create("Parent");
  // Moved off the origin so that local and world positions differ and cannot be mistaken for each
  // other.
  parent.transform().SetPosition({10, 0, 0});

  GameObject& local = marked.Instantiate(&parent.transform(), 5);
  EXPECT_EQ(local.transform().parent(), &parent.transform());
  EXPECT_EQ(local.transform().localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(local.transform().position(), Vector3(11, 2, 0));
  EXPECT_EQ(local.GetComponent<Marker>()->id, 5);

  // Here (1, 2, 0) is kept as the world position, so the local one must make up for the parent: 1
  // - 10 = -9.
  GameObject& world = marked.InstantiateKeepingWorld(&parent.transform(), 6);
  EXPECT_EQ(world.transform().parent(), &parent.transform());
  EXPECT_EQ(world.transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(world.transform().localPosition(), Vector3(-9, 2, 0));

  // The position given is in world space and replaces the one set by the builder.
  GameObject& placed = marked.InstantiateAt({3, 3, 0}, Quaternion::identity(), &parent.transform(), 7);
  EXPECT_EQ(placed.transform().position(), Vector3(3, 3, 0));
  EXPECT_EQ(parent.transform().childCount(), 3);
}

}  // namespace
}  // namespace engine::test
