#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

class GameObject;
namespace detail {
struct Lifecycle;
}

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  bool isLoaded() const { return _loaded; }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;
  friend struct SceneAccess;
  friend class Resources;
  friend struct detail::Lifecycle;
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
  bool _loaded = false;
};

// Pollable progress of a background scene load; done on a later frame.
class AsyncOperation {
 public:
  bool isDone() const { return _done; }
  // A newer load request replaced this one before it was applied: it will never be done.
  bool isSuperseded() const { return _superseded; }
  float progress() const { return _done ? 1.0f : 0.0f; }
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  bool _done = false;
  bool _superseded = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

  // Scene data: a builder creates the scene's objects; their Awake/OnEnable run
  // once the whole scene is built.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Takes effect at the end of the frame; an unknown name is logged and does nothing.
  // Every load request supersedes the ones still pending: only the newest is applied, and a
  // superseded background operation never reports done.
  static void LoadScene(const std::string& name);
  // Done on a later frame; the completion event fires then.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static Scene* PersistentScene();
  static std::vector<Scene*> LoadedScenes();  // active scene, then the persistent one
  static void DontDestroyOnLoad(GameObject* object);

  // After a scene has loaded and its objects have run Awake/OnEnable.
  static Event<Scene*>& sceneLoaded();

  // Runtime use: load immediately, apply the loads queued this frame, tear everything down.
  static bool LoadSceneNow(const std::string& name);
  static void ProcessPendingLoads();
  static void Reset();
  static void ClearRegistry();
  // The scene whose builder is running (new objects go there), or none.
  static Scene* BuildingScene();

 private:
  static void SupersedePending();
};

}  // namespace engine
