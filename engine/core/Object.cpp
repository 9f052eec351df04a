/*
 * Gives objects their identity and life token, and screens requests to destroy them. Destroy only
 * queues the object with the runtime, while DestroyImmediate hands it to the lifecycle at once.
 * Both ignore null and dead objects and refuse a transform.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Workers.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
std::uint64_t g_freed = 0;
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<detail::LifeToken>()) {
  TALVIK_ASSERT_MAIN_THREAD();
}

Object::~Object() {
  TALVIK_ASSERT_MAIN_THREAD();
  // Refs share ownership of the token, so they can still read this flag after the object's memory
  // is gone.
  _life->alive = false;
  ++g_freed;
}

std::uint64_t Object::FreedCount() { return g_freed; }

void Object::Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->_destroyQueued) return;
    // Stays set while the object waits in the queue, so a second Destroy before then does not
    // queue it twice.
    go->_destroyQueued = true;
  }
  Runtime::QueueDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    detail::Lifecycle::DestroyObject(*go);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(component)) {
      Log::Error("Destroying the transform component is not permitted. Destroy the game object instead.");
      return;
    }
    detail::Lifecycle::DestroyComponent(*component);
  }
}

}  // namespace engine
