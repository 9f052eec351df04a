#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A template ("prefab"): a builder that fills a fresh root object. The builder may add
// components and set their fields; Awake/OnEnable run only once Instantiate places the copy.
class Prefab {
 public:
  Prefab(std::string name, std::function<void(GameObject&)> build) : _name(std::move(name)), _build(std::move(build)) {}
  const std::string& name() const { return _name; }
  void Build(GameObject& root) const { _build(root); }

 private:
  std::string _name;
  std::function<void(GameObject&)> _build;
};
using PrefabRef = std::shared_ptr<const Prefab>;

inline PrefabRef MakePrefab(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Prefab>(std::move(name), std::move(build));
}

class Resources {
 public:
  static void Register(const std::string& path, PrefabRef prefab);
  static void Register(const std::string& path, std::string name, std::function<void(GameObject&)> build);
  // The template at the path, or none.
  static PrefabRef Load(const std::string& path);
  static void Clear();

  // Used by Instantiate.
  static GameObject* InstantiateAt(const PrefabRef& prefab, Transform* parent, const Vector3* position,
                                   const Quaternion* rotation);
};

// Copies named "<name>(Clone)". With a parent the copy keeps the template's local pose
// under it; with a position and rotation the copy is placed there in world space.
GameObject* Instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
