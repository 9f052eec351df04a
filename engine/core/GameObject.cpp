/*
 * Builds game objects, keeps the tree that owns them and answers searches over it. A root is owned
 * by its scene and a child by its parent, so questions about the scene or the active state walk up
 * the parent pointers instead of reading a copied value. Attaching, switching and destroying go
 * through Lifecycle, which runs hooks only on live objects, while changes that observers must
 * notice take a fresh number from the shared state counter. Searches by name skip dead objects and
 * return raw pointers that the tree still owns.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ChangeJournal.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::Lifecycle;

// The transform goes in by hand because AttachComponent sends any Transform to ReplaceTransform,
// which needs an existing one. It takes slot 0, where ReplaceTransform later expects it.
GameObject::GameObject(PrivateTag, std::string name) {
  _name = std::move(name);
  auto transform = std::make_unique<Transform>();
  transform->_typeKey = detail::TypeKey<Transform>();
  _transform = transform.get();
  _transform->_gameObject = this;
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, then components, so nothing outlives what it points at.
  _children.clear();
  _components.clear();
}

GameObject* GameObject::Create(std::string name) {
  Scene* scene = SceneManager::BuildingScene();
  if (!scene) scene = SceneManager::GetActiveScene();
  auto object = std::make_unique<GameObject>(PrivateTag{}, std::move(name));
  GameObject* raw = object.get();
  raw->_scene = scene;
  scene->_roots.push_back(std::move(object));
  return raw;
}

// A null parent falls back to a root object. The child copies its parent's layer once, here; a
// later SetLayer on the parent doesn't reach it.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  if (!parent) return Create(std::move(name));
  auto object = std::make_unique<GameObject>(PrivateTag{}, std::move(name));
  GameObject* raw = object.get();
  GameObject* parentObject = parent->gameObject();
  raw->_parent = parentObject;
  raw->_layer = parentObject->_layer;
  parentObject->_children.push_back(std::move(object));
  return raw;
}

Scene* GameObject::scene() const {
  const GameObject* go = this;
  while (go->_parent) go = go->_parent;
  return go->_scene;
}

// Clamps before comparing: 40 becomes 31, and on an object already on layer 31 that changes
// nothing, so the state version stays as it was.
void GameObject::SetLayer(int layer) {
  layer = std::clamp(layer, 0, 31);
  if (layer == _layer) return;
  _layer = layer;
  BumpState();
}

void GameObject::BumpState() { _stateVersion = detail::NextStateVersionOf(this); }

void GameObject::BumpStateRecursively() {
  BumpState();
  for (const auto& child : _children) child->BumpStateRecursively();
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (const auto& child : _children) child->SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->_parent)
    if (!go->_activeSelf) return false;
  return true;
}

// The flag alone doesn't decide the hierarchy state, so that is read before and after the change.
// Under an inactive parent both reads are false: the flag is stored, but no version moves and no
// hook runs.
void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool wasActive = activeInHierarchy();
  _activeSelf = active;
  bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  BumpStateRecursively();
  if (!Lifecycle::IsLive(*this)) return;
  if (nowActive)
    Lifecycle::Activate(*this);
  else
    Lifecycle::Deactivate(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (dynamic_cast<Transform*>(component.get())) return ReplaceTransform(std::move(component));
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  // A remembered null for this type would hide the new component, so the cache is emptied before
  // Awake can ask for it.
  ForgetLookups();
  if (!Lifecycle::IsLive(*this) || !activeInHierarchy()) return raw;
  // Awake may destroy the component or switch the object off, so both are checked again
  // afterwards. A component lost in its own Awake is returned as null.
  Ref<Component> ref(raw);
  Lifecycle::AwakeComponent(*raw);
  if (!ref || !activeInHierarchy()) return ref.get();
  if (Behaviour* behaviour = raw->AsBehaviour()) {
    if (behaviour->enabled()) Lifecycle::EnableBehaviour(*behaviour);
  } else {
    // Components that aren't behaviours have no enabled step, so they enter the registries
    // directly; EnableBehaviour does this for the others.
    raw->EnterRegistries();
  }
  return ref.get();
}

// The new transform stands first with the old one's local pose; handles to the old one read as none.
Component* GameObject::ReplaceTransform(std::unique_ptr<Component> component) {
  auto* replacement = static_cast<Transform*>(component.get());
  // Only a plain Transform gives way, and only to a derived type. A rejected component is freed
  // when this returns, as the argument still owns it.
  if (_transform->_typeKey != detail::TypeKey<Transform>() || replacement->_typeKey == detail::TypeKey<Transform>()) {
    Log::Error("Can't add component '" + std::string(replacement->QualifiedTypeName()) + "' to " + _name +
               " because such a component is already added to the game object!");
    return nullptr;
  }
  replacement->_gameObject = this;
  replacement->_awake = _transform->_awake;
  replacement->CopyLocal(*_transform);
  // The old transform stays owned by this local until the function ends, so its pose can be copied
  // and its token marked dead while it still exists.
  std::unique_ptr<Component> old = std::move(_components.front());
  _components.front() = std::move(component);
  _transform = replacement;
  old->LifeToken()->alive = false;
  ForgetLookups();
  BumpState();
  return replacement;
}

bool GameObject::RemoveComponent(Component* component) {
  if (!component || component->gameObject() != this || !component->IsAlive()) return false;
  if (component == _transform) {
    Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
    return false;
  }
  Lifecycle::DestroyComponent(*component);
  return true;
}

// Fills the four slots in turn (0, 1, 2, 3, then 0 again), so a fifth type pushes out the oldest.
// Misses are stored as null too, which spares repeated casts.
void GameObject::Remember(const void* key, void* found) const {
  _lookupCache[_lookupNext] = {key, found};
  _lookupNext = static_cast<std::uint8_t>((_lookupNext + 1) % _lookupCache.size());
}

// VisitHierarchy returns false only when visit asked to stop, and that ends the walk over all
// scenes. Skipped roots return true, so the walk goes on.
void GameObject::VisitLoaded(bool includeInactive, const std::function<bool(const GameObject&)>& visit) {
  for (Scene* scene : SceneManager::LoadedScenes())
    for (const auto& root : scene->Roots())
      if (!root->VisitHierarchy(includeInactive, visit)) return;
}

namespace {

// Empty pieces are dropped: "/a//b/" gives "a" and "b", and "/" gives nothing. The parts are views
// into path, so they last only as long as its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The index counts the parts already matched. A match that leads nowhere doesn't end the search:
// if two siblings are named "a" and only the second has a child "b", "a/b" still finds it.
GameObject* FindByPath(const GameObject& from, const std::vector<std::string_view>& parts, std::size_t index,
                       bool activeOnly) {
  if (index == parts.size()) return const_cast<GameObject*>(&from);
  for (const auto& child : from.Children()) {
    if (!child->IsAlive() || (activeOnly && !child->activeSelf())) continue;
    if (child->name() == parts[index])
      if (GameObject* found = FindByPath(*child, parts, index + 1, activeOnly)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
  auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  // Passing false lets inactive descendants match, unlike in Find.
  return FindByPath(*this, parts, 0, false);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& root : scene->Roots()) {
      if (!root->IsAlive() || !root->activeSelf()) continue;
      // A slash anywhere ties the first part to a root: "/a" finds only a root named "a", while
      // "a" finds the first active object of that name at any depth.
      if (isPath) {
        if (root->name() == parts[0])
          if (GameObject* found = FindByPath(*root, parts, 1, true)) return found;
        continue;
      }
      GameObject* found = nullptr;
      root->VisitHierarchy(false, [&](const GameObject& go) {
        if (go.name() == nameOrPath) found = const_cast<GameObject*>(&go);
        return found == nullptr;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (const auto& root : scene->Roots())
      root->VisitHierarchy(false, [&](const GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&go));
        return true;
      });
  return out;
}

}  // namespace engine
