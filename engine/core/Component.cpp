/*
 * Connects components to their game object and to the registries they are listed in. Name and tag
 * queries forward to the object, with fallbacks while there is none. For behaviours, the enabled
 * flag is turned into lifecycle calls only when the object is in a state to receive them, and
 * coroutines start under a similar condition.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

// Pushes onto the head of an intrusive list, so links are entered and left in reverse order of
// linking. No memory is allocated, and a link can sit in one component's list only, because
// nextLink is overwritten.
void detail::LinkRegistry(Component& component, RegistryLink& link) {
  link.nextLink = component._registryLinks;
  component._registryLinks = &link;
}

void Component::EnterRegistries() {
  for (detail::RegistryLink* link = _registryLinks; link; link = link->nextLink) link->Enter();
}

void Component::LeaveRegistries() {
  for (detail::RegistryLink* link = _registryLinks; link; link = link->nextLink) link->Leave();
}

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return _gameObject ? _gameObject->name() : none;
}

void Component::SetName(std::string name) {
  if (_gameObject) _gameObject->SetName(std::move(name));
}

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return _gameObject ? _gameObject->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return _gameObject && _gameObject->CompareTag(tag); }

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  GameObject* go = gameObject();
  // The flag is already stored at this point, so a change made before Awake or on an inactive
  // object is remembered without running any hook here.
  if (!go || !IsAwake() || !detail::Lifecycle::IsLive(*go) || !go->activeInHierarchy()) return;
  if (enabled)
    detail::Lifecycle::EnableBehaviour(*this);
  else
    detail::Lifecycle::DisableBehaviour(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  GameObject* go = gameObject();
  return _enabled && go && go->activeInHierarchy() && detail::Lifecycle::IsLive(*go);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
    // The routine is dropped and the caller gets a default handle; nothing is queued for when the
    // object becomes active.
    return Coroutine();
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const Coroutine& coroutine) { RoutineScheduler::Stop(coroutine); }

void Behaviour::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
