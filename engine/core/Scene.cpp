/*
 * Keeps the registered scene builders, the one active scene and the persistent scene that survives
 * loads, and replaces the active scene on request. LoadScene and LoadSceneAsync only record a
 * request; ProcessPendingLoads later hands it to LoadSceneNow, which destroys the old roots, runs
 * the builder, activates the new roots and raises sceneLoaded. A scene owns its root objects
 * through unique_ptr, so moving an object between scenes moves that pointer.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

using detail::Lifecycle;

Scene::~Scene() {
  // Leaves last: children before parents, so no destructor sees a freed parent.
  while (!_roots.empty()) _roots.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& root : _roots)
    if (root->IsAlive()) out.push_back(root.get());  // not those destroyed in a running batch
  return out;
}

// Scene names this struct as a friend, which gives the free functions here a way to its private
// roots.
struct SceneAccess {
  static void SetLoaded(Scene& scene, bool loaded) { scene._loaded = loaded; }
  static std::vector<std::unique_ptr<GameObject>>& Roots(Scene& scene) { return scene._roots; }
};

namespace {

struct PendingLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> operation;  // none for LoadScene
  // How many calls of ProcessPendingLoads the request still sits out: 0 for LoadScene, 1 for
  // LoadSceneAsync.
  int requestFrame = 0;
};

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  // Set only while a builder runs.
  Scene* building = nullptr;
  std::vector<PendingLoad> pending;
  Event<Scene*> sceneLoaded;
  int loadsDone = 0;
};

SceneState& State() {
  static SceneState state;
  return state;
}

Scene* EnsurePersistent() {
  auto& s = State();
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>(SceneManager::PersistentSceneName);
  }
  return s.persistent.get();
}

// The last root is read afresh on each turn, since destroying one object may remove others. Where
// the call leaves the list at the same size, the root is popped here, so the loop cannot stall on
// it.
void DestroyAllRoots(Scene& scene) {
  auto& roots = SceneAccess::Roots(scene);
  while (!roots.empty()) {
    std::size_t before = roots.size();
    Object::DestroyImmediate(roots.back().get());
    if (roots.size() == before) roots.pop_back();  // already being destroyed further up the stack
  }
}

}  // namespace



void SceneManager::RegisterScene(const std::string& name, Builder builder) { State().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return State().builders.count(name) != 0; }

// Marks the operations before dropping them, so a caller still polling one can tell it was
// replaced. As both load calls go through here first, pending holds at most one entry.
void SceneManager::SupersedePending() {
  for (PendingLoad& load : State().pending)
    if (load.operation) load.operation->_superseded = true;
  State().pending.clear();
}

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  // The newest request wins: a load still pending is dropped, and its operation never completes.
  SupersedePending();
  State().pending.push_back({name, nullptr, 0});
}

// Returns null for an unknown scene, so callers check the result before polling it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  SupersedePending();
  // Requested during frame N, the count drops from 1 to 0 in that frame's SceneLoad phase, and the
  // scene loads in that of frame N+1.
  State().pending.push_back({name, operation, 1});
  return operation;
}

// Never returns null: with no scene loaded, it creates an unnamed empty one that counts as loaded.
Scene* SceneManager::GetActiveScene() {
  auto& s = State();
  if (!s.active) {
    s.active = std::make_unique<Scene>("");
    SceneAccess::SetLoaded(*s.active, true);
  }
  return s.active.get();
}

Scene* SceneManager::PersistentScene() {
  Scene* scene = EnsurePersistent();
  SceneAccess::SetLoaded(*scene, true);
  return scene;
}

// A scene still being built is left out, since its loaded flag is set after the builder; the
// persistent scene appears only when it has roots.
std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  auto& s = State();
  if (s.active && s.active->isLoaded()) out.push_back(s.active.get());
  if (s.persistent && s.persistent->isLoaded() && !s.persistent->Roots().empty()) out.push_back(s.persistent.get());
  return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->Parent()) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* from = object->scene();
  Scene* to = PersistentScene();
  if (from == to || !from) return;
  auto& roots = SceneAccess::Roots(*from);
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  // Only ownership moves; the object keeps its address, so pointers to it stay valid.
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  owned->_scene = to;
  SceneAccess::Roots(*to).push_back(std::move(owned));
}

// Compares addresses without reading through the pointer, so it can be asked about a scene that
// has already been freed.
bool detail::IsHeldScene(const Scene* scene) {
  auto& s = State();
  return scene && (scene == s.active.get() || scene == s.persistent.get());
}

Event<Scene*>& SceneManager::sceneLoaded() { return State().sceneLoaded; }

Scene* SceneManager::BuildingScene() { return State().building; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto& s = State();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return false;
  }
  PersistentScene();
  if (s.active) {
    DestroyAllRoots(*s.active);
    s.active.reset();
  }
  s.active = std::make_unique<Scene>(name);
  Scene* scene = s.active.get();
  s.building = scene;
  // A copy, because the builder may register or clear scenes and so destroy the map entry it was
  // started from.
  Builder builder = it->second;
  Lifecycle::Guard([&] { builder(*scene); });
  s.building = nullptr;
  SceneAccess::SetLoaded(*scene, true);
  // Weak references taken before any activation, because the first objects to wake may destroy or
  // move other roots.
  std::vector<Ref<GameObject>> roots;
  for (const auto& root : scene->Roots()) roots.emplace_back(root.get());
  for (const auto& root : roots)
    if (root && root->activeSelf()) Lifecycle::Activate(*root);
  ++s.loadsDone;
  s.sceneLoaded.Raise(scene);
  return true;
}

void SceneManager::ProcessPendingLoads() {
  auto& s = State();
  if (s.pending.empty()) return;
  std::vector<PendingLoad> due;
  std::vector<PendingLoad> later;
  for (auto& load : s.pending) {
    // A background load waits one frame so its completion is seen on a later frame.
    if (load.requestFrame > 0) {
      --load.requestFrame;
      later.push_back(std::move(load));
    } else {
      due.push_back(std::move(load));
    }
  }
  // The list is settled before any load runs, so a request made by a builder or a listener stays
  // queued for the next call.
  s.pending = std::move(later);
  for (auto& load : due) {
    LoadSceneNow(load.name);
    if (load.operation) {
      // Set before the event, so listeners already see isDone as true.
      load.operation->_done = true;
      load.operation->completed.Raise(*load.operation);
    }
  }
}

// Registered builders are kept, so scenes can be loaded again afterwards; ClearRegistry is the
// call that drops them.
void SceneManager::Reset() {
  auto& s = State();
  s.pending.clear();
  if (s.active) DestroyAllRoots(*s.active);
  s.active.reset();
  if (s.persistent) DestroyAllRoots(*s.persistent);
  s.persistent.reset();
  s.building = nullptr;
  s.sceneLoaded.Clear();
}

void SceneManager::ClearRegistry() { State().builders.clear(); }

}  // namespace engine
