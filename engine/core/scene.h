#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A set of game objects loaded together. Owns every object in it.
class Scene {
 public:
  Scene(std::string path, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& path() const { return path_; }
  // The path's file name without folders and extension.
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  bool persistent() const { return persistent_; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  size_t objectCount() const { return objects_.size(); }

  // The scene new root objects go to.
  static Scene& Active();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Runtime;
  friend class SceneManager;

  GameObject& Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Release(GameObject& go);
  void AddRoot(GameObject& go, int index);
  void RemoveRoot(GameObject& go);
  // Takes an object of another scene, with its subtree, into this scene's ownership.
  void AdoptSubtree(GameObject& top);
  // Moves a root object of another scene, with its subtree, to this scene's roots.
  void TakeRoot(GameObject& root);

  std::string path_;
  std::string name_;
  int handle_;
  bool loaded_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
