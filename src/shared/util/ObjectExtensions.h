#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Talvik::Shared {

class ObjectExtensions {
 public:
  // The object's own text, or the empty text for none.
  static std::string ToSafeString(const engine::Object* obj) { return obj ? obj->name() : std::string(); }
};

}  // namespace Talvik::Shared
