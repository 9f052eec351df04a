#pragma once

namespace Talvik::Shared {

class PrefabPool;

// Hooks of a pooled copy, on a component of the copy's root object.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnPooledObjectCreated(PrefabPool* pool) = 0;
  virtual void OnTakeFromPool(PrefabPool* pool) = 0;
  virtual void OnReturnToPool(PrefabPool* pool) = 0;
};

}  // namespace Talvik::Shared
