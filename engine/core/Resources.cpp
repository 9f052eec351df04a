/*
 * Keeps prefabs in a table by path and turns a prefab into a placed, running copy. Load only finds
 * the template; both Instantiate overloads then go through InstantiateAt, which builds, attaches,
 * poses and activates in that order.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::Lifecycle;

namespace {
std::map<std::string, PrefabRef>& Templates() {
  static std::map<std::string, PrefabRef> registry;
  return registry;
}
}  // namespace

// Registering a path again replaces its template; copies already made are unaffected.
void Resources::Register(const std::string& path, PrefabRef prefab) { Templates()[path] = std::move(prefab); }

void Resources::Register(const std::string& path, std::string name, std::function<void(GameObject&)> build) {
  Register(path, MakePrefab(std::move(name), std::move(build)));
}

PrefabRef Resources::Load(const std::string& path) {
  auto it = Templates().find(path);
  return it == Templates().end() ? nullptr : it->second;
}

// Drops only the table's references, so a PrefabRef held elsewhere stays usable.
void Resources::Clear() { Templates().clear(); }

// Builds the copy detached, places it, and only then runs Awake/OnEnable.
GameObject* Resources::InstantiateAt(const PrefabRef& prefab, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
  if (!prefab) {
    Log::Error("The Object you want to instantiate is null.");
    return nullptr;
  }
  auto root = std::make_unique<GameObject>(GameObject::PrivateTag{}, prefab->name() + "(Clone)");
  root->_building = true;
  bool built = false;
  Lifecycle::Guard([&] {
    prefab->Build(*root);
    // Reached only when Build returns normally, so an exception leaves the flag false.
    built = true;
  });
  // A template that fails to build leaves nothing behind: its objects never woke.
  if (!built || !root->IsAlive()) return nullptr;
  root->_building = false;

  // Taken before the unique_ptr is moved into the parent's or the scene's list, which then owns
  // the copy.
  GameObject* raw = root.get();
  // A dead parent counts as none, and the copy becomes a scene root.
  if (parent && parent->IsAlive()) {
    GameObject* parentObject = parent->gameObject();
    raw->_parent = parentObject;
    parentObject->_children.push_back(std::move(root));
  } else {
    Scene* scene = SceneManager::BuildingScene();
    // A scene that is being built takes precedence over the active one.
    if (!scene) scene = SceneManager::GetActiveScene();
    raw->_scene = scene;
    scene->_roots.push_back(std::move(root));
  }
  raw->transform()->MarkChanged();  // the pose was read, if at all, before it had a parent
  if (position && rotation) raw->transform()->SetPositionAndRotation(*position, *rotation);
  // Activation comes last so that Awake and OnEnable see the final parent and pose.
  if (Lifecycle::IsLive(*raw) && raw->activeInHierarchy()) Lifecycle::Activate(*raw);
  return raw;
}

GameObject* Instantiate(const PrefabRef& prefab, Transform* parent) {
  return Resources::InstantiateAt(prefab, parent, nullptr, nullptr);
}

GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Resources::InstantiateAt(prefab, parent, &position, &rotation);
}

}  // namespace engine
