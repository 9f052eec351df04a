#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Talvik::Features::Effects {

// The material key of each terrain collider, resolved once.
class SurfaceKeyCache {
 public:
  static std::string Get(engine::Collider* collider);
  static std::string Resolve(engine::Collider& collider);

 private:
  struct Entry {
    engine::Ref<engine::Collider> collider;  // a later object with the same id must not match
    std::string key;
  };
  static std::unordered_map<int, Entry>& Cache();
};

}  // namespace Talvik::Features::Effects
